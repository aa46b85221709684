// zrk71-cli against zrk71-sim over a real pseudo-terminal.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "image/radio_image.h"
#include "support/test_files.h"
#include "support/tool_process.h"

namespace zrk71 {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// "" when equal, else where the first difference lies (binary files are not printed whole).
std::string Difference(const std::string& a, const std::string& b) {
  if (a == b) return {};
  // The walk stops at the first unequal byte; when one text is a prefix of the other, the reported
  // offset is the shorter size.
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
         ", first difference at byte " + std::to_string(at);
}

using Emulator = testing::BackgroundSim;
using CliResult = testing::ToolResult;
using testing::ReadText;

// Runs the command-line tool in the test directory with all arguments in one string and returns
// its status and output streams.
CliResult RunCli(const TempDir& dir, const std::string& arguments) {
  return testing::RunTool(dir, "zrk71-cli", arguments);
}

#if !ZRK71_WITH_SERIAL
// Without the serial adapter each test is reported as skipped rather than failed; with it the
// macro is an empty statement.
#define SKIP_WITHOUT_SERIAL() GTEST_SKIP() << "built without the serial adapter"
#else
#define SKIP_WITHOUT_SERIAL() static_cast<void>(0)
#endif

// A configuration with all 200 channels, named, in both bands, as a read from a radio gives it.
fs::path FullDataFile(const TempDir& dir) {
  // EXPECT is used because an ASSERT cannot stand in a function returning a value, so a failed
  // read is reported and the path is still returned.
  Emulator radio(dir, "--channels 200");
  const fs::path full = dir / "full.dat";
  const CliResult read = RunCli(dir, "read --port " + radio.path() + " -o " + full.string());
  EXPECT_EQ(read.status, 0) << read.err;
  return full;
}

TEST(EndToEndTest, WriteThenReadRoundTripsAFullConfigurationByteForByte) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  const fs::path full = FullDataFile(dir);
  // The image command turns the data file into a raw image, the reference for the radio's memory
  // and for the later read.
  ASSERT_EQ(RunCli(dir, "image " + full.string() + " -o " + (dir / "expected.bin").string()).status,
            0);
  const std::string expected = ReadText(dir / "expected.bin");
  ASSERT_EQ(expected.size(), kRadioImageSize);

  Emulator sim(dir, "");
  // An empty path means the emulator did not start; its errors explain why.
  ASSERT_FALSE(sim.path().empty()) << sim.Errors();
  const CliResult write = RunCli(dir, "write --port " + sim.path() + " " + full.string());
  ASSERT_EQ(write.status, 0) << write.err;
  EXPECT_NE(write.err.find("Write data to radio: "), std::string::npos);

  const fs::path back = dir / "back.dat";
  const CliResult read = RunCli(dir, "read --port " + sim.path() + " -o " + back.string());
  ASSERT_EQ(read.status, 0) << read.err;
  // The emulator is stopped before its saved image is read, so the file holds the memory after the
  // write and read.
  sim.Stop();
  EXPECT_EQ(Difference(ReadText(sim.Saved()), expected), "") << "the radio holds the image";
  ASSERT_EQ(RunCli(dir, "image " + back.string() + " -o " + (dir / "back.bin").string()).status, 0);
  EXPECT_EQ(Difference(ReadText(dir / "back.bin"), expected), "") << "the read decodes the same";
  // Three separate checks: the radio's memory, the image of the read-back data file, and the data
  // file itself byte for byte.
  EXPECT_EQ(Difference(ReadText(back), ReadText(full)), "") << "the data file comes back whole";

  // An emulator started from the data file holds the same configuration.
  Emulator fromFile(dir, "--data " + full.string());
  const fs::path again = dir / "again.dat";
  const CliResult readAgain =
      RunCli(dir, "read --port " + fromFile.path() + " -o " + again.string());
  ASSERT_EQ(readAgain.status, 0) << readAgain.err;
  EXPECT_EQ(Difference(ReadText(again), ReadText(full)), "");

  const CliResult show = RunCli(dir, "show " + back.string());
  ASSERT_EQ(show.status, 0);
  // One line per record: 200 channels plus the VFO1, VFO2 and TRF records give 203.
  EXPECT_EQ(std::count(show.out.begin(), show.out.end(), '\n'), 203);
}

TEST(EndToEndTest, WrongRadioFailsWithItsMessageAndChangesNothing) {
  SKIP_WITHOUT_SERIAL();
  struct Case {
    std::string simOptions;
    std::string command;
    std::string message;
  };
  const std::vector<Case> cases{
      {"--model ZRK99XX", "read", "Model type is wrong. Overwrite?"},
      {"--version V200", "read", "Version is wrong."},
      {"--band 1", "write", "Band Error!"},
      {"--password 1234", "read", "The radio has a password: give it with --password."},
      {"--password 1234", "write --password 9999", "Writing failed!"},
  };
  TempDir dir;
  const fs::path full = FullDataFile(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.simOptions + " " + c.command);
    // A start image of 0x5A bytes makes any byte the tool wrote show in the saved image.
    std::vector<std::uint8_t> before(kRadioImageSize, 0x5A);
    {
      std::ofstream image(dir / "start.bin", std::ios::binary);
      image.write(reinterpret_cast<const char*>(before.data()),
                  static_cast<std::streamsize>(before.size()));
    }
    // Removed before each case, so a file left by an earlier case cannot decide the exists check.
    fs::remove(dir / "out.dat");
    Emulator sim(dir, c.simOptions + " --image " + (dir / "start.bin").string());
    ASSERT_FALSE(sim.path().empty()) << sim.Errors();
    // rfind at position 0 only tests whether the command starts with "write"; a write takes the
    // data file, a read takes an output path.
    const bool write = c.command.rfind("write", 0) == 0;
    const CliResult result =
        RunCli(dir, c.command + " --port " + sim.path() +
                        (write ? " " + full.string() : " -o " + (dir / "out.dat").string()));
    sim.Stop();
    // Each refused radio, including the read without a password and the write with a wrong one,
    // ends with status 1.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(dir / "out.dat"));
    EXPECT_EQ(Difference(ReadText(sim.Saved()), ReadText(dir / "start.bin")), "");
  }
}

