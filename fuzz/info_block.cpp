// The radio's information block as the embedded-message dialog shows it: any 256 bytes (or
// fewer, or more) decode without reading past the block, every text stays inside its field, and
// the band list always has an entry to show.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "editors/radio_info.h"
#include "fuzz_support.h"

using namespace zrk71;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const RadioInfo info = DecodeRadioInfo(std::span(data, size));

  // Field widths of the block: no text is longer than its field.
  FUZZ_REQUIRE(info.InfoModel.size() <= 7);
  FUZZ_REQUIRE(info.InfoUserCode.size() <= 8);
  FUZZ_REQUIRE(info.InfoAreaCode.size() <= 4);
  FUZZ_REQUIRE(info.InfoManufactureCode.size() <= 8);
  for (const std::string* text :
       {&info.InfoSerialNumber, &info.InfoProductionDate, &info.InfoMaintenanceDate, &info.InfoDealerCode, &info.InfoStockDate, &info.InfoSellDate,
        &info.InfoSeller}) {
    FUZZ_REQUIRE(text->size() <= 16);
  }
  FUZZ_REQUIRE(info.InfoDescription.size() <= 96);
  FUZZ_REQUIRE(InfoBandEntry(info) < kBandNameTextIds.size());
  // The version is two digits, ".", two more, or says it cannot be read.
  FUZZ_REQUIRE(info.InfoVersion.size() <= 5 || info.InfoVersion == "Error Version");

  // Bytes beyond the block change nothing; missing ones read as 0.
  std::vector<std::uint8_t> block(kRadioInfoBlockSize, 0);
  std::copy_n(data, std::min(size, kRadioInfoBlockSize), block.begin());
  FUZZ_REQUIRE(DecodeRadioInfo(block) == info);
  return 0;
}
