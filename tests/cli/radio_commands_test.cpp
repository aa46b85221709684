// zrk71-cli's radio commands as a script or a log sees them: progress lines, and messages that
// say what went wrong before or during a transfer.
#include <gtest/gtest.h>

#include <fstream>

#include "support/test_files.h"
#include "support/tool_process.h"

namespace zrk71 {
namespace {

namespace fs = std::filesystem;
using testing::RunTool;
using testing::TempDir;
using testing::ToolResult;

#if !ZRK71_WITH_SERIAL
#define SKIP_WITHOUT_SERIAL() GTEST_SKIP() << "built without the serial adapter"
#else
#define SKIP_WITHOUT_SERIAL() static_cast<void>(0)
#endif

TEST(RadioCommandsTest, ProgressInALogIsALineAtEveryTenth) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  const ToolResult read = RunTool(dir, "zrk71-cli", "read --no-backup --port virtual -o radio.dat");
  ASSERT_EQ(read.status, 0) << read.err;
  std::string expected;
  for (int percent = 0; percent <= 90; percent += 10) {
    expected += "Read data from radio: " + std::to_string(percent) + "%\n";
  }
  expected += "Reading completed.\n";
  EXPECT_EQ(read.err, expected);
}

TEST(RadioCommandsTest, ProblemsFoundBeforeTheTransferNameThePath) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  fs::create_directory(dir / "folder");
  std::ofstream(dir / "a.dat") << "not a port";
  struct Case {
    std::string arguments;
    std::string message;
  };
  const std::vector<Case> cases{
      {"read --port virtual -o missing/x.dat",
       "zrk71-cli: cannot write missing/x.dat: No such file or directory\n"},
      {"write --port virtual missing.dat",
       "zrk71-cli: cannot read missing.dat: No such file or directory\n"},
      {"read --port a.dat -o x.dat", "zrk71-cli: a.dat is a file, not a serial port\n"},
      {"info --port ./folder", "zrk71-cli: ./folder is a folder, not a serial port\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ToolResult result = RunTool(dir, "zrk71-cli", c.arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.message);
  }
  EXPECT_FALSE(fs::exists(dir / "x.dat"));
}

TEST(RadioCommandsTest, AWrongPasswordSaysSo) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  testing::BackgroundSim sim(dir, "--password 1234");
  ASSERT_FALSE(sim.path().empty()) << sim.Errors();
  const ToolResult read =
      RunTool(dir, "zrk71-cli", "read --port " + sim.path() + " --password 9999 -o r.dat");
  EXPECT_EQ(read.status, 1);
  const std::string last = "zrk71-cli: the radio did not take the password given with --password\n";
  ASSERT_GE(read.err.size(), last.size()) << read.err;
  EXPECT_EQ(read.err.substr(read.err.size() - last.size()), last) << read.err;
  EXPECT_FALSE(fs::exists(dir / "r.dat"));
}

// A dry run lists what a write would change and exits as diff does; a write lists the same,
// then writes only the blocks that differ; a write of what the radio holds writes nothing.
TEST(RadioCommandsTest, ADryRunListsTheChangesAndAWriteSendsOnlyThem) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  testing::BackgroundSim sim(dir, "--channels 12");
  ASSERT_FALSE(sim.path().empty()) << sim.Errors();
  const std::string port = " --port " + sim.path();
  ASSERT_EQ(RunTool(dir, "zrk71-cli", "read --no-backup" + port + " -o radio.dat").status, 0);
  ASSERT_EQ(RunTool(dir, "zrk71-cli", "new -o plain.dat").status, 0);

  const ToolResult same = RunTool(dir, "zrk71-cli", "write --dry-run --no-backup" + port + " radio.dat");
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "");
  const std::string holds = "The radio already holds this configuration: nothing was written.\n";
  EXPECT_NE(same.err.find(holds), std::string::npos) << same.err;

  const ToolResult differs = RunTool(dir, "zrk71-cli", "write --dry-run --no-backup" + port + " plain.dat");
  EXPECT_EQ(differs.status, 1) << differs.err;
  std::string deleted;  // the file holds channels 1 and 2 of the twelve
  for (int channel = 3; channel <= 12; ++channel) {
    deleted += "Channel " + std::to_string(channel) + ": deleted\n";
  }
  EXPECT_EQ(differs.out, deleted);
  EXPECT_EQ(differs.err.find("Writing completed."), std::string::npos) << "nothing written";

  const ToolResult write =
      RunTool(dir, "zrk71-cli", "write --no-verify --backup-dir b" + port + " plain.dat");
  EXPECT_EQ(write.status, 0) << write.err;
  EXPECT_EQ(write.out, differs.out);
  // The deleted channels' slots are not sent: the channel map and the scan map change.
  EXPECT_NE(write.err.find("Writing completed.\n2 of 397 blocks changed.\n"), std::string::npos)
      << write.err;

  const ToolResult again = RunTool(dir, "zrk71-cli", "write --backup-dir b" + port + " plain.dat");
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.err.find(holds), std::string::npos) << again.err;
  const ToolResult full =
      RunTool(dir, "zrk71-cli", "write --full --no-verify --backup-dir b" + port + " plain.dat");
  EXPECT_EQ(full.status, 0) << full.err;
  EXPECT_NE(full.err.find("Writing completed.\n"), std::string::npos) << full.err;
  EXPECT_EQ(full.err.find("blocks changed"), std::string::npos) << full.err;
}

