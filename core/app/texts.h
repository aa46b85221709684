#pragma once
// Language texts by numeric id. The ini-backed source lives in language_texts.h; tests use
// an in-memory one.
#include <string>
#include <string_view>

namespace zrk71 {

enum class Language { English = 1, Chinese = 2 };

class TextSource {
 public:
  virtual ~TextSource() = default;
  virtual Language ActiveLanguage() const = 0;
  // A text of section "OTHER" (ids up to 10000) or of the built-in table (ids above 10000).
  virtual std::string LookupText(int id) const = 0;
  // A text of a named section ("OPTION", "MSG", ...).
  virtual std::string LookupSectionText(std::string_view section, int id) const = 0;
};

}  // namespace zrk71
