// zrk71-cli export, import and diff: the text form of a data file and back, refusals with their
// line, and the differences of two configurations, from files or the radio.
#include <gtest/gtest.h>

#include "support/test_files.h"
#include "support/tool_process.h"

namespace zrk71 {
namespace {

using testing::Cli;
using testing::ReadText;
using testing::TempDir;
using testing::ToolResult;
using testing::WriteText;

// `text` with the first `from` after `after` replaced by `to`.
std::string Replaced(std::string text, const std::string& after, const std::string& from,
                     const std::string& to) {
  const std::size_t at = text.find(from, text.find(after));
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(TextCommandsTest, ExportImportGivesBackTheFileAndDiffFindsNothing) {
  TempDir dir;
  for (const char* band : {"0", "1"}) {
    ASSERT_EQ(Cli(dir, std::string("new --band ") + band + " -o a.dat").status, 0);
    const ToolResult exported = Cli(dir, "export a.dat -o a.yaml");
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_TRUE(ReadText(dir / "a.yaml").starts_with("# ZR-K71TAX configuration, written by"));
    const ToolResult imported = Cli(dir, "import a.yaml -o b.dat");
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(ReadText(dir / "b.dat"), ReadText(dir / "a.dat")) << "band " << band;

    const ToolResult same = Cli(dir, "diff a.dat a.yaml");
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "");
  }
}

TEST(TextCommandsTest, DiffPrintsOneLinePerChangeAndExitsOne) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, "new -o a.dat").status, 0);
  ASSERT_EQ(Cli(dir, "export a.dat -o a.yaml").status, 0);
  std::string text = ReadText(dir / "a.yaml");
  text = Replaced(text, "\n  1:\n", "encode: Off", "encode: 100.0");
  text = Replaced(text, "function_settings:", "squelch_level_a: Off", "squelch_level_a: 5");
  WriteText(dir / "b.yaml", text);
  ASSERT_EQ(Cli(dir, "import b.yaml -o b.dat").status, 0);
  const ToolResult diff = Cli(dir, "diff a.dat b.dat");
  EXPECT_EQ(diff.status, 1) << diff.err;
  EXPECT_EQ(diff.out,
            "Channel 1: CTCSS/DCS encode Off → 100.0\n"
            "Function Settings: Squelch Level A Off → 5\n");
}

TEST(TextCommandsTest, ARefusedTextWritesNothing) {
  TempDir dir;
  WriteText(dir / "bad.yaml", "channels:\n  12:\n    rx: 435.5\n    tx: 520.000\n");
  const ToolResult imported = Cli(dir, "import bad.yaml -o out.dat");
  EXPECT_EQ(imported.status, 1);
  EXPECT_EQ(imported.err,
            "zrk71-cli: bad.yaml: line 4, column 9, channels.12.tx: 520.000 MHz lies outside the "
            "bands 430 - 440 MHz, 144 - 148 MHz\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
  WriteText(dir / "odd.yaml", "channels:\n  12: {rx: 435.5, colour: red}\n");
  EXPECT_EQ(Cli(dir, "import odd.yaml -o out.dat").err,
            "zrk71-cli: odd.yaml: line 2, column 19, channels.12.colour: unknown key\n");
  // diff: 2 for a file it cannot use.
  EXPECT_EQ(Cli(dir, "diff bad.yaml bad.yaml").status, 2);
  EXPECT_EQ(Cli(dir, "diff missing.dat bad.yaml").status, 2);
}

// A text the whole check refuses leaves an existing output as it was.
TEST(TextCommandsTest, ATextTheCheckRefusesLeavesTheOutputAlone) {
  TempDir dir;
  WriteText(dir / "good.yaml", "band: 1\n");
  ASSERT_EQ(Cli(dir, "import good.yaml -o out.dat").status, 0);
  const std::string before = ReadText(dir / "out.dat");
  for (const char* text : {"band: 1\nchannels:\n  1: {rx: 145.6, shift: \"-\", offset: 200}\n",
                           "model: FOO\n", "version: \"\"\n", "channels: {}\n"}) {
    WriteText(dir / "bad.yaml", text);
    const ToolResult imported = Cli(dir, "import bad.yaml -o out.dat");
    EXPECT_EQ(imported.status, 1) << text;
    EXPECT_TRUE(imported.err.starts_with("zrk71-cli: bad.yaml: line ")) << imported.err;
    EXPECT_EQ(ReadText(dir / "out.dat"), before) << text;
  }
}

// A data file whose channel 1 transmits outside its band (bytes no editor would store) is
// neither encoded nor sent: the refusal comes before any output or port.
TEST(TextCommandsTest, TheCheckStopsAnEncodeAndAWrite) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, "new -o a.dat").status, 0);
  std::string bytes = ReadText(dir / "a.dat");
  // The fourth channel record (VFO1, VFO2, TRF, then channel 1 at 435.5 MHz): 5 MHz up.
  const std::size_t record = 10636 + 3 * 173;
  ASSERT_EQ(bytes.substr(record + 6, 9), "043550000");
  bytes.replace(record + 15, 9, "000500000");
  bytes[record + 24] = 1;
  WriteText(dir / "a.dat", bytes);
  const std::string refusal =
      "zrk71-cli: a.dat: Channel 1: the transmit frequency 440.50000 MHz lies outside the "
      "transmit range 430 - 440 MHz of its band\n";
  const ToolResult image = Cli(dir, "image a.dat -o a.img");
  EXPECT_EQ(image.status, 1);
  EXPECT_EQ(image.err, refusal);
  EXPECT_FALSE(std::filesystem::exists(dir / "a.img"));