// The commands that compare tell a script "equal" (0), "different" (1) and "could not compare"
// (2): a missing port, a radio of another band, a damaged file.
TEST(RadioCommandsTest, CommandsThatCompareExitZeroEqualOneDifferentTwoOnAnError) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  testing::BackgroundSim sim(dir, "--channels 12");
  ASSERT_FALSE(sim.path().empty()) << sim.Errors();
  TempDir otherDir;
  testing::BackgroundSim otherBand(otherDir, "--channels 12 --band 1");
  ASSERT_FALSE(otherBand.path().empty()) << otherBand.Errors();
  const std::string port = " --port " + sim.path() + " ";
  ASSERT_EQ(RunTool(dir, "zrk71-cli", "read --no-backup" + port + "-o radio.dat").status, 0);
  ASSERT_EQ(RunTool(dir, "zrk71-cli", "new -o plain.dat").status, 0);
  testing::WriteText(dir / "damaged.dat", testing::ReadText(dir / "radio.dat").substr(0, 1000));
  const std::string missing = " --retries 0 --port /dev/zrk71-no-such-port ";
  const std::string other = " --port " + otherBand.path() + " ";
  struct Case {
    std::string arguments;
    int status;
  };
  const std::vector<Case> cases{
      {"verify" + port + "radio.dat", 0},
      {"verify" + port + "plain.dat", 1},
      {"verify" + missing + "radio.dat", 2},
      {"verify" + other + "radio.dat", 2},
      {"verify" + port + "damaged.dat", 2},
      {"write --dry-run --no-backup" + port + "radio.dat", 0},
      {"write --dry-run --no-backup" + port + "plain.dat", 1},
      {"write --dry-run --no-backup" + missing + "radio.dat", 2},
      {"write --dry-run --no-backup" + other + "radio.dat", 2},
      {"write --dry-run --no-backup" + port + "damaged.dat", 2},
      {"diff" + port + "radio.dat", 0},
      {"diff" + port + "plain.dat", 1},
      {"diff" + missing + "radio.dat", 2},
      {"diff" + other + "radio.dat", 2},
      {"diff" + port + "damaged.dat", 2},
      {"diff radio.dat radio.dat", 0},
      {"diff radio.dat plain.dat", 1},
      {"diff radio.dat damaged.dat", 2},
  };
  for (const Case& c : cases) {
    const ToolResult result = RunTool(dir, "zrk71-cli", c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments << "\n" << result.err;
  }
  // The radio of another band is named with the data's.
  const ToolResult band = RunTool(dir, "zrk71-cli", "verify" + other + "radio.dat");
  EXPECT_NE(band.err.find("Band Error!\nThe radio is of band 1 (136 - 174 MHz, 400 - 490 MHz); "
                          "the data is of band 0 (144 - 148 MHz, 430 - 440 MHz)."),
            std::string::npos)
      << band.err;
}

