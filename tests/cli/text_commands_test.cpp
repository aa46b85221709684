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

#if ZRK71_WITH_SERIAL
TEST(TextCommandsTest, DiffReadsTheRadioWithoutChangingIt) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, "new -o a.dat").status, 0);
  // The virtual radio holds its demonstration configuration: it differs from new data.
  const ToolResult diff = Cli(dir, "diff --port virtual a.dat");
  EXPECT_EQ(diff.status, 1) << diff.err;
  EXPECT_NE(diff.out.find("\nChannel 2: "), std::string::npos) << diff.out;
}
#endif

}  // namespace
}  // namespace zrk71
