#pragma once
// Address ranges a transfer jumps over, and the ranges a read takes before all others.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zrk71 {

struct AddressRange {
  std::int32_t start = 0;
  std::int32_t end = 0;  // inclusive
  bool Contains(std::int32_t address) const { return start <= address && address <= end; }
  bool operator==(const AddressRange&) const = default;
};

inline constexpr std::size_t kMaxSkipRanges = 501;

class SkipRanges {
 public:
  // Appends a range; one that starts right after the previous one's end extends it.
  void Add(AddressRange range);
  // Shrinks every range to whole blocks and drops those that become empty.
  void Normalise(std::size_t blockSize);
  void Clear() { ranges_.clear(); }
  // An address inside a range moves past it (and past any range it then lands in).
  std::int32_t Skip(std::int32_t address) const;
  // Blocks from 0 to lastBlockAddress that lie in no range.
  int BlocksOutside(std::int32_t lastBlockAddress, std::size_t blockSize) const;
  const std::vector<AddressRange>& ranges() const { return ranges_; }

 private:
  std::vector<AddressRange> ranges_;
};

// Walks `ranges` in order: an address inside one is kept, one below a range's start moves to that
// start; past all of them there is no address (nullopt-like: returns -1).
inline constexpr std::int32_t kRangesExhausted = -1;
std::int32_t MapIntoRanges(const std::vector<AddressRange>& ranges, std::int32_t address);

}  // namespace zrk71
