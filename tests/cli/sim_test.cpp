// zrk71-sim's files, link and signals: it checks where it will write before it starts, replaces
// only a symbolic link, and saves and cleans up however it is stopped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "support/test_files.h"
#include "support/tool_process.h"

namespace zrk71 {
namespace {

namespace fs = std::filesystem;
using testing::BackgroundSim;
using testing::ReadText;
using testing::RunTool;
using testing::TempDir;
using testing::ToolResult;

// Runs zrk71-sim in a temporary folder and checks how it refuses bad files at start, how it
// handles a --link path, and how it stops. Runs expected to end at once go through RunTool with
// kEndIfStillRunning; a simulator that must keep serving is a BackgroundSim, whose path() gives
// the port and is empty when start-up failed. Stop ends it, with SIGHUP when asked.
TEST(SimTest, FilesItWillWriteAreCheckedAtStart) {
  TempDir dir;
  struct Case {
    std::string arguments;
    std::string message;
  };
  const std::vector<Case> cases{
      {"--trace missing/trace.txt",
       "zrk71-sim: cannot write the trace missing/trace.txt: No such file or directory\n"},
      {"--save missing/radio.bin",
       "zrk71-sim: cannot save the memory to missing/radio.bin: No such file or directory\n"},
      {"--image missing.bin", "zrk71-sim: cannot read missing.bin: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // Each option names a file the emulator must open, so the refusal comes with exit 2 before any
    // port is offered on stdout.
    const ToolResult result = RunTool(dir, "zrk71-sim", c.arguments, testing::kEndIfStillRunning);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out, "") << "no port was offered";
  }
}

TEST(SimTest, LinkReplacesOnlyASymbolicLink) {
  TempDir dir;
  std::ofstream(dir / "data.dat") << "keep me";
  // A regular file at the --link path is refused with exit 1 and its content kept.
  const ToolResult refused = RunTool(dir, "zrk71-sim", "--link data.dat", testing::kEndIfStillRunning);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "zrk71-sim: cannot make the link data.dat: something that is not a symbolic link is "
            "there (give another --link path)\n");
  EXPECT_EQ(ReadText(dir / "data.dat"), "keep me");

  // A dangling symbolic link, unlike a regular file, is replaced by one that points to the new
  // port.
  fs::create_symlink("stale-target", dir / "port");
  BackgroundSim sim(dir, "--link port");
  ASSERT_FALSE(sim.path().empty()) << sim.Errors();
  EXPECT_EQ(fs::read_symlink(dir / "port"), sim.path());
  sim.Stop();
  // symlink_status does not follow the link, so a dangling link left behind would still count as
  // existing here.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "port")));
}

TEST(SimTest, ClosingItsTerminalSavesAndRemovesTheLink) {
  TempDir dir;
  BackgroundSim sim(dir, "--channels 5 --link port");
  ASSERT_FALSE(sim.path().empty()) << sim.Errors();
  // SIGHUP, as sent when a terminal closes, still saves the memory and removes the link.
  sim.Stop(SIGHUP);
  EXPECT_EQ(fs::file_size(sim.Saved()), 12960u);
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "port")));
}

TEST(SimTest, AReaderThatGoesAwayDoesNotEndIt) {
#if !ZRK71_WITH_SERIAL
  GTEST_SKIP() << "built without the serial adapter";
#endif
  TempDir dir;
  // Its stderr is a pipe whose reader leaves once the emulator runs; the trace then writes there.
  ASSERT_EQ(mkfifo((dir / "err.fifo").c_str(), 0600), 0);
  // O_NONBLOCK lets this open of the FIFO's read end return before any writer has opened it.
  const int reader = open((dir / "err.fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  BackgroundSim sim(dir, "--trace -", "err.fifo");
  ASSERT_FALSE(sim.path().empty());
  // With its only reader closed, later trace writes to the pipe fail, yet the read must succeed
  // and the simulator keep running.
  close(reader);
  const ToolResult read = RunTool(dir, "zrk71-cli", "read --port " + sim.path() + " -o r.dat");
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_TRUE(sim.Running());
}

}  // namespace
}  // namespace zrk71
