#pragma once
// Scan settings: one 18-byte record kept in the data file only, never sent to the radio.
#include <array>
#include <cstdint>
#include <vector>

namespace zrk71 {

inline constexpr int kScanSettingsSize = 18;
inline constexpr int kRevertChoiceCount = 8;
inline constexpr int kScanTimeOffset = 5;     // scan-back times: list position plus 5 seconds
inline constexpr int kResumeDelayOffset = 1;  // resume delays: list position plus 1 second

// The fields in byte order; the reserved bytes are carried unchanged.
struct ScanSettings {
  std::uint8_t ScanModeSetting = 0;
  std::uint8_t PriorityMode = 0;
  std::uint8_t RevertChannel = 0;  // position in the full list of eight revert choices
  std::uint8_t ScanBackTimeA = kScanTimeOffset;
  std::uint8_t ScanBackTimeB = kScanTimeOffset;
  std::uint8_t RxResumeDelay = kResumeDelayOffset;
  std::uint8_t TxResumeDelay = kResumeDelayOffset;
  std::uint8_t Reserved7 = 0;
  std::uint8_t ScanEntryBeep = 0;
  std::array<std::uint8_t, 2> Reserved9{};
  std::uint8_t Priority1Group1 = 0;  // channel number minus 1
  std::uint8_t Reserved12 = 0;
  std::uint8_t Priority2Group1 = 0;
  std::uint8_t Priority1Group2 = 0;
  std::uint8_t Priority2Group2 = 0;
  std::uint8_t Priority1Group3 = 0;
  std::uint8_t Priority2Group3 = 0;

  bool operator==(const ScanSettings&) const = default;
};
static_assert(sizeof(ScanSettings) == kScanSettingsSize);

}  // namespace zrk71
