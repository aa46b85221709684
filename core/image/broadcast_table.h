#pragma once
// The broadcast-receiver channel table: entries 1 to 99 memory channels, 100 the VFO.
#include <array>
#include <cstdint>

#include "image/fixed_text.h"

namespace zrk71 {

inline constexpr int kBroadcastEntryCount = 100;

struct BroadcastChannelEntry {
  std::int16_t Number = 0;
  std::int16_t Used = 0;
  FixedChars<8> Frequency{};  // units of 100 Hz; "FFFFFFFF" = empty
  std::int16_t Scan = 0;
  bool operator==(const BroadcastChannelEntry&) const = default;
};

using BroadcastTable = std::array<BroadcastChannelEntry, kBroadcastEntryCount>;

}  // namespace zrk71
