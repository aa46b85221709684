/*
 * Tests how a workspace is saved to and opened from the radio's data file, a fixed 45755-byte
 * image. EncodeDataFile and DecodeDataFile map a DataFileContent to that image at fixed offsets.
 * SaveDataFile and OpenDataFile move the image between a Workspace and a MemoryFileSystem, which
 * can be made to fail reads, renames or free space. Opening refuses a wrong length, model, band,
 * version, channel count or channel number, and after any refusal the workspace keeps its data.
 * DataChanged reports whether the working data differs from the copy held since the last save,
 * open or PrepareFileCopy.
 */
#include "document/data_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "document/workspace.h"
#include "support/shipped_texts.h"
#include "support/sample_data.h"
#include "support/scripted_prompt.h"
#include "support/test_files.h"
#include "image/commu_book_codec.h"
#include "support/memory_file_system.h"

namespace zrk71 {
namespace {

using testing::MemoryFileSystem;
using testing::SampleChannel;
using testing::SampleRadioData;

// Builds a workspace with the sample data (three channels) under the given path. Nothing marks it
// as saved, so DataChanged is true for it.
Workspace SampleWorkspace(const std::filesystem::path& file) {
  Workspace workspace;
  workspace.Data = SampleRadioData();
  workspace.CurrentFilePath = file.string();
  return workspace;
}

// Returns an empty vector for a name the file system does not hold, so size and byte checks fail
// plainly instead of dereferencing a null entry.
std::vector<std::uint8_t> FileBytes(const MemoryFileSystem& files, const std::string& name) {
  const MemoryFileSystem::Entry* entry = files.Find(name);
  return entry ? entry->Bytes : std::vector<std::uint8_t>{};
}

TEST(DataFile, KnownBytesAtTheKnownOffsetsOfEveryBlock) {
  DataFileContent content;
  // The model text is seven characters in an eight-byte field; the encoder pads byte 7 with a
  // blank, as the table below checks.
  SetFixed(content.Header.FileModelId, "ZRK71TA");
  content.Header.BandCode = 1;
  SetFixed(content.Header.FileVersion, "V100");
  content.Data = SampleRadioData();
  DataFileBytes bytes{};
  EncodeDataFile(content, bytes);

  // Multi-byte numbers are little-endian. The M16 length 0x0A0B puts 0x0B at 428 and 0x0A at 429,
  // and CustomCtcss 2511 is 0x09CF, stored as 0xCF then 0x09. Channel records start at 10636 and
  // are 173 bytes each, so record 2 begins at 10982. Book entries are 14 bytes from 8364, so entry
  // 127 starts at 10142 and ends at 8363 + 1792 = 10155.
  const struct {
    std::size_t offset;
    std::uint8_t value;
    const char* what;
  } known[] = {
      {0, 'Z', "model"},
      {6, 'A', "model"},
      {7, ' ', "model padding"},
      {8, 1, "band code"},
      {9, 0, "band code high byte"},
      {10, 'V', "version"},
      {13, '0', "version"},
      {14, '1', "M1 code"},
      {17, 'E', "M1 code, * stored as E"},
      {18, ' ', "M1 padding"},
      {38, 4, "M1 length"},
      {428, 0x0B, "M16 length"},
      {429, 0x0A, "M16 length high"},
      {430, '9', "PTT ID begin code"},
      {454, 2, "PTT ID begin length"},
      {482, 'A', "kill code"},
      {483, 'F', "kill code, # stored as F"},
      {496, 2, "kill length"},
      {514, 1, "AnswerSetting"},
      {516, 1, "SendTime"},
      {518, 3, "PttIdMode"},
      {520, 3, "IdLength"},
      {522, '4', "DtmfId"},
      {527, 14, "SeparatorDigit"},
      {529, 255, "GroupDigit"},
      {543, 75, "PauseTime"},
      {545, 0x21, "2-tone settings byte 0"},
      {568, 0x22, "2-tone settings byte 23"},
      {569 + 31 * 17 + 9, 0x23, "2-tone code 32 value byte 9"},
      {569 + 31 * 17 + 10, 'T', "2-tone code 32 name"},
      {1112, 'E', "2-tone last name byte"},
      {1113, 0x31, "5-tone Reserved0"},
      {1114, 2, "AnswerMode"},
      {1117, 70, "ToneDuration"},
      {1118, '1', "SelfId"},
      {1124, 1, "SettingA"},
      {1128, 1, "FirstDigitDelay"},
      {1136, 0x32, "PauseTime"},
      {1137, 0x01, "PauseTime high"},
      {1138, 3, "info code 1"},
      {1314, 0, "PTT ID begin Empty"},
      {1316, 0x33, "PTT ID begin Standard"},
      {1420, 0, "call 1 Empty"},
      {1424, 70, "call 1 ToneTime"},
      {1425, 0x34, "call 1 Spare"},
      {1420 + 53, 1, "call 2 Empty"},
      {6713, 'L', "call 100 name"},
      {6719, 'L', "call 100 name"},
      {6720, 'H', "PowerOnText"},
      {6728, 0x41, "KeyBeep"},
      {6729, 0x04, "KeyBeep high"},
      {6826, 1, "MemoryModeB"},
      {6929, 0x42, "options Reserved end"},
      {6930, 0x51, "ScanModeSetting"},
      {6933, 5, "ScanBackTimeA"},
      {6947, 0x52, "Priority2Group3"},
      {6948, 0x61, "AlarmMode"},
      {6959, 0x62, "LoneWorkerTime"},
      {6960, 3, "ChannelCount"},
      {6962, 0x72, "value at 6962"},
      {6963, 0x71, "value high"},
      {6964, 1, "broadcast 1 number"},
      {6966, 1, "broadcast 1 in use"},
      {6968, '0', "broadcast 1 frequency"},
      {6970, '8', "broadcast 1 frequency"},
      {6976, 1, "broadcast 1 scan"},
      {8350, 100, "broadcast 100 number"},
      {8362, 0, "broadcast 100 scan"},
      {8364, 0, "book entry 0 index"},
      {8366, '1', "book entry 0 call ID"},
      {8364 + 127 * 14, 127, "book entry 127 index"},
      {8363 + 1792, '7', "book entry 127 name end"},
      {10156, 1, "roger set 1 RecycleTimes"},
      {10158, 0x09, "roger set 1 InterTime"},
      {10160, 100, "roger set 1 tone 1 frequency"},
      {10162, 10, "roger set 1 tone 1 length"},
      {10634, 0x0B, "roger set 8 tone 14 length"},
      {10635, 0x0A, "roger length high"},
      {10636, 1, "channel record 0 Number"},
      {10638, 1, "Used"},
      {10640, 1, "ScanAdd"},
      {10642, '0', "RxFreq"},
      {10645, '5', "RxFreq"},
      {10651, '0', "TxFreq"},
      {10636 + 28, 2, "Power"},
      {10636 + 36, 1, "Bandwidth"},
      {10636 + 64, 0x02, "FiveToneCode"},
      {10636 + 65, 0x01, "FiveToneCode high"},
      {10636 + 66, 'C', "Name"},
      {10636 + 68, 0, "Name NUL"},
      {10636 + 71, 0xCF, "CustomCtcss 2511"},
      {10636 + 72, 0x09, "CustomCtcss high"},
      {10636 + 73, 3, "Scramble"},
      {10636 + 172, 0xEE, "Reserved end"},
      {10636 + 173, 5, "channel record 1 Number"},
      {10636 + 2 * 173 + 1, 0, "channel record 2 Number high (201)"},
      {10636 + 2 * 173, 201, "channel record 2 Number"},
      {45754, 0, "last byte"},
  };
  // EXPECT rather than ASSERT, so every wrong offset is reported in one run.
  for (const auto& k : known) {
    EXPECT_EQ(bytes[k.offset], k.value) << k.what << " at " << k.offset;
  }

  // Decoding the same bytes must give every block back unchanged. Value6962 comes back as 0x7172,
  // from 0x72 at 6962 and 0x71 at 6963.
  DataFileContent decoded;
  DecodeDataFile(bytes, decoded);
  EXPECT_EQ(decoded.Header, content.Header);
  EXPECT_EQ(decoded.Data.Dtmf, content.Data.Dtmf);
  EXPECT_EQ(decoded.Data.FiveTone, content.Data.FiveTone);
  EXPECT_EQ(decoded.Data.Options, content.Data.Options);
  EXPECT_EQ(decoded.Data.Channels.records, content.Data.Channels.records);
  EXPECT_EQ(decoded.Data.Channels.ChannelCount, 3);
  EXPECT_EQ(decoded.Data.Broadcast, content.Data.Broadcast);
  EXPECT_EQ(decoded.Data.Book, content.Data.Book);
  EXPECT_EQ(decoded.Data.RogerBeep, content.Data.RogerBeep);
  EXPECT_EQ(decoded.Data.Scan, content.Data.Scan);
  EXPECT_EQ(decoded.Data.Alert, content.Data.Alert);
  EXPECT_EQ(decoded.Data.Value6962, 0x7172);
}

TEST(DataFile, BookBlockHoldsTheBytesOfTheBooksOwnFile) {
  DataFileContent content;
  content.Data = SampleRadioData();
  DataFileBytes bytes{};
  EncodeDataFile(content, bytes);
  // The book block at 8364 is byte for byte what CommuBookToFileBytes gives, so the book's own
  // file and this block share one layout.
  const CommuBookFileBytes book = CommuBookToFileBytes(content.Data.Book);
  EXPECT_TRUE(std::equal(book.begin(), book.end(), bytes.begin() + 8364));
}

TEST(DataFile, SavedFileHasTheLengthAndHeaderAndLeavesNothingChanged) {
  MemoryFileSystem files;
  Workspace workspace = SampleWorkspace("a.dat");
  // Selecting band 1 is a change, so the workspace is changed before the save.
  workspace.Band.Select(1);
  EXPECT_TRUE(DataChanged(workspace));
  const DataFileResult saved = SaveDataFile(workspace, testing::ShippedTexts(Language::English), files);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved.Message, "");
  EXPECT_FALSE(workspace.Untitled);
  // A successful save clears Untitled and makes the saved data the reference for DataChanged.
  EXPECT_FALSE(DataChanged(workspace));

