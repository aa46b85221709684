// Program > Write to Several Radios...: the ports chosen with each radio's identity shown before
// anything is written, a value that cannot be taken shown and not written, too many radios and
// one device under two names refused, and a write whose rows end with each radio's result.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "link/fleet_dialog.h"
#include "link/demo_radio.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

class FleetDialogTest : public WindowTest {
 protected:
  std::unique_ptr<FleetDialog> Dialog(VirtualRadio* radio) {
    session = std::make_unique<Session>(Session{workspace, *texts, prompt, files, run, folder.path()});
    NewData(workspace, folder.path());
    WriteSafety safety;
    safety.backupFolder = folder / "backups";
    return std::make_unique<FleetDialog>(
        *session, std::vector<PortEntry>{{3, "ttyUSB0", "/dev/ttyUSB0 (FT232R)"}}, radio, safety,
        nullptr, 0);
  }
  QString Cell(FleetDialog& dialog, int row, int column) {
    return dialog.Grid()->item(row, column)->text();
  }
  std::unique_ptr<Session> session;
};

TEST_F(FleetDialogTest, EachChosenPortShowsItsValuesBeforeAnythingIsWritten) {
  const auto dialog = Dialog(nullptr);
  EXPECT_FALSE(dialog->WriteButton()->isEnabled()) << "no port chosen";
  dialog->Ports()->item(0)->setCheckState(Qt::Checked);
  dialog->AddPort("/dev/pts/7");
  dialog->Template().dtmfId = "998+";
  dialog->Template().powerOnText = "unit1+";
  dialog->ShowPlan();
  ASSERT_EQ(dialog->Grid()->rowCount(), 2);
  EXPECT_EQ(Cell(*dialog, 1, kFleetPort), "/dev/pts/7");
  EXPECT_EQ(Cell(*dialog, 1, kFleetDtmfId), "999");
  EXPECT_EQ(Cell(*dialog, 1, kFleetPowerOnText), "UNIT2");
  EXPECT_TRUE(dialog->WriteButton()->isEnabled());

  // Radios 3 and 4 would get IDs 1000 and 1001, which the radio keeps as 100 alike.
  dialog->AddPort("/dev/pts/8");
  dialog->AddPort("/dev/pts/9");
  EXPECT_EQ(dialog->Grid()->rowCount(), 0);
  EXPECT_FALSE(dialog->WriteButton()->isEnabled());
  EXPECT_EQ(dialog->Status()->text().toStdString(),
            "Radios 3 and 4 would get the same DTMF ID \"100\".");
}

// Whether this process holds the device open.
bool OpenHere(const std::filesystem::path& device) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (std::filesystem::read_symlink(entry.path(), error) == device) return true;
  }
  return false;
}

// The window refuses as the command line does: one device under two names (a pseudo-terminal and
// a link to it), and more radios than a run takes. Write then neither asks nor opens anything.
TEST_F(FleetDialogTest, OneDeviceUnderTwoNamesAndTooManyRadiosAreRefusedBeforeAnyPortOpens) {
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  const std::filesystem::path device = ::ptsname(terminal);
  const std::filesystem::path link = folder / "radio1";
  std::filesystem::create_symlink(device, link);

  const auto dialog = Dialog(nullptr);
  dialog->AddPort(QString::fromStdString(device.string()));
  dialog->AddPort(QString::fromStdString(link.string()));
  EXPECT_EQ(dialog->Grid()->rowCount(), 0);
  EXPECT_FALSE(dialog->WriteButton()->isEnabled());
  EXPECT_EQ(dialog->Status()->text().toStdString(),
            "The ports " + device.string() + " and " + link.string() +
                " name the same device: give each radio's port once.");
  dialog->Write();
  EXPECT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
  EXPECT_EQ(dialog->Fleet(), nullptr);
  EXPECT_FALSE(OpenHere(device));

  // 64 radios are a run; the 65th is refused, named by the count.
  dialog->Ports()->item(dialog->Ports()->count() - 1)->setCheckState(Qt::Unchecked);
  for (int radio = 2; radio <= 64; ++radio) {
    dialog->AddPort(QString::fromStdString((folder / ("radio" + std::to_string(radio))).string()));
  }
  EXPECT_EQ(dialog->Grid()->rowCount(), 64) << dialog->Status()->text().toStdString();
  EXPECT_TRUE(dialog->WriteButton()->isEnabled());
  dialog->AddPort(QString::fromStdString((folder / "radio65").string()));
  EXPECT_EQ(dialog->Grid()->rowCount(), 0);
  EXPECT_FALSE(dialog->WriteButton()->isEnabled());
  EXPECT_EQ(dialog->Status()->text().toStdString(),
            "65 radios are given; one run programs at most 64: program them in groups of 64 or "
            "fewer.");
  dialog->Write();
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(dialog->Fleet(), nullptr);
  EXPECT_FALSE(OpenHere(device));
  ::close(terminal);
}

