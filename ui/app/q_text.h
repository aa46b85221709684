#pragma once
// The core's texts are UTF-8 std::strings; Qt's are QStrings.
#include <QString>
#include <string>
#include <string_view>

namespace zrk71 {

inline QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

inline QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A literal is neither of the two above, which would make it ambiguous.
inline QString Q(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace zrk71
