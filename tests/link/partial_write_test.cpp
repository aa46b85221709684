// A write with a backup sends only the blocks that differ from what the backup read took from
// the radio, and reads back only those; the virtual radio's trace shows what went over the line.
#include <gtest/gtest.h>

#include <algorithm>

#include "document/image_file.h"
#include "editors/channel_list.h"
#include "link/demo_configuration.h"
#include "image/channel_codec.h"
#include "link/image_compare.h"
#include "link/virtual_line.h"
#include "link/workspace_transfer.h"
#include "link_fakes.h"
#include "support/scripted_prompt.h"
#include "support/test_files.h"

namespace zrk71 {
namespace {

// The progress window, noting where in the radio's trace each phase began.
class PhaseProgress : public testing::FakeProgress {
 public:
  explicit PhaseProgress(const VirtualRadio& radio) : radio_(radio) {}
  std::vector<std::size_t> starts;
  std::function<void(const std::string&)> onPhase;
  void SetPhase(const std::string& phase) override {
    FakeProgress::SetPhase(phase);
    starts.push_back(radio_.trace.size());
    if (onPhase) onPhase(phase);
  }

 private:
  const VirtualRadio& radio_;
};

constexpr std::int32_t kUsedMapBlock = static_cast<std::int32_t>(AreaOffset(ImageArea::ChannelUsedMap));
constexpr int kChannels = 40;

std::int32_t SlotBlock(int channel, int half) {
  return static_cast<std::int32_t>(ChannelSlotOffset(channel) + kBlockSize * half);
}

struct PartialWriteSetup {
  testing::TempDir dir;
  VirtualRadio radio;
  VirtualLine line{radio};
  RadioImage image;
  Workspace workspace;
  WorkspaceTransfer data{workspace};
  testing::ScriptedPrompt prompt;
  testing::LinkTexts texts;
  PhaseProgress progress{radio};
  testing::FakePassword password;
  RadioTransfers transfers{line, line, image, data, {prompt, texts, progress, password}};
  std::vector<bool> ended;

  // The radio and the workspace hold the same 40-channel configuration.
  PartialWriteSetup() {
    BuildDemoConfiguration(workspace, kChannels, dir.path());
    testing::ScriptedPrompt quiet;
    EXPECT_TRUE(EncodeWorkspaceImage(workspace, radio.memory, quiet));
    transfers.safety.backupFolder = dir.path() / "backups";
    transfers.onEnded = [this](LinkMode, bool ok) { ended.push_back(ok); };
    texts.wording[kTextBlocksChanged] = "%1 of %2 blocks changed.";
    texts.wording[kTextCheckFailed] = "Differs at %1; backup %2.";
  }

  ChannelRecord& Channel(int number) {
    return workspace.Data.Channels.records[static_cast<std::size_t>(
        FindChannel(workspace.Data.Channels, number))];
  }

  void Write() {
    radio.trace.clear();
    progress.phases.clear();
    progress.starts.clear();
    transfers.WriteToRadio();
    line.Run();
  }

  // The block addresses of a phase ("text 2021": the write), without the password block.
  std::vector<std::int32_t> PhaseBlocks(const std::string& phase) const {
    const auto at = std::find(progress.phases.begin(), progress.phases.end(), phase);
    if (at == progress.phases.end()) return {};
    const auto index = static_cast<std::size_t>(at - progress.phases.begin());
    const std::size_t end =
        index + 1 < progress.starts.size() ? progress.starts[index + 1] : radio.trace.size();
    std::vector<std::int32_t> blocks;
    for (std::size_t i = progress.starts[index]; i < end; ++i) {
      if (radio.trace[i] != kPasswordBlockAddress) blocks.push_back(radio.trace[i]);
    }
    return blocks;
  }

