/*
 * Formats and parses decimal numbers with std::to_chars and std::from_chars, which ignore the
 * locale. It also lets the process switch the C library's numeric locale to "C".
 */
#include "app/decimal_text.h"

#include <array>
#include <charconv>
#include <clocale>

#include "app/ini_file.h"

namespace zrk71 {

std::string FormatDecimal(double value, int decimals) {
  std::array<char, 64> buffer{};
  // Negative decimals are treated as 0, so FormatDecimal(88.5, 2) gives "88.50". Text too long for
  // 64 characters gives an empty string.
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, decimals < 0 ? 0 : decimals);
  if (error != std::errc()) return {};
  return std::string(buffer.data(), end);
}

std::optional<int> ParseDecimalInt(std::string_view text) {
  text = TrimBlanks(text);
  // The '+' is dropped because from_chars accepts only a '-' sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole trimmed text must be consumed, so "12abc" gives nullopt.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseDecimal(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

char UseDotDecimalSeparator() {
  const std::lconv* conventions = std::localeconv();
  const char found = conventions != nullptr && conventions->decimal_point != nullptr &&
                             conventions->decimal_point[0] != '\0'
                         ? conventions->decimal_point[0]
                         : '.';
  // Only LC_NUMERIC is changed. The separator returned is the one read before the switch.
  std::setlocale(LC_NUMERIC, "C");
  return found;
}

}  // namespace zrk71
