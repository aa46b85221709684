#pragma once
// Channel slots of the image and the two channel bitmaps.
//
// Slot layout (32 bytes; byte k is image offset slot + k):
//   0-3   RxFreq, 8 BCD digits, most significant pair first (435.12500 MHz = 43 51 25 00)
//   4-7   TxFreq (offset, or the transmit frequency when OffsetDir is 3), same coding
//   8     not used
//   9     bits 0-1 OffsetDir, 2-3 Power, 4 Scramble, 7 Reverse
//   10    bit 0 TxForbid, 1 TalkAround, 2-3 Bandwidth
//   11    bits 0-1 TxToneType, 2-3 RxToneType, 4-7 DtmfCode
//   12    RxCtcss          13  TxCtcss
//   14-15 RxDcs (LE)       16-17 TxDcs (LE)
//   18    BusyLock         19  bits 0-3 DtmfPttId, 4-7 FiveTonePttId
//   20    SquelchMode      21  OptSignal     22 TwoToneCode     23 FiveToneCode
//   24    not used
//   25-29 Name, blank-padded
//   30-31 CustomCtcss (LE)
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/channel_record.h"
#include "image/radio_image.h"

namespace zrk71 {

// The table both directions of the slot codec read.
namespace channel_slot {

inline constexpr std::size_t kSize = 32;
inline constexpr std::size_t kRxFreq = 0;
inline constexpr std::size_t kTxFreq = 4;
inline constexpr std::size_t kFrequencyBytes = 4;  // 8 BCD digits
inline constexpr std::size_t kName = 25;
inline constexpr std::size_t kNameBytes = 5;

// A field packed into some bits of one byte.
struct BitField {
  std::int16_t ChannelRecord::*field;
  std::size_t byte;
  unsigned shift;
  unsigned bits;
  std::string_view name;  // the record's name of the field, for a message that names it
  constexpr int MaxValue() const { return (1 << bits) - 1; }
};

// Fields in bytes 9 to 23. OffsetDir comes first: channel 203 does not read it from the slot.
inline constexpr std::size_t kOffsetDirByte = 9;
inline constexpr std::array<BitField, 19> kBitFields{{
    {&ChannelRecord::OffsetDir, kOffsetDirByte, 0, 2, "OffsetDir"},
    {&ChannelRecord::Power, 9, 2, 2, "Power"},
    {&ChannelRecord::Scramble, 9, 4, 1, "Scramble"},
    {&ChannelRecord::Reverse, 9, 7, 1, "Reverse"},
    {&ChannelRecord::TxForbid, 10, 0, 1, "TxForbid"},
    {&ChannelRecord::TalkAround, 10, 1, 1, "TalkAround"},
    {&ChannelRecord::Bandwidth, 10, 2, 2, "Bandwidth"},
    {&ChannelRecord::TxToneType, 11, 0, 2, "TxToneType"},
    {&ChannelRecord::RxToneType, 11, 2, 2, "RxToneType"},
    {&ChannelRecord::DtmfCode, 11, 4, 4, "DtmfCode"},
    {&ChannelRecord::RxCtcss, 12, 0, 8, "RxCtcss"},
    {&ChannelRecord::TxCtcss, 13, 0, 8, "TxCtcss"},
    {&ChannelRecord::BusyLock, 18, 0, 8, "BusyLock"},
    {&ChannelRecord::DtmfPttId, 19, 0, 4, "DtmfPttId"},
    {&ChannelRecord::FiveTonePttId, 19, 4, 4, "FiveTonePttId"},
    {&ChannelRecord::SquelchMode, 20, 0, 8, "SquelchMode"},
    {&ChannelRecord::OptSignal, 21, 0, 8, "OptSignal"},
    {&ChannelRecord::TwoToneCode, 22, 0, 8, "TwoToneCode"},
    {&ChannelRecord::FiveToneCode, 23, 0, 8, "FiveToneCode"},
}};

// A 16-bit field, low byte first. A stored value of 0x8000 or more does not fit the record
// (its integers are signed 16-bit) and reads as `unfitValue`.
struct WordField {
  std::int16_t ChannelRecord::*field;
  std::size_t byte;
  std::int16_t unfitValue;
};

// A DCS code is 9 bits and the inverted bit (at most 1023); a larger stored value (erased
// memory holds FF FF) is no code and reads as 0, never as a real one.
inline constexpr std::int16_t kNoDcs = 0;
inline constexpr std::array<WordField, 3> kWordFields{{
    {&ChannelRecord::RxDcs, 14, kNoDcs},
    {&ChannelRecord::TxDcs, 16, kNoDcs},
    {&ChannelRecord::CustomCtcss, 30, INT16_MAX},
}};

}  // namespace channel_slot

// Offset of the slot of channel `number` (1 to 203).
std::size_t ChannelSlotOffset(int number);

// Encodes table positions 0 to ChannelCount - 1; "SetCommDataByFrequencyError" on failure. The
// slot of a VFO or TRF record the table lacks gets the "no frequency" bytes, so that it reads
// back as no record.
bool SetCommDataByFrequency(const ChannelTable& table, RadioImage& image, CodecContext& context);
// Rebuilds the table and ChannelCount from the image.
void GetCommDataByFrequency(const RadioImage& image, ChannelTable& table);

// Returns false on a value the slot cannot hold; SetCommDataByFrequency shows the failure.
bool EncodeChannelSlot(const ChannelRecord& record, std::size_t slotOffset, RadioImage& image,
                       CodecContext& context);
// Sets Used to 0 when the slot holds no readable receive frequency.
void DecodeChannelSlot(const RadioImage& image, std::size_t slotOffset, ChannelRecord& record);

// Writes a name into the five name bytes of a slot; a longer name is cut to five characters
// after "Name is too long!".
void EncodeChannelName(std::string_view name, std::size_t slotOffset, RadioImage& image,
                       UserPrompt& prompt);

}  // namespace zrk71
