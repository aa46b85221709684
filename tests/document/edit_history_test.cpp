// Undo and redo over the working records.
#include "document/edit_history.h"

#include <gtest/gtest.h>

#include "document/workspace.h"
#include "support/memory_file_system.h"
#include "support/scripted_prompt.h"
#include "support/shipped_texts.h"
#include "support/test_files.h"

namespace zrk71 {
namespace {

// The one channel that StartedWorkspace sets up; every test here edits this record.
ChannelRecord& FirstChannel(Workspace& workspace) {
  return workspace.Data.Channels.records[0];
}

// Menu texts come from the shipped English and Chinese text sources.
const TextSource& English() {
  return testing::ShippedTexts(Language::English);
}
const TextSource& Chinese() {
  return testing::ShippedTexts(Language::Chinese);
}

// One used channel numbered 1, made the saved state by PrepareFileCopy, with the history cleared.
// So DataChanged is false, and neither Undo nor Redo has a step.
Workspace StartedWorkspace() {
  Workspace workspace;
  workspace.Data.Channels.ChannelCount = 1;
  FirstChannel(workspace).Number = 1;
  FirstChannel(workspace).Used = 1;
  PrepareFileCopy(workspace);
  ClearHistory(workspace);
  return workspace;
}

TEST(EditHistoryTest, StepsUndoAndRedoInOrderAndNameTheMenu) {
  Workspace workspace = StartedWorkspace();
  // With no step the menu shows the bare "&Undo"; after commits it names the newest step.
  EXPECT_EQ(UndoMenuText(workspace, English()), "&Undo");
  FirstChannel(workspace).Power = 2;
  ASSERT_TRUE(Commit(workspace, {EditStep::ChannelEdit, 1}));
  workspace.Data.Options.KeyBeep = 3;
  ASSERT_TRUE(Commit(workspace, {EditStep::FunctionSettings}));
  EXPECT_EQ(UndoMenuText(workspace, English()), "&Undo Function Settings");
  EXPECT_EQ(UndoMenuText(workspace, Chinese()), "撤销(&U) 功能设置");

  // Undo goes back one step at a time: undoing Function Settings restores KeyBeep 0 but leaves
  // Power 2, which belongs to the older channel step.
  ASSERT_TRUE(Undo(workspace));
  EXPECT_EQ(workspace.Data.Options.KeyBeep, 0);
  EXPECT_EQ(FirstChannel(workspace).Power, 2);
  EXPECT_EQ(UndoMenuText(workspace, English()), "&Undo Edit Channel 1");
  EXPECT_EQ(RedoMenuText(workspace, English()), "&Redo Function Settings");
  ASSERT_TRUE(Undo(workspace));
  EXPECT_EQ(FirstChannel(workspace).Power, 0);
  // Undo returns false once both steps are undone. Redo then replays them in order and fails on a
  // third try.
  EXPECT_FALSE(Undo(workspace));
  EXPECT_EQ(RedoMenuText(workspace, Chinese()), "重做(&R) 编辑信道 1");

  ASSERT_TRUE(Redo(workspace));
  ASSERT_TRUE(Redo(workspace));
  EXPECT_FALSE(Redo(workspace));
  EXPECT_EQ(FirstChannel(workspace).Power, 2);
  EXPECT_EQ(workspace.Data.Options.KeyBeep, 3);
}

TEST(EditHistoryTest, UnchangedRecordsMakeNoStepAndANewStepDropsTheRedoSteps) {
  Workspace workspace = StartedWorkspace();
  // Commit with nothing changed returns false and adds no step.
  EXPECT_FALSE(Commit(workspace, {EditStep::ChannelEdit, 1}));
  FirstChannel(workspace).Power = 1;
  Commit(workspace, {EditStep::ChannelEdit, 1});
  Undo(workspace);
  ASSERT_TRUE(RedoStepName(workspace));
  workspace.Data.Broadcast[4].Scan = 1;
  // A new step after an undo drops the pending redo step.
  ASSERT_TRUE(Commit(workspace, {EditStep::BroadcastEdit, 5}));
  EXPECT_FALSE(RedoStepName(workspace));
  EXPECT_EQ(UndoStepName(workspace), (StepName{EditStep::BroadcastEdit, 5}));
  Undo(workspace);
  EXPECT_FALSE(UndoStepName(workspace));
}

TEST(EditHistoryTest, UndoingBackToTheSavedRecordsLeavesNothingChanged) {
  Workspace workspace = StartedWorkspace();
  FirstChannel(workspace).ScanAdd = 1;
  Commit(workspace, {EditStep::ChannelEdit, 1});
  ASSERT_TRUE(DataChanged(workspace));
  Undo(workspace);
  // Undoing back to the saved records clears DataChanged; redoing sets it again.
  EXPECT_FALSE(DataChanged(workspace));
  Redo(workspace);
  EXPECT_TRUE(DataChanged(workspace));
}

TEST(EditHistoryTest, ABandChangeIsUndoneWithItsBandAndChannels) {
  Workspace workspace = StartedWorkspace();
  workspace.Band.Select(1);
  workspace.Data.Channels.ChannelCount = 0;
  // The band change and the count change form one step, so one undo restores band 0 with its
  // limits (RxHigh 440) and the one channel.
  Commit(workspace, {EditStep::BandChange});
  Undo(workspace);
  EXPECT_EQ(workspace.Band.BandCode, 0);
  EXPECT_EQ(workspace.Band.limits[0].RxHigh, 440.0);
  EXPECT_EQ(workspace.Data.Channels.ChannelCount, 1);
  EXPECT_FALSE(DataChanged(workspace));
}

TEST(EditHistoryTest, OnlyTheNewestStepsAreKept) {
  Workspace workspace = StartedWorkspace();
  // Commits kMaxUndoSteps + 5 steps, and step i sets CustomCtcss to i. Only the newest
  // kMaxUndoSteps steps are kept, from step 6 onward, and undoing step 6 brings back the value 5
  // it replaced.
  for (std::size_t i = 1; i <= kMaxUndoSteps + 5; ++i) {
    FirstChannel(workspace).CustomCtcss = static_cast<std::int16_t>(i);
    Commit(workspace, {EditStep::ChannelEdit, 1});
  }
  while (Undo(workspace)) {
  }
  EXPECT_EQ(FirstChannel(workspace).CustomCtcss, 5);
}

TEST(EditHistoryTest, OpeningAFileStartsAFreshHistory) {
  testing::MemoryFileSystem files;
  Workspace workspace = StartedWorkspace();
  workspace.CurrentFilePath = "saved.dat";
  ASSERT_TRUE(SaveDataFile(workspace, English(), files));
  FirstChannel(workspace).Power = 2;
  Commit(workspace, {EditStep::ChannelEdit, 1});
  // Opening the file reloads Power 0 and starts an empty history, so the committed step can no
  // longer be undone.
  ASSERT_TRUE(OpenDataFile(workspace, English(), files));
  EXPECT_FALSE(UndoStepName(workspace));
  EXPECT_FALSE(Undo(workspace));
  EXPECT_EQ(FirstChannel(workspace).Power, 0);
}

}  // namespace
}  // namespace zrk71
