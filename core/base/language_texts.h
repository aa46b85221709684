#pragma once
// Language texts from "language/english.ini" or "language/chinese.ini" in the program folder
// (sections in base/texts.h). english.ini is also built into the programs: a text the active
// file lacks, or every text when the language folder is missing, comes from there.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/file_system.h"
#include "base/ini_file.h"
#include "base/texts.h"

namespace zrk71 {

// Turns the bytes of a language file that are not UTF-8 (a GBK-encoded Chinese file, say) into
// UTF-8; nullopt when it cannot.
using LegacyTextDecoder = std::function<std::optional<std::string>(std::string_view bytes)>;

// "english.ini" for English, "chinese.ini" for Chinese.
std::string LanguageFileName(Language language);
// The language file relative to the program folder: "language/english.ini" or
// "language/chinese.ini".
std::filesystem::path LanguageFilePath(Language language);

// The text of english.ini as it was when the program was built.
std::string_view BuiltInEnglishIni();

// The UTF-8 text of a language file's bytes: UTF-8 as it stands (without a byte-order mark),
// anything else through the decoder. Without a decoder, or when it fails, malformed sequences
// become U+FFFD so that the ASCII keys and texts still read.
std::string DecodeLanguageFile(std::string_view bytes, const LegacyTextDecoder& decoder);

class LanguageTexts : public TextSource {
 public:
  // English with no file loaded: every text comes from the built-in english.ini.
  LanguageTexts() = default;
  // The files are read through `files`, which must outlive the texts.
  LanguageTexts(std::filesystem::path program_dir, Language language,
                LegacyTextDecoder decoder = {}, const FileSystem& files = RealFileSystem());

  // Makes the language active and reads its file from the program folder. A missing or
  // unreadable file leaves only the built-in English texts and returns false.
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
  const FileSystem* files_ = &RealFileSystem();
  Language language_ = Language::English;
  LegacyTextDecoder decoder_;
  std::string Find(std::string_view section, std::string_view key) const;

  // Texts by lower-case section, "\n" and lower-case key, so that a lookup is one hash probe.
  using TextIndex = std::unordered_map<std::string, std::string>;
  static TextIndex IndexOf(const IniFile& file);
  static const TextIndex& BuiltInEnglish();
  TextIndex texts_;
  bool file_loaded_ = false;
};

}  // namespace zrk71
