#include "link/skip_ranges.h"

namespace zrk71 {

void SkipRanges::Add(AddressRange range) {
  if (!ranges_.empty() && range.start == ranges_.back().end + 1) {
    ranges_.back().end = range.end;
    return;
  }
  if (ranges_.size() < kMaxSkipRanges) ranges_.push_back(range);
}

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

int SkipRanges::BlocksOutside(std::int32_t lastBlockAddress, std::size_t blockSize) const {
  int count = 0;
  for (std::int32_t address = 0; address <= lastBlockAddress;
       address += static_cast<std::int32_t>(blockSize)) {
    bool skipped = false;
    for (const AddressRange& range : ranges_) skipped = skipped || range.Contains(address);
    if (!skipped) ++count;
  }
  return count;
}

std::int32_t MapIntoRanges(const std::vector<AddressRange>& ranges, std::int32_t address) {
  for (const AddressRange& range : ranges) {
    if (range.Contains(address)) return address;
    if (address < range.start) return range.start;
  }
  return kRangesExhausted;
}

}  // namespace zrk71
