/*
 * Keeps a capped list of inclusive address ranges that a transfer passes over, and answers
 * questions about them. Add builds the list, and Normalise can shrink it to whole blocks. Skip
 * tells where an address lands once it has passed every range, and BlocksOutside counts the block
 * starts that no range covers. MapIntoRanges works on any list of ranges: it moves an address
 * forward to the next address inside one of them.
 */
#include "link/skip_ranges.h"

#include <algorithm>

namespace zrk71 {

// Only the last range is checked for adjacency. Adding {0,15} and then {16,31} leaves {0,31}, but
// an adjacent range added before the one it follows stays separate. Once kMaxSkipRanges ranges are
// held, a range that does not extend the last one is dropped, while adjacent ranges still extend
// it.
void SkipRanges::Add(AddressRange range) {
  if (!ranges_.empty() && range.start == ranges_.back().end + 1) {
    ranges_.back().end = range.end;
    return;
  }
  if (ranges_.size() < kMaxSkipRanges) ranges_.push_back(range);
}

// Rounds each start up and each end down to block bounds. With a block of 256, {100,700} gives
// start 256 and endPlusOne 512, so it becomes {256,511}. {10,200} gives start 256 and endPlusOne
// 0, so it is dropped.
void SkipRanges::Normalise(std::size_t blockSize) {
  const auto block = static_cast<std::int32_t>(blockSize);
  std::vector<AddressRange> whole;
  for (const AddressRange& range : ranges_) {
    const std::int32_t start = (range.start + block - 1) / block * block;
    const std::int32_t endPlusOne = (range.end + 1) / block * block;
    if (endPlusOne > start) whole.push_back({start, endPlusOne - 1});
  }
  ranges_ = std::move(whole);
}

// Repeats whole passes until a pass moves nothing, so ranges work in any order. With {32,47} and
// {16,31}, address 20 moves to 32 on the first pass and to 48 on the second; the third pass moves
// nothing, and the result is 48.
std::int32_t SkipRanges::Skip(std::int32_t address) const {
  bool moved = true;
  while (moved) {
    moved = false;
    for (const AddressRange& range : ranges_) {
      if (range.Contains(address)) {
        address = range.end + 1;
        moved = true;
      }
    }
  }
  return address;
}

// Counts block starts, the multiples of blockSize from 0 to lastBlockAddress, that no range
// contains. With a block of 16 and a last address of 63 there are 4 starts; the range {16,31}
// holds one of them (startsUpTo(31) - startsUpTo(15) = 2 - 1), so the result is 3.
int SkipRanges::BlocksOutside(std::int32_t lastBlockAddress, std::size_t blockSize) const {
  if (lastBlockAddress < 0) return 0;
  const auto block = static_cast<std::int32_t>(blockSize);
  // The ranges may overlap and come in any order: counted over their sorted union.
  std::vector<AddressRange> sorted = ranges_;
  std::sort(sorted.begin(), sorted.end(),
            [](const AddressRange& a, const AddressRange& b) { return a.start < b.start; });
  // Block starts in [0, address], or 0 for an address below 0.
  const auto startsUpTo = [block](std::int32_t address) {
    return address < 0 ? 0 : address / block + 1;
  };
  int inside = 0;
  std::int32_t covered = -1;  // every address up to here is counted
  for (const AddressRange& range : sorted) {
    // Starting past `covered` keeps an address that two overlapping ranges share from being
    // counted twice. A range that ends at or before `covered` gives from > to and is skipped.
    const std::int32_t from = std::max(range.start, covered + 1);
    const std::int32_t to = std::min(range.end, lastBlockAddress);
    if (from > to) continue;
    inside += startsUpTo(to) - startsUpTo(from - 1);
    covered = to;
  }
  return startsUpTo(lastBlockAddress) - inside;
}

// Returns the first range, in list order, that contains the address or begins above it. For ranges
// in ascending order, that is the nearest address at or after `address` that lies in a range.
std::int32_t MapIntoRanges(const std::vector<AddressRange>& ranges, std::int32_t address) {
  for (const AddressRange& range : ranges) {
    if (range.Contains(address)) return address;
    if (address < range.start) return range.start;
  }
  return kRangesExhausted;
}

}  // namespace zrk71
