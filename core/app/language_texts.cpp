/*
 * Loads a language's ini file from the program folder, decodes it to UTF-8, and indexes its
 * entries in one hash map keyed by lower-cased section and key. LookupText sends ids above 10000
 * to a built-in English and Chinese table and all other ids to section OTHER. SetActiveLanguage
 * clears the index before reading, so a failed read leaves every file text empty rather than
 * keeping the previous language's texts. LoadFromText replaces the index without touching the
 * language or the program folder.
 */
#include "app/language_texts.h"

#include <array>
#include <utility>

#include "base/file_system.h"

namespace zrk71 {
namespace {

struct BuiltInPair {
  int id;
  std::string_view english;
  std::string_view chinese;
};

// BuiltInText scans this table linearly; an id missing from it yields empty text in either
// language.
constexpr std::array<BuiltInPair, 26> kBuiltInTexts{{
    {10221, "&Roger Beep", "RB音(&R)"},
    {12014, "Roger Beep", "RB音"},
    {29000, "Roger Beep", "RB音"},
    {29001, "RB Tone", "RB音"},
    {29002, "Recycle Times", "循环次数"},
    {29003, "Inter Time[ms]", "间隔时间[ms]"},
    {29004, "Frequency[Hz]", "频率[Hz]"},
    {29005, "Tone Long[ms]", "音长[ms]"},
    {29006, "&Play", "播放(&P)"},
    {29007, "&Stop", "停止(&S)"},
    {29100, "First Tone", "第一个音"},
    {29101, "Second Tone", "第二个音"},
    {29102, "Third Tone", "第三个音"},
    {29103, "Fourth Tone", "第四个音"},
    {29104, "Fifth Tone", "第五个音"},
    {29105, "Sixth Tone", "第六个音"},
    {29106, "Seventh Tone", "第七个音"},
    {29107, "Eighth Tone", "第八个音"},
    {29108, "Ninth Tone", "第九个音"},
    {29109, "Tenth Tone", "第十个音"},
    {29110, "Eleventh Tone", "第十一个音"},
    {29111, "Twelfth Tone", "第十二个音"},
    {29112, "Thirteenth Tone", "第十三个音"},
    {29113, "Fourteenth Tone", "第十四个音"},
    {29200, "Off", "关"},
    {29201, "None", "无"},
}};

// Far above any language file; only guards against reading something huge.
constexpr std::size_t kMaxLanguageFileSize = 16 << 20;

}  // namespace

std::string LanguageFileName(Language language) {
  return language == Language::Chinese ? "chinese.ini" : "english.ini";
}

std::filesystem::path LanguageFilePath(Language language) {
  return std::filesystem::path("language") / LanguageFileName(language);
}

// Any language other than Chinese takes the English column.
std::string BuiltInText(int id, Language language) {
  for (const BuiltInPair& pair : kBuiltInTexts) {
    if (pair.id == id) {
      return std::string(language == Language::Chinese ? pair.chinese : pair.english);
    }
  }
  return {};
}

// Valid UTF-8 is tried first, so a UTF-8 file never reaches the decoder. The decoder's output is
// used only when it is itself valid UTF-8; otherwise the original bytes are repaired.
std::string DecodeLanguageFile(std::string_view bytes, const LegacyTextDecoder& decoder) {
  if (IsValidUtf8(bytes)) return std::string(StripUtf8Bom(bytes));
  if (decoder) {
    if (std::optional<std::string> decoded = decoder(bytes); decoded && IsValidUtf8(*decoded)) {
      return std::string(StripUtf8Bom(*decoded));
    }
  }
  return RepairUtf8(bytes);
}

LanguageTexts::LanguageTexts(std::filesystem::path program_dir, Language language,
                             LegacyTextDecoder decoder)
    : program_dir_(std::move(program_dir)), decoder_(std::move(decoder)) {
  SetActiveLanguage(language);
}

bool LanguageTexts::SetActiveLanguage(Language language) {
  language_ = language;
  texts_.clear();
  file_loaded_ = false;
  // A default or empty program folder skips the disk. Without this check the path would be just
  // "language/…", resolved against the current directory.
  if (program_dir_.empty()) return false;
  const FileContent content =
      RealFileSystem().ReadFile(program_dir_ / LanguageFilePath(language), kMaxLanguageFileSize);
  if (!content) return false;
  const std::string_view text(reinterpret_cast<const char*>(content.Bytes.data()),
                              content.Bytes.size());
  Index(IniFile::Parse(DecodeLanguageFile(text, decoder_)));
  return true;
}

void LanguageTexts::LoadFromText(std::string_view utf8) {
  Index(IniFile::Parse(utf8));
}

void LanguageTexts::Index(const IniFile& file) {
  texts_.clear();
  for (IniEntry& entry : file.Entries()) {
    // emplace keeps the first of repeated keys, as the file reader does.
    texts_.emplace(LowerAscii(entry.section) + "\n" + LowerAscii(entry.key),
                   std::move(entry.value));
  }
  file_loaded_ = true;
}

// Both parts are lower-cased, so "Other" and "OTHER" match. The "\n" separator keeps section "a"
// with key "bc" apart from section "ab" with key "c". A missing key returns the same empty string
// as an empty value.
std::string LanguageTexts::Find(std::string_view section, std::string_view key) const {
  std::string index_key = LowerAscii(section);
  index_key.append("\n").append(LowerAscii(key));
  const auto it = texts_.find(index_key);
  return it == texts_.end() ? std::string() : it->second;
}

std::string LanguageTexts::LookupText(int id) const {
  // For example, 10221 comes from the built-in table while 10000 comes from the file. Ids of 0 or
  // below are looked up in the file as "0" or "-5".
  if (id > kLastFileTextId) return BuiltInText(id, language_);
  return Find(kOtherSection, std::to_string(id));
}

// Section lookups never use the built-in table, even for ids above 10000.
std::string LanguageTexts::LookupSectionText(std::string_view section, int id) const {
  return Find(section, std::to_string(id));
}

std::string LanguageTexts::LookupSectionText(std::string_view section, std::string_view key) const {
  return Find(section, key);
}

}  // namespace zrk71
