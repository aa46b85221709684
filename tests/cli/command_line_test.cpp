// The command lines of zrk71-cli and zrk71-sim: what they refuse, with exit status 2 and one
// message, and what they understand.
#include <gtest/gtest.h>

#include "support/test_files.h"
#include "support/tool_process.h"

namespace zrk71 {
namespace {

using testing::RunTool;
using testing::TempDir;

// One refused command line: the tool to run, the words after it, and what it must print.
struct Refusal {
  std::string tool;
  std::string arguments;
  std::string message;  // the whole of stderr
};

TEST(CommandLineTest, RefusesWhatItDoesNotUnderstandWithExitTwo) {
  // Every message gives the tool, then the option or word at fault, and ends with "(try --help)".
  // Range checks must hold for values past int's range such as 2147483648, and for exponent forms,
  // negatives and words.
  const std::vector<Refusal> cases{
      // Extra arguments, repeated options, unknown commands and options.
      {"zrk71-cli", "read --port virtual -o x.dat extra",
       "zrk71-cli: The following argument was not expected: extra (try --help)\n"},
      {"zrk71-cli", "info --port virtual -o x.dat",
       "zrk71-cli: The following arguments were not expected: x.dat -o (try --help)\n"},
      {"zrk71-cli", "read --port virtual -o a.dat -o b.dat",
       "zrk71-cli: -o: At Most 1 required but received 2 (try --help)\n"},
      {"zrk71-cli", "frobnicate", "zrk71-cli: unknown command \"frobnicate\" (try --help)\n"},
      {"zrk71-cli", "show", "zrk71-cli: FILE.dat is required (try --help)\n"},
      {"zrk71-cli", "read --port virtual", "zrk71-cli: -o is required (try --help)\n"},
      // Numbers out of range, however large, and texts too long or empty.
      {"zrk71-cli", "read --port virtual --retries 2147483648 -o x.dat",
       "zrk71-cli: --retries: \"2147483648\" is not a whole number from 0 to 99 (try --help)\n"},
      {"zrk71-cli", "read --port virtual --retries 1e3 -o x.dat",
       "zrk71-cli: --retries: \"1e3\" is not a whole number from 0 to 99 (try --help)\n"},
      {"zrk71-cli", "decode a.bin -o x.dat --band 2",
       "zrk71-cli: --band: \"2\" is not a whole number from 0 to 1 (try --help)\n"},
      {"zrk71-cli", "new --band -1 -o x.dat",
       "zrk71-cli: --band: \"-1\" is not a whole number from 0 to 1 (try --help)\n"},
      {"zrk71-cli", "read --port virtual --password 12345 -o x.dat",
       "zrk71-cli: --password: \"12345\" is longer than 4 characters (try --help)\n"},
      {"zrk71-cli", "read --port '' -o x.dat",
       "zrk71-cli: --port: give a port name such as ttyUSB0 or COM3, or a path (try --help)\n"},
      {"zrk71-sim", "--band 2",
       "zrk71-sim: --band: \"2\" is not a whole number from 0 to 1 (try --help)\n"},
      {"zrk71-sim", "--baud 99999999999",
       "zrk71-sim: --baud: \"99999999999\" is not a whole number from 0 to 4000000 (try --help)\n"},
      {"zrk71-sim", "--latency 2147483648",
       "zrk71-sim: --latency: \"2147483648\" is not a whole number from 0 to 60000 (try --help)\n"},
      {"zrk71-sim", "--drop-every -1",
       "zrk71-sim: --drop-every: \"-1\" is not a whole number from 0 to 1000000 (try --help)\n"},
      {"zrk71-sim", "--corrupt-every x",
       "zrk71-sim: --corrupt-every: \"x\" is not a whole number from 0 to 1000000 (try --help)\n"},
      {"zrk71-sim", "--split 0",
       "zrk71-sim: --split: \"0\" is not a whole number from 1 to 64 (try --help)\n"},
      {"zrk71-sim", "--silent-after 2147483648",
       "zrk71-sim: --silent-after: \"2147483648\" is not a whole number from 0 to 1000000 (try "
       "--help)\n"},
      {"zrk71-sim", "--channels 201",
       "zrk71-sim: --channels: \"201\" is not a whole number from 0 to 200 (try --help)\n"},
      {"zrk71-sim", "--model ZRK71TAX",
       "zrk71-sim: --model: \"ZRK71TAX\" is longer than 7 characters (try --help)\n"},
      {"zrk71-sim", "--band 1 --band 0",
       "zrk71-sim: --band: At Most 1 required but received 2 (try --help)\n"},
      {"zrk71-sim", "extra",
       "zrk71-sim: The following argument was not expected: extra (try --help)\n"},
  };
  // One temporary folder serves as the working directory for every case.
  TempDir dir;
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.tool + " " + c.arguments);
    const testing::ToolResult result =
        RunTool(dir, c.tool, c.arguments, testing::kEndIfStillRunning);
    // Status 2 keeps a refused command line apart from a command that failed while running, which
    // exits 1 in the test below.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out, "") << "nothing started";
  }
}

