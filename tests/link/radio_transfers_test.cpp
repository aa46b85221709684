/*
 * Drives RadioTransfers against a VirtualRadio reached through a VirtualLine, with scripted fakes
 * for prompts, progress, password and data. The tests check what the user is shown, what reaches
 * the radio and what the data side accepts. Each TransferSetup wires one radio, one line and the
 * fakes into a RadioTransfers; Read and Write start a transfer and then run the line until it
 * ends, while onEnded records each mode and outcome. SafeWriteSetup adds a temporary backup
 * folder, a fixed clock and two differing memories, so that a write takes a backup, writes and
 * checks, and its failures can name the backup's path. The cases cover confirmation, wrong
 * identities, passwords, a lost port, silence, wrongly stored blocks and the listing and pruning
 * of backups.
 */
#include "link/radio_transfers.h"

#include <gtest/gtest.h>

#include <fstream>

#include "link/virtual_line.h"
#include "link/virtual_radio.h"
#include "document/image_file.h"
#include "image/channel_codec.h"
#include "link/radio_backups.h"
#include "link_fakes.h"
#include "support/shipped_texts.h"
#include "support/memory_file_system.h"
#include "support/sample_data.h"
#include "support/scripted_prompt.h"
#include "support/test_files.h"

namespace zrk71 {
namespace {

using testing::FakeData;
using testing::FakePassword;
using testing::FakeProgress;
using testing::LinkTexts;
using testing::ScriptedPrompt;

// Members are built in declaration order, so the radio exists before the line built on it. The
// line, image and fakes all exist before transfers is built from them.
struct TransferSetup {
  VirtualRadio radio;
  VirtualLine line{radio};
  RadioImage image;
  FakeData data;
  ScriptedPrompt prompt;
  LinkTexts texts;
  FakeProgress progress;
  FakePassword password;
  // The same line is passed for both of the first two parameters.
  RadioTransfers transfers{line, line, image, data, {prompt, texts, progress, password}};
  std::vector<std::pair<LinkMode, bool>> ended;

