// zrk71-cli csv-import and csv-export: the report of every row, the channels they carry, and
// what they say when a file cannot be used.
#include <gtest/gtest.h>

#include <fstream>

#include "support/test_files.h"
#include "support/tool_process.h"

namespace zrk71 {
namespace {

namespace fs = std::filesystem;
using testing::Cli;
using testing::ReadText;
using testing::RunTool;
using testing::TempDir;
using testing::WriteText;
using testing::ToolResult;

TEST(CsvCommandsTest, ImportReportsEveryRowAndReplacesTheChannelList) {
  TempDir dir;
  WriteText(dir / "club.csv",
            "Location,Name,Frequency,Duplex,Offset,Tone,cToneFreq\r\n"
            "3,Rpt 1,438.65,-,7.6,TSQL,88.5\r\n"
            "7,AIR,118.1,,,,\r\n"
            "9,CALL,145.5,,,,\r\n");
  const ToolResult imported = Cli(dir, "csv-import club.csv -o out.dat");
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out,
            "Row 2, channel 3: Adjusted. Name \"Rpt 1\" stored as \"RPT 1\".\n"
            "Row 3, channel 7: Refused. Frequency 118.1 MHz is in neither band of this radio "
            "(430 - 440 MHz, 144 - 148 MHz).\n"
            "Row 4, channel 9: Imported\n"
            "1 imported, 1 adjusted, 1 refused.\n");
  EXPECT_EQ(imported.err, "");

  // Channels 1 and 2 of the default data are gone; the VFOs and TRF stay.
  const ToolResult shown = Cli(dir, "show out.dat");
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out.substr(0, shown.out.find('\n', shown.out.find('\n') + 1) + 1),
            "3\t438.65000\t431.05000\tRPT 1\t25KHz\tAdd\tLow\t88.5\t88.5\tOff\n"
            "9\t145.50000\t145.50000\tCALL\t25KHz\tAdd\tLow\tOff\tOff\tOff\n");
  EXPECT_NE(shown.out.find("\nVFO1\t"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("\nTRF\t"), std::string::npos) << shown.out;
}

TEST(CsvCommandsTest, ExportThenImportIntoTheBaseShowsTheSameChannels) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, "new --band 1 -o a.dat").status, 0);
  const ToolResult exported = Cli(dir, "csv-export a.dat -o a.csv");
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, "2 channels written to a.csv.\n");
  EXPECT_TRUE(ReadText(dir / "a.csv").starts_with("Location,Name,Frequency,"));

  const ToolResult imported = Cli(dir, "csv-import a.csv --base a.dat -o b.dat");
  ASSERT_EQ(imported.status, 0) << imported.err;
  const ToolResult before = Cli(dir, "show a.dat");
  const ToolResult after = Cli(dir, "show b.dat");
  ASSERT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(after.out, before.out);
}

TEST(CsvCommandsTest, FilesThatCannotBeUsedAreRefusedWithTheirReason) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, "new -o a.dat").status, 0);
  WriteText(dir / "air.csv", "Location,Frequency\n1,118.1\n");
  WriteText(dir / "names.csv", "Name,Frequency\nA,438.5\n");
  WriteText(dir / "ok.csv", "Location,Frequency\n1,438.5\n");
  WriteText(dir / "large.csv", "Location,Frequency\n" + std::string(4 * 1024 * 1024, '\n'));
  struct Case {
    std::string arguments;
    std::string err;
  };
  const std::vector<Case> cases{
      {"csv-import air.csv -o out.dat",
       "zrk71-cli: air.csv: No row of the file could be imported.\n"},
      {"csv-import names.csv -o out.dat",
       "zrk71-cli: names.csv: The file has no column \"Location\".\n"},
      {"csv-import missing.csv -o out.dat",
       "zrk71-cli: cannot read missing.csv: No such file or directory\n"},
      {"csv-import large.csv -o out.dat",
       "zrk71-cli: large.csv is larger than 4 MB, the most a channel list may be.\n"},
      {"csv-import ok.csv --base missing.dat -o out.dat",
       "zrk71-cli: cannot read missing.dat: No such file or directory\n"},
      {"csv-export missing.dat -o out.dat",
       "zrk71-cli: cannot read missing.dat: No such file or directory\n"},
      {"csv-export a.dat -o a.dat", "zrk71-cli: a.dat is the input file: give another output file\n"},
  };
  for (const Case& c : cases) {
    const ToolResult result = Cli(dir, c.arguments);
    EXPECT_EQ(result.status, 1) << c.arguments;
    EXPECT_EQ(result.err, c.err) << c.arguments;
    EXPECT_FALSE(fs::exists(dir / "out.dat")) << c.arguments;
  }
}

// A base file whose channel records are numbered outside 1 to 203 (or twice) is refused as Open
// refuses it: its records would fill the channel table, and rows reported as imported would be
// dropped. Nothing is written.
TEST(CsvCommandsTest, ABaseFileWithRecordsThatAreNoChannelIsRefused) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, "new -o base.dat").status, 0);
  std::string bytes = ReadText(dir / "base.dat");
  ASSERT_EQ(bytes.size(), 45755u);
  // The channel count (at 6960) and records 0 to 202 (from 10636, 173 bytes each, the number
  // in their first two bytes): 203 records numbered 500 and up.
  bytes[6960] = static_cast<char>(203);
  bytes[6961] = 0;
  for (int i = 0; i < 203; ++i) {
    const std::size_t at = 10636 + static_cast<std::size_t>(i) * 173;
    bytes[at] = static_cast<char>((500 + i) & 0xFF);
    bytes[at + 1] = static_cast<char>((500 + i) >> 8);
  }
  WriteText(dir / "bad.dat", bytes);
  WriteText(dir / "list.csv", "Location,Frequency\n1,438.5\n2,438.6\n3,438.7\n");
  const ToolResult imported = Cli(dir, "csv-import list.csv --base bad.dat -o out.dat");
  EXPECT_EQ(imported.status, 1);
  EXPECT_EQ(imported.out, "");
  EXPECT_EQ(imported.err, "zrk71-cli: bad.dat: File Data Error!\n");
  EXPECT_FALSE(fs::exists(dir / "out.dat"));
}

}  // namespace
}  // namespace zrk71
