/*
 * Maps key-function codes 1 to 17 to names by their position in the table, and names back to
 * codes. The choice lists are contiguous code ranges. The shown-name functions fold codes outside
 * a list's range into that list's fallback: "NULL" for P-keys and nothing for shortcuts.
 */
#include "editors/keys.h"

#include <array>

namespace zrk71 {

namespace {

// Key functions, code 1 first.
constexpr std::array<std::string_view, kKeyFunctionNull> kKeyFunctionNames{
    "A/B",  "V/M", "SQL", "VOL", "POW", "CDT", "REV", "SCN", "CAL",
    "TALK", "BND", "SFT", "MON", "DIR", "TRF", "RDW", "NULL"};

constexpr std::int16_t kFirstKeyModeFunction = 1;

bool IsShortcutChoice(int code) {
  return code >= kFirstShortcutFunction && code <= kLastShortcutFunction;
}

// Inclusive at both ends, so (2, 16) gives fifteen codes.
std::vector<std::int16_t> CodeRange(std::int16_t first, std::int16_t last) {
  std::vector<std::int16_t> codes;
  for (std::int16_t code = first; code <= last; ++code) codes.push_back(code);
  return codes;
}

}  // namespace

// Code 5 gives "POW"; 0, negative codes or anything above 17 give the last entry, "NULL".
std::string KeyFunctionName(int code) {
  if (code < kFirstKeyModeFunction || code > kKeyFunctionNull) {
    return std::string(kKeyFunctionNames[kKeyFunctionNull - 1]);
  }
  return std::string(kKeyFunctionNames[static_cast<std::size_t>(code - 1)]);
}

// A linear search where position i yields code i + 1, so "SQL" gives 3. An unknown name, including
// an empty one, gives 0.
std::int16_t KeyFunctionCode(std::string_view name) {
  for (std::size_t i = 0; i < kKeyFunctionNames.size(); ++i) {
    if (kKeyFunctionNames[i] == name) return static_cast<std::int16_t>(i + 1);
  }
  return 0;
}

std::vector<std::int16_t> KeyModeChoices() {
  return CodeRange(kFirstKeyModeFunction, kKeyFunctionNull);
}

std::vector<std::int16_t> ShortcutChoices() {
  return CodeRange(kFirstShortcutFunction, kLastShortcutFunction);
}

std::string KeyModeShownName(int code) {
  return KeyFunctionName(code);
}

std::string ShortcutShownName(int code) {
  return IsShortcutChoice(code) ? KeyFunctionName(code) : std::string();
}

std::int16_t ShortcutStoredCode(std::string_view shownName) {
  return shownName.empty() ? 0 : KeyFunctionCode(shownName);
}

}  // namespace zrk71
