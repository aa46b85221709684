// The port dialog and the initial setup dialog: the list with its refresh, the stored choice
// across a restart, and the link test.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "link/port_dialog.h"
#include "link/window_link.h"
#include "support/shipped_texts.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

// Each test gets its own language file and setup file in the temporary folder. Restart reads that
// setup file back, as a new program start would.
class PortDialogTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WriteText(folder / "language" / "english.ini",
              "[OTHER]\n101=OK\n102=Cancel\n1401=Communication Port\n1402=Port\n[MSG]\n"
              "9014=Setup:\n9010=1. Connect.\n9011=2. Switch on.\n9012=3. Choose.\n"
              "9013=4. Click OK.\n");
    texts = std::make_unique<LanguageTexts>(folder.path(), Language::English);
    // IsFirstRun=1 and comPort=1 are the setup values that Restart's StartUp reads; comPort 1
    // selects the first listed port.
    WriteText(folder / "language" / "mysetup.ini", "[language]\nIsFirstRun=1\ncomPort=1\n");
  }

  // The lambda reads `present` each time it is called, so a test that edits `present` changes what
  // the next Refresh lists.
  PortLister Lister() {
    return [this] { return present; };
  }
  static QStringList Items(const QComboBox& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
    return items;
  }
  // With nt60_host set, StartUp rereads mysetup.ini from the folder and returns the settings a
  // fresh start would use.
  RunSettings Restart() {
    StartUpHost host;
    host.program_dir = folder.path();
    host.nt60_host = true;
    return StartUp(host);
  }

  std::vector<PortEntry> present{{1, "ttyS0", "/dev/ttyS0"},
                                 {2, "ttyUSB0", "/dev/ttyUSB0 (FT232R USB UART)"}};
};

TEST_F(PortDialogTest, ListsDeviceNamesThenTheVirtualRadioAndKeepsTheChoiceAcrossARestart) {
  run = Restart();
  {
    // The block scope destroys the dialog after OK, before the restart reads the stored choice
    // back.
    PortDialog dialog(*texts, run, folder.path(), Lister());
    EXPECT_EQ(dialog.windowTitle(), "Communication Port");
    EXPECT_EQ(Items(*dialog.List()),
              (QStringList{"/dev/ttyS0", "/dev/ttyUSB0 (FT232R USB UART)", "Virtual radio"}));
    EXPECT_EQ(dialog.List()->currentIndex(), 0);  // comPort=1
    // The port list refreshes itself every 3000 ms.
    EXPECT_EQ(dialog.Selector().timer().interval(), 3000);
    dialog.List()->setCurrentIndex(1);
    emit dialog.List()->activated(1);
    dialog.findChild<QPushButton*>("CommandOK")->click();
  }
  // The next start lists the cable's port in another place: it is found by its name.
  present = {{1, "ttyACM0", "/dev/ttyACM0"},
             {2, "ttyS0", "/dev/ttyS0"},
             {3, "ttyUSB0", "/dev/ttyUSB0 (FT232R USB UART)"}};
  run = Restart();
  EXPECT_EQ(run.SerialPortName, "ttyUSB0");
  PortDialog dialog(*texts, run, folder.path(), Lister());
  EXPECT_EQ(dialog.List()->currentText(), "/dev/ttyUSB0 (FT232R USB UART)");
}

// Adding ttyUSB1 brings the list to four entries, including the virtual radio, and the choice
// stays put. Once ttyUSB0 is removed, nothing is selected (-1), and OK stores port number 0, which
// a restart reads back.
TEST_F(PortDialogTest, RefreshDropsAVanishedPortAndItsChoice) {
  run.SerialPortName = "ttyUSB0";
  PortDialog dialog(*texts, run, folder.path(), Lister());
  EXPECT_EQ(dialog.List()->currentIndex(), 1);
  present.push_back({3, "ttyUSB1", "/dev/ttyUSB1"});
  dialog.Selector().Refresh();
  EXPECT_EQ(dialog.List()->count(), 4);
  EXPECT_EQ(dialog.List()->currentText(), "/dev/ttyUSB0 (FT232R USB UART)");
  present.erase(present.begin() + 1);  // the cable is unplugged
  dialog.Selector().Refresh();
  EXPECT_EQ(Items(*dialog.List()), (QStringList{"/dev/ttyS0", "/dev/ttyUSB1", "Virtual radio"}));
  EXPECT_EQ(dialog.List()->currentIndex(), -1);
  dialog.findChild<QPushButton*>("CommandOK")->click();
  EXPECT_EQ(run.SerialPortNumber, 0);
  EXPECT_EQ(Restart().SerialPortNumber, 0);
}

