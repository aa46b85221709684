// A language file holding any bytes, as the program loads it from its folder: the texts are
// valid UTF-8 whatever the file holds, a key's text is its first value in the file, and a
// legacy decoder that fails gives the same texts as none.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include "base/ini_file.h"
#include "base/language_texts.h"
#include "fuzz_support.h"
#include "support/memory_file_system.h"

using namespace zrk71;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  testing::MemoryFileSystem files;
  files.AddFile("/program" / LanguageFilePath(Language::English),
                std::vector<std::uint8_t>(data, data + size));
  const LanguageTexts texts("/program", Language::English, {}, files);
  FUZZ_REQUIRE(texts.FileLoaded());

  const std::string decoded = DecodeLanguageFile(bytes, {});
  FUZZ_REQUIRE(IsValidUtf8(decoded));
  const LegacyTextDecoder failing = [](std::string_view) { return std::optional<std::string>(); };
  const LegacyTextDecoder broken = [](std::string_view raw) {
    return std::optional<std::string>(std::string(raw) + "\xC3");
  };
  FUZZ_REQUIRE(DecodeLanguageFile(bytes, failing) == decoded);
  FUZZ_REQUIRE(DecodeLanguageFile(bytes, broken) == decoded);

  const IniFile file = IniFile::Parse(decoded);
  const std::vector<IniEntry> entries = file.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The file's own lookup scans every line: in a long file the keys of its start, its end and
    // every eighth one between keep each input linear in time.
    const bool sampled = i < 32 || i + 32 >= entries.size() || i % 8 == 0;
    if (!sampled) continue;
    const IniEntry& entry = entries[i];
    const std::string text = texts.LookupSectionText(entry.section, entry.key);
    FUZZ_REQUIRE(IsValidUtf8(text));
    FUZZ_REQUIRE(file.Find(entry.section, entry.key) == text);
  }
  for (const int id : {1, 2001, 3006, kLastFileTextId, kLastFileTextId + 1}) {
    FUZZ_REQUIRE(IsValidUtf8(texts.LookupText(id)));
  }
  return 0;
}
