#pragma once
// The rules of the scan dialog over its record (records/scan_settings.h).
#include <array>
#include <cstdint>
#include <vector>

#include "records/scan_settings.h"

namespace zrk71 {

// What the priority mode allows: the revert choices offered (full-list positions) and
// which priority-channel lists are enabled.
struct RevertListState {
  std::vector<int> revertChoices;
  bool priority1Enabled = false;  // the three "priority 1" lists
  bool priority2Enabled = false;  // the three "priority 2" lists
};
RevertListState InitRevertList(int priorityMode);

// The channel lists show the stored value plus 1 and store the number shown minus 1.
inline int PriorityChannelNumber(std::uint8_t stored) {
  return stored + 1;
}
inline std::uint8_t PriorityChannelStored(int channelNumber) {
  return static_cast<std::uint8_t>(channelNumber - 1);
}

}  // namespace zrk71
