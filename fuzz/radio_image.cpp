// A radio image as a read leaves it (shorter inputs read as if the rest were 0): every decoder
// keeps to its areas, and the records decoded encode back (a write of what was read) or the
// failing encoder says so. (That records save to a data file that reads and saves the same is the
// data file target's promise: a file holds any records an image can.)
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "image/radio_image.h"
#include "image_checks.h"
#include "records/radio_data.h"

using namespace zrk71;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RadioImage image;
  std::copy_n(data, std::min(size, kRadioImageSize), image.bytes.begin());

  fuzz::CheckDecodersKeepToTheirAreas(image);

  RadioData records;
  GetCommData(image, records);
  fuzz::CheckEncodeDecode(records);
  return 0;
}
