#include "link/image_compare.h"

#include <algorithm>

#include "link/link_frames.h"

namespace zrk71 {

std::vector<std::int32_t> DifferingBlocks(const RadioImage& expected, const RadioImage& actual,
                                          const SkipRanges& notSent) {
  std::vector<std::int32_t> differing;
  for (std::int32_t address = 0; address <= kImageEndAddress;
       address += static_cast<std::int32_t>(kBlockSize)) {
    if (notSent.Skip(address) != address) continue;
    const auto at = expected.bytes.begin() + address;
    if (!std::equal(at, at + kBlockSize, actual.bytes.begin() + address)) {
      differing.push_back(address);
    }
  }
  return differing;
}

std::vector<AreaDifference> DifferencesByArea(const std::vector<std::int32_t>& blocks) {
  std::vector<AreaDifference> areas;
  for (const AreaSpan& span : kAreaMap) {
    AreaDifference difference{span.name, {}};
    for (const std::int32_t address : blocks) {
      if (address >= static_cast<std::int32_t>(span.offset) &&
          address < static_cast<std::int32_t>(span.end())) {
        difference.addresses.push_back(address);
      }
    }
    if (!difference.addresses.empty()) areas.push_back(std::move(difference));
  }
  return areas;
}

}  // namespace zrk71
