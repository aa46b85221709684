// A radio image as a read leaves it (shorter inputs read as if the rest were 0): every decoder
// keeps to its areas; the records decoded encode back (a write of what was read) or the failing
// encoder says so; and they save to a data file that reads and saves the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "document/data_file.h"
#include "image/radio_image.h"
#include "image_checks.h"

using namespace zrk71;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RadioImage image;
  std::copy_n(data, std::min(size, kRadioImageSize), image.bytes.begin());

  fuzz::CheckDecodersKeepToTheirAreas(image);

  DataFileContent content;
  GetCommData(image, content.Data);
  fuzz::CheckEncodeDecode(content.Data);

  DataFileBytes saved{};
  EncodeDataFile(content, saved);
  DataFileContent reread;
  DecodeDataFile(saved, reread);
  DataFileBytes again{};
  EncodeDataFile(reread, again);
  FUZZ_REQUIRE(again == saved);
  return 0;
}
