/*
 * Converts between the byte layout of the 2-tone record and tone values in hertz, and builds the
 * dialog's lists. Settings tones and code tones are both stored as tenths of a hertz, with a
 * generator divider beside each one. The setters write both from the same value, while the readers
 * use only the tenths. The four extra settings frequencies are stored low byte first; the tones
 * and dividers high byte first. A code counts as in use only while its mark word is 0: SetCodeTone
 * writes 0, ClearCode writes 1, and DefaultTwoToneSettings clears all 32 codes.
 */
#include "records/two_tone.h"

#include <algorithm>
#include <cmath>

#include "base/decimal_text.h"

namespace zrk71 {

namespace {

// Dividing this clock gives the tone. The settings block divides by 2 x f and a code entry by 16 x
// f, using the two factors below.
constexpr double kDividerClock = 9600000;
constexpr int kSettingsDividerFactor = 2;
constexpr int kCodeDividerFactor = 16;
// Written into a code's mark word when the code is emptied. IsCodeInUse only tests for 0, so any
// nonzero mark reads as empty.
constexpr std::uint16_t kCodeEmptyMark = 1;
// Shown defaults: a blank divider shows as 7, 51; a blank byte 13 makes bytes 12, 13 145, 12.
constexpr std::uint8_t kDefaultDividerHigh = 7;
constexpr std::uint8_t kDefaultDividerLow = 51;
constexpr std::uint8_t kDefaultFrequencyLow = 145;
constexpr std::uint8_t kDefaultFrequencyHigh = 12;

// The record mixes byte orders, so each caller picks the helper that matches its field. The bytes
// 0x12 0x34 read as 0x1234 here but as 0x3412 with ReadLowFirst.
std::uint16_t ReadHighFirst(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}
void WriteHighFirst(std::uint8_t* bytes, std::uint16_t value) {
  bytes[0] = static_cast<std::uint8_t>(value >> 8);
  bytes[1] = static_cast<std::uint8_t>(value & 0xFF);
}
std::uint16_t ReadLowFirst(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}
void WriteLowFirst(std::uint8_t* bytes, std::uint16_t value) {
  bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

// Clamps before scaling, so the result fits 16 bits instead of wrapping. For example, 1234.56 Hz
// stores 12346, anything above 6553.5 Hz stores 65535, and negative input stores 0.
std::uint16_t Tenths(double hertz) {
  return static_cast<std::uint16_t>(std::lround(std::clamp(hertz, 0.0, 6553.5) * 10));
}

// Truncates rather than rounds. For 1000 Hz, the settings block gives 9600000 / 2000 = 4800 and a
// code gives 9600000 / 16000 = 600. Zero or negative hertz gives 0, which means no tone, and very
// low tones are capped at 65535.
std::uint16_t Divider(double hertz, int factor) {
  if (hertz <= 0) return 0;
  return static_cast<std::uint16_t>(std::min(kDividerClock / (factor * hertz), 65535.0));
}

// A which of 0 selects the first offset. Any other value, not only 1, selects the second.
std::size_t ToneOffset(std::size_t first, std::size_t second, int which) {
  return which == 0 ? first : second;
}

}  // namespace

const std::array<std::string_view, 15>& CallFormatTexts() {
  static constexpr std::array<std::string_view, 15> kTexts{
      "A-B", "A-C", "A-D", "B-A", "B-C",    "B-D",    "C-A",   "C-B",
      "C-D", "D-A", "D-B", "D-C", "Long A", "Long B", "Long C"};
  return kTexts;
}

// Starts at the offset 5, so position p shows p + 5 tenths. Position 0 is "0.5" and position 95 is
// "10.0", 96 entries in all.
std::vector<std::string> DurationTexts() {
  std::vector<std::string> texts;
  for (int tenths = kDurationPositionOffset; tenths <= 100; ++tenths) {
    texts.push_back(FormatDecimal(tenths / 10.0, 1, 1));  // "#0.0"
  }
  return texts;
}

std::vector<std::string> TimeSelectorTexts() {
  std::vector<std::string> texts;
  // Position p shows p tenths, giving 251 entries from "0.0" to "25.0".
  for (int tenths = 0; tenths <= 250; ++tenths) texts.push_back(FormatDecimal(tenths / 10.0, 1, 1));
  return texts;
}

std::vector<std::string> DelayTexts() {
  std::vector<std::string> texts;
  // 21 entries; position p is p x 100 ms.
  for (int ms = 0; ms <= 2000; ms += 100) texts.push_back(std::to_string(ms));
  return texts;
}

std::uint16_t SettingsToneDivider(double hertz) {
  return Divider(hertz, kSettingsDividerFactor);
}
std::uint16_t CodeToneDivider(double hertz) {
  return Divider(hertz, kCodeDividerFactor);
}

double LimitSettingsTone(std::string_view text) {
  const std::optional<double> value = ParseDecimal(text);
  // Text that does not parse becomes 2000 Hz. Parsed text is then clamped, so "5000" gives 3106.
  if (!value) return kSettingsToneDefault;
  return std::clamp(*value, kSettingsToneLow, kSettingsToneHigh);
}

double LimitCodeTone(double hertz) {
  return std::clamp(hertz, kCodeToneLow, kCodeToneHigh);
}

double SettingsTone(const TwoToneSettings& data, int which) {
  using namespace two_tone_settings;
  // Reads only the tenths and ignores the divider stored beside them.
  return ReadHighFirst(&data.Settings[ToneOffset(kFirstTone, kSecondTone, which)]) / 10.0;
}

void SetSettingsTone(TwoToneSettings& data, int which, double hertz) {
  using namespace two_tone_settings;
  // Takes the hertz as given, without applying the settings limits. The tenths and the divider
  // come from the same value, so 1000 Hz stores 10000 and 4800.
  WriteHighFirst(&data.Settings[ToneOffset(kFirstTone, kSecondTone, which)], Tenths(hertz));
  WriteHighFirst(&data.Settings[ToneOffset(kFirstDivider, kSecondDivider, which)],
                 SettingsToneDivider(hertz));
}

double SettingsFrequency(const TwoToneSettings& data, int index) {
  // at() throws std::out_of_range for an index outside 0..3 rather than touching a wrong byte.
  return ReadLowFirst(&data.Settings[two_tone_settings::kFrequencies.at(index)]) / 10.0;
}

void SetSettingsFrequency(TwoToneSettings& data, int index, double hertz) {
  WriteLowFirst(&data.Settings[two_tone_settings::kFrequencies.at(index)], Tenths(hertz));
}

int SideTone(const TwoToneSettings& data) {
  const std::uint8_t value = data.Settings[two_tone_settings::kSideTone];
  // Any byte above 1 reads as 0, so the result is always 0 or 1.
  return value > 1 ? 0 : value;
}

void ApplyShownDefaults(TwoToneSettings& data) {
  using namespace two_tone_settings;
  for (std::size_t divider : {kFirstDivider, kSecondDivider}) {
    // A divider counts as blank only when both of its bytes are 0.
    if (data.Settings[divider] == 0 && data.Settings[divider + 1] == 0) {
      data.Settings[divider] = kDefaultDividerHigh;
      data.Settings[divider + 1] = kDefaultDividerLow;
    }
  }
  const std::size_t first = kFrequencies[0];
  // Only the high byte of the first frequency (byte 13) is tested. When it is 0, byte 12 is
  // overwritten too, giving 145 + 12 x 256 = 3217 tenths, which reads back as 321.7 Hz.
  if (data.Settings[first + 1] == 0) {
    data.Settings[first] = kDefaultFrequencyLow;
    data.Settings[first + 1] = kDefaultFrequencyHigh;
  }
}

bool IsCodeInUse(const TwoToneCodeEntry& entry) {
  // Only the mark decides; the tone bytes are not checked.
  return ReadLowFirst(&entry.Values[two_tone_code::kMark]) == 0;
}

double CodeTone(const TwoToneCodeEntry& entry, int which) {
  using namespace two_tone_code;
  return ReadHighFirst(&entry.Values[ToneOffset(kFirstTone, kSecondTone, which)]) / 10.0;
}

std::string CodeToneText(const TwoToneCodeEntry& entry, int which) {
  using namespace two_tone_code;
  // Whether the text is blank depends on the divider, not the tone value. A tone whose divider is
  // 0 shows empty, as happens after ClearSecondCodeTone.
  if (ReadHighFirst(&entry.Values[ToneOffset(kFirstDivider, kSecondDivider, which)]) == 0) {
    return {};
  }
  return FormatDecimal(CodeTone(entry, which), 1, 1);  // "#0.0"
}

void SetCodeTone(TwoToneCodeEntry& entry, int which, double hertz) {
  using namespace two_tone_code;
  // Limits the tone before converting, so both stored values stay within the grid's range. For
  // example, 100 Hz becomes 288 Hz, stored as 2880 with divider 2083.
  const double limited = LimitCodeTone(hertz);
  WriteHighFirst(&entry.Values[ToneOffset(kFirstTone, kSecondTone, which)], Tenths(limited));
  WriteHighFirst(&entry.Values[ToneOffset(kFirstDivider, kSecondDivider, which)],
                 CodeToneDivider(limited));
  // Setting either tone marks the entry in use, even when it is the second tone of an empty entry.
  WriteLowFirst(&entry.Values[kMark], 0);
}

void ClearCode(TwoToneCodeEntry& entry) {
  using namespace two_tone_code;
  // Only the first tone and its divider are zeroed, and the second tone's bytes are left as they
  // were. The mark of 1 still makes the whole entry read as empty.
  WriteHighFirst(&entry.Values[kFirstTone], 0);
  WriteHighFirst(&entry.Values[kFirstDivider], 0);
  WriteLowFirst(&entry.Values[kMark], kCodeEmptyMark);
  SetFixed(entry.Name, "");
}

void ClearSecondCodeTone(TwoToneCodeEntry& entry) {
  using namespace two_tone_code;
  // The mark and the first tone are left untouched, so the entry stays in use.
  WriteHighFirst(&entry.Values[kSecondTone], 0);
  WriteHighFirst(&entry.Values[kSecondDivider], 0);
}

TwoToneSettings DefaultTwoToneSettings() {
  TwoToneSettings data;
  // The settings block stays all zero. The codes must be cleared, because an all-zero mark would
  // read as in use.
  for (TwoToneCodeEntry& entry : data.Codes) ClearCode(entry);
  return data;
}

}  // namespace zrk71
