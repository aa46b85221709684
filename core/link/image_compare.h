#pragma once
// What the radio holds against what was (or is to be) written: the written blocks that differ,
// and the same grouped by the areas of the area map.
#include <cstdint>
#include <string_view>
#include <vector>

#include "image/radio_image.h"
#include "link/link_protocol.h"
#include "link/skip_ranges.h"

namespace zrk71 {

// Addresses of the 16-byte blocks outside `notSent` whose bytes differ, in address order.
std::vector<std::int32_t> DifferingBlocks(const RadioImage& expected, const RadioImage& actual,
                                          const SkipRanges& notSent);

// The blocks a write of `toWrite` must send when `baseline` is what a read just took from the
// radio: those a full write sends (outside `writeSkips`) whose bytes differ from the baseline's,
// and those the read did not carry (inside `readSkips`: the radio's bytes there are unknown).
BlockSet BlocksToSend(const RadioImage& toWrite, const RadioImage& baseline,
                      const SkipRanges& writeSkips, const SkipRanges& readSkips);
// The blocks a write sends with these skip ranges.
BlockSet BlocksOutside(const SkipRanges& skips);

struct AreaDifference {
  std::string_view area;
  std::vector<std::int32_t> addresses;
  bool operator==(const AreaDifference&) const = default;
};
// The blocks by area, in the order of the area map.
std::vector<AreaDifference> DifferencesByArea(const std::vector<std::int32_t>& blocks);

}  // namespace zrk71