#if ZRK71_WITH_SERIAL
  const ToolResult write = Cli(dir, "write a.dat --port " + (dir / "no-such-port").string());
  EXPECT_EQ(write.status, 1);
  EXPECT_EQ(write.err, refusal);
#endif
}

// A refusal names what is wrong and what to do: no "MHz MHz", no "true MHz", the characters a
// name takes, a text nested hundreds deep or larger than the limit said as such.
TEST(TextCommandsTest, RefusalsSayWhatIsWrongAndWhatToDo) {
  TempDir dir;
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases{
      {"channels:\n  12:\n    rx: 145.6 MHz\n",
       "line 3, column 9, channels.12.rx: \"145.6 MHz\" is not a frequency: give it in MHz as a "
       "number, such as 145.6 (without \"MHz\")\n"},
      {"channels:\n  12:\n    rx: true\n", "channels.12.rx: \"true\" is not a frequency"},
      {"channels:\n  12:\n    rx: 435.5\n    name: A_B\n",
       "channels.12.name: \"A_B\" is not a text this field takes: at most 5 characters, each a "
       "letter A to Z, a digit, \"-\" or a blank\n"},
      {std::string(2000, '[') + std::string(2000, ']') + "\n",
       "the text nests deeper than a configuration ever does (hundreds of levels); it is not a "
       "configuration text\n"},
  };
  for (const Case& c : cases) {
    WriteText(dir / "t.yaml", c.text);
    const ToolResult imported = Cli(dir, "import t.yaml -o out.dat");
    EXPECT_EQ(imported.status, 1);
    EXPECT_NE(imported.err.find(c.message), std::string::npos) << imported.err;
    EXPECT_EQ(imported.err.find("MHz MHz"), std::string::npos) << imported.err;
  }
  WriteText(dir / "big.yaml", std::string(17 << 20, '#'));
  EXPECT_EQ(Cli(dir, "import big.yaml -o out.dat").err,
            "zrk71-cli: big.yaml: the text is larger than 16 MB, the most a configuration text "
            "may be\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
}

// Whatever a file or the command line puts into a value, no control character reaches the
// terminal raw, and a huge value does not flood it: refusals, diff lines, a fleet's values.
TEST(TextCommandsTest, ValuesEchoedToTheTerminalAreEscapedAndCut) {
  TempDir dir;
  WriteText(dir / "keys.yaml", "\x1b]0;pwned\x07\x1b[2J: 1\n");
  WriteText(dir / "nul.yaml", std::string("channels:\n  12:\n    rx: 4\0" "35\n", 29));
  WriteText(dir / "long.yaml", "channels:\n  12:\n    rx: 435.5\n    name: " +
                                   std::string(2'000'000, 'A') + "\n");
  ASSERT_EQ(Cli(dir, "new -o a.dat").status, 0);
  std::string bytes = ReadText(dir / "a.dat");
  // The name of the first channel record (from 10636; the name at 66, 5 bytes).
  bytes.replace(10636 + 66, 5, std::string("A\x1b[2J", 5));
  WriteText(dir / "escape.dat", bytes);
  const std::vector<std::string> commands{
      "import keys.yaml -o out.dat",
      "import nul.yaml -o out.dat",
      "import long.yaml -o out.dat",
      "diff a.dat escape.dat",
      "write --port virtual --port /dev/zrk71-none --set \"power-on-text=$(printf '\\033[2J')\" "
      "a.dat",
  };
  for (const std::string& command : commands) {
    const ToolResult result = Cli(dir, command);
    for (const std::string& said : {result.out, result.err}) {
      EXPECT_EQ(said.find_first_of(std::string("\x1b\x07\0", 3)), std::string::npos)
          << command << "\n" << said;
      std::size_t start = 0;
      for (std::size_t end = said.find('\n'); end != std::string::npos;
           start = end + 1, end = said.find('\n', start)) {
        EXPECT_LE(end - start, 1100u) << command;
      }
    }
  }
  EXPECT_NE(Cli(dir, "import keys.yaml -o out.dat").err.find("\\x1b]0;pwned\\x07\\x1b[2J"),
            std::string::npos);
  EXPECT_NE(Cli(dir, "diff a.dat escape.dat").out.find("A\\x1b[2J"), std::string::npos);
  EXPECT_NE(Cli(dir, "import long.yaml -o out.dat").err.find("AAA\u2026AAA"), std::string::npos);
}

// merge: 0 when all was taken, 1 when some was refused (OUT written with the rest), 2 for a spec
// or a file it cannot use, before anything is read.
TEST(TextCommandsTest, MergeTakesWhatTheSpecsNameAndSaysWhatItRefused) {
  TempDir dir;
  WriteText(dir / "into.yaml", "band: 1\nchannels:\n  1: {rx: 145.60000}\n  2: {rx: 435.10000}\n");
  WriteText(dir / "from.yaml",
            "band: 2\nchannels:\n  1: {rx: 146.00000, name: CLUB}\n  3: {rx: 470.00000}\n"
            "dtmf: {id: \"555\"}\n");
  const ToolResult some = Cli(dir, "merge into.yaml from.yaml --take channels:1-3 -o out.dat");
  EXPECT_EQ(some.status, 1) << some.err;
  EXPECT_EQ(some.out,
            "Channel 1: RX Freq 145.60000 → 146.00000 MHz, TX Freq 145.60000 → 146.00000 MHz, "
            "Name (empty) → CLUB\n"
            "Channel 2: deleted\n"
            "Not taken: channels:3: 470.00000 MHz lies outside the bands 430 - 440 MHz, 144 - 148 MHz\n");
  const ToolResult id = Cli(dir, "merge into.yaml from.yaml --take dtmf.id -o id.dat");
  EXPECT_EQ(id.status, 0) << id.err;
  EXPECT_EQ(id.out, "DTMF: ID Code 000 → 555\n");
  for (const char* refused : {"--take channels:0", "--take channels:5-3", "--take bogus",
                              "--take dtmf.bogus", "--take channels:"}) {
    const ToolResult bad = Cli(dir, std::string("merge into.yaml missing.dat -o x.dat ") + refused);
    EXPECT_EQ(bad.status, 2) << refused;
    EXPECT_EQ(bad.err.find("missing.dat"), std::string::npos) << bad.err;  // nothing read
  }
  EXPECT_EQ(Cli(dir, "merge into.yaml missing.dat -o x.dat").status, 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "x.dat"));
}

