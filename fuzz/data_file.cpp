// A data file as the user opens it, then written to the radio and saved again: opening succeeds
// or fails with its one message and changes nothing; what opens encodes into the image (or the
// failing encoder says so) and saves back to a file that reads and saves the same, and that its
// text form gives back byte for byte when it passes the whole-configuration check (and refuses
// with a reason when it does not).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "text/configuration_text.h"
#include "editors/configuration_check.h"
#include "base/language_texts.h"
#include "frequency_oracle.h"
#include "fuzz_support.h"
#include "document/data_file.h"
#include "document/workspace.h"
#include "image_checks.h"
#include "support/memory_file_system.h"

using namespace zrk71;

namespace {

DataFileBytes BytesOf(const DataFileContent& content) {
  DataFileBytes bytes{};
  EncodeDataFile(content, bytes);
  return bytes;
}

bool IsOpenMessage(const std::string& text) {
  return text == "File Data Error!" || text == "Model Error!" || text == "Version Error!" ||
         text == "file error.";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testing::MemoryFileSystem files;
  files.AddFile("/input.dat", std::vector<std::uint8_t>(data, data + size));
  Workspace workspace;
  workspace.CurrentFilePath = "/input.dat";
  // Every input starts from the same workspace.
  static const Workspace before = workspace;

  static const LanguageTexts builtInEnglish;
  const DataFileResult result = OpenDataFile(workspace, builtInEnglish, files);
  if (!result) {
    FUZZ_REQUIRE(IsOpenMessage(result.Message));
    // Compared record by record, every field: most inputs end here, and two encodes of the
    // whole file would take most of their time.
    FUZZ_REQUIRE(workspace.Data == before.Data);
    FUZZ_REQUIRE(workspace.FileCopy.Header == before.FileCopy.Header);
    FUZZ_REQUIRE(workspace.FileCopy.Data == before.FileCopy.Data);
    FUZZ_REQUIRE(workspace.Untitled);
    return 0;
  }
  FUZZ_REQUIRE(size == kDataFileSize);
  FUZZ_REQUIRE(result.Message.empty());
  // Just opened: nothing counts as changed.
  FUZZ_REQUIRE(!DataChanged(workspace));

  fuzz::CheckEncodeDecode(workspace.Data);

  // Saved, the file reads back to the same records and saves the same bytes.
  PrepareFileCopy(workspace);
  const DataFileBytes saved = BytesOf(workspace.FileCopy);
  DataFileContent reread;
  DecodeDataFile(saved, reread);
  FUZZ_REQUIRE(BytesOf(reread) == saved);

  // Through the text form and back: the same bytes, when the whole configuration passes the
  // check that every save and write asks; otherwise the text is refused with its reason.
  const ConfigurationTextImport text =
      ImportConfigurationText(ExportConfigurationText(reread), builtInEnglish);
  const bool passes = CheckConfiguration(reread, builtInEnglish).empty();
  FUZZ_REQUIRE(text.ok == passes);
  // The check refuses a file with a frequency outside its band, reckoned apart from the check.
  if (!fuzz::EveryFrequencyInBand(reread)) FUZZ_REQUIRE(!passes);
  if (!passes) {
    FUZZ_REQUIRE(!text.message.empty());
    return 0;
  }
  FUZZ_REQUIRE(BytesOf(text.content) == saved);
  return 0;
}