  // What a full write of the workspace leaves in a radio that held what this one held.
  RadioImage FullWriteResult(const RadioImage& before) {
    VirtualRadio other;
    other.memory = before;
    VirtualLine otherLine{other};
    RadioImage otherImage;
    testing::FakeProgress otherProgress;
    RadioTransfers full{otherLine, otherLine, otherImage, data,
                        {prompt, texts, otherProgress, password}};
    full.safety.backup = false;
    full.WriteToRadio();
    otherLine.Run();
    return other.memory;
  }
};

const std::string kBackupPhase = "text 2020";
const std::string kWritePhase = "text 2021";
const std::string kCheckPhase = "text 2022";

// Each edit sends exactly the blocks it changed, the check reads back exactly those, and the
// radio ends as a full write would have left it.
TEST(PartialWriteTest, AnEditWritesAndChecksOnlyTheBlocksItChanged) {
  struct Case {
    std::string edit;
    std::function<void(PartialWriteSetup&)> apply;
    std::vector<std::int32_t> written;
    int total;  // the blocks a full write of the edited data sends
  };
  const std::vector<Case> cases{
      {"the power of channel 12 (byte 9 of its slot)",
       [](PartialWriteSetup& s) { s.Channel(12).Power = 1; },
       {SlotBlock(12, 0)},
       473},
      {"the name of channel 30 (bytes 24 to 29)",
       [](PartialWriteSetup& s) { SetFixed(s.Channel(30).Name, "NEW"); },
       {SlotBlock(30, 1)},
       473},
      // The radio's slot of an unused channel was not read: both of its blocks go out.
      {"channel 45 added",
       [](PartialWriteSetup& s) {
         ChannelTable& table = s.workspace.Data.Channels;
         ChannelRecord added = NewChannelRecord(45, "145.500");
         added.ScanAdd = 0;
         table.records[static_cast<std::size_t>(table.ChannelCount++)] = added;
       },
       {SlotBlock(45, 0), SlotBlock(45, 1), kUsedMapBlock},
       475},
      {"channel 8 deleted (its slot is not sent at all)",
       [](PartialWriteSetup& s) { DeleteChannel(s.workspace.Data.Channels, 8); },
       {kUsedMapBlock},
       471},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    PartialWriteSetup s;
    const RadioImage before = s.radio.memory;
    c.apply(s);
    const RadioImage expected = s.FullWriteResult(before);
    s.Write();
    ASSERT_EQ(s.ended, std::vector<bool>{true});
    EXPECT_EQ(s.progress.phases, (std::vector<std::string>{kBackupPhase, kWritePhase, kCheckPhase}));
    EXPECT_EQ(s.PhaseBlocks(kWritePhase), c.written);
    EXPECT_EQ(s.PhaseBlocks(kCheckPhase), c.written);
    EXPECT_EQ(s.radio.memory, expected);
    EXPECT_EQ(s.prompt.Texts().back(),
              "text 2005\r\n" + std::to_string(c.written.size()) + " of " + std::to_string(c.total) +
                  " blocks changed.");
    EXPECT_TRUE(s.transfers.lastWrite().partial);
  }
}

TEST(PartialWriteTest, NothingChangedWritesNothingAndSaysSo) {
  PartialWriteSetup s;
  const RadioImage before = s.radio.memory;
  s.Write();
  EXPECT_EQ(s.ended, std::vector<bool>{true});
  EXPECT_EQ(s.progress.phases, std::vector<std::string>{kBackupPhase});
  EXPECT_EQ(s.prompt.Texts().back(), "text 7201");
  EXPECT_EQ(s.transfers.lastWrite().outcome, WriteOutcome::Unchanged);
  EXPECT_EQ(s.progress.closes, 1);
  EXPECT_EQ(s.radio.memory, before);
  EXPECT_FALSE(s.transfers.lastBackup().empty()) << "the read is kept as a backup all the same";
}

// The changes are put to the caller with both configurations decoded; a cancel there writes
// nothing, says nothing more and ends the write as not done.
TEST(PartialWriteTest, TheChangesAreAskedAboutAndACancelWritesNothing) {
  PartialWriteSetup s;
  const RadioImage before = s.radio.memory;
  s.Channel(12).Power = 1;
  int asked = 0;
  s.transfers.confirmChanges = [&](const WriteChanges& changes) {
    ++asked;
    EXPECT_EQ(changes.blocksChanged, 1);
    EXPECT_EQ(changes.blocksTotal, 473);
    RadioData expected = changes.radio;
    ChannelTable& table = expected.Channels;
    table.records[static_cast<std::size_t>(FindChannel(table, 12))].Power = 1;
    EXPECT_EQ(changes.written, expected) << "the one change, as the radio will hold it";
    return false;
  };
  s.Write();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(s.ended, std::vector<bool>{false});
  EXPECT_EQ(s.progress.phases, std::vector<std::string>{kBackupPhase});
  EXPECT_EQ(s.prompt.Texts(), std::vector<std::string>{"Write data to radio.\r\nDo you wish continue?"});
  EXPECT_EQ(s.transfers.lastWrite().outcome, WriteOutcome::Cancelled);
  EXPECT_EQ(s.radio.memory, before);
  EXPECT_FALSE(s.transfers.busy());
  EXPECT_FALSE(s.line.IsOpen());
}

// --full (the confirmation's third box) sends every block a write sends, changed or not; so
// does a write without a backup, which has no baseline.
TEST(PartialWriteTest, AFullWriteAndAWriteWithoutBackupSendEveryBlock) {
  for (const bool full : {true, false}) {
    SCOPED_TRACE(full ? "full" : "no backup");
    PartialWriteSetup s;
    s.Channel(12).Power = 1;
    s.prompt.checkAnswers = {{full, true, full}};  // a backup with the full box, or none
    s.Write();
    ASSERT_EQ(s.ended, std::vector<bool>{true});
    const std::vector<std::int32_t> written = s.PhaseBlocks(kWritePhase);
    EXPECT_EQ(written.size(), 473u);
    EXPECT_EQ(written.front(), 0);
    EXPECT_EQ(written.back(), kImageEndAddress);
    EXPECT_FALSE(s.transfers.lastWrite().partial);
    EXPECT_EQ(s.prompt.Texts().back(), "text 2005");
  }
}

TEST(PartialWriteTest, TheFullWriteBoxIsTheConfirmationsThirdAndIsHandedOnToBeRemembered) {
  PartialWriteSetup s;
  std::vector<WriteSafety> chosen;
  s.transfers.onSafetyChosen = [&chosen](const WriteSafety& safety) { chosen.push_back(safety); };
  s.prompt.checkAnswers = {{true, true, true}};
  s.Write();
  ASSERT_EQ(s.prompt.checksShown.size(), 1u);
  ASSERT_EQ(s.prompt.checksShown[0].size(), 3u);
  EXPECT_EQ(s.prompt.checksShown[0][2].text, "text 7202");
  EXPECT_FALSE(s.prompt.checksShown[0][2].checked) << "off until the user ticks it";
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_TRUE(chosen[0].full);
  EXPECT_TRUE(s.transfers.safety.full);
}

// Faults during a partial write end it with their messages, as during a full one.
TEST(PartialWriteTest, AFaultDuringAPartialWriteFailsWithItsMessage) {
  {
    PartialWriteSetup s;
    s.Channel(12).Power = 1;
    s.radio.faults.storeWrongAt = SlotBlock(12, 0);
    s.Write();
    EXPECT_EQ(s.ended, std::vector<bool>{false});
    ASSERT_GE(s.prompt.Texts().size(), 2u);
    EXPECT_EQ(s.prompt.Texts()[s.prompt.Texts().size() - 2],
              "Differs at 352; backup " + s.transfers.lastBackup().string() + ".");
    // The radio may hold a partial configuration: its backup is named (text 7100).
    EXPECT_EQ(s.prompt.Texts().back(), "text 2007\r\ntext 7100");
  }
  {
    PartialWriteSetup s;
    SetFixed(s.Channel(30).Name, "NEW");
    s.progress.onPhase = [&s](const std::string& phase) {
      if (phase == kWritePhase) s.line.losePortAfterFrames = s.line.framesSent + 4;
    };
    s.Write();
    EXPECT_EQ(s.ended, std::vector<bool>{false});
    EXPECT_EQ(s.prompt.Texts().back(), "The serial port was removed.\r\ntext 2007\r\ntext 7100");
  }
}

// Blocks compared: a block counts as changed when its bytes differ or when the read did not
// carry it; blocks a write never sends never count.
TEST(PartialWriteTest, BlocksToSendAreTheChangedAndTheUnknownOnesAmongThoseAWriteSends) {
  RadioImage baseline{};
  RadioImage toWrite{};
  toWrite[5] = 1;           // block 0: changed
  toWrite[40] = 1;          // block 32, in a slot the write skips
  toWrite[6470] = 1;        // the channel map: read first, and changed
  toWrite[12600] = 1;       // the unused area: never sent
  RadioImage scratch{};
  LinkProtocol write(scratch);
  ChannelPresence present;
  present.set(0).set(2);  // channels 1 and 3
  write.SetSkipForWrite(present);
  LinkProtocol read(baseline);
  baseline[AreaOffset(ImageArea::ChannelUsedMap)] = 0x01;  // the radio uses channel 1 alone
  toWrite[AreaOffset(ImageArea::ChannelUsedMap)] = 0x01;
  read.SetSkipForRead(true);
  const BlockSet send = BlocksToSend(toWrite, baseline, write.skipRanges(), read.skipRanges());
  std::vector<std::int32_t> addresses;
  for (std::size_t block = 0; block < kImageBlockCount; ++block) {
    if (send.test(block)) addresses.push_back(static_cast<std::int32_t>(block * kBlockSize));
  }
  // Channel 3's slot (64 to 95) was not read, so it goes out although its bytes look equal.
  EXPECT_EQ(addresses, (std::vector<std::int32_t>{0, 64, 80, 6464}));
}

}  // namespace
}  // namespace zrk71
