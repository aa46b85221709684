#pragma once
// An information block with every shown field filled, as a radio's factory and dealer write it.
#include <algorithm>
#include <string_view>

#include "link/link_frames.h"

namespace zrk71::testing {

inline InfoBuffer DealerInfoBlock() {
  InfoBuffer block;
  block.fill(0xFF);
  const auto put = [&block](std::size_t offset, std::string_view text) {
    std::copy(text.begin(), text.end(), block.begin() + static_cast<std::ptrdiff_t>(offset));
  };
  put(0, "ZRK71TA");
  put(7, "V100");
  block[11] = 0x01;
  block[12] = 0x23;
  block[13] = 0x02;
  block[14] = 0x05;
  block[15] = 1;
  put(20, "U001");
  put(28, "A086");
  put(32, "ZK7100012345");
  put(48, "2026-01-15");
  put(64, "MF-77");
  put(80, "2026-03-02");
  put(96, "DLR-0042");
  put(112, "2026-02-01");
  put(128, "2026-02-20");
  put(144, "Radio Shop");
  put(160, "New battery fitted");
  return block;
}

}  // namespace zrk71::testing