// A pseudo-terminal (zrk71-sim's) is not listed by the system: its path is typed.
TEST_F(PortDialogTest, ATypedDevicePathIsStoredAndShownAgain) {
  run = Restart();
  {
    PortDialog dialog(*texts, run, folder.path(), Lister());
    dialog.List()->lineEdit()->clear();
    QTest::keyClicks(dialog.List()->lineEdit(), "/dev/pts/7");
    dialog.Selector().Refresh();  // the list's refresh keeps what is typed
    EXPECT_EQ(dialog.List()->currentText(), "/dev/pts/7");
    dialog.findChild<QPushButton*>("CommandOK")->click();
  }
  EXPECT_EQ(run.SerialPortName, "/dev/pts/7");
  EXPECT_EQ(run.SerialPortNumber, 1) << "comPort stays at the last listed port";
  EXPECT_EQ(ReadSetupFile(folder.path()).SerialPortName, "/dev/pts/7");
  // A typed name that is not in the list becomes an entry of its own, numbered 1, with the name as
  // both its name and its caption.
  EXPECT_EQ(ChosenPort(PortChoices(present, false, *texts), run),
            (PortEntry{1, "/dev/pts/7", "/dev/pts/7"}));
  PortDialog again(*texts, run, folder.path(), Lister());
  EXPECT_EQ(again.List()->currentText(), "/dev/pts/7");
  // Typing a listed port's name chooses that entry.
  again.List()->lineEdit()->clear();
  QTest::keyClicks(again.List()->lineEdit(), "ttyUSB0");
  EXPECT_EQ(again.Selector().choice(), present[1]);
}

// Choosing the virtual radio stores the name "virtual" but leaves comPort at the last real port
// number, 2.
TEST_F(PortDialogTest, ChoosingTheVirtualRadioKeepsTheLastRealPortNumber) {
  WriteText(folder / "language" / "mysetup.ini", "[language]\ncomPort=2\n");
  run = Restart();
  PortDialog dialog(*texts, run, folder.path(), Lister());
  dialog.List()->setCurrentIndex(2);
  emit dialog.List()->activated(2);
  dialog.findChild<QPushButton*>("CommandOK")->click();
  const RunSettings next = Restart();
  EXPECT_EQ(next.SerialPortName, "virtual");
  EXPECT_EQ(next.SerialPortNumber, 2);
}

