// Where the programs find their installation files and keep their settings: in a build tree, as
// an installed package, and as a copy the user may not write.
#include "app/program_folders.h"

#include <gtest/gtest.h>

#include "app/run_settings.h"
#include "support/memory_file_system.h"

namespace zrk71 {
namespace {

// Gives the byte vector that MemoryFileSystem files hold.
std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// In these cases, the program folder is the installation when it has its own language folder;
// otherwise a share/zrk71 folder beside it that has one is used, or else the program folder.
// Settings stay in the program folder only when it is writable and has a language folder;
// otherwise they go to the user folder.
TEST(ProgramFolders, BuildTreeInstalledPackageAndReadOnlyCopy) {
  testing::MemoryFileSystem files;
  files.AddFolder("/work/build/bin/language");
  files.AddFolder("/usr/share/zrk71/language");
  files.AddFolder("/usr/bin");
  files.AddFolder("/opt/zrk71/language");
  const std::filesystem::path user = "/home/ann/.config/ZR-K71TAX";

  struct Case {
    const char* what;
    std::filesystem::path program;
    bool writable;
    std::filesystem::path installation;
    std::filesystem::path settings;
  };
  const Case cases[] = {
      {"build tree", "/work/build/bin", true, "/work/build/bin", "/work/build/bin"},
      {"installed, run by root who may write /usr/bin", "/usr/bin", true, "/usr/share/zrk71", user},
      {"installed, run by a user", "/usr/bin", false, "/usr/share/zrk71", user},
      {"a copy the user may not write", "/opt/zrk71", false, "/opt/zrk71", user},
      {"nothing installed anywhere", "/tmp/alone", true, "/tmp/alone", user},
  };
  for (const Case& c : cases) {
    const ProgramFolders folders = LocateProgramFolders(c.program, c.writable, user, files);
    EXPECT_EQ(folders.Installation, c.installation) << c.what;
    EXPECT_EQ(folders.Settings, c.settings) << c.what;
    EXPECT_EQ(InstallationFolder(c.program, files), c.installation) << c.what;
  }
  // With no user folder, settings fall back to the installation folder.
  EXPECT_EQ(LocateProgramFolders("/usr/bin", false, {}, files).Settings, "/usr/share/zrk71")
      << "no user folder known: the installation's";
}

// The shipped setup file is copied only when the user has none. So a newer package with comPort=2
// keeps the user's 4. A build tree, whose two folders are the same, writes nothing, and a full
// disk makes preparation fail.
TEST(ProgramFolders, FirstStartCopiesTheShippedSetupFileAndAnUpgradeKeepsTheUsers) {
  testing::MemoryFileSystem files;
  const ProgramFolders folders{"/usr/share/zrk71", "/home/ann/.config/ZR-K71TAX"};
  files.AddFile(folders.Installation / SetupFilePath(), Bytes("[language]\ncomPort=1\n"));

  ASSERT_TRUE(PrepareSettingsFolder(folders, files));
  EXPECT_EQ(ReadSetupFile(folders.Settings, files).SerialPortNumber, 1);

  // The user's choice, then a new package with other shipped values.
  ASSERT_TRUE(WriteSetupValue(folders.Settings, "comPort", "4", files));
  files.AddFile(folders.Installation / SetupFilePath(), Bytes("[language]\ncomPort=2\n"));
  ASSERT_TRUE(PrepareSettingsFolder(folders, files));
  EXPECT_EQ(ReadSetupFile(folders.Settings, files).SerialPortNumber, 4);

  const int writes = files.WriteCount();
  EXPECT_TRUE(PrepareSettingsFolder({"/work/build/bin", "/work/build/bin"}, files));
  EXPECT_EQ(files.WriteCount(), writes) << "a build tree keeps its own file";

  testing::MemoryFileSystem full;
  full.AddFile(folders.Installation / SetupFilePath(), Bytes("[language]\n"));
  full.FreeSpace = 0;
  EXPECT_FALSE(PrepareSettingsFolder(folders, full));
}

}  // namespace
}  // namespace zrk71