#if ZRK71_WITH_SERIAL
TEST(TextCommandsTest, MergeTakesFromTheRadio) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, "new -o a.dat").status, 0);
  const ToolResult merged = Cli(dir, "merge a.dat --port virtual --take channels:2 -o b.dat");
  EXPECT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(merged.out.rfind("Channel 2: ", 0), 0u) << merged.out;
  // Channel 2 is now the radio's: a compare with the radio finds no line of it.
  const ToolResult diff = Cli(dir, "diff --port virtual b.dat");
  EXPECT_EQ(diff.out.find("Channel 2:"), std::string::npos) << diff.out;
}

TEST(TextCommandsTest, DiffReadsTheRadioWithoutChangingIt) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, "new -o a.dat").status, 0);
  // The virtual radio holds its demonstration configuration: it differs from new data.
  const ToolResult diff = Cli(dir, "diff --port virtual a.dat");
  EXPECT_EQ(diff.status, 1) << diff.err;
  EXPECT_NE(diff.out.find("\nChannel 2: "), std::string::npos) << diff.out;
}

// Right after a write the radio holds the file: a compare with it finds nothing, although the
// file's records hold what the radio keeps otherwise (a step the image has no bits for, the
// book in the order it was typed).
TEST(TextCommandsTest, DiffWithTheRadioRightAfterAWriteFindsNothing) {
  TempDir dir;
  std::string csv = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq\r\n";
  for (int channel = 1; channel <= 120; ++channel) {
    csv += std::to_string(channel) + ",CH" + std::to_string(channel) + "," +
           std::to_string(144 + channel % 4) + ".125,+,0.6,Tone,88.5,88.5\r\n";
  }
  WriteText(dir / "club.csv", csv);
  ASSERT_EQ(Cli(dir, "csv-import club.csv -o club.dat").status, 0);
  testing::BackgroundSim sim(dir, "");
  ASSERT_FALSE(sim.path().empty()) << sim.Errors();
  const ToolResult written = Cli(dir, "write --no-backup --port " + sim.path() + " club.dat");
  ASSERT_EQ(written.status, 0) << written.err;
  const ToolResult diff = Cli(dir, "diff --port " + sim.path() + " club.dat");
  EXPECT_EQ(diff.status, 0) << diff.err;
  EXPECT_EQ(diff.out, "");
  const ToolResult verify = Cli(dir, "verify --port " + sim.path() + " club.dat");
  EXPECT_EQ(verify.status, 0) << verify.err << verify.out;
}
#endif

}  // namespace
}  // namespace zrk71