TEST(EndToEndTest, MatchingPasswordAndInformationBlock) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  Emulator sim(dir, "--password 1234");
  ASSERT_FALSE(sim.path().empty()) << sim.Errors();
  const CliResult read =
      RunCli(dir, "read --port " + sim.path() + " --password 1234 -o " + (dir / "r.dat").string());
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_TRUE(fs::exists(dir / "r.dat"));
  const CliResult info = RunCli(dir, "info --port " + sim.path());
  EXPECT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("Serial Number: ZK7100012345\n"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("RF FW: V1.23\n"), std::string::npos) << info.out;
}

// A write keeps a backup of the radio first and reads back what it wrote; verify compares.
TEST(EndToEndTest, WriteKeepsABackupChecksTheRadioAndVerifyComparesIt) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  const fs::path full = FullDataFile(dir);
  const std::string backups = (dir / "backups").string();
  {
    // The write, its message and the verify output all point at 6544, the first byte of the DTMF
    // area, where this emulator stores a wrong value.
    Emulator sim(dir, "--store-wrong 6544");
    ASSERT_FALSE(sim.path().empty()) << sim.Errors();
    const CliResult wrong = RunCli(
        dir, "write --port " + sim.path() + " --backup-dir " + backups + " " + full.string());
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("first at the addresses 6544. What the radio held before is in the "
                             "backup "),
              std::string::npos)
        << wrong.err;
    const CliResult differs = RunCli(dir, "verify --port " + sim.path() + " " + full.string());
    EXPECT_EQ(differs.status, 1);
    EXPECT_EQ(differs.out, "The radio differs from the data file:\nDTMF area: 6544\n");
    // With checking and backup switched off, the write to the same emulator succeeds and adds no
    // backup.
    EXPECT_EQ(RunCli(dir, "write --no-verify --no-backup --port " + sim.path() + " " +
                              full.string())
                  .status,
              0);
  }
  // Backups are counted by their .dat files; any .bin next to them must be a whole image.
  std::size_t kept = 0;
  for (const auto& entry : fs::directory_iterator(backups)) {
    kept += entry.path().extension() == ".dat" ? 1 : 0;
    if (entry.path().extension() == ".bin") {
      EXPECT_EQ(fs::file_size(entry.path()), kRadioImageSize);
    }
  }
  // Only the first write made a backup; verify and the --no-backup write added none.
  EXPECT_EQ(kept, 1u) << "one backup, of the first write";

  Emulator same(dir, "");
  ASSERT_EQ(RunCli(dir, "write --port " + same.path() + " " + full.string()).status, 0);
  const CliResult verified = RunCli(dir, "verify --port " + same.path() + " " + full.string());
  EXPECT_EQ(verified.status, 0) << verified.err;
  EXPECT_EQ(verified.out, "The radio holds the data file.\n");
}

TEST(EndToEndTest, VirtualPortIsARadioInsideTheTool) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  const CliResult info = RunCli(dir, "info --port virtual");
  EXPECT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("Radio Type: ZRK71TA\n"), std::string::npos) << info.out;
}

TEST(EndToEndTest, PortProblemsAndCommandLineErrors) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  // A missing port ends with status 1, while a missing --port or an unknown command ends with 2
  // and --help with 0.
  const CliResult missing = RunCli(dir, "read --port /dev/zrk71-no-such-port -o x.dat");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("is not there: check that the programming cable is plugged in"),
            std::string::npos)
      << missing.err;
  EXPECT_EQ(RunCli(dir, "read -o x.dat").status, 2);
  EXPECT_EQ(RunCli(dir, "frobnicate").status, 2);
  EXPECT_EQ(RunCli(dir, "--help").status, 0);

  // A radio that stops answering: Retry as often as --retries says, then Cancel.
  Emulator sim(dir, "--silent-after 5");
  const CliResult silent =
      RunCli(dir, "read --retries 1 --port " + sim.path() + " -o " + (dir / "s.dat").string());
  EXPECT_EQ(silent.status, 1);
  // find equals rfind only when "Trying again." appears at most once, as --retries 1 allows.
  EXPECT_EQ(silent.err.find("Trying again."), silent.err.rfind("Trying again."));
  EXPECT_NE(silent.err.find("Reading failed!"), std::string::npos) << silent.err;
}

}  // namespace
}  // namespace zrk71
