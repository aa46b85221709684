#pragma once
// Decimal numbers as the user types and sees them: always "." as separator, whatever the
// user's locale (no locale-dependent conversion is used).
#include <optional>
#include <string>
#include <string_view>

namespace zrk71 {

// The value of a text that is a plain decimal number: blanks around it, an optional sign,
// digits with at most one point ("438.5", " -5", ".5"). No exponent, no thousands separators.
std::optional<double> ParseDecimal(std::string_view text);

// True when the text is all decimal digits (and not empty).
bool IsAllDigits(std::string_view text);

// `value` rounded half away from zero to `decimals` places, the integer part zero-padded to at
// least `integerDigits` digits: FormatDecimal(438.5, 1, 5) is "438.50000" ("#0.00000"),
// FormatDecimal(43.5, 3, 5) is "043.50000" ("000.00000"), FormatDecimal(438, 4, 0) is "0438".
std::string FormatDecimal(double value, int integerDigits, int decimals);

// Rounds to a whole number, halves to the even neighbour (80.5 gives 80, 81.5 gives 82).
double RoundHalfEven(double value);

}  // namespace zrk71
