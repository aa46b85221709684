// A configuration text as the user imports it: refused with its reason, or read into a
// configuration that passes the whole-configuration check (every frequency in its band), whose own text reads back to the
// same bytes and is written again as the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/language_texts.h"
#include "document/data_file.h"
#include "editors/configuration_check.h"
#include "frequency_oracle.h"
#include "fuzz_support.h"
#include "text/configuration_text.h"

using namespace zrk71;

namespace {

DataFileBytes BytesOf(const DataFileContent& content) {
  DataFileBytes bytes{};
  EncodeDataFile(content, bytes);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A configuration's text is some tens of kilobytes; far longer inputs only slow the search.
  if (size > (64u << 10)) return 0;
  static const LanguageTexts builtInEnglish;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ConfigurationTextImport import = ImportConfigurationText(text, builtInEnglish);
  if (!import.ok) {
    FUZZ_REQUIRE(!import.message.empty());
    return 0;
  }
  FUZZ_REQUIRE(CheckConfiguration(import.content, builtInEnglish).empty());
  // Whatever a text makes uses the radio's bands, reckoned apart from the check.
  FUZZ_REQUIRE(fuzz::EveryFrequencyInBand(import.content));
  const std::string exported = ExportConfigurationText(import.content);
  const ConfigurationTextImport again = ImportConfigurationText(exported, builtInEnglish);
  FUZZ_REQUIRE(again.ok);
  FUZZ_REQUIRE(BytesOf(again.content) == BytesOf(import.content));
  FUZZ_REQUIRE(ExportConfigurationText(again.content) == exported);
  return 0;
}