TEST_F(PortDialogTest, InitialSetupTestsTheLinkWithTheVirtualRadio) {
  run.SerialPortName = "virtual";
  run.FirstRun = true;
  Window().Link().SetVirtualBaud(0);
  Window().Link().listPorts = Lister();
  int result = -1;
  // WithModal runs the first callback and hands the modal dialog it opens to the second callback.
  WithModal([&] { Window().Link().InitialSetup(); },
            [&](QDialog& dialog) {
              auto& setup = static_cast<InitialSetupDialog&>(dialog);
              EXPECT_EQ(setup.windowTitle(), "Initial Setup");
              EXPECT_EQ(setup.Instructions()->toPlainText(),
                        "Setup:\n1. Connect.\n2. Switch on.\n3. Choose.\n4. Click OK.\n");
              EXPECT_EQ(setup.List()->currentText(), "Virtual radio");
              QObject::connect(&setup, &QDialog::finished, [&](int r) { result = r; });
              setup.findChild<QPushButton*>("CommandOK")->click();
            });
  EXPECT_EQ(result, QDialog::Accepted);
  // An accepted setup with a working virtual radio clears FirstRun and shows no message.
  EXPECT_FALSE(run.FirstRun);
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(PortDialogTest, InitialSetupReportsASilentRadioAndStaysOpen) {
  run.SerialPortName = "virtual";
  Window().Link().SetVirtualBaud(0);
  Window().Link().listPorts = Lister();
  // dropEvery 1 makes the virtual radio drop every reply, so the link test fails.
  Window().Link().Radio().SetFaults({.dropEvery = 1});
  WithModal([&] { Window().Link().InitialSetup(); },
            [&](QDialog& dialog) {
              dialog.findChild<QPushButton*>("CommandOK")->click();
              // 600 ms after OK, the dialog must still be open after the failed test; it is then
              // rejected so WithModal can return. Exactly one error message is expected.
              QTimer::singleShot(600, &dialog, [&] {
                EXPECT_TRUE(dialog.isVisible());
                dialog.reject();
              });
            });
  ASSERT_EQ(prompt.Texts().size(), 1u);
  EXPECT_EQ(prompt.Texts()[0],
            "Communication Error!\r\nCheck that the radio is switched on and in programming mode, "
            "that its volume is not turned up too high, and that the cable is seated firmly in the "
            "radio and in the computer.");
}

// The virtual radio's entry and the setup dialog's caption follow the language.
TEST_F(PortDialogTest, ChineseNamesTheVirtualRadioInChineseAndKeepsTheSetupDialogsOwnTexts) {
  const LanguageTexts& chinese = ShippedTexts(Language::Chinese);
  PortDialog dialog(chinese, run, folder.path(), Lister());
  EXPECT_EQ(Items(*dialog.List()).back(), QString::fromUtf8("虚拟对讲机"));
  // The opener returns an empty pointer, so opening the port fails. The message combines the
  // English caption with the Chinese explanation from the language.
  InitialSetupDialog setup(chinese, prompt, run, folder.path(), Lister(),
                           [](const PortEntry&) { return std::unique_ptr<LinkPort>(); });
  EXPECT_EQ(setup.windowTitle(), "Initial Setup");
  setup.findChild<QPushButton*>("CommandOK")->click();
  EXPECT_EQ(prompt.Texts(),
            (std::vector<std::string>{
                "Cannot Open Communication Port.\r\n尚未选择串口：请插上编程线，并在 设置 ▸ 通信端口 "
                "中选择它的端口（或选择“虚拟对讲机”，不接对讲机试用本程序）。"}));
}

TEST(PortChoiceTest, AllComNumbersOnAnNt60HostAndLookupByNameOrNumber) {
  const LanguageTexts english;
  // On an NT60 host the list holds COM1 to COM255 plus the virtual radio, 256 entries in all.
  // FindPort returns an index, so COM12 is found at index 11.
  const std::vector<PortEntry> all = PortChoices({}, true, english);
  ASSERT_EQ(all.size(), 256u);
  EXPECT_EQ(all[11], (PortEntry{12, "COM12", "COM12"}));
  EXPECT_EQ(all.back(), (PortEntry{0, "virtual", "Virtual radio"}));
  EXPECT_EQ(FindPort(all, 12, ""), 11u);
  EXPECT_EQ(FindPort(all, 12, "virtual"), 255u);  // a stored name wins over the number
  EXPECT_EQ(FindPort(all, 0, ""), std::nullopt);
  // Without an NT60 host and with no ports present, the list has nothing to find by number.
  const std::vector<PortEntry> none = PortChoices({}, false, english);
  EXPECT_EQ(FindPort(none, 1, ""), std::nullopt);
  RunSettings settings;
  settings.SerialPortName = "ttyUSB3";  // stored, but not plugged in: still tried by name
  EXPECT_EQ(ChosenPort(none, settings), (PortEntry{1, "ttyUSB3", "ttyUSB3"}));
}

}  // namespace
}  // namespace zrk71::testing
