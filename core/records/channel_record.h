#pragma once
// One channel of the channel plan, and the table of 203 of them.
#include <array>
#include <cstdint>
#include <string_view>

#include "base/fixed_text.h"

namespace zrk71 {

inline constexpr int kNormalChannelCount = 200;
inline constexpr int kChannelTableSize = 203;
inline constexpr int kVfo1Number = 201;
inline constexpr int kVfo2Number = 202;
inline constexpr int kTrfNumber = 203;
inline constexpr int kFrequencyTextWidth = 9;
inline constexpr int kChannelNameWidth = 5;
inline constexpr int kChannelReservedSize = 98;

struct ChannelRecord {
  std::int16_t Number = 0;
  std::int16_t Used = 0;
  std::int16_t ScanAdd = 0;
  FixedChars<kFrequencyTextWidth> RxFreq{};
  FixedChars<kFrequencyTextWidth> TxFreq{};
  std::int16_t OffsetDir = 0;
  std::int16_t Step = 0;
  std::int16_t Power = 0;
  std::int16_t Reverse = 0;
  std::int16_t TxForbid = 0;
  std::int16_t TalkAround = 0;
  std::int16_t Bandwidth = 0;
  std::int16_t TxToneType = 0;
  std::int16_t RxToneType = 0;
  std::int16_t DtmfCode = 0;
  std::int16_t TxCtcss = 0;
  std::int16_t RxCtcss = 0;
  std::int16_t TxDcs = 0;
  std::int16_t RxDcs = 0;
  std::int16_t BusyLock = 0;
  std::int16_t DtmfPttId = 0;
  std::int16_t FiveTonePttId = 0;
  std::int16_t SquelchMode = 0;
  std::int16_t OptSignal = 0;
  std::int16_t TwoToneCode = 0;
  std::int16_t FiveToneCode = 0;
  FixedChars<kChannelNameWidth> Name{};
  std::int16_t CustomCtcss = 0;
  std::int16_t Scramble = 0;
  std::array<std::uint8_t, kChannelReservedSize> Reserved{};

  bool operator==(const ChannelRecord&) const = default;
};

struct ChannelTable {
  std::array<ChannelRecord, kChannelTableSize> records{};
  std::int16_t ChannelCount = 0;

  bool operator==(const ChannelTable&) const = default;
};

// The record of a channel not yet created (Used 0, every field at its default).
ChannelRecord ChannelTemplate(int number);
// The template, used, with its receive frequency from `mhzText` and no offset.
ChannelRecord NewChannelRecord(int number, std::string_view mhzText);

}  // namespace zrk71
