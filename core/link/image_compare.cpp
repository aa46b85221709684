/*
 * Compares radio images block by block, where a block counts as written when SkipRanges::Skip
 * leaves its address unchanged. DifferingBlocks and BlocksToSend walk every 16-byte block of the
 * image. DifferencesByArea sorts a list of block addresses into the spans of the area map.
 */
#include "link/image_compare.h"

#include <algorithm>

#include "link/link_frames.h"

namespace zrk71 {

std::vector<std::int32_t> DifferingBlocks(const RadioImage& expected, const RadioImage& actual,
                                          const SkipRanges& notSent) {
  std::vector<std::int32_t> differing;
  for (std::int32_t address = 0; address <= kImageEndAddress;
       address += static_cast<std::int32_t>(kBlockSize)) {
    // Any other result means the block lies in a range that is not sent, so its bytes are not
    // compared.
    if (notSent.Skip(address) != address) continue;
    const auto at = expected.bytes.begin() + address;
    if (!std::equal(at, at + kBlockSize, actual.bytes.begin() + address)) {
      differing.push_back(address);
    }
  }
  return differing;
}

BlockSet BlocksOutside(const SkipRanges& skips) {
  BlockSet blocks;
  for (std::size_t block = 0; block < kImageBlockCount; ++block) {
    const auto address = static_cast<std::int32_t>(block * kBlockSize);
    blocks.set(block, skips.Skip(address) == address);
  }
  return blocks;
}

BlockSet BlocksToSend(const RadioImage& toWrite, const RadioImage& baseline,
                      const SkipRanges& writeSkips, const SkipRanges& readSkips) {
  const BlockSet sent = BlocksOutside(writeSkips);
  // The bitmaps a read takes first lie inside its skip ranges once it has taken them.
  BlockSet known = BlocksOutside(readSkips);
  // Example: a range from 32 to 63 marks blocks 2 and 3 as known.
  for (const AddressRange& range : kReadFirstRanges) {
    for (std::int32_t address = range.start; address <= range.end;
         address += static_cast<std::int32_t>(kBlockSize)) {
      known.set(static_cast<std::size_t>(address) / kBlockSize);
    }
  }
  BlockSet send;
  for (std::size_t block = 0; block < kImageBlockCount; ++block) {
    if (!sent.test(block)) continue;
    const auto at = static_cast<std::ptrdiff_t>(block * kBlockSize);
    const bool equal =
        std::equal(toWrite.bytes.begin() + at, toWrite.bytes.begin() + at + kBlockSize,
                   baseline.bytes.begin() + at);
    // Example: a block outside both skip sets whose bytes equal the baseline's gives false and is
    // not sent. The same block inside readSkips gives true.
    send.set(block, !known.test(block) || !equal);
  }
  return send;
}

std::vector<AreaDifference> DifferencesByArea(const std::vector<std::int32_t>& blocks) {
  std::vector<AreaDifference> areas;
  // Areas come out in area-map order and only when they hold at least one address. Each area keeps
  // the input order of its addresses, and end() is exclusive.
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
