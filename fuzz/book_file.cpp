// A communication-book file as the book dialog loads it: a file of any other length than 1792
// bytes is refused with the file error and leaves the book as it was; one that loads saves back
// to the same bytes, and its entries encode into the book area alone and read back stably.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/language_texts.h"
#include "fuzz_support.h"
#include "records/radio_data.h"
#include "image_checks.h"
#include "image/commu_book_codec.h"
#include "support/memory_file_system.h"

using namespace zrk71;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testing::MemoryFileSystem files;
  files.AddFile("/input.cb", std::vector<std::uint8_t>(data, data + size));
  CommuBook book;
  book.Entries[0].Index = 7;  // a book that must stay as it was when the file is refused
  const CommuBook before = book;
  fuzz::RecordingPrompt prompt;
  if (!ReadCommuBookFile("/input.cb", book, prompt, LanguageTexts(), files)) {
    FUZZ_REQUIRE(size != kCommuBookFileSize);
    FUZZ_REQUIRE(prompt.texts.size() == 1 && prompt.texts[0] == "file error.");
    FUZZ_REQUIRE(book == before);
    return 0;
  }
  FUZZ_REQUIRE(size == kCommuBookFileSize);
  FUZZ_REQUIRE(prompt.texts.empty());

  // The file holds the record as it stands: it saves back byte for byte.
  const CommuBookFileBytes saved = CommuBookToFileBytes(book);
  FUZZ_REQUIRE(std::equal(saved.begin(), saved.end(), data));

  // Written to the radio: the book encoder keeps to the book area, and what it writes reads
  // and writes back the same.
  RadioData records;
  records.Book = book;
  fuzz::CheckEncodeDecode(records);
  return 0;
}
