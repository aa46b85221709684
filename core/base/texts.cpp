/*
 * Replaces %1 to %9 in a pattern by the matching argument, one digit each: with {"3","5"}, "%1 of
 * %2" gives "3 of 5" and "%3" stays.
 */
#include "base/texts.h"

namespace zrk71 {

std::string FillText(std::string_view pattern, std::initializer_list<std::string> arguments) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const auto argument = static_cast<std::size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && argument < arguments.size()) {
      text += *(arguments.begin() + argument);
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace zrk71
