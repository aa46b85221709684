#pragma once
// The programmable keys: key functions by code and name, and which codes each key list offers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zrk71 {

inline constexpr std::int16_t kKeyFunctionNull = 17;       // "NULL", the last key-mode function
inline constexpr std::int16_t kFirstShortcutFunction = 2;  // "V/M"
inline constexpr std::int16_t kLastShortcutFunction = 16;  // "RDW"

// "A/B" for 1 to "NULL" for 17; any other code is "NULL".
std::string KeyFunctionName(int code);
// The code of a name of the table; any other text is 0.
std::int16_t KeyFunctionCode(std::string_view name);

// Codes a P-key list offers (1 to 17) and a shortcut list offers (2 to 16), in code order.
std::vector<std::int16_t> KeyModeChoices();
std::vector<std::int16_t> ShortcutChoices();

// What a list shows for a stored code: a code a P-key list does not offer shows "NULL", one a
// shortcut list does not offer shows nothing.
std::string KeyModeShownName(int code);
std::string ShortcutShownName(int code);
// What OK stores for a shortcut list's shown name: an empty list stores 0.
std::int16_t ShortcutStoredCode(std::string_view shownName);

}  // namespace zrk71
