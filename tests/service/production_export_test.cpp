/*
 * Checks the production export, which writes a CR LF text file in GBK. The file holds a header
 * line of row and field counts, nine quoted "name|value" lines per exported channel, 810 block
 * marks of 0 or 1, then each byte of the encoded radio image on its own line. ExportLog carries
 * the chosen areas in checked and collects channelRows and blockMarks while RunProductionExport
 * encodes the data into the image, so the tests can compare the file with both afterwards.
 * Failures are reported through the prompt, and an encode failure leaves no file.
 */
#include "service/production_export.h"

#include <gtest/gtest.h>

#include <sstream>

#include "editors/channel_list.h"
#include "document/new_data.h"
#include "support/fake_texts.h"
#include "support/sample_data.h"
#include "support/scripted_prompt.h"
#include "base/file_system.h"
#include "base/text_encoding.h"
#include "support/test_files.h"

namespace zrk71 {
namespace {

using testing::ScriptedPrompt;
using testing::TempDir;

// "T2002" for a text, "S2002" for a section's.
struct IdTexts : testing::EchoTexts {
  IdTexts() { sectionPattern = "S%2"; }
};

// Splits at CR LF; text after the last CR LF is kept with a marker, so a file that does not end in
// CR LF fails a comparison instead of losing its last line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// New data with channels 1 and 5 programmed, plus VFO1 and TRF.
Workspace ExportData(const TempDir& folder) {
  Workspace workspace;
  // Resetting the count makes the four records fill the first slots in order, VFO1 and TRF
  // included, though only channels 1 and 5 appear in the export.
  NewData(workspace, folder.path());
  ChannelTable& table = workspace.Data.Channels;
  table.ChannelCount = 0;
  for (int number : {1, 5, 201, 203}) {
    ChannelRecord record = NewChannelRecord(number, "435.5");
    record.Power = 2;
    record.Bandwidth = 1;
    record.OptSignal = 1;  // DTMF, which the export never shows
    record.RxToneType = 1;
    record.RxCtcss = 50;
    table.records[table.ChannelCount++] = record;
  }
  return workspace;
}

TEST(ProductionExport, ChannelsOnlyWithChannelsOneAndFive) {
  TempDir folder;
  Workspace workspace = ExportData(folder);
  ExportLog log;
  log.checked = kDefaultExportChoices;
  RadioImage image;
  ScriptedPrompt prompt;
  IdTexts texts;
  const std::string path = (folder / "out.EPM").string();
  // The default choices export the channels, and a successful run shows no prompt.
  ASSERT_EQ(RunProductionExport(workspace.Data, image, log, path, prompt, texts),
            ExportResult::Written);
  EXPECT_TRUE(prompt.shown.empty());

  const FileContent bytes = RealFileSystem().ReadFile(path, 1 << 20);
  ASSERT_TRUE(bytes);
  // The file is in GBK: "显" is CF D4 there.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.Bytes.begin() + 5, bytes.Bytes.begin() + 8),
            (std::vector<std::uint8_t>{'"', 0xCF, 0xD4}));
  const std::optional<std::string> utf8 =
      GbkToUtf8(std::string(bytes.Bytes.begin(), bytes.Bytes.end()));
  ASSERT_TRUE(utf8);
  const std::vector<std::string> lines = Lines(*utf8);
  // One header line, two channels of nine fields, 810 marks and 12960 image bytes; VFO1 and TRF
  // add no rows.
  ASSERT_EQ(lines.size(), 1u + 18 + 810 + 12960);
  EXPECT_EQ(lines[0], "2,9");
  const std::vector<std::string> firstRow(lines.begin() + 1, lines.begin() + 10);
  // The second ID is zero-based (channel 5 gives 4); decode shows CTCSS index 50, and the optional
  // signal reads Off even though the record holds DTMF.
  const std::vector<std::string> expectedRow{
      "\"显示信道ID|1\"",       "\"通信信道ID|0\"", "\"接收频率|435.50000\"",
      "\"发射频率|435.50000\"", "\"解码|254.1\"",   "\"编码|T1206\"",
      "\"功率|T1204\"",         "\"宽窄带|20KHz\"", "\"可选信令|Off\""};
  EXPECT_EQ(firstRow, expectedRow);
  EXPECT_EQ(lines[10], "\"显示信道ID|5\"");
  EXPECT_EQ(lines[11], "\"通信信道ID|4\"");
  EXPECT_EQ(lines[18], "\"可选信令|Off\"");
  for (int b = 0; b < 810; ++b) {
    // Each mark covers 16 bytes of the image, as block 408 for byte 6528 below shows; these
    // channels mark blocks 0, 1, 8, 9 and 404 to 407.
    const bool marked = b == 0 || b == 1 || b == 8 || b == 9 || (b >= 404 && b <= 407);
    EXPECT_EQ(lines[19 + b], marked ? "1" : "0") << "block " << b;
  }
  // Image lines start at index 829, after the header, 18 channel lines and 810 marks.
  for (std::size_t i = 0; i < kRadioImageSize; ++i) {
    ASSERT_EQ(lines[829 + i], std::to_string(image[i])) << "byte " << i;
  }
  EXPECT_EQ(image[6464], 0x11);  // channels 1 and 5 in the used bitmap: the image is encoded
}

TEST(ProductionExport, NothingCheckedStillWritesTheWholeImage) {
  TempDir folder;
  Workspace workspace = ExportData(folder);
  ExportLog log;
  RadioImage image;
  ScriptedPrompt prompt;
  IdTexts texts;
  const std::string path = (folder / "none.EPM").string();
  ASSERT_EQ(RunProductionExport(workspace.Data, image, log, path, prompt, texts),
            ExportResult::Written);
  const FileContent bytes = RealFileSystem().ReadFile(path, 1 << 20);
  const std::vector<std::string> lines = Lines(std::string(bytes.Bytes.begin(), bytes.Bytes.end()));
  // With nothing checked, the header counts 0 rows and every mark is 0, yet all 12960 bytes are
  // still written.
  ASSERT_EQ(lines.size(), 1u + 810 + 12960);
  EXPECT_EQ(lines[0], "0,9");
  EXPECT_EQ(std::count(lines.begin() + 1, lines.begin() + 811, "0"), 810);
}

TEST(ProductionExport, OtherAreasMarkTheirBlocks) {
  TempDir folder;
  Workspace workspace = ExportData(folder);
  ExportLog log;
  log.checked[static_cast<int>(ExportArea::Functions)] = true;
  log.checked[static_cast<int>(ExportArea::CommuBook)] = true;
  RadioImage image;
  ScriptedPrompt prompt;
  IdTexts texts;
  ASSERT_EQ(
      RunProductionExport(workspace.Data, image, log, (folder / "a.EPM").string(), prompt, texts),
      ExportResult::Written);
  // The marks are read from the log rather than from the file.
  std::vector<int> marked;
  for (int b = 0; b < 810; ++b) {
    if (log.blockMarks[b]) marked.push_back(b);
  }
  std::vector<int> expected{408};                          // 6528, options first part
  for (int b = 654; b <= 781; ++b) expected.push_back(b);  // 10464 .. 12511, the book
  for (int b = 800; b <= 806; ++b) expected.push_back(b);  // 12800 .. 12911, options
  EXPECT_EQ(marked, expected);
  EXPECT_TRUE(log.channelRows.empty());
}

TEST(ProductionExport, CancelledDialogFailedEncodeAndFailedWrite) {
  TempDir folder;
  Workspace workspace = ExportData(folder);
  IdTexts texts;
  RadioImage image;

  // The same log and image serve all three calls.
  ExportLog log;
  ScriptedPrompt prompt;
  // An empty path counts as no file chosen and shows nothing.
  EXPECT_EQ(RunProductionExport(workspace.Data, image, log, "", prompt, texts),
            ExportResult::NoFileChosen);
  EXPECT_TRUE(prompt.shown.empty());

  Workspace bad = workspace;
  bad.Data.Options.KeyBeep = 300;  // does not fit its byte
  // Encoding fails before anything is written: one error is shown and no file appears.
  EXPECT_EQ(RunProductionExport(bad.Data, image, log, (folder / "bad.EPM").string(), prompt, texts),
            ExportResult::EncodeFailed);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"SetCommDataByOptionError"});
  EXPECT_FALSE(std::filesystem::exists(folder / "bad.EPM"));

  ScriptedPrompt writePrompt;
  // A path inside a folder that does not exist fails at writing, with its own error text.
  EXPECT_EQ(RunProductionExport(workspace.Data, image, log,
                                (folder / "no-folder" / "x.EPM").string(), writePrompt, texts),
            ExportResult::WriteFailed);
  EXPECT_EQ(writePrompt.Texts(), std::vector<std::string>{"错误！文件无法操作！"});
}

TEST(ProductionExport, EmbeddedQuotesAreDoubled) {
  class QuotingTexts : public IdTexts {
   public:
    // Every text comes back wrapped in quotes, so each field value holds embedded quotes.
    std::string LookupText(int id) const override { return "say \"" + std::to_string(id) + "\""; }
  };
  ExportLog log;
  log.ChannelEncoded(testing::SampleChannel(7, "043550000"));
  RadioImage image;
  ScriptedPrompt prompt;
  // ProductionExportText builds the text from the log and image alone, with no file involved.
  const std::vector<std::string> lines =
      Lines(ProductionExportText(log, image, QuotingTexts{}, prompt));
  // Each inner quote is doubled inside the outer quotes; lines[7] is the power field, after the
  // header and six fields.
  EXPECT_EQ(lines[7], "\"功率|say \"\"1204\"\"\"");
}

}  // namespace
}  // namespace zrk71
