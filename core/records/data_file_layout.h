/*
 * Describes the data file's byte layout as compile-time tables. Each record type has a FileFields
 * specialisation listing its member pointers in file order. kDataRecordBlocks lists the data
 * record's blocks with name, offset, size and a lambda that picks the block's value out of a
 * DataFileContent. The static_asserts at the end require each block's value to have the size
 * FileSize reports for it and the blocks to run end to end from 0 to 10636. They also fix the
 * channel record's size and the offsets of some of its fields, so a change that shifts the layout
 * stops the build.
 */
#pragma once
// The byte layout of a data file ("*.dat", 45755 bytes): the data record of 10636 bytes, then
// the 203 channel records of 173 bytes. Every block of the data record and every record inside
// it is described once, here; the writer and the reader both follow these tables and the sizes
// are checked against the file's block table at compile time. docs/formats.md shows the same
// tables.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "records/file_layout.h"
#include "base/fixed_text.h"
#include "records/radio_data.h"

namespace zrk71 {

inline constexpr std::size_t kModelIdWidth = 8;
inline constexpr std::size_t kVersionWidth = 4;

// The first fields of the data record.
struct DataFileHeader {
  FixedChars<kModelIdWidth> FileModelId = MakeFixed<kModelIdWidth>("");
  std::int16_t BandCode = 0;
  FixedChars<kVersionWidth> FileVersion = MakeFixed<kVersionWidth>("");
  bool operator==(const DataFileHeader&) const = default;
};

// What a data file holds: the header, then the working records (the channel table with all 203
// positions, of which the first ChannelCount are in use).
struct DataFileContent {
  DataFileHeader Header;
  RadioData Data;
};

// ---- Field tables of the records, in file order ----

template <>
struct FileFields<DataFileHeader> {
  using R = DataFileHeader;
  // 8 + 2 + 4 bytes make the 14 bytes the "header" block declares.
  static constexpr auto kFields = std::tuple{&R::FileModelId, &R::BandCode, &R::FileVersion};
};

template <>
struct FileFields<ChannelRecord> {
  using R = ChannelRecord;
  // The order in this tuple, not the struct's declaration order, sets each field's file offset;
  // the asserts at the end check four of those offsets.
  static constexpr auto kFields = std::tuple{
      &R::Number,       &R::Used,          &R::ScanAdd,     &R::RxFreq,     &R::TxFreq,
      &R::OffsetDir,    &R::Step,          &R::Power,       &R::Reverse,    &R::TxForbid,
      &R::TalkAround,   &R::Bandwidth,     &R::TxToneType,  &R::RxToneType, &R::DtmfCode,
      &R::TxCtcss,      &R::RxCtcss,       &R::TxDcs,       &R::RxDcs,      &R::BusyLock,
      &R::DtmfPttId,    &R::FiveTonePttId, &R::SquelchMode, &R::OptSignal,  &R::TwoToneCode,
      &R::FiveToneCode, &R::Name,          &R::CustomCtcss, &R::Scramble,   &R::Reserved};
};

// One specialisation for every width N, so a DTMF code text of any length is laid out as Code,
// then CodeLength.
template <std::size_t N>
struct FileFields<DtmfCodeText<N>> {
  using R = DtmfCodeText<N>;
  static constexpr auto kFields = std::tuple{&R::Code, &R::CodeLength};
};

// The DTMF block; the 2-tone data the record also holds is a block of its own.
template <>
struct FileFields<DtmfSettings> {
  using R = DtmfSettings;
  // The block runs 14 + 531 = 545, where the 2-tone block starts.
  static constexpr auto kFields =
      std::tuple{&R::StoredCodes,  &R::PttIdBeginCode,  &R::PttIdEndCode,   &R::KillCode,
                 &R::StunCode,     &R::AnswerSetting,   &R::SendTime,       &R::PttIdMode,
                 &R::IdLength,     &R::DtmfId,          &R::SeparatorDigit, &R::GroupDigit,
                 &R::DecodeAnswer, &R::FirstDigitDelay, &R::PreSendDelay,   &R::ResetTime,
                 &R::SideTone,     &R::PostSendDelay,   &R::PauseTime};
};

template <>
struct FileFields<TwoToneCodeEntry> {
  // Each entry is its Values, then its Name.
  static constexpr auto kFields = std::tuple{&TwoToneCodeEntry::Values, &TwoToneCodeEntry::Name};
};

template <>
struct FileFields<TwoToneSettings> {
  static constexpr auto kFields = std::tuple{&TwoToneSettings::Settings, &TwoToneSettings::Codes};
};

template <>
struct FileFields<InfoCodeRecord> {
  using R = InfoCodeRecord;
  static constexpr auto kFields =
      std::tuple{&R::Function, &R::Answer, &R::CodeLength, &R::Code, &R::Name};
};

template <>
struct FileFields<CallRecord> {
  using R = CallRecord;
  static constexpr auto kFields = std::tuple{&R::Empty, &R::Standard, &R::CodeLength, &R::ToneTime,
                                             &R::Spare, &R::Code,     &R::Name};
};

template <>
struct FileFields<FiveToneSettings> {
  using R = FiveToneSettings;
  // The reserved members are part of the list, so they count towards the 5607 bytes from 1113 to
  // 6720.
  static constexpr auto kFields = std::tuple{
      &R::Reserved0,       &R::AnswerMode, &R::SystemStandard, &R::SelfIdLength, &R::ToneDuration,
      &R::SelfId,          &R::SettingA,   &R::SettingB,       &R::SettingC,     &R::SettingD,
      &R::FirstDigitDelay, &R::SideTone,   &R::Reserved1,      &R::PauseDigit,   &R::PauseTime,
      &R::InfoCodes,       &R::PttIdBegin, &R::PttIdEnd,       &R::Calls};
};

template <>
struct FileFields<OptionSettings> {
  using R = OptionSettings;
  // The list ends with Reserved, and together these fields must fill the 210 bytes from 6720 to
  // 6930.
  static constexpr auto kFields = std::tuple{&R::PowerOnText,
                                             &R::KeyBeep,
                                             &R::FrequencyStep,
                                             &R::DisplayModeA,
                                             &R::SquelchLevelA,
                                             &R::SquelchLevelB,
                                             &R::SpeakerVolume,
                                             &R::PowerOnPasswordEnabled,
                                             &R::ScanMode,
                                             &R::ScanResumeTime,
                                             &R::AutoPowerOn,
                                             &R::MainSubDirection,
                                             &R::ChannelMode,
                                             &R::BacklightLevel,
                                             &R::TimeOutTimer,
                                             &R::AutoPowerOff,
                                             &R::ToneBurst,
                                             &R::ScreenDirection,
                                             &R::MicKeyBrightness,
                                             &R::SpeakerSwitch,
                                             &R::ShortcutKeys,
                                             &R::TailEliminationMode,
                                             &R::TailEliminationFrequency,
                                             &R::KnobMode,
                                             &R::TrfEnable,
                                             &R::PowerOnResetAllowed,
                                             &R::ChannelStorage,
                                             &R::ChannelLock,
                                             &R::SqlKeyFunction,
                                             &R::PowerOnPassword,
                                             &R::KeyModeKeys,
                                             &R::ChannelIndexA,
                                             &R::MemoryModeA,
                                             &R::ChannelIndexB,
                                             &R::MemoryModeB,
                                             &R::Reserved};
};

template <>
struct FileFields<ScanSettings> {
  using R = ScanSettings;
  // The reserved members keep their places in the list; together the fields must come to the 18
  // bytes from 6930 to 6948.
  static constexpr auto kFields =
      std::tuple{&R::ScanModeSetting, &R::PriorityMode,    &R::RevertChannel,   &R::ScanBackTimeA,
                 &R::ScanBackTimeB,   &R::RxResumeDelay,   &R::TxResumeDelay,   &R::Reserved7,
                 &R::ScanEntryBeep,   &R::Reserved9,       &R::Priority1Group1, &R::Reserved12,
                 &R::Priority2Group1, &R::Priority1Group2, &R::Priority2Group2, &R::Priority1Group3,
                 &R::Priority2Group3};
};

template <>
struct FileFields<AlertSettings> {
  using R = AlertSettings;
  // Twelve one-byte fields in the struct's own order, matching kAlertSettingsSize and the block
  // from 6948 to 6960.
  static constexpr auto kFields =
      std::tuple{&R::AlarmMode,   &R::AlarmIdType, &R::AlarmIdCode,        &R::AlarmTime,
                 &R::AlarmTxTime, &R::AlarmRxTime, &R::AlarmChannelSelect, &R::AlarmChannel,
                 &R::AlarmCycles, &R::AutoDetect,  &R::PreAlertTime,       &R::LoneWorkerTime};
};

template <>
struct FileFields<BroadcastChannelEntry> {
  using R = BroadcastChannelEntry;
  // 2 + 2 + 8 + 2 = 14 bytes an entry; 100 entries give the 1400-byte "broadcast channels" block.
  static constexpr auto kFields = std::tuple{&R::Number, &R::Used, &R::Frequency, &R::Scan};
};

// The same 14 bytes per entry as the communication book's own file.
template <>
struct FileFields<CommuBookEntry> {
  using R = CommuBookEntry;
  // 2 + 5 + 7 = 14 bytes; 128 entries give 1792, which is kCommuBookFileSize and the size of the
  // "communication book" block.
  static constexpr auto kFields = std::tuple{&R::Index, &R::CallId, &R::Name};
};

template <>
struct FileFields<CommuBook> {
  // The book's only field is its array, laid out entry by entry.
  static constexpr auto kFields = std::tuple{&CommuBook::Entries};
};

template <>
struct FileFields<RogerBeepTone> {
  static constexpr auto kFields = std::tuple{&RogerBeepTone::Frequency, &RogerBeepTone::Length};
};

template <>
struct FileFields<RogerBeepSet> {
  using R = RogerBeepSet;
  static constexpr auto kFields = std::tuple{&R::RecycleTimes, &R::InterTime, &R::Tones};
};

template <>
struct FileFields<RogerBeepSets> {
  // The last block: 10156 + 480 = 10636, where the channel records begin.
  static constexpr auto kFields = std::tuple{&RogerBeepSets::Sets};
};

// ---- The data record: its blocks in file order ----

template <class Access>
struct DataFileBlock {
  // Offset and size count bytes from the start of the data record.
  std::string_view name;
  std::size_t offset;
  std::size_t size;
  Access access;  // the block's value in a DataFileContent
};
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <class Access>
DataFileBlock(std::string_view, std::size_t, std::size_t, Access) -> DataFileBlock<Access>;

// A tuple because each lambda has its own type. The lambdas take auto&, so one entry returns a
// const reference from a const DataFileContent and a mutable one otherwise. The "ChannelCount"
// block reaches into the channel table: the count is stored in the data record, apart from the
// channel records that follow it.
inline constexpr auto kDataRecordBlocks =
    std::tuple{DataFileBlock{"header", 0, 14, [](auto& f) -> auto& {return f.Header;
}  // namespace zrk71
}
, DataFileBlock{"DTMF", 14, 531, [](auto& f) -> auto& {return f.Data.Dtmf;
}
}
, DataFileBlock{"2-tone", 545, 568, [](auto& f) -> auto& {return f.Data.Dtmf.TwoTone;
}
}
, DataFileBlock{"5-tone", 1113, 5607, [](auto& f) -> auto& {return f.Data.FiveTone;
}
}
, DataFileBlock{"options", 6720, 210, [](auto& f) -> auto& {return f.Data.Options;
}
}
, DataFileBlock{"scan", 6930, 18, [](auto& f) -> auto& {return f.Data.Scan;
}
}
, DataFileBlock{"alert", 6948, 12, [](auto& f) -> auto& {return f.Data.Alert;
}
}
, DataFileBlock{"ChannelCount", 6960, 2, [](auto& f) -> auto& {return f.Data.Channels.ChannelCount;
}
}
, DataFileBlock{"value at 6962", 6962, 2, [](auto& f) -> auto& {return f.Data.Value6962;
}
}
, DataFileBlock{"broadcast channels", 6964, 1400, [](auto& f) -> auto& {return f.Data.Broadcast;
}
}
, DataFileBlock{"communication book", 8364, 1792, [](auto& f) -> auto& {return f.Data.Book;
}
}
, DataFileBlock{"roger beep", 10156, 480, [](auto& f) -> auto& {return f.Data.RogerBeep;
}
}
,
}
;

// The record's full size; the check below requires the last block to end exactly here.
inline constexpr std::size_t kDataRecordSize = 10636;
inline constexpr std::size_t kChannelFileRecordSize = 173;
// 203 × 173 = 35119 bytes of channel records, plus 10636, gives 45755.
inline constexpr std::size_t kDataFileSize =
    kDataRecordSize + kChannelTableSize * kChannelFileRecordSize;  // 45755

// Each block starts where the one before ends, holds exactly its value, and the record ends
// where the channel records begin.
constexpr bool DataRecordBlocksAreContiguous() {
  // std::apply spreads the tuple into a pack, and the comma fold runs the inner lambda on each
  // block in tuple order. `next` therefore holds where the previous block ended. Value is the type
  // `access` returns for a DataFileContent&, with reference and const removed.
  return std::apply(
      [](const auto&... blocks) {
        std::size_t next = 0;
        bool ok = true;
        (
            [&](const auto& block) {
              using Value =
                  std::remove_cvref_t<decltype(block.access(std::declval<DataFileContent&>()))>;
              // Once `ok` is false it stays false. For example, DTMF passes only if its offset is
              // 14 (0 + 14 from the header) and FileSize of DtmfSettings is 531.
              ok = ok && block.offset == next && block.size == FileSize<Value>();
              next = block.offset + block.size;
            }(blocks),
            ...);
        return ok && next == kDataRecordSize;
      },
      kDataRecordBlocks);
}
// Checked at compile time: a wrong offset, size or block order fails the build.
static_assert(DataRecordBlocksAreContiguous());
static_assert(FileSize<ChannelRecord>() == kChannelFileRecordSize);
// 2 + 2 + 2 for Number, Used and ScanAdd, then 9 + 9 for the two frequency texts, gives 24.
// Twenty-one 2-byte fields bring Name to 66, its 5 bytes bring CustomCtcss to 71, and CustomCtcss
// and Scramble bring Reserved to 75; 75 + 98 = 173.
static_assert(FieldOffset<ChannelRecord, 5>() == 24);   // OffsetDir
static_assert(FieldOffset<ChannelRecord, 26>() == 66);  // Name
static_assert(FieldOffset<ChannelRecord, 27>() == 71);  // CustomCtcss
static_assert(FieldOffset<ChannelRecord, 29>() == 75);  // Reserved
static_assert(kDataFileSize == 45755);

}  // namespace zrk71
