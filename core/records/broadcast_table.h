#pragma once
// The broadcast-receiver channel table: entries 1 to 99 memory channels, 100 the VFO.
#include <array>
#include <cstdint>

#include "base/fixed_text.h"

namespace zrk71 {

inline constexpr int kBroadcastEntryCount = 100;
inline constexpr int kBroadcastFrequencyWidth = 8;

struct BroadcastChannelEntry {
  std::int16_t Number = 0;
  std::int16_t Used = 0;
  FixedChars<kBroadcastFrequencyWidth> Frequency{};  // units of 100 Hz; "FFFFFFFF" = empty
  std::int16_t Scan = 0;
  bool operator==(const BroadcastChannelEntry&) const = default;
};

using BroadcastTable = std::array<BroadcastChannelEntry, kBroadcastEntryCount>;

// A new configuration: entry k has number k, is not in use, frequency "00000000", scan on.
inline BroadcastTable DefaultBroadcastTable() {
  BroadcastTable table{};
  for (int k = 1; k <= kBroadcastEntryCount; ++k) {
    BroadcastChannelEntry& entry = table[k - 1];
    entry.Number = static_cast<std::int16_t>(k);
    entry.Used = 0;
    SetFixed(entry.Frequency, "00000000");
    entry.Scan = 1;
  }
  return table;
}

}  // namespace zrk71