TEST_F(FleetDialogTest, AWriteEndsEachRowWithItsResult) {
  VirtualRadio radio;
  LoadDemoRadio(radio, folder.path());
  const auto dialog = Dialog(&radio);
  dialog->Ports()->item(1)->setCheckState(Qt::Checked);  // the virtual radio
  dialog->Template().dtmfId = "417";
  dialog->Template().logFile = (folder / "fleet.csv").string();
  dialog->ShowPlan();
  QEventLoop loop;
  QTimer::singleShot(0, [&] { dialog->Write(); });
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (dialog->Fleet() && !dialog->Running()) loop.quit();
  });
  check.start(10);
  loop.exec();
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "Write the data to 1 radios, each with its own identity?");
  EXPECT_EQ(Cell(*dialog, 0, kFleetResult), "Written") << dialog->Fleet()->state(0).message;
  EXPECT_EQ(dialog->Status()->text(), "1 of 1 radios succeeded.");
  EXPECT_EQ((std::vector<int>{radio.memory[6870], radio.memory[6871], radio.memory[6872]}),
            (std::vector<int>{4, 1, 7}));
  EXPECT_FALSE(Cell(*dialog, 0, kFleetBackup).isEmpty());
  // The log holds its column row and the radio's row.
  const std::string log = ReadText(folder / "fleet.csv");
  EXPECT_EQ(log.rfind("date,time,port,", 0), 0u) << log;
  EXPECT_NE(log.find(",417,"), std::string::npos) << log;
  EXPECT_NE(log.find(",written,"), std::string::npos) << log;
}

// The per-radio file gives the radios and their values; one that cannot be read is named and
// keeps Write off.
TEST_F(FleetDialogTest, APerRadioFileGivesEachPortItsValues) {
  const auto dialog = Dialog(nullptr);
  WriteText(folder / "radios.csv", "port,dtmf.id\n/dev/pts/7,301\n/dev/pts/8,305\n");
  dialog->Template().perRadioFile = (folder / "radios.csv").string();
  dialog->ShowPlan();
  ASSERT_EQ(dialog->Grid()->rowCount(), 2) << dialog->Status()->text().toStdString();
  EXPECT_EQ(Cell(*dialog, 1, kFleetPort), "/dev/pts/8");
  EXPECT_EQ(Cell(*dialog, 1, kFleetDtmfId), "305");
  EXPECT_TRUE(dialog->WriteButton()->isEnabled());

  dialog->Template().perRadioFile = (folder / "gone.csv").string();
  dialog->ShowPlan();
  EXPECT_EQ(dialog->Grid()->rowCount(), 0);
  EXPECT_FALSE(dialog->WriteButton()->isEnabled());
  EXPECT_TRUE(dialog->Status()->text().contains("gone.csv")) << dialog->Status()->text().toStdString();
}

}  // namespace
}  // namespace zrk71::testing