  // onEnded is set here, so every transfer this setup starts records its mode and outcome in
  // ended.
  TransferSetup() {
    transfers.onEnded = [this](LinkMode mode, bool ok) { ended.emplace_back(mode, ok); };
  }
  // The call only starts the transfer; line.Run() carries it to its end, so checks made after Read
  // see the finished result.
  void Read() {
    transfers.ReadFromRadio();
    line.Run();
  }
  void Write() {
    transfers.WriteToRadio();
    line.Run();
  }
};

TEST(RadioTransfersTest, ReadConfirmsShowsProgressAndHandsTheImageOver) {
  TransferSetup s;
  // Marks channel 1 as used in the radio's map, so the memory that is read holds a channel.
  s.radio.memory[AreaOffset(ImageArea::ChannelUsedMap)] = 0x01;
  s.radio.memory[5] = 0x77;
  s.image[100] = 0xEE;  // cleared before the read
  s.Read();
  EXPECT_EQ(s.prompt.Texts(), (std::vector<std::string>{
                                  "Read data from radio.\r\nDo you wish continue?",
                                  "text 2004",
                              }));
  EXPECT_EQ(s.prompt.shown[0].buttons, PromptButtons::OkCancel);
  EXPECT_EQ(s.prompt.shown[0].icon, PromptIcon::Question);
  EXPECT_EQ(s.progress.titles,
            std::vector<std::string>{"Read data from radio | Completion percentage:"});
  // Progress starts at 0, and the single window is closed exactly once.
  EXPECT_EQ(s.progress.values.front(), 0);
  EXPECT_EQ(s.progress.closes, 1);
  ASSERT_TRUE(s.data.acceptedImage);
  // The accepted image is the radio's memory byte for byte, including 0x77 at offset 5. The stale
  // 0xEE written at offset 100 is gone.
  EXPECT_EQ(*s.data.acceptedImage, s.radio.memory);
  EXPECT_EQ(*s.data.acceptedRadio, kThisRadio);
  EXPECT_EQ(s.ended, (std::vector<std::pair<LinkMode, bool>>{{LinkMode::Read, true}}));
}

TEST(RadioTransfersTest, ChangedDataIsOfferedForSavingBeforeARead) {
  // Only Yes saves the changed data, but every answer, Cancel included, goes on to the read
  // confirmation.
  for (PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel}) {
    TransferSetup s;
    s.data.changed = true;
    // Only the save offer is scripted. The read still completes, as acceptedImage shows, so the
    // confirmation was accepted without a scripted answer.
    s.prompt.answers = {answer};
    s.Read();
    ASSERT_GE(s.prompt.shown.size(), 2u);
    EXPECT_EQ(s.prompt.shown[0].text, "MSG 9001");
    EXPECT_EQ(s.prompt.shown[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(s.data.saves, answer == PromptAnswer::Yes ? 1 : 0);
    // Cancel still leads to the read confirmation.
    EXPECT_EQ(s.prompt.shown[1].text, "Read data from radio.\r\nDo you wish continue?");
    EXPECT_TRUE(s.data.acceptedImage);
  }
}

TEST(RadioTransfersTest, CancelledConfirmationClosesThePortAndChangesNothing) {
  TransferSetup s;
  // Cancelling the confirmation leaves no trace: no frame is sent, the port is closed, offset 7
  // keeps 0x42, transfers is not busy and no progress window opened.
  s.prompt.answers = {PromptAnswer::Cancel};
  s.image[7] = 0x42;
  s.Read();
  EXPECT_EQ(s.prompt.shown.size(), 1u);
  EXPECT_FALSE(s.line.IsOpen());
  EXPECT_EQ(s.line.framesSent, 0);
  EXPECT_EQ(s.image[7], 0x42);
  EXPECT_FALSE(s.transfers.busy());
  EXPECT_TRUE(s.progress.titles.empty());
}

TEST(RadioTransfersTest, WrongRadioFailsWithItsMessagesAndKeepsTheData) {
  struct Case {
    RadioIdentity radio;
    bool write;
    std::vector<std::string> messages;
  };
  // Each case gives the identity the radio reports, whether the test writes, and the prompts
  // expected after the confirmation. A wrong model and a band error stack, as the fourth case
  // shows. Bands 2 and 255 show no text 2029 suffix, because no second band is named.
  const std::vector<Case> cases{
      {{"ZRK88XX", 0, "V100"}, false, {"Model type is wrong. Overwrite?", "text 2006"}},
      {{"ZRK71TA", 0, "V200"}, false, {"Version is wrong.", "text 2006"}},
      // Another band: both bands named (text 2029).
      {{"ZRK71TA", 1, "V100"}, true, {"Band Error!\r\ntext 2029", "text 2007"}},
      {{"ZRK88XX", 1, "V100"},
       true,
       {"Model type is wrong. Overwrite?", "Band Error!\r\ntext 2029", "text 2007"}},
      {{"ZRK71TA", 0, "V9"}, true, {"Version is wrong.", "text 2007"}},
      // A band the radio's variants do not have, read or written.
      {{"ZRK71TA", 2, "V100"}, false, {"Band Error!", "text 2006"}},
      {{"ZRK71TA", 255, "V100"}, false, {"Band Error!", "text 2006"}},
      {{"ZRK71TA", 2, "V100"}, true, {"Band Error!", "text 2007"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio.model + " " + c.radio.version);
    TransferSetup s;
    s.radio.identity = c.radio;
    // Memory filled with 0x33, so any block written would change byte 0 and fail the last check.
    s.radio.memory.bytes.fill(0x33);
    if (c.write) {
      s.Write();
    } else {
      s.Read();
    }
    std::vector<std::string> texts = s.prompt.Texts();
    // Drops the confirmation, leaving only the identity messages and the final failure text.
    texts.erase(texts.begin());  // the confirmation
    EXPECT_EQ(texts, c.messages);
    EXPECT_FALSE(s.data.acceptedImage) << "the model id and records stay as they were";
    EXPECT_TRUE(s.radio.trace.empty()) << "no block was read or written";
    EXPECT_EQ(s.radio.memory.bytes[0], 0x33);
  }
}

// A band-1 radio is accepted on a read, although writing band-1 data to it fails in the cases
// above.
TEST(RadioTransfersTest, ReadingARadioOfTheOtherBandSucceeds) {
  TransferSetup s;
  s.radio.identity.bandCode = 1;
  s.Read();
  ASSERT_TRUE(s.data.acceptedRadio);
  EXPECT_EQ(s.data.acceptedRadio->bandCode, 1);
}

TEST(RadioTransfersTest, WriteSendsTheEncodedImage) {
  TransferSetup s;
  // Channel 1 is present in the table and marked in the encoded map. Offsets 3 and 12930 carry
  // marks, so the comparison below shows that the whole encoded image reached the radio.
  s.data.present.set(0);
  s.data.encoded[AreaOffset(ImageArea::ChannelUsedMap)] = 0x01;
  s.data.encoded[3] = 0x99;
  s.data.encoded[12930] = 0x55;
  s.Write();
  EXPECT_EQ(s.prompt.Texts(), (std::vector<std::string>{
                                  "Write data to radio.\r\nDo you wish continue?",
                                  "text 2005",
                              }));
  EXPECT_EQ(s.progress.titles,
            std::vector<std::string>{"Write data to radio | Completion percentage:"});
  EXPECT_EQ(s.radio.memory, s.data.encoded);
}

TEST(RadioTransfersTest, FailedEncodeShowsItsMessageAndStartsNoTransfer) {
  TransferSetup s;
  // With encoding failing after the confirmation, the port is never opened and no frame or
  // progress window appears.
  s.data.encodeOk = false;
  s.Write();
  EXPECT_EQ(s.prompt.Texts(), (std::vector<std::string>{
                                  "Write data to radio.\r\nDo you wish continue?",
                                  "SetCommDataByFrequencyError",
                              }));
  EXPECT_TRUE(s.progress.titles.empty());
  EXPECT_EQ(s.line.framesSent, 0);
  EXPECT_FALSE(s.line.IsOpen());
  EXPECT_FALSE(s.transfers.busy());
}

TEST(RadioTransfersTest, PasswordDialogOpensWithTheLastPasswordAndIsRememberedForTheRun) {
  TransferSetup s;
  s.radio.SetPassword("4321");
  s.password.answers = {std::string("4321")};
  s.Read();
  // The dialog opened once with an empty field, because no password was known before this run.
  EXPECT_EQ(s.password.shownWith, std::vector<std::string>{""});
  EXPECT_EQ(s.ended.back(), std::make_pair(LinkMode::Read, true));
  // Same TransferSetup, so the password from the first read is reused and no second dialog
  // appears.
  s.Read();  // the same run: no second dialog
  EXPECT_EQ(s.password.shownWith.size(), 1u);
  EXPECT_EQ(s.ended.back(), std::make_pair(LinkMode::Read, true));

  TransferSetup wrong;
  wrong.radio.SetPassword("4321");
  // A wrong password ends in the read failure text, and no image is handed over.
  wrong.password.answers = {std::string("0000")};
  wrong.Read();
  EXPECT_EQ(wrong.prompt.Texts().back(), "text 2006");
  EXPECT_FALSE(wrong.data.acceptedImage);
}

TEST(RadioTransfersTest, NoAnswerAsksRetryOrCancel) {
  TransferSetup s;
  RadioFaults silent;
  silent.silentAfterBlocks = 0;
  s.radio.SetFaults(silent);
  // Ok answers the confirmation and Cancel answers the retry prompt, so the read gives up with its
  // failure text.
  s.prompt.answers = {PromptAnswer::Ok, PromptAnswer::Cancel};
  s.Read();
  EXPECT_EQ(s.prompt.Texts(), (std::vector<std::string>{
                                  "Read data from radio.\r\nDo you wish continue?",
                                  "text 2003",
                                  "text 2006",
                              }));
  EXPECT_EQ(s.prompt.shown[1].buttons, PromptButtons::RetryCancel);
}

TEST(RadioTransfersTest, PortProblemsGiveOneMessage) {
  TransferSetup unopened;
  // Opening the port fails with this reason, which follows text 2002 after a CRLF in a single
  // message.
  unopened.line.openFailure = "/dev/ttyUSB0 is busy: another program holds it.";
  unopened.Read();
  EXPECT_EQ(
      unopened.prompt.Texts(),
      std::vector<std::string>{"text 2002\r\n/dev/ttyUSB0 is busy: another program holds it."});

  TransferSetup lost;
  // The port goes away after 40 frames, past the confirmation, so exactly one more message is
  // shown.
  lost.line.losePortAfterFrames = 40;
  lost.Read();
  EXPECT_EQ(lost.prompt.Texts().size(), 2u);
  EXPECT_EQ(lost.prompt.Texts().back(), "The serial port was removed.\r\ntext 2006");
}

TEST(RadioTransfersTest, InformationReadShowsTheBlockWithoutConfirmation) {
  TransferSetup s;
  // The information read asks nothing and opens no progress window. The shown info equals the
  // radio's info block.
  s.transfers.ReadRMGDataFromRadio();
  s.line.Run();
  EXPECT_TRUE(s.prompt.shown.empty());
  EXPECT_TRUE(s.progress.titles.empty());
  ASSERT_TRUE(s.data.shownInfo);
  EXPECT_EQ(*s.data.shownInfo, s.radio.info);

  TransferSetup silent;
  silent.radio.faults.silentAfterBlocks = 0;
  // Cancel answers the retry prompt, and the information read ends with text 2008 instead of a
  // read's 2006.
  silent.prompt.answers = {PromptAnswer::Cancel};
  silent.transfers.ReadRMGDataFromRadio();
  silent.line.Run();
  EXPECT_EQ(silent.prompt.Texts(), (std::vector<std::string>{"text 2003", "text 2008"}));
}

TEST(RadioTransfersTest, ChineseLanguageUsesTheChinesePairs) {
  TransferSetup s;
  s.texts.language = Language::Chinese;
  // V101 is not the version expected. The confirmation, the version error and the progress title
  // come from the Chinese pairs, while numbered texts stay as the fake's ids.
  s.radio.identity.version = "V101";
  s.Read();
  EXPECT_EQ(s.prompt.Texts(), (std::vector<std::string>{
                                  "从对讲机读取数据。\r\n是否继续？",
                                  "版本错误。",
                                  "text 2006",
                              }));
  EXPECT_EQ(s.progress.titles, std::vector<std::string>{"从对讲机读取数据 | 完成进度:"});
}

// A radio memory whose channels 1 and 3 are used, with their slots and the other areas filled.
RadioImage RadioWithTwoChannels(std::uint8_t fill) {
  // Everything is filled first, then the first 6400 bytes are cleared, and then the slots at 0 and
  // 64 (channels 1 and 3) are refilled, 32 bytes each.
  RadioImage memory;
  memory.bytes.fill(fill);
  std::fill_n(memory.bytes.begin(), 6400, 0);
  std::fill_n(memory.bytes.begin(), 32, fill);
  std::fill_n(memory.bytes.begin() + 64, 32, fill);
  const std::size_t usedMap = AreaOffset(ImageArea::ChannelUsedMap);
  std::fill_n(memory.bytes.begin() + usedMap, 32, 0);
  // 0x05 is binary 101, so bits 0 and 2 mark channels 1 and 3 as used.
  memory[usedMap] = 0x05;
  // The skip range is inclusive at both ends, hence end - start + 1 bytes are cleared.
  std::fill_n(memory.bytes.begin() + kUnusedSkipRange.start,
              kUnusedSkipRange.end - kUnusedSkipRange.start + 1, 0);
  return memory;
}

struct SafeWriteSetup : TransferSetup {
  testing::TempDir folder;
  SafeWriteSetup() {
    transfers.safety.backupFolder = folder.path() / "backups";
    // A fixed clock makes the backup name known in advance. tm_mon 11 is December because months
    // count from 0, giving 2026-12-13_05-01-22-250.
    transfers.safety.clock = [] {
      BackupStamp stamp;
      stamp.local.tm_year = 2026 - 1900;
      stamp.local.tm_mon = 11;
      stamp.local.tm_mday = 13;
      stamp.local.tm_hour = 5;
      stamp.local.tm_min = 1;
      stamp.local.tm_sec = 22;
      stamp.millisecond = 250;
      return stamp;
    };
    // %1 receives the differing address and %2 the backup's path, as the stored-wrong test
    // expects.
    texts.wording[kTextCheckFailed] = "Differs at %1; backup %2.";
    radio.memory = RadioWithTwoChannels(0x11);
    data.encoded = RadioWithTwoChannels(0x22);
    // Bits 0 and 2 of present match the 0x05 map of the encoded memory.
    data.present.set(0).set(2);
  }
};

TEST(RadioTransfersTest, WriteKeepsABackupFirstWhichRestoresTheRadioByteForByte) {
  SafeWriteSetup s;
  const RadioImage before = s.radio.memory;
  s.Write();
  ASSERT_EQ(s.ended, (std::vector<std::pair<LinkMode, bool>>{{LinkMode::Write, true}}));
  EXPECT_EQ(s.radio.memory, s.data.encoded);
  // Backup, write and check run as three phases inside one progress window.
  EXPECT_EQ(s.progress.phases, (std::vector<std::string>{"text 2020", "text 2021", "text 2022"}));
  EXPECT_EQ(s.progress.titles.size(), 1u) << "one progress window for the three phases";
  EXPECT_EQ(s.progress.closes, 1);
  EXPECT_EQ(s.transfers.lastBackup(),
            s.folder / "backups" / "2026-12-13_05-01-22-250_ZRK71TA_band0.dat");
  const auto backups = ListBackups(s.folder / "backups");
  ASSERT_EQ(backups, std::vector<std::filesystem::path>{s.transfers.lastBackup()});
  EXPECT_EQ(std::filesystem::file_size(backups[0]), 45755u);
  const std::optional<RadioImage> kept =
      ReadImageFile(s.folder / "backups" / "2026-12-13_05-01-22-250_ZRK71TA_band0.bin");
  ASSERT_TRUE(kept);
  // The image kept with the backup is the radio's memory from before the write.
  EXPECT_EQ(*kept, before);

  // Writing the backup's image back gives the radio its old memory again.
  s.transfers.safety.backup = false;
  s.data.encoded = *kept;
  s.Write();
  EXPECT_EQ(s.radio.memory, before);
}

// The confirmation carries the safety choices; unticking them writes without a backup and
// without the check, and the choice is handed on to be remembered.
TEST(RadioTransfersTest, TheConfirmationsCheckBoxesTurnBackupAndCheckOff) {
  SafeWriteSetup s;
  std::vector<WriteSafety> chosen;
  s.transfers.onSafetyChosen = [&chosen](const WriteSafety& safety) { chosen.push_back(safety); };
  // Both check boxes are unticked: the write runs with neither a backup nor a check.
  s.prompt.checkAnswers = {{false, false}};
  s.Write();
  ASSERT_EQ(s.prompt.checksShown.size(), 1u);
  // Three boxes are offered; the first two start ticked.
  ASSERT_EQ(s.prompt.checksShown[0].size(), 3u);
  EXPECT_EQ(s.prompt.checksShown[0][0].text, "text 2026");
  EXPECT_TRUE(s.prompt.checksShown[0][0].checked);
  EXPECT_TRUE(s.prompt.checksShown[0][1].checked);
  EXPECT_EQ(s.ended, (std::vector<std::pair<LinkMode, bool>>{{LinkMode::Write, true}}));
  EXPECT_EQ(s.radio.memory, s.data.encoded);
  EXPECT_TRUE(s.progress.phases.empty()) << "a plain write, with neither backup nor check";
  EXPECT_TRUE(ListBackups(s.folder / "backups").empty());
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_FALSE(chosen[0].backup);
  EXPECT_FALSE(chosen[0].verify);

  // A second write is cancelled with both boxes ticked. The earlier choice stays and
  // onSafetyChosen is not called again.
  s.prompt.answers = {PromptAnswer::Cancel};
  s.prompt.checkAnswers = {{true, true}};
  s.Write();
  EXPECT_FALSE(s.transfers.safety.backup) << "a cancelled confirmation changes no choice";
  EXPECT_EQ(chosen.size(), 1u);
}

TEST(RadioTransfersTest, ABlockStoredWrongFailsTheWriteNamingItsAddressAndTheBackup) {
  SafeWriteSetup s;
  s.radio.faults.storeWrongAt = 6544;  // the first block of the DTMF area
  s.Write();
  EXPECT_EQ(s.ended, (std::vector<std::pair<LinkMode, bool>>{{LinkMode::Write, false}}));
  const std::string backup =
      (s.folder / "backups" / "2026-12-13_05-01-22-250_ZRK71TA_band0.dat").string();
  // The check failure names the address and the backup's full path. The write failure then carries
  // text 7100.
  EXPECT_EQ(s.prompt.Texts(),
            (std::vector<std::string>{"Write data to radio.\r\nDo you wish continue?",
                                      "Differs at 6544; backup " + backup + ".",
                                      "text 2007\r\ntext 7100"}));
}

TEST(RadioTransfersTest, AChannelKeptWithUsedZeroIsWrittenAndPassesTheCheck) {
  SafeWriteSetup s;
  s.data.present.set(1);  // channel 2 is in the table: its slot goes out, its map bit stays clear
  // Channel 2's slot, bytes 32 to 63, is given content, so the check compares a slot whose map bit
  // is clear.
  std::fill_n(s.data.encoded.bytes.begin() + 32, 32, 0x33);
  s.Write();
  EXPECT_EQ(s.ended, (std::vector<std::pair<LinkMode, bool>>{{LinkMode::Write, true}}));
  EXPECT_EQ(s.radio.memory, s.data.encoded);
}

TEST(RadioTransfersTest, ACableLostDuringTheBackupWritesNothing) {
  SafeWriteSetup s;
  const RadioImage before = s.radio.memory;
  // The port is lost after 20 frames, while the backup is still being read, so nothing is written
  // and no backup file is left.
  s.line.losePortAfterFrames = 20;
  s.Write();
  EXPECT_EQ(s.ended, (std::vector<std::pair<LinkMode, bool>>{{LinkMode::Write, false}}));
  EXPECT_EQ(s.radio.memory, before);
  EXPECT_EQ(s.prompt.Texts().back(), "The serial port was removed.\r\ntext 2007");
  EXPECT_TRUE(ListBackups(s.folder / "backups").empty());
}

TEST(RadioTransfersTest, BackupsKeepTheNewestFifty) {
  testing::MemoryFileSystem files;
  const std::filesystem::path folder = "/backups";
  RadioImage image;
  // 52 backups one second apart, from 00 to 51. Pruning keeps kBackupsKept: 51 is the newest and
  // 02 the oldest kept, so 00 and 01 go with their images.
  for (int second = 0; second < 52; ++second) {
    BackupStamp stamp;
    stamp.local.tm_year = 126;
    stamp.local.tm_mday = 1;
    stamp.local.tm_min = second / 60;
    stamp.local.tm_sec = second % 60;
    ASSERT_TRUE(SaveBackup(folder, BackupName(stamp, kThisRadio), image, kThisRadio,
                           testing::ShippedTexts(Language::English), files));
  }
  const auto backups = ListBackups(folder, files);
  ASSERT_EQ(backups.size(), kBackupsKept);
  // tm_year 126 gives 2026 and tm_mon 0 gives 01, hence the names below.
  EXPECT_EQ(backups.front().filename(), "2026-01-01_00-00-51-000_ZRK71TA_band0.dat");
  EXPECT_EQ(backups.back().filename(), "2026-01-01_00-00-02-000_ZRK71TA_band0.dat");
  EXPECT_EQ(files.Find(folder / "2026-01-01_00-00-01-000_ZRK71TA_band0.bin"), nullptr);
  EXPECT_NE(files.Find(folder / "2026-01-01_00-00-02-000_ZRK71TA_band0.bin"), nullptr);
}

// Restore Backup lists what each backup holds: newest first, the stamp of its name as date and
// time, its bands and channel count; a damaged file is listed as one that cannot be opened and
// a data file named otherwise is not a backup.
TEST(RadioTransfersTest, BackupEntriesShowDateTimeBandsAndChannelsNewestFirst) {
  testing::MemoryFileSystem files;
  const std::filesystem::path folder = "/backups";
  const TextSource& english = testing::ShippedTexts(Language::English);
  RadioImage image{};
  testing::ScriptedPrompt prompt;
  CodecContext context{prompt};
  ChannelTable table;
  // VFO1 and TRF are no channels of the count.
  for (const int number : {1, 2, 200, kVfo1Number, kTrfNumber}) {
    // ChannelCount is the index of the new record and is then increased.
    table.records[table.ChannelCount++] = NewChannelRecord(number, "145.500");
  }
  // The table is encoded into image, which both backups then store.
  ASSERT_TRUE(SetCommDataByFrequency(table, image, context));
  BackupStamp older;
  older.local.tm_year = 126;
  older.local.tm_mon = 11;
  older.local.tm_mday = 13;
  older.local.tm_hour = 5;
  older.local.tm_min = 1;
  older.local.tm_sec = 22;
  // The two stamps differ only in the hour: 17 against 05.
  BackupStamp newer = older;
  newer.local.tm_hour = 17;
  ASSERT_TRUE(SaveBackup(folder, BackupName(older, kThisRadio), image, kThisRadio, english, files));
  ASSERT_TRUE(SaveBackup(folder, BackupName(newer, kThisRadio), image, kThisRadio, english, files));
  // An old-style name without milliseconds, later than both, holding 3 bytes. It is listed first,
  // with channels -1.
  files.AddFile(folder / "2026-12-13_18-00-00_ZRK71TA_band0.dat", {1, 2, 3});
  // club.dat holds a real backup's bytes but does not match the name pattern, so it is not listed,
  // leaving 3 entries.
  files.AddFile(folder / "club.dat",
                files.Find(folder / "2026-12-13_05-01-22-000_ZRK71TA_band0.dat")->Bytes);

  const std::vector<BackupEntry> entries = ListBackupEntries(folder, english, files);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].time, "18:00:00");
  EXPECT_EQ(entries[0].channels, -1) << "a damaged backup cannot be opened";
  EXPECT_EQ(entries[1].date, "2026-12-13");
  EXPECT_EQ(entries[1].time, "17:01:22");
  EXPECT_EQ(entries[2].time, "05:01:22");
  // Channels 1, 2 and 200 are counted; VFO1 and TRF are not.
  EXPECT_EQ(entries[2].channels, 3);
  EXPECT_EQ(entries[2].radio, "ZRK71TA: " + BandState{}.limits[kVhfBand].RxRangeText + ", " +
                                  BandState{}.limits[kUhfBand].RxRangeText);
}

// A write that fails once it has begun to change the radio (the cable pulled, the radio
// silent, a block stored wrong) says that the radio may hold a partial configuration, names the
// backup with its full path and how to put it back; the window's message offers Restore Backup.
TEST(RadioTransfersTest, AFailureAfterTheBackupNamesTheBackupAndHowToRestoreIt) {
  // How many frames and blocks the backup's read takes, found by a read of the same radio.
  SafeWriteSetup probe;
  // The probe read gives the frame and block counts of the backup's own read. Each fault is placed
  // 5 past those counts, so it strikes after writing has begun.
  probe.Read();
  const int readFrames = probe.line.framesSent;
  const int readBlocks = static_cast<int>(probe.radio.trace.size());

  struct Case {
    const char* name;
    std::function<void(SafeWriteSetup&)> fault;
  };
  const Case cases[] = {
      {"cable pulled", [&](SafeWriteSetup& s) { s.line.losePortAfterFrames = readFrames + 5; }},
      {"radio silent",
       [&](SafeWriteSetup& s) {
         s.radio.faults.silentAfterBlocks = readBlocks + 5;
         s.prompt.answers = {PromptAnswer::Ok, PromptAnswer::Cancel};  // no retry
       }},
      {"stored wrong", [](SafeWriteSetup& s) { s.radio.faults.storeWrongAt = 6544; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SafeWriteSetup s;
    // %1 receives the backup's path and %2 the restore command.
    s.texts.wording[kTextPartialWrite] = "Partial; backup %1; to restore: %2";
    s.transfers.restoreCommand = [](const std::filesystem::path& backup) {
      return "zrk71-cli write --port x " + backup.string();
    };
    int restoreOpened = 0;
    s.transfers.openRestoreBackup = [&restoreOpened] { ++restoreOpened; };
    // The user takes the offered action, which must call openRestoreBackup once.
    s.prompt.actionAnswers = {true};
    c.fault(s);
    s.Write();
    EXPECT_EQ(s.ended, (std::vector<std::pair<LinkMode, bool>>{{LinkMode::Write, false}}));
    // For each fault, the write is known to have reached the radio.
    EXPECT_TRUE(s.transfers.WriteReachedRadio());
    const std::string backup =
        (s.folder / "backups" / "2026-12-13_05-01-22-250_ZRK71TA_band0.dat").string();
    ASSERT_FALSE(s.prompt.shown.empty());
    const std::string last = s.prompt.shown.back().text;
    const std::string partial =
        "text 2007\r\nPartial; backup " + backup + "; to restore: zrk71-cli write --port x " + backup;
    EXPECT_TRUE(last.ends_with(partial)) << last;
    EXPECT_EQ(s.prompt.shown.back().icon, PromptIcon::Critical);
    EXPECT_EQ(s.prompt.actionsShown, std::vector<std::string>{"text 7070"});
    EXPECT_EQ(restoreOpened, 1);
  }

  // Without a backup, and in the window's words.
  SafeWriteSetup plain;
  // Without a backup the message ends in text 7101 and no restore action is offered.
  plain.transfers.safety.backup = false;
  plain.transfers.openRestoreBackup = [] { ADD_FAILURE() << "no backup to restore"; };
  plain.radio.faults.storeWrongAt = 6544;
  plain.Write();
  EXPECT_EQ(plain.prompt.Texts().back(), "text 2007\r\ntext 7101");
  EXPECT_TRUE(plain.prompt.actionsShown.empty());
  SafeWriteSetup window;
  window.radio.faults.storeWrongAt = 6544;
  window.Write();
  EXPECT_TRUE(window.prompt.Texts().back().ends_with("text 2007\r\ntext 7100"));
  // With the wording reduced to %2 and no restoreCommand set, the second placeholder is filled
  // with text 7102.
  window.texts.wording[kTextPartialWrite] = "%2";
  EXPECT_EQ(window.transfers.PartialWriteText(), "text 7102");
}

// A backup that cannot be saved: a write stops before it changes anything and says why; a read
// keeps what it read (it succeeded) but says that no backup was kept.
TEST(RadioTransfersTest, ABackupThatCannotBeSavedIsReported) {
  SafeWriteSetup write;
  // A plain file sits at the backup folder's path, so the backup cannot be saved.
  std::ofstream(write.folder / "backups") << "a file where the folder would be";
  const RadioImage before = write.radio.memory;
  write.texts.wording[kTextBackupFailed] = "No backup in %1.";
  write.Write();
  EXPECT_EQ(write.ended, (std::vector<std::pair<LinkMode, bool>>{{LinkMode::Write, false}}));
  EXPECT_EQ(write.radio.memory, before);
  EXPECT_FALSE(write.transfers.WriteReachedRadio());
  const std::vector<std::string> texts = write.prompt.Texts();
  // Three prompts appear: the confirmation, the backup failure with the system's reason, and the
  // write failure.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_TRUE(texts[1].starts_with("No backup in " + (write.folder / "backups").string() +
                                   ".\r\n"))
      << texts[1];
  EXPECT_GT(texts[1].size(), ("No backup in " + (write.folder / "backups").string() + ".\r\n").size())
      << "the system's reason follows";
  EXPECT_EQ(texts[2], "text 2007");

  SafeWriteSetup read;
  std::ofstream(read.folder / "backups") << "a file where the folder would be";
  // A read whose backup fails still succeeds. Its done text and the backup failure are joined by
  // CRLF in one warning.
  read.texts.wording[kTextReadDone] = "Read.";
  read.texts.wording[kTextReadBackupFailed] = "No backup in %1: %2";
  read.Read();
  EXPECT_EQ(read.ended, (std::vector<std::pair<LinkMode, bool>>{{LinkMode::Read, true}}));
  EXPECT_TRUE(read.data.acceptedImage);
  ASSERT_EQ(read.prompt.shown.size(), 2u);
  EXPECT_TRUE(read.prompt.shown[1].text.starts_with("Read.\r\nNo backup in " +
                                                    (read.folder / "backups").string() + ": "))
      << read.prompt.shown[1].text;
  EXPECT_EQ(read.prompt.shown[1].icon, PromptIcon::Warning);
  // The folder holds no backups after the failed save.
  EXPECT_TRUE(ListBackups(read.folder.path()).empty());
}

}  // namespace
}  // namespace zrk71
