#pragma once
// Numbers as text with "." as decimal separator whatever the user's locale says. The user's
// own setting is never changed: the process formats and parses independently of it.
#include <optional>
#include <string>
#include <string_view>

namespace zrk71 {

// The value with the given count of decimals ("88.5", "145.00000").
std::string FormatDecimal(double value, int decimals);
// A decimal integer (optional sign, blanks around allowed); nullopt for anything else.
std::optional<int> ParseDecimalInt(std::string_view text);
// A decimal number with "." (blanks around allowed); nullopt for anything else, "," included.
std::optional<double> ParseDecimal(std::string_view text);

// Makes the C library of this process format and parse numbers with "." (a toolkit may have
// taken the user's numeric locale at start-up). Returns the separator found before.
char UseDotDecimalSeparator();

}  // namespace zrk71
