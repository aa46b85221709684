/*
 * Parses plain decimal integers and switches the C library's numeric formatting to a dot,
 * reporting the separator that was in force before.
 */
#include "app/numeric_locale.h"

#include <charconv>
#include <clocale>

#include "base/ini_file.h"

namespace zrk71 {

std::optional<int> ParseDecimalInt(std::string_view text) {
  text = TrimBlanks(text);
  // std::from_chars accepts a leading minus but not a plus, so the plus is dropped before parsing.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

char UseDotDecimalSeparator() {
  const std::lconv* conventions = std::localeconv();
  // The separator is copied out before setlocale, which may overwrite what localeconv points to. A
  // missing or empty separator reads as '.'.
  const char found = conventions != nullptr && conventions->decimal_point != nullptr &&
                             conventions->decimal_point[0] != '\0'
                         ? conventions->decimal_point[0]
                         : '.';
  std::setlocale(LC_NUMERIC, "C");
  return found;
}

}  // namespace zrk71
