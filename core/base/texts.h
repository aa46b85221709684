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
  // A text of a named section by a key given as text, which need not be a number ("900C" of
  // "MSG"). Sources that read a file override it; this one serves decimal keys only.
  virtual std::string LookupSectionText(std::string_view section, std::string_view key) const {
    int id = 0;
    for (const char c : key) {
      if (c < '0' || c > '9' || id > 100000) return {};
      id = id * 10 + (c - '0');
    }
    return key.empty() ? std::string() : LookupSectionText(section, id);
  }
};

}  // namespace zrk71
