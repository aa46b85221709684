#pragma once
// Emergency-alarm and lone-worker settings: one 12-byte record kept in the data file only.
#include <cstdint>
#include <span>
#include <string_view>

namespace zrk71 {

inline constexpr int kAlertSettingsSize = 12;

enum class AlarmIdKind { None = 0, Dtmf = 1, FiveTone = 2 };

// The fields in byte order. Defaults are values the dialog's lists hold.
struct AlertSettings {
  std::uint8_t AlarmMode = 0;
  std::uint8_t AlarmIdType = 0;  // AlarmIdKind
  std::uint8_t AlarmIdCode = 0;  // DTMF: code number minus 1; 5-tone: the code number
  std::uint8_t AlarmTime = 10;   // seconds, 1 .. 255
  std::uint8_t AlarmTxTime = 10;
  std::uint8_t AlarmRxTime = 10;
  std::uint8_t AlarmChannelSelect = 0;
  std::uint8_t AlarmChannel = 1;  // a channel number
  std::uint8_t AlarmCycles = 0;   // 0 = the "continuous" text, else the number of cycles
  std::uint8_t AutoDetect = 0;
  std::uint8_t PreAlertTime = 10;   // seconds, 1 .. 254
  std::uint8_t LoneWorkerTime = 5;  // seconds, 5 .. 255

  bool operator==(const AlertSettings&) const = default;
};
static_assert(sizeof(AlertSettings) == kAlertSettingsSize);

}  // namespace zrk71