  const std::vector<std::uint8_t> bytes = FileBytes(files, "a.dat");
  ASSERT_EQ(bytes.size(), 45755u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "ZRK71TA ");
  EXPECT_EQ(bytes[8], 1);
  EXPECT_EQ(bytes[9], 0);
  EXPECT_EQ(std::string(bytes.begin() + 10, bytes.begin() + 14), "V100");
  // Only a.dat is left in the file system after the save.
  EXPECT_EQ(files.EntryCount(), 1u);
}

TEST(DataFile, OpenLoadsEveryRecordAndTheBand) {
  MemoryFileSystem files;
  Workspace saved = SampleWorkspace("a.dat");
  saved.Band.Select(1);
  ASSERT_TRUE(SaveDataFile(saved, testing::ShippedTexts(Language::English), files));

  Workspace opened;
  opened.CurrentFilePath = saved.CurrentFilePath;
  // opened starts empty, so matching blocks and band limits prove they came from the file. Band 1
  // brings its limit table, with RxHigh 490.
  const DataFileResult result = OpenDataFile(opened, testing::ShippedTexts(Language::English), files);
  ASSERT_TRUE(result);
  EXPECT_EQ(result.Message, "");
  EXPECT_FALSE(opened.Untitled);
  EXPECT_FALSE(DataChanged(opened));
  EXPECT_EQ(opened.Band.BandCode, 1);
  EXPECT_EQ(opened.Band.limits[0].RxHigh, 490);
  EXPECT_EQ(opened.ModelId, "ZRK71TA");
  EXPECT_EQ(opened.Data.Dtmf, saved.Data.Dtmf);
  EXPECT_EQ(opened.Data.FiveTone, saved.Data.FiveTone);
  EXPECT_EQ(opened.Data.Options, saved.Data.Options);
  EXPECT_EQ(opened.Data.RogerBeep, saved.Data.RogerBeep);
  EXPECT_EQ(opened.Data.Channels.ChannelCount, 3);
  EXPECT_EQ(opened.Data.Channels.records[2], saved.Data.Channels.records[2]);
}

// A saved file with one change applied to its bytes.
std::string SavedFileWith(MemoryFileSystem& files, const std::string& name,
                          const std::function<void(std::vector<std::uint8_t>&)>& damage) {
  // Returns a name rather than void, so failures are reported with EXPECT_TRUE; the ASSERT macros
  // of gtest work only in functions that return void.
  Workspace workspace = SampleWorkspace(name);
  EXPECT_TRUE(SaveDataFile(workspace, testing::ShippedTexts(Language::English), files));
  std::vector<std::uint8_t> bytes = FileBytes(files, name);
  damage(bytes);
  // Writes the damaged bytes back under the same name for OpenDataFile to read.
  files.AddFile(name, bytes);
  return name;
}

TEST(DataFile, OpenRejectsWrongFilesAndLeavesTheDataAsItWas) {
  MemoryFileSystem files;
  // setText copies text over the bytes at an offset; setBand writes the band code's low byte at 8
  // and its high byte at 9.
  auto setText = [](std::size_t at, std::string text) {
    return [at, text](std::vector<std::uint8_t>& b) {
      std::copy(text.begin(), text.end(), b.begin() + at);
    };
  };
  auto setBand = [](std::uint8_t low, std::uint8_t high) {
    return [low, high](std::vector<std::uint8_t>& b) {
      b[8] = low;
      b[9] = high;
    };
  };
  // Read as signed little-endian 16-bit values, 0xFFFF is -1 and 0x8000 is -32768. A high byte of
  // 0xFF turns count 3 into 0xFF03, and turns number 1 into 0xFF01, which is -255. A byte too few
  // or too many is refused as well as an empty file. In twice.dat, record 1 gets number 1, the
  // same number as record 0.
  const struct {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    DataFileStatus status;
    const char* message;
  } cases[] = {
      {"short.dat", [](auto& b) { b.pop_back(); }, DataFileStatus::FileDataError,
       "File Data Error!"},
      {"long.dat", [](auto& b) { b.push_back(0); }, DataFileStatus::FileDataError,
       "File Data Error!"},
      {"empty.dat", [](auto& b) { b.clear(); }, DataFileStatus::FileDataError, "File Data Error!"},
      {"lower.dat", setText(0, "zrk71ta"), DataFileStatus::ModelError, "Model Error!"},
      {"other.dat", setText(0, "ZRK71TB"), DataFileStatus::ModelError, "Model Error!"},
      // A band code the radio does not have is no band of this model.
      {"band2.dat", setBand(2, 0), DataFileStatus::ModelError, "Model Error!"},
      {"band255.dat", setBand(255, 0), DataFileStatus::ModelError, "Model Error!"},
      {"band-1.dat", setBand(0xFF, 0xFF), DataFileStatus::ModelError, "Model Error!"},
      {"band-32768.dat", setBand(0x00, 0x80), DataFileStatus::ModelError, "Model Error!"},
      {"version.dat", setText(10, "V101"), DataFileStatus::VersionError, "Version Error!"},
      {"count.dat", [](auto& b) { b[6960] = 204; }, DataFileStatus::FileDataError,
       "File Data Error!"},
      {"negative.dat", [](auto& b) { b[6961] = 0xFF; }, DataFileStatus::FileDataError,
       "File Data Error!"},
      // A channel record (from 10636, 173 bytes each, its number first) that is no channel, VFO
      // or TRF, or a number given twice.
      {"number0.dat", [](auto& b) { b[10636] = 0; }, DataFileStatus::FileDataError,
       "File Data Error!"},
      {"number204.dat", [](auto& b) { b[10636] = 204; }, DataFileStatus::FileDataError,
       "File Data Error!"},
      {"number-255.dat", [](auto& b) { b[10637] = 0xFF; }, DataFileStatus::FileDataError,
       "File Data Error!"},
      {"twice.dat", [](auto& b) { b[10636 + 173] = 1; }, DataFileStatus::FileDataError,
       "File Data Error!"},
  };
  for (const auto& c : cases) {
    const std::string file = SavedFileWith(files, c.name, c.damage);
    Workspace workspace;
    // This unsaved change must survive a refused open, so DataChanged stays true below.
    workspace.Data.Options.KeyBeep = 4;  // an unsaved change
    workspace.CurrentFilePath = file;
    // A copy taken before the open. Options, channels and FileCopy are compared with it, while the
    // band and Untitled must stay at their defaults.
    const Workspace before = workspace;
    const DataFileResult result = OpenDataFile(workspace, testing::ShippedTexts(Language::English), files);
    EXPECT_EQ(result.Status, c.status) << c.name;
    EXPECT_EQ(result.Message, c.message) << c.name;
    EXPECT_EQ(workspace.Data.Options, before.Data.Options) << c.name;
    EXPECT_EQ(workspace.Data.Channels.records, before.Data.Channels.records) << c.name;
    EXPECT_EQ(workspace.FileCopy.Data.Options, before.FileCopy.Data.Options) << c.name;
    EXPECT_EQ(workspace.Band.BandCode, 0) << c.name;
    EXPECT_TRUE(workspace.Untitled) << c.name;
    EXPECT_TRUE(DataChanged(workspace)) << c.name;
  }
}

// Records past the count are not data: whatever number they carry, the file opens.
TEST(DataFile, ARecordPastTheCountMayCarryAnyNumber) {
  MemoryFileSystem files;
  // Record 3 is the first past the count of 3. Number 0, refused at record 0 above, is accepted
  // here.
  const std::string file =
      SavedFileWith(files, "past.dat", [](auto& b) { b[10636 + 3 * 173] = 0; });
  Workspace workspace;
  workspace.CurrentFilePath = file;
  EXPECT_TRUE(OpenDataFile(workspace, testing::ShippedTexts(Language::English), files));
  EXPECT_EQ(workspace.Data.Channels.ChannelCount, 3);
}

TEST(DataFile, ModelTextPaddedWithBlanksOrNulsPassesAndCountsAsUnchanged) {
  MemoryFileSystem files;
  // Byte 7 is the model field's padding. Blank and NUL must both trim to ZRK71TA and must not make
  // the file look changed against its own copy.
  for (char pad : {' ', '\0'}) {
    const auto file =
        SavedFileWith(files, "pad.dat", [pad](auto& b) { b[7] = static_cast<std::uint8_t>(pad); });
    Workspace workspace;
    workspace.CurrentFilePath = file;
    EXPECT_TRUE(OpenDataFile(workspace, testing::ShippedTexts(Language::English), files));
    EXPECT_EQ(workspace.ModelId, "ZRK71TA");
    // An untouched file asks no question about saving.
    EXPECT_FALSE(DataChanged(workspace)) << static_cast<int>(pad);
  }
}

TEST(DataFile, AFileThatCannotBeReadIsAFileErrorWithTheSystemsReason) {
  MemoryFileSystem files;
  // good.dat is a valid saved file, so its only fault is the short read the file system is told to
  // simulate.
  const std::string good = SavedFileWith(files, "good.dat", [](auto&) {});
  files.AddFolder("folder.dat");
  files.AddDevice("device.dat");
  const struct {
    std::string path;
    bool shortRead;
    std::error_code reason;
  } cases[] = {
      {"missing.dat", false, std::make_error_code(std::errc::no_such_file_or_directory)},
      {"folder.dat", false, std::make_error_code(std::errc::is_a_directory)},
      {"device.dat", false, make_error_code(FileErrc::NotARegularFile)},
      {good, true, make_error_code(FileErrc::ChangedWhileReading)},
  };
  for (const auto& c : cases) {
    // The message names the file and the system's reason.
    for (const auto& [language, text] :
         {std::pair{Language::English, "file error.\n" + c.path + " cannot be read: " +
                                           c.reason.message() + "."},
          std::pair{Language::Chinese,
                    "文件错误。\n无法读取文件 " + c.path + "：" + c.reason.message() + "。"}}) {
      // ShortRead is set on each pass, so one case's setting cannot leak into the next.
      files.ShortRead = c.shortRead;
      Workspace workspace = SampleWorkspace(c.path);
      const DataFileResult result = OpenDataFile(workspace, testing::ShippedTexts(language), files);
      EXPECT_EQ(result.Status, DataFileStatus::FileError) << c.path;
      EXPECT_EQ(result.Message, text) << c.path;
      EXPECT_EQ(result.Error, c.reason) << c.path;
      // A failed open leaves the sample's three channels in place.
      EXPECT_EQ(workspace.Data.Channels.ChannelCount, 3) << c.path;
    }
  }
}

TEST(DataFile, FailedSaveKeepsTheOldFileAndTheChangedState) {
  // The existing keep.dat is 45755 bytes, each 7. Every failed save must leave it as it was, mode
  // included.
  const std::vector<std::uint8_t> old(45755, 7);
  // A FreeSpace of 1000 is below the 45755 bytes a file needs. The read-only case replaces
  // keep.dat with mode 0444 before the snapshot, so 0444 is the mode that must be kept.
  const struct {
    const char* what;
    std::function<void(MemoryFileSystem&)> fault;
    std::string path;
    std::error_code reason;
  } cases[] = {
      {"failed rename", [](auto& f) { f.FailRename = true; }, "keep.dat",
       std::make_error_code(std::errc::io_error)},
      {"full disk", [](auto& f) { f.FreeSpace = 1000; }, "keep.dat",
       std::make_error_code(std::errc::no_space_on_device)},
      {"read-only file", [&](auto& f) { f.AddFile("keep.dat", old, 0444); }, "keep.dat",
       std::make_error_code(std::errc::permission_denied)},
      {"device node", [](auto& f) { f.AddDevice("node"); }, "node",
       make_error_code(FileErrc::NotARegularFile)},
      {"missing folder", [](auto&) {}, "no-folder/x.dat",
       std::make_error_code(std::errc::no_such_file_or_directory)},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    files.AddFile("keep.dat", old);
    c.fault(files);
    // The snapshot is taken after the fault is set up.
    const MemoryFileSystem::Entry before = *files.Find("keep.dat");
    Workspace workspace = SampleWorkspace(c.path);
    // The save message is only "file error." in each language, without the path that the open
    // message carries; the system's reason comes in result.Error.
    for (const auto& [language, text] :
         {std::pair{Language::English, "file error."}, std::pair{Language::Chinese, "文件错误。"}}) {
      const DataFileResult result = SaveDataFile(workspace, testing::ShippedTexts(language), files);
      EXPECT_EQ(result.Status, DataFileStatus::FileError) << c.what;
      EXPECT_EQ(result.Message, text) << c.what;
      EXPECT_EQ(result.Error, c.reason) << c.what;
    }
    EXPECT_TRUE(workspace.Untitled) << c.what;
    EXPECT_TRUE(DataChanged(workspace)) << c.what;
    EXPECT_EQ(files.Find("keep.dat")->Bytes, before.Bytes) << c.what;
    EXPECT_EQ(files.Find("keep.dat")->Mode, before.Mode) << c.what;
    EXPECT_EQ(files.WriteCount(), 0) << c.what;
  }
}

TEST(DataFile, SavingFewerChannelsKeepsTheOldRecordsBehindTheCount) {
  MemoryFileSystem files;
  Workspace workspace = SampleWorkspace("a.dat");
  ChannelTable& table = workspace.Data.Channels;
  // Records 0 to 19 get numbers 1 to 20, and record 20 keeps the default number 0.
  for (int i = 0; i < 20; ++i) table.records[i] = SampleChannel(i + 1, "043550000");
  table.ChannelCount = 20;
  ASSERT_TRUE(SaveDataFile(workspace, testing::ShippedTexts(Language::English), files));

  // Lowering the count leaves records 5 to 19 in the array, and the save still writes them: record
  // i holds number i + 1 in the file, while the count at 6960 drops to 5.
  table.ChannelCount = 5;
  ASSERT_TRUE(SaveDataFile(workspace, testing::ShippedTexts(Language::English), files));
  const std::vector<std::uint8_t> bytes = FileBytes(files, "a.dat");
  EXPECT_EQ(bytes[6960], 5);
  for (int i = 5; i < 20; ++i) EXPECT_EQ(bytes[10636 + i * 173], i + 1) << i;
  EXPECT_EQ(bytes[10636 + 20 * 173], 0);

  Workspace opened;
  opened.CurrentFilePath = workspace.CurrentFilePath;
  // Reopening loads every record into FileCopy, so record 19 carries 20. Yet with the count at 5,
  // the records behind it are not changes.
  ASSERT_TRUE(OpenDataFile(opened, testing::ShippedTexts(Language::English), files));
  EXPECT_EQ(opened.Data.Channels.ChannelCount, 5);
  EXPECT_EQ(opened.FileCopy.Data.Channels.records[19].Number, 20);
  EXPECT_FALSE(DataChanged(opened));
}

TEST(DataFile, CountZeroLoadsAnEmptyList) {
  MemoryFileSystem files;
  // With a count of 0 the channel list is empty, but FileCopy still holds record 0, with number 1,
  // from the record block.
  const auto file = SavedFileWith(files, "zero.dat", [](auto& b) { b[6960] = 0; });
  Workspace workspace;
  workspace.CurrentFilePath = file;
  ASSERT_TRUE(OpenDataFile(workspace, testing::ShippedTexts(Language::English), files));
  EXPECT_EQ(workspace.Data.Channels.ChannelCount, 0);
  EXPECT_EQ(workspace.FileCopy.Data.Channels.records[0].Number, 1);
}

TEST(DataFile, DataChangedSeesAChangeToAnyRecord) {
  const std::pair<const char*, std::function<void(Workspace&)>> changes[] = {
      {"channel field", [](Workspace& w) { w.Data.Channels.records[1].Power = 0; }},
      {"channel count", [](Workspace& w) { w.Data.Channels.ChannelCount = 2; }},
      {"options", [](Workspace& w) { w.Data.Options.SpeakerVolume = 9; }},
      {"5-tone", [](Workspace& w) { w.Data.FiveTone.Calls[50].Empty = 0; }},
      {"DTMF", [](Workspace& w) { w.Data.Dtmf.SideTone = 1; }},
      {"2-tone", [](Workspace& w) { w.Data.Dtmf.TwoTone.Settings[11] = 1; }},
      {"book", [](Workspace& w) { SetFixed(w.Data.Book.Entries[9].CallId, "9"); }},
      {"scan", [](Workspace& w) { w.Data.Scan.Reserved12 = 1; }},
      {"alert", [](Workspace& w) { w.Data.Alert.AutoDetect = 1; }},
      {"roger beep", [](Workspace& w) { w.Data.RogerBeep.Sets[5].InterTime = 1; }},
      {"broadcast", [](Workspace& w) { w.Data.Broadcast[42].Scan = 0; }},
      {"value at 6962", [](Workspace& w) { w.Data.Value6962 = 1; }},
      {"band", [](Workspace& w) { w.Band.Select(1); }},
      {"model", [](Workspace& w) { w.ModelId = "OTHER"; }},
  };
  // PrepareFileCopy makes base its own reference. Each change is applied to a fresh copy of base,
  // so every change is seen alone.
  Workspace base;
  base.Data = SampleRadioData();
  PrepareFileCopy(base);
  ASSERT_FALSE(DataChanged(base));
  for (const auto& [what, change] : changes) {
    Workspace workspace = base;
    change(workspace);
    EXPECT_TRUE(DataChanged(workspace)) << what;
  }
  Workspace beyond = base;  // records behind the count are no data
  // The sample has three channels, so index 100 lies well past the count.
  beyond.Data.Channels.records[100].Power = 1;
  EXPECT_FALSE(DataChanged(beyond));
}

TEST(DataFile, DefaultFileLoadsWithoutChecksOrWithItsHeaderForced) {
  MemoryFileSystem files;
  // Model OTHER fills bytes 0 to 6, byte 7 keeps its blank, and the band code is 1: neither the
  // sample model nor band 0.
  const auto file = SavedFileWith(files, "init.dat", [](auto& b) {
    std::copy_n("OTHER  ", 7, b.begin());
    b[8] = 1;
  });

  Workspace plain;
  // With force false, the header is taken as it stands: the other model and band 1 load, and the
  // loaded data becomes the reference.
  ASSERT_TRUE(LoadDefaultFile(plain, file, false, files));
  EXPECT_EQ(plain.ModelId, "OTHER");
  EXPECT_EQ(plain.Band.BandCode, 1);
  EXPECT_EQ(plain.Data.Channels.ChannelCount, 3);
  EXPECT_FALSE(DataChanged(plain));

  Workspace forced;
  // With force true, the model, band and version become ZRK71TA, band 0 and V100 instead of the
  // file's values, and no change is pending.
  ASSERT_TRUE(LoadDefaultFile(forced, file, true, files));
  EXPECT_EQ(forced.ModelId, "ZRK71TA");
  EXPECT_EQ(forced.Band.BandCode, 0);
  EXPECT_EQ(TrimFixed(forced.FileCopy.Header.FileVersion), "V100");
  EXPECT_EQ(forced.Data.Channels.ChannelCount, 3);
  EXPECT_FALSE(DataChanged(forced));

  // Missing, or of a band the radio does not have: the data in force stays.
  const auto unknownBand = SavedFileWith(files, "band7.dat", [](auto& b) { b[8] = 7; });
  // Band 7 is refused even without forcing. A refused load returns false and leaves the data, the
  // band and the changed state as they were.
  for (const std::string& path : {std::string("none.dat"), unknownBand}) {
    Workspace kept;
    kept.Data.Alert.AlarmMode = 3;
    EXPECT_FALSE(LoadDefaultFile(kept, path, false, files)) << path;
    EXPECT_EQ(kept.Data.Alert.AlarmMode, 3) << path;
    EXPECT_EQ(kept.Band.BandCode, 0) << path;
    EXPECT_FALSE(DataChanged(kept)) << path;
  }
}

}  // namespace
}  // namespace zrk71
