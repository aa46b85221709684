#include "base/fixed_text.h"

namespace zrk71 {

std::string TrimFixed(std::string_view field) {
  std::size_t end = field.size();
  while (end > 0 && field[end - 1] == ' ') --end;
  field = field.substr(0, end);
  const std::size_t nul = field.find('\0');
  if (nul != std::string_view::npos) field = field.substr(0, nul);
  return std::string(field);
}

}  // namespace zrk71
