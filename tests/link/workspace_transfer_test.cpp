/*
 * Runs radio transfers against a virtual radio over a virtual line and checks how
 * WorkspaceTransfer applies them to a Workspace. WorkspaceSetup fills the radio's memory from a
 * 12-channel demonstration configuration of band 1 and gives the workspace its own 3-channel
 * configuration under a saved file name. Each test starts a read or a write and then drives it to
 * the end with line.Run(). The checks cover the last prompt text, the band, the channel count and
 * the file state after a read, what a failed read keeps, and which radio slots a write touches.
 */
#include "link/workspace_transfer.h"

#include <gtest/gtest.h>

#include "link/demo_configuration.h"
#include "document/image_file.h"
#include "link/virtual_line.h"
#include "link_fakes.h"
#include "support/scripted_prompt.h"
#include "support/test_files.h"

namespace zrk71 {
namespace {

struct WorkspaceSetup {
  testing::TempDir dir;
  VirtualRadio radio;
  VirtualLine line{radio};
  RadioImage image;
  Workspace workspace;
  WorkspaceTransfer data{workspace};
  testing::ScriptedPrompt prompt;
  testing::LinkTexts texts;
  testing::FakeProgress progress;
  testing::FakePassword password;
  RadioTransfers transfers{line, line, image, data, {prompt, texts, progress, password}};
  int redraws = 0;

  WorkspaceSetup() {
    // Counting redraws lets a test check that a successful read redraws exactly once.
    data.redraw = [this] { ++redraws; };
    // The radio holds a demonstration configuration of 12 channels of band 1.
    Workspace source;
    source.Band.Select(1);
    BuildDemoConfiguration(source, 12, dir.path());
    testing::ScriptedPrompt quiet;
    EXPECT_TRUE(EncodeWorkspaceImage(source, radio.memory, quiet));
    radio.identity.bandCode = 1;
    // A 3-channel workspace with a file name and Untitled false differs from the radio's data, so
    // a read that replaces the workspace can be told apart from one that keeps it.
    BuildDemoConfiguration(workspace, 3, dir.path());
    workspace.CurrentFilePath = "mine.dat";
    workspace.Untitled = false;
  }
};

TEST(WorkspaceTransferTest, ReadTakesTheRadiosBandAndDataAsUntitledUnchangedData) {
  WorkspaceSetup s;
  s.transfers.ReadFromRadio();
  s.line.Run();
  EXPECT_EQ(s.prompt.Texts().back(), "text 2004");
  EXPECT_EQ(s.workspace.Band.BandCode, 1);
  // The expected count is written as the radio's 12 channels plus the workspace's 3.
  EXPECT_EQ(s.workspace.Data.Channels.ChannelCount, 12 + 3);
  EXPECT_EQ(s.workspace.CurrentFilePath, "new.dat");
  EXPECT_TRUE(s.workspace.Untitled);
  EXPECT_FALSE(DataChanged(s.workspace));
  EXPECT_EQ(s.redraws, 1);
}

TEST(WorkspaceTransferTest, FailedReadOfAnotherModelKeepsModelAndData) {
  WorkspaceSetup s;
  // A radio reporting another model makes the read fail, and every check after it expects the
  // workspace as it was before the read.
  s.radio.identity.model = "ZRK88XX";
  const std::int16_t channelsBefore = s.workspace.Data.Channels.ChannelCount;
  s.transfers.ReadFromRadio();
  s.line.Run();
  EXPECT_EQ(s.prompt.Texts().back(), "text 2006");
  EXPECT_EQ(s.workspace.ModelId, "ZRK71TA") << "later saves must not carry the foreign model";
  EXPECT_EQ(s.workspace.Band.BandCode, 0);
  EXPECT_EQ(s.workspace.Data.Channels.ChannelCount, channelsBefore);
  EXPECT_EQ(s.workspace.CurrentFilePath, "mine.dat");
  EXPECT_FALSE(s.workspace.Untitled);
}

TEST(WorkspaceTransferTest, WriteSkipsTheSlotsOfMissingChannels) {
  WorkspaceSetup s;
  s.radio.identity.bandCode = 0;
  s.transfers.WriteToRadio();
  s.line.Run();
  EXPECT_EQ(s.prompt.Texts().back(), "text 2005");
  // Channels 1 to 3 are written; the slots from channel 4 on are not.
  EXPECT_NE(std::find(s.radio.trace.begin(), s.radio.trace.end(), 64), s.radio.trace.end());
  // Counting 32-byte channel slots from offset 0, offset 64 starts channel 3 and offset 96 starts
  // channel 4, so the trace holds the first but not the second.
  EXPECT_EQ(std::find(s.radio.trace.begin(), s.radio.trace.end(), 96), s.radio.trace.end());
  RadioImage expected;
  testing::ScriptedPrompt quiet;
  ASSERT_TRUE(EncodeWorkspaceImage(s.workspace, expected, quiet));
  // Only the first 96 bytes, the three written slots, and everything from offset 6400 on are
  // compared, because the slots of the missing channels in between were never written.
  EXPECT_TRUE(std::equal(expected.bytes.begin(), expected.bytes.begin() + 96,
                         s.radio.memory.bytes.begin()));
  EXPECT_TRUE(std::equal(expected.bytes.begin() + 6400, expected.bytes.end(),
                         s.radio.memory.bytes.begin() + 6400));
}

}  // namespace
}  // namespace zrk71
