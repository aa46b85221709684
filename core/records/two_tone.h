#pragma once
// 2-tone settings and codes: part of the DTMF record, kept in the data file only (no area of
// the image holds them, so they never reach the radio).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"

namespace zrk71 {

inline constexpr std::size_t kTwoToneSettingsSize = 24;
inline constexpr std::size_t kTwoToneCodeValuesSize = 10;
inline constexpr std::size_t kTwoToneCodeNameWidth = 7;
inline constexpr int kTwoToneCodeCount = 32;

// Byte positions inside the 24-byte settings block. Two-byte values are kept as two bytes;
// the comment says which comes first.
namespace two_tone_settings {
inline constexpr std::size_t kFirstTone = 0;      // hertz x 10, high byte first
inline constexpr std::size_t kSecondTone = 2;     // hertz x 10, high byte first
inline constexpr std::size_t kCallFormat = 4;     // position in CallFormatTexts()
inline constexpr std::size_t kFirstDivider = 5;   // high byte first
inline constexpr std::size_t kSecondDivider = 7;  // high byte first; 0 when the second tone is 0
inline constexpr std::size_t kTimeSelector = 9;   // position in 0.0 .. 25.0, steps of 0.1
inline constexpr std::size_t kSecondCallFormat = 10;
inline constexpr std::size_t kSideTone = 11;  // 0 or 1; above 1 reads as 0
inline constexpr std::array<std::size_t, 4> kFrequencies{12, 14, 16, 18};  // hertz x 10, low first
inline constexpr std::array<std::size_t, 3> kDurations{20, 21, 22};        // tenths of a second
inline constexpr std::size_t kDelaySelector = 23;  // position in 0, 100, .. 2000
}  // namespace two_tone_settings

// Byte positions inside the ten value bytes of a code entry.
namespace two_tone_code {
inline constexpr std::size_t kMark = 0;           // 16-bit little-endian: 0 in use, 1 empty
inline constexpr std::size_t kFirstDivider = 2;   // high byte first
inline constexpr std::size_t kSecondDivider = 4;  // high byte first
inline constexpr std::size_t kFirstTone = 6;      // hertz x 10, high byte first
inline constexpr std::size_t kSecondTone = 8;     // hertz x 10, high byte first
}  // namespace two_tone_code

struct TwoToneCodeEntry {
  std::array<std::uint8_t, kTwoToneCodeValuesSize> Values{};
  FixedChars<kTwoToneCodeNameWidth> Name{};
  bool operator==(const TwoToneCodeEntry&) const = default;
};

struct TwoToneSettings {
  std::array<std::uint8_t, kTwoToneSettingsSize> Settings{};
  std::array<TwoToneCodeEntry, kTwoToneCodeCount> Codes{};
  bool operator==(const TwoToneSettings&) const = default;
};

// Tone limits in hertz: the settings boxes and the code grid.
inline constexpr double kSettingsToneLow = 280;
inline constexpr double kSettingsToneHigh = 3106;
inline constexpr double kSettingsToneDefault = 2000;  // what a box that is not numeric becomes
inline constexpr double kCodeToneLow = 288;
inline constexpr double kCodeToneHigh = 3106;

// The call-format list of bytes 4 and 10.
const std::array<std::string_view, 15>& CallFormatTexts();
// The dialog's other lists, in position order: the durations of bytes 20 to 22 ("0.5" to
// "10.0"; stored value = position + 5, in tenths of a second), the time of byte 9 ("0.0" to
// "25.0") and the delay of byte 23 ("0" to "2000" in steps of 100).
inline constexpr int kDurationPositionOffset = 5;
std::vector<std::string> DurationTexts();
std::vector<std::string> TimeSelectorTexts();
std::vector<std::string> DelayTexts();

// Tone generator dividers: the whole part of 9600000 / (2 x f) in the settings block and of
// 9600000 / (16 x f) in a code entry; 0 for no tone.
std::uint16_t SettingsToneDivider(double hertz);
std::uint16_t CodeToneDivider(double hertz);

// A settings frequency box: not numeric gives 2000, then limited to 280 .. 3106 Hz.
double LimitSettingsTone(std::string_view text);
// A tone typed into the code grid, limited to 288 .. 3106 Hz.
double LimitCodeTone(double hertz);

// Reading and writing the settings block (tones in hertz).
double SettingsTone(const TwoToneSettings& data, int which);           // which: 0 first, 1 second
void SetSettingsTone(TwoToneSettings& data, int which, double hertz);  // value and divider
double SettingsFrequency(const TwoToneSettings& data, int index);      // the four at 12 .. 19
void SetSettingsFrequency(TwoToneSettings& data, int index, double hertz);
int SideTone(const TwoToneSettings& data);
// The defaults the dialog shows for blank dividers and for a blank byte 13.
void ApplyShownDefaults(TwoToneSettings& data);

// Code entries.
bool IsCodeInUse(const TwoToneCodeEntry& entry);
double CodeTone(const TwoToneCodeEntry& entry, int which);
// The text the grid shows for a tone: "#0.0", empty when its divider is 0.
std::string CodeToneText(const TwoToneCodeEntry& entry, int which);
// Stores a tone (limited to the grid's range) with its divider and marks the entry in use.
void SetCodeTone(TwoToneCodeEntry& entry, int which, double hertz);
// Clearing the first tone empties the entry and its name.
void ClearCode(TwoToneCodeEntry& entry);
// Clearing the second tone leaves the entry with its first tone alone (value and divider 0).
void ClearSecondCodeTone(TwoToneCodeEntry& entry);

// Every code empty, the settings block blank: the data of a new configuration.
TwoToneSettings DefaultTwoToneSettings();

}  // namespace zrk71
