// The production export dialog's rules without a window: its check boxes, and the export
// button through a scripted file chooser into an in-memory disk.
#include "app/production_export_form.h"

#include <gtest/gtest.h>

#include "document/new_data.h"
#include "support/memory_file_system.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompt.h"
#include "support/shipped_texts.h"
#include "support/test_files.h"

namespace zrk71 {
namespace {

// The dialog opens with only the first area checked. Fields line up by index with choices.checked,
// so setting field 8 writes checked[8].
TEST(ProductionExportForm, BoxesOpenWithChannelsOnlyAndStoreWhatIsClicked) {
  ProductionExportChoices choices = DefaultProductionExportChoices();
  const auto fields = ProductionExportFields();
  ASSERT_EQ(fields.size(), std::size_t(kExportAreaCount));
  EXPECT_EQ(fields[0].labelText, "信道");
  EXPECT_EQ(fields[0].value(choices), 1);
  EXPECT_EQ(fields[8].labelText, "5Tone");
  EXPECT_EQ(fields[8].value(choices), 0);
  fields[8].setValue(choices, 1);
  EXPECT_EQ(choices.checked[8], 1);
}

// A nullopt answer stands for a cancelled file choice: nothing is written and the dialog stays
// open. A written file or a failed write closes it.
TEST(ProductionExportForm, ExportWritesTheChosenFileAndClosesOnlyWhenDoneOrFailedToWrite) {
  const testing::TempDir folder;
  Workspace workspace;
  NewData(workspace, folder.path());
  testing::MemoryFileSystem disk;
  disk.AddFolder("/out");
  testing::ScriptedFileChooser chooser;
  testing::ScriptedPrompt prompt;
  const TextSource& texts = testing::ShippedTexts(Language::English);
  const ProductionExportChoices choices = DefaultProductionExportChoices();

  chooser.answers = {std::nullopt};
  EXPECT_FALSE(ProductionExportCloses(
      ExportProduction(choices, workspace, chooser, prompt, texts, disk)));
  EXPECT_EQ(disk.WriteCount(), 0);

  chooser.answers = {"/out/line1.EPM"};
  const ExportResult written =
      ExportProduction(choices, workspace, chooser, prompt, texts, disk);
  EXPECT_EQ(written, ExportResult::Written);
  EXPECT_TRUE(ProductionExportCloses(written));
  ASSERT_NE(disk.Find("/out/line1.EPM"), nullptr);
  const std::vector<std::uint8_t>& bytes = disk.Find("/out/line1.EPM")->Bytes;
  const std::string text(bytes.begin(), bytes.end());
  int channels = 0;  // the VFO and TRF records (201 to 203) give no row
  for (int i = 0; i < workspace.Data.Channels.ChannelCount; ++i) {
    if (workspace.Data.Channels.records[std::size_t(i)].Number <= kNormalChannelCount) ++channels;
  }
  ASSERT_GT(channels, 0);
  const std::string rows = std::to_string(channels);
  // The first line, up to CR LF, is the channel count followed by ",9".
  EXPECT_EQ(text.substr(0, text.find("\r\n")), rows + ",9") << "one row a channel of 1 to 200";

  // With FreeSpace 0 every write fails. The result is WriteFailed, a Chinese error message is
  // shown even with English texts, and no partial file is left.
  disk.FreeSpace = 0;
  chooser.answers = {"/out/line2.EPM"};
  const ExportResult full = ExportProduction(choices, workspace, chooser, prompt, texts, disk);
  EXPECT_EQ(full, ExportResult::WriteFailed);
  EXPECT_TRUE(ProductionExportCloses(full));
  EXPECT_EQ(prompt.Texts().back(), "错误！文件无法操作！");
  EXPECT_EQ(disk.Find("/out/line2.EPM"), nullptr);
}

// A configuration the whole check refuses is not encoded: its message is shown before the file
// is asked for.
TEST(ProductionExportForm, TheCheckStopsTheExportBeforeTheFileIsChosen) {
  const testing::TempDir folder;
  Workspace workspace;
  NewData(workspace, folder.path());
  ChannelRecord& channel = workspace.Data.Channels.records[3];  // channel 1, 435.5 MHz
  // OffsetDir 1 with a 5 MHz offset moves the transmit frequency from 435.5 to 440.5 MHz, past the
  // band's 440 MHz top.
  channel.OffsetDir = 1;
  SetFixed(channel.TxFreq, "000500000");
  testing::MemoryFileSystem disk;
  testing::ScriptedFileChooser chooser;
  chooser.answers = {"/out/line.EPM"};
  testing::ScriptedPrompt prompt;
  EXPECT_EQ(ExportProduction(DefaultProductionExportChoices(), workspace, chooser, prompt,
                             testing::ShippedTexts(Language::English), disk),
            ExportResult::EncodeFailed);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{
                                "Channel 1: the transmit frequency 440.50000 MHz lies outside the "
                                "transmit range 430 - 440 MHz of its band"});
  // Answers are used up as the chooser is called, so one answer left over means the chooser was
  // never called.
  EXPECT_EQ(chooser.answers.size(), 1u) << "no file was asked for";
  EXPECT_EQ(disk.WriteCount(), 0);
}

}  // namespace
}  // namespace zrk71
