#pragma once
// Language texts by numeric id. The ini-backed source lives in language_texts.h; tests use
// an in-memory one.
#include <initializer_list>
#include <string>
#include <string_view>

namespace zrk71 {

enum class Language { English = 1, Chinese = 2 };

// The sections of a language file. "OTHER" holds the texts of ids 1 to 10000, "BUILTIN" those of
// ids above 10000 (which never come from "OTHER"), "OPTION" the signalling dialogs' texts, "MSG"
// the messages, and "FIXED" the texts the program names by key (fixed_messages.h).
inline constexpr std::string_view kOtherSection = "OTHER";
inline constexpr std::string_view kBuiltInSection = "BUILTIN";
inline constexpr std::string_view kOptionSection = "OPTION";
inline constexpr std::string_view kMessageSection = "MSG";
inline constexpr std::string_view kFixedSection = "FIXED";
inline constexpr int kLastFileTextId = 10000;
// The question before changed data are replaced or left ("MSG").
inline constexpr int kMsgSaveChangedData = 9001;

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

// `pattern` with %1, %2, ... replaced by the arguments; a number with no argument stays as it is.
std::string FillText(std::string_view pattern, std::initializer_list<std::string> arguments);

}  // namespace zrk71
