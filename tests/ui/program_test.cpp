// A whole run in a scratch program folder: start-up, splash, main window, shut-down.
#include <QAction>
#include <QSettings>
#include <QTest>

#include "app/program.h"
#include "app/splash_window.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

// Fixture in which each test starts one or more `Program`s over the same scratch folder.
// Everything a run stores (setup file, geometry, flag files) is therefore read back by the next
// `Start` in that test.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    // Sends QSettings user-scope INI files into the scratch folder, so geometry stored by one run
    // is what the next run of the same test finds. No test reads or writes the user's own
    // settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString((folder / "user-settings").string()));
    // A setup file with `IsFirstRun=1`. The fresh-folder test expects closing the window to clear
    // it. Tests that need another setup overwrite this file before calling `Start`.
    WriteText(folder / "language" / "mysetup.ini",
              "[language]\nIsFirstRun=1\nSkin=0\ncomPort=1\nHandshaking=0\nStopBit=1\n"
              "FactoryFres=0\n");
  }

  // Builds a `Program` on the scratch folder, English texts and the fixture's scripted prompt and
  // chooser. It then runs `StartUp`, so the splash already exists when the caller gets the
  // program. The default `ports` is an empty lister, passed through unchanged.
  std::unique_ptr<Program> Start(PortLister ports = {}) {
    ProgramOptions options;
    options.listPorts = std::move(ports);
    options.programFolder = QString::fromStdString(folder.path().string());
    options.language = Language::English;
    options.prompt = &prompt;
    options.files = &files;
    auto program = std::make_unique<Program>(options);
    program->StartUp();
    return program;
  }

  // Clicks the splash away and returns the main window.
  MainWindow& ShowWindow(Program& program) {
    // The splash must be up straight after `StartUp`; one left click hides it and brings up the
    // main window.
    EXPECT_TRUE(program.Splash()->isVisible());
    QTest::mouseClick(program.Splash(), Qt::LeftButton);
    EXPECT_FALSE(program.Splash()->isVisible());
    EXPECT_TRUE(program.Window().isVisible());
    return program.Window();
  }

  // Reads the whole file in binary, so NUL bytes survive. The flag-file test compares against
  // eight zero bytes and depends on this.
  std::string FileBytes(const std::string& name) {
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempDir folder;
  ScriptedPrompt prompt;
  ScriptedFileChooser files;
};

TEST_F(ProgramTest, FreshFolderShowsTheFiveDefaultChannelsAndClearsFirstRun) {
  auto program = Start();
  MainWindow& window = ShowWindow(*program);
  // Counts the grid rows 1 to `kChannelGridRows` whose column 1 is not empty. New data is expected
  // to fill exactly five of them.
  int filled = 0;
  for (int row = 1; row <= kChannelGridRows; ++row) {
    if (!window.ChannelGridModel()->Text(row, 1).isEmpty()) ++filled;
  }
  EXPECT_EQ(filled, 5);
  EXPECT_FALSE(window.Action(WindowAction::ProductionExport)->isVisible());
  EXPECT_TRUE(window.close());
  // Closing the window writes the setup file back with the first-run flag cleared.
  EXPECT_EQ(ReadSetupFile(folder.path()).FirstRun, false);
  // A first run in an empty folder asks nothing.
  EXPECT_TRUE(prompt.shown.empty());
}

// Start-up checks the stored port against the ports present, by name as by number.
TEST_F(ProgramTest, AStoredPortThatIsGoneIsReplacedAtStartUp) {
  // Port 7 named `ttyGONE` is neither a listed name nor a listed number. Start-up therefore falls
  // back to the first listed entry: number 1, `ttyS0`.
  WriteText(folder / "language" / "mysetup.ini",
            "[language]\nIsFirstRun=0\ncomPort=7\ncomPortName=ttyGONE\n");
  auto program = Start([] {
    return std::vector<PortEntry>{{1, "ttyS0", "/dev/ttyS0"}, {2, "ttyUSB0", "/dev/ttyUSB0"}};
  });
  EXPECT_FALSE(program->Settings().Nt60Host) << "no Windows NT 6.0 here";
  EXPECT_EQ(program->Settings().SerialPortNumber, 1);
  EXPECT_EQ(program->Settings().SerialPortName, "ttyS0");
  // The replacement port is written back to the setup file, not only held in memory.
  EXPECT_EQ(ReadSetupFile(folder.path()).SerialPortName, "ttyS0");
}

