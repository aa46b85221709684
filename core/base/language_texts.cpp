/*
 * Loads a language file into a hash index and answers lookups from it, falling back to the
 * built-in english.ini index for any key the file lacks. Reading goes through FileSystem,
 * DecodeLanguageFile turns the bytes into UTF-8, IniFile parses them and IndexOf keeps only the
 * entries Find could reach. SetActiveLanguage clears the old texts first, so a failed load leaves
 * only the built-in English.
 */
#include "base/language_texts.h"

#include <utility>

#include "base/file_system.h"

namespace zrk71 {
namespace {

// Far above any language file; only guards against reading something huge.
constexpr std::size_t kMaxLanguageFileSize = 16 << 20;

}  // namespace

std::string LanguageFileName(Language language) {
  return language == Language::Chinese ? "chinese.ini" : "english.ini";
}

std::filesystem::path LanguageFilePath(Language language) {
  return std::filesystem::path("language") / LanguageFileName(language);
}

std::string DecodeLanguageFile(std::string_view bytes, const LegacyTextDecoder& decoder) {
  // UTF-8 is tried first: the decoder sees only bytes that fail it, and its output counts only
  // when it is valid UTF-8 itself.
  if (IsValidUtf8(bytes)) return std::string(StripUtf8Bom(bytes));
  if (decoder) {
    if (std::optional<std::string> decoded = decoder(bytes); decoded && IsValidUtf8(*decoded)) {
      return std::string(StripUtf8Bom(*decoded));
    }
  }
  return RepairUtf8(bytes);
}

LanguageTexts::LanguageTexts(std::filesystem::path program_dir, Language language,
                             LegacyTextDecoder decoder, const FileSystem& files)
    : program_dir_(std::move(program_dir)), files_(&files), decoder_(std::move(decoder)) {
  SetActiveLanguage(language);
}

bool LanguageTexts::SetActiveLanguage(Language language) {
  language_ = language;
  texts_.clear();
  file_loaded_ = false;
  // With no program folder no file is read and every lookup falls back to the built-in English.
  if (program_dir_.empty()) return false;
  const FileContent content =
      files_->ReadFile(program_dir_ / LanguageFilePath(language), kMaxLanguageFileSize);
  // The texts are already cleared, so a missing file leaves file_loaded_ false and an empty index.
  if (!content) return false;
  const std::string_view text(reinterpret_cast<const char*>(content.Bytes.data()),
                              content.Bytes.size());
  texts_ = IndexOf(IniFile::Parse(DecodeLanguageFile(text, decoder_)));
  file_loaded_ = true;
  return true;
}

void LanguageTexts::LoadFromText(std::string_view utf8) {
  texts_ = IndexOf(IniFile::Parse(utf8));
  file_loaded_ = true;
}

LanguageTexts::TextIndex LanguageTexts::IndexOf(const IniFile& file) {
  TextIndex index;
  for (IniEntry& entry : file.Entries()) {
    // emplace keeps the first of repeated keys, as the file reader does.
    index.emplace(LowerAscii(entry.section) + "\n" + LowerAscii(entry.key),
                  std::move(entry.value));
  }
  return index;
}

const LanguageTexts::TextIndex& LanguageTexts::BuiltInEnglish() {
  // Parsed once, on first use, and shared by every instance.
  static const TextIndex index = IndexOf(IniFile::Parse(BuiltInEnglishIni()));
  return index;
}

std::string LanguageTexts::Find(std::string_view section, std::string_view key) const {
  std::string index_key = LowerAscii(section);
  index_key.append("\n").append(LowerAscii(key));
  // Section and key are lowered as in IndexOf, so "Msg" and "MSG" meet the same entry.
  if (const auto it = texts_.find(index_key); it != texts_.end()) return it->second;
  const TextIndex& english = BuiltInEnglish();
  const auto it = english.find(index_key);
  return it == english.end() ? std::string() : it->second;
}

std::string LanguageTexts::LookupText(int id) const {
  // Ids above 10000 read "BUILTIN", the rest "OTHER": 10001 looks up key "10001" of BUILTIN, 42
  // key "42" of OTHER.
  return Find(id > kLastFileTextId ? kBuiltInSection : kOtherSection, std::to_string(id));
}

std::string LanguageTexts::LookupSectionText(std::string_view section, int id) const {
  return Find(section, std::to_string(id));
}

std::string LanguageTexts::LookupSectionText(std::string_view section, std::string_view key) const {
  return Find(section, key);
}

}  // namespace zrk71