// Help is asked for with no arguments, with --help, or with -h, at any position, and shows the
// usage of the subcommand given.
TEST(CommandLineTest, HelpAnywhereAndDoubleDash) {
  struct Help {
    std::string tool;
    std::string arguments;
    std::string usage;  // the line of the help that shows which help it is
  };
  const std::vector<Help> cases{
      {"zrk71-cli", "", "Usage: zrk71-cli [OPTIONS] SUBCOMMAND\n"},
      {"zrk71-cli", "--help", "Usage: zrk71-cli [OPTIONS] SUBCOMMAND\n"},
      {"zrk71-cli", "read --help", "Usage: zrk71-cli read [OPTIONS]\n"},
      {"zrk71-cli", "show a.dat -h", "Usage: zrk71-cli show [OPTIONS] FILE.dat\n"},
      {"zrk71-sim", "--band 1 --help", "Usage: zrk71-sim [OPTIONS]\n"},
  };
  TempDir dir;
  for (const Help& c : cases) {
    SCOPED_TRACE(c.tool + " " + c.arguments);
    const testing::ToolResult result =
        RunTool(dir, c.tool, c.arguments, testing::kEndIfStillRunning);
    // Help goes to stdout with status 0 and nothing on stderr.
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find(c.usage), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "");
  }

  // After "--" a word that starts with "-" is a file name.
  ASSERT_EQ(RunTool(dir, "zrk71-cli", "new -o ./-new.dat").status, 0);
  const testing::ToolResult show = RunTool(dir, "zrk71-cli", "show -- -new.dat");
  EXPECT_EQ(show.status, 0) << show.err;
  // show prints the channel list, and its first line starts with channel number 1 and a tab.
  EXPECT_EQ(show.out.substr(0, 2), "1\t");
}

// Every write to /dev/full fails with ENOSPC. The tools must notice the failed output and exit 1
// with the system's message instead of 0.
TEST(CommandLineTest, AFailedWriteToStdoutFailsTheCommand) {
  TempDir dir;
  // show needs an existing file, so one is made first.
  ASSERT_EQ(RunTool(dir, "zrk71-cli", "new -o a.dat").status, 0);
  for (const std::string& command :
       {std::string("zrk71-cli show a.dat"), std::string("zrk71-cli --help"),
        std::string("zrk71-sim --help")}) {
    SCOPED_TRACE(command);
    // The tool is the first word; the rest, with "> /dev/full" appended, becomes the argument
    // string given to RunTool.
    const std::string tool = command.substr(0, command.find(' '));
    const testing::ToolResult result =
        RunTool(dir, tool, command.substr(command.find(' ') + 1) + " > /dev/full");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, tool + ": cannot write the output: No space left on device\n");
  }
}

}  // namespace
}  // namespace zrk71
