// The write confirmation's check boxes as the setup file remembers them.
#include "app/write_safety_settings.h"

#include <gtest/gtest.h>

#include "app/run_settings.h"
#include "support/memory_file_system.h"

namespace zrk71 {
namespace {

TEST(WriteSafetySettings, BackupAndCheckOnFullWriteOffUntilChangedAndTheOtherKeysKept) {
  testing::MemoryFileSystem files;
  const std::filesystem::path program = "/program";
  // Without a setup file the read gives the defaults.
  EXPECT_EQ(ReadWriteSafety(program, files), (WriteSafetyChoice{true, true})) << "no file";

  // The setup file has a language section, comPort=3 and WriteCheck=x; x is not a boolean, so the
  // defaults stand.
  files.AddFile(program / SetupFilePath(),
                {'[', 'l', 'a', 'n', 'g', 'u', 'a', 'g', 'e', ']', '\n', 'c', 'o', 'm', 'P', 'o',
                 'r', 't', '=', '3', '\n', 'W', 'r', 'i', 't', 'e', 'C', 'h', 'e', 'c', 'k', '=',
                 'x', '\n'});
  EXPECT_EQ(ReadWriteSafety(program, files), (WriteSafetyChoice{true, true})) << "not a boolean";

  // Storing keeps the file's other keys, as the serial port number read back below shows.
  ASSERT_TRUE(StoreWriteSafety(program, {false, true, true}, files));
  EXPECT_EQ(ReadWriteSafety(program, files), (WriteSafetyChoice{false, true, true}));
  EXPECT_EQ(ReadSetupFile(program, files).SerialPortNumber, 3);

  // With no free space the store fails, and the choice read back is the one stored before.
  files.FreeSpace = 0;
  EXPECT_FALSE(StoreWriteSafety(program, {true, false, false}, files));
  EXPECT_EQ(ReadWriteSafety(program, files), (WriteSafetyChoice{false, true, true}))
      << "file kept";
}

}  // namespace
}  // namespace zrk71