TEST_F(ProgramTest, SecondStartKeepsTheWindowGeometry) {
  QRect placed;
  {
    auto program = Start();
    MainWindow& window = ShowWindow(*program);
    window.setGeometry(90, 60, 720, 480);
    placed = window.geometry();
    EXPECT_TRUE(window.close());
  }
  auto program = Start();
  const QRect restored = ShowWindow(*program).geometry();
  // A tolerance of one pixel on each edge of the restored geometry.
  EXPECT_NEAR(restored.x(), placed.x(), 1);
  EXPECT_NEAR(restored.y(), placed.y(), 1);
  EXPECT_NEAR(restored.width(), placed.width(), 1);
  EXPECT_NEAR(restored.height(), placed.height(), 1);
}

TEST_F(ProgramTest, ClosingWhileMinimisedKeepsTheStoredGeometry) {
  {
    auto program = Start();
    MainWindow& window = ShowWindow(*program);
    window.setGeometry(90, 60, 720, 480);
    EXPECT_TRUE(window.close());
  }
  // The width the first, normal close stored; the minimised close must leave it untouched.
  const QVariant stored = GeometryStore()->value("Settings/MainWidth");
  {
    auto program = Start();
    MainWindow& window = ShowWindow(*program);
    window.setGeometry(10, 10, 400, 300);
    window.showMinimized();
    // Skips rather than fails where the window manager ignores `showMinimized`.
    if (!window.isMinimized()) GTEST_SKIP() << "this platform cannot minimise";
    EXPECT_TRUE(window.close());
  }
  // The second run's 400-wide geometry was not stored, because that window was minimised when
  // closed.
  EXPECT_EQ(GeometryStore()->value("Settings/MainWidth"), stored);
}

TEST_F(ProgramTest, FactoryMarkerWithNulPaddingShowsTheProductionExport) {
  std::string marker = "DAD55VF_0724_Xweoxfe_RglsWavvBxps";
  // Pads the marker with NULs to 128 bytes, so recognition must not depend on the file ending
  // right after the text.
  marker.resize(128, '\0');
  WriteText(folder / "TestData.ini", marker);
  auto program = Start();
  EXPECT_TRUE(ShowWindow(*program).Action(WindowAction::ProductionExport)->isVisible());
}

TEST_F(ProgramTest, FeatureFlagsOnDiskNeitherShowTwoToneNorSurviveTheRun) {
  // Eight bytes are written before start-up. After the run the file holds eight zero bytes, and
  // `TwoTone` stays hidden throughout.
  WriteText(folder / "Setting.ini", std::string("\x01\x00\x01\x00\x01\x00\x01\x00", 8));
  auto program = Start();
  MainWindow& window = ShowWindow(*program);
  EXPECT_FALSE(window.Action(WindowAction::TwoTone)->isVisible());
  EXPECT_TRUE(window.close());
  EXPECT_EQ(FileBytes("Setting.ini"), std::string(8, '\0'));
}

TEST_F(ProgramTest, SplashShowsThePictureOfTheLanguageWhenPresent) {
  // Two starts in the same folder: the picture is copied in between, so only the second splash
  // finds `StartE.jpg`.
  auto without = Start();
  EXPECT_FALSE(without->Splash()->HasPicture());
  const std::filesystem::path picture =
      std::filesystem::path(ZRK71_SOURCE_DIR) / "resources" / "StartE.jpg";
  std::filesystem::copy_file(picture, folder / "StartE.jpg");
  auto with = Start();
  EXPECT_TRUE(with->Splash()->HasPicture());
}

}  // namespace
}  // namespace zrk71::testing
