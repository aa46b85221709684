/*
 * Parses and formats decimal text that always uses "." as the separator. ParseDecimal checks the
 * characters itself and then hands the digits to from_chars in fixed format, which does not depend
 * on the locale. FormatDecimal rounds to a scaled whole number and inserts the point by position.
 * RoundHalfEven breaks exact halves toward the even neighbour.
 */
#include "base/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace zrk71 {

namespace {

// Only spaces are trimmed, so a tab makes the text fail the character check.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  // Only one leading sign is removed here, so "--5" fails the digit-and-point check that follows.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int digits = 0;
  int points = 0;
  for (const char c : text) {
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  // This rejects "", "-", "." and "1.2.3".
  if (digits == 0 || points > 1) return std::nullopt;
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // from_chars must use up the whole text, otherwise the text is rejected.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

bool IsAllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

std::string FormatDecimal(double value, int integerDigits, int decimals) {
  const bool negative = value < 0;
  // Example: 438.5 with 5 decimals scales to 43850000.
  const double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals));
  std::string digits;
  // Values below 9e18 fit in uint64 (its limit is about 1.8e19), so this cast is defined.
  if (scaled < 9.0e18) {
    digits = std::to_string(static_cast<std::uint64_t>(scaled));
  } else {  // beyond any frequency: plain digits of the whole number
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, scaled, std::chars_format::fixed, 0);
    digits.assign(buffer, result.ptr);
  }
  const std::size_t minimum = static_cast<std::size_t>(integerDigits + decimals);
  // Example: 43.5 with (3, 5) gives "4350000", which is padded to "04350000" and then split 5 from
  // the end into "043.50000".
  if (digits.size() < minimum) digits.insert(0, minimum - digits.size(), '0');
  if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  // A negative value that rounds to zero, such as -0.000001 with 5 decimals, prints without a sign
  // instead of as "-0.00000".
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  return negative && !zero ? "-" + digits : digits;
}

double RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction < 0.5) return floor;
  if (fraction > 0.5) return floor + 1;
  // Example: 80.5 has floor 80, which is even, so the result stays 80. For -80.5 the floor is -81
  // and fmod gives -1, so the result is -80.
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

}  // namespace zrk71