// A dry run reads and compares, and says so; it keeps no backup, which would push real ones
// out of those kept.
TEST(RadioCommandsTest, ADryRunSaysItReadsAndKeepsNoBackup) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  testing::BackgroundSim sim(dir, "--channels 12");
  ASSERT_FALSE(sim.path().empty()) << sim.Errors();
  ASSERT_EQ(RunTool(dir, "zrk71-cli", "new -o plain.dat").status, 0);
  const ToolResult dry =
      RunTool(dir, "zrk71-cli", "write --dry-run --backup-dir b --port " + sim.path() + " plain.dat");
  EXPECT_EQ(dry.status, 1) << dry.err;
  EXPECT_TRUE(!fs::exists(dir / "b") || fs::is_empty(dir / "b"));
  EXPECT_NE(dry.err.find("Reading the radio to compare it with the data (nothing is written)\n"
                         "Read data from radio: 0%\n"),
            std::string::npos)
      << dry.err;
  EXPECT_EQ(dry.err.find("Backing up"), std::string::npos) << dry.err;
  EXPECT_EQ(dry.err.find("Write data to radio"), std::string::npos) << dry.err;
}

// A write stopped by SIGTERM once it has begun to change the radio says so, names the backup
// with its full path and the command that puts it back; that command restores the radio.
TEST(RadioCommandsTest, AWriteStoppedBySignalNamesTheBackupAndTheCommandThatRestoresIt) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  ASSERT_EQ(RunTool(dir, "zrk71-cli", "new -o a.dat").status, 0);
  testing::BackgroundSim sim(dir, "--channels 20 --latency 2");
  ASSERT_FALSE(sim.path().empty()) << sim.Errors();
  const std::string cli = (testing::ToolFolder() / "zrk71-cli").string();
  const ToolResult stopped = testing::RunProgram(
      dir, "/bin/sh",
      "-c '" + cli + " write --full --port " + sim.path() +
          " --backup-dir \"my backups\" a.dat 2> write.err & pid=$!; "
          // A tenth of the backup's read and a tenth of the write: blocks have been written.
          "n=0; until [ $(grep -c \"radio: 10%\" write.err) -ge 2 ] || [ $n -gt 1500 ]; do "
          "sleep 0.02; n=$((n+1)); done; "
          "kill -TERM $pid; wait $pid; echo $? > write.status'");
  ASSERT_EQ(stopped.status, 0) << stopped.err;
  EXPECT_EQ(testing::ReadText(dir / "write.status"), "143\n");
  const std::string err = testing::ReadText(dir / "write.err");
  const std::vector<fs::path> backups = [&] {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir / "my backups")) {
      if (entry.path().extension() == ".dat") found.push_back(entry.path());
    }
    return found;
  }();
  ASSERT_EQ(backups.size(), 1u) << err;
  // In a log each phase has its line, and its progress follows from 0 %.
  EXPECT_NE(err.find("Backing up the radio\nWrite data to radio: 0%\n"), std::string::npos) << err;
  EXPECT_NE(err.find("Writing\nWrite data to radio: 0%\n"), std::string::npos) << err;
  const std::string command =
      "zrk71-cli write --port " + sim.path() + " '" + backups[0].string() + "'";
  EXPECT_NE(err.find("zrk71-cli: stopped by signal 15 during the write.\n"
                     "The radio may now hold a partial configuration. What it held before the "
                     "write is in the backup " +
                     backups[0].string() + ". To put it back: " + command + "\n"),
            std::string::npos)
      << err;

  // The command as printed puts the backup back.
  testing::WriteText(dir / "restore.sh", "PATH=\"" + testing::ToolFolder().string() +
                                             ":$PATH\"\n" + command + " --no-backup\n");
  const ToolResult restored = testing::RunProgram(dir, "/bin/sh", "restore.sh");
  EXPECT_EQ(restored.status, 0) << restored.err;
  const ToolResult verified =
      RunTool(dir, "zrk71-cli", "verify --port " + sim.path() + " '" + backups[0].string() + "'");
  EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
}

// A read whose backup cannot be saved succeeds (exit 0) but says so.
TEST(RadioCommandsTest, AReadWhoseBackupCannotBeSavedSaysSo) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  std::ofstream(dir / "taken") << "a file where the backup folder would be";
  testing::BackgroundSim sim(dir, "");
  ASSERT_FALSE(sim.path().empty()) << sim.Errors();
  const ToolResult read =
      RunTool(dir, "zrk71-cli", "read --port " + sim.path() + " --backup-dir taken -o r.dat");
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_NE(read.err.find("Reading completed.\nThe radio was read, but its backup could not be "
                          "saved in " +
                          (dir / "taken").string() + ": "),
            std::string::npos)
      << read.err;
  EXPECT_TRUE(fs::exists(dir / "r.dat"));
}

}  // namespace
}  // namespace zrk71
