#pragma once
// Language texts from "language/english.ini" or "language/chinese.ini" in the program folder:
// section "OTHER" (ids 1 to 10000), "OPTION" and "MSG". Ids above 10000 are built in.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/ini_file.h"
#include "base/texts.h"

namespace zrk71 {

inline constexpr int kLastFileTextId = 10000;
inline constexpr std::string_view kOtherSection = "OTHER";
inline constexpr std::string_view kOptionSection = "OPTION";
inline constexpr std::string_view kMessageSection = "MSG";

// Turns the bytes of a language file that are not UTF-8 (a GBK-encoded Chinese file, say) into
// UTF-8; nullopt when it cannot.
using LegacyTextDecoder = std::function<std::optional<std::string>(std::string_view bytes)>;

// "english.ini" for English, "chinese.ini" for Chinese.
std::string LanguageFileName(Language language);
// The language file relative to the program folder: "language/english.ini" or
// "language/chinese.ini".
std::filesystem::path LanguageFilePath(Language language);

// The built-in text of an id above 10000; empty for an id the table does not hold.
std::string BuiltInText(int id, Language language);

// The UTF-8 text of a language file's bytes: UTF-8 as it stands (without a byte-order mark),
// anything else through the decoder. Without a decoder, or when it fails, malformed sequences
// become U+FFFD so that the ASCII keys and texts still read.
std::string DecodeLanguageFile(std::string_view bytes, const LegacyTextDecoder& decoder);

class LanguageTexts : public TextSource {
 public:
  // English with no file loaded: every file text is empty.
  LanguageTexts() = default;
  LanguageTexts(std::filesystem::path program_dir, Language language,
                LegacyTextDecoder decoder = {});

  // Makes the language active and reads its file from the program folder. A missing or
  // unreadable file leaves every file text empty and returns false.
  bool SetActiveLanguage(Language language);
  // Replaces the file texts by the given UTF-8 ini text (the language stays).
  void LoadFromText(std::string_view utf8);

  const std::filesystem::path& ProgramDir() const { return program_dir_; }
  bool FileLoaded() const { return file_loaded_; }

  Language ActiveLanguage() const override { return language_; }
  std::string LookupText(int id) const override;
  std::string LookupSectionText(std::string_view section, int id) const override;
  std::string LookupSectionText(std::string_view section, std::string_view key) const override;

 private:
  std::filesystem::path program_dir_;
  Language language_ = Language::English;
  LegacyTextDecoder decoder_;
  void Index(const IniFile& file);
  std::string Find(std::string_view section, std::string_view key) const;

  // Texts by lower-case section, "\n" and lower-case key, so that a lookup is one hash probe.
  std::unordered_map<std::string, std::string> texts_;
  bool file_loaded_ = false;
};

}  // namespace zrk71
