#pragma once
// Numbers as text with "." as decimal separator whatever the user's locale says, without
// changing the user's own setting: the process formats and parses independently of it
// (decimals themselves: image/decimal_text.h).
#include <optional>
#include <string_view>

namespace zrk71 {

// A decimal integer (optional sign, blanks around allowed); nullopt for anything else.
std::optional<int> ParseDecimalInt(std::string_view text);

// Makes the C library of this process format and parse numbers with "." (a toolkit may have
// taken the user's numeric locale at start-up). Returns the separator found before.
char UseDotDecimalSeparator();

}  // namespace zrk71
