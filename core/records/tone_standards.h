#pragma once
// The fourteen sequential-tone standards of 5-tone calling. The radio stores a standard as its
// index in this list, so the order is fixed.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zrk71 {

class TextSource;

inline constexpr int kToneStandardCount = 14;
inline constexpr int kToneDigitCount = 16;  // digits 0..9 and A..F, by their hexadecimal value
// The digits by their value, as codes write them.
inline constexpr std::string_view kToneDigitChars = "0123456789ABCDEF";
// "E" repeats the digit before it, and fills the spare digit positions of the image.
inline constexpr char kRepeatDigit = 'E';

// The value of a digit ("a" to "f" count as "A" to "F"); -1 for any other character.
constexpr int ToneDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct ToneStandardEntry {
  std::string_view name;
  int defaultDurationMs;
  // Frequency texts in Hz as shown, by digit value; empty where the digit has no tone.
  std::array<std::string_view, kToneDigitCount> frequencies;
};

extern const std::array<ToneStandardEntry, kToneStandardCount> kToneStandards;

// The name of standard 0..13; empty for any other index.
std::string_view ToneStandardName(int index);
// The index of an exactly matching (case-sensitive) name.
std::optional<int> ToneStandardIndex(std::string_view name);
// 70, 100 or 40 ms; nothing for a name outside the list.
std::optional<int> ToneStandardDefaultDuration(std::string_view name);
// The frequency text of a digit (0..15) in a standard; empty when it has no tone.
std::string_view ToneStandardDigitFrequency(int index, int digit);
// The tip of the 5-tone editor for a standard: heading, one line per digit, duration, and the
// lines on the group digit "A" and the repeat digit "E", joined by CR LF. Nothing for a name
// outside the list (the editor then keeps its tip).
std::optional<std::string> ToneStandardTipText(std::string_view name, const TextSource& texts);

}  // namespace zrk71
