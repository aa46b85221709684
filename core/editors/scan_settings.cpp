/*
 * Maps a priority mode to the revert positions it offers and the priority lists it enables; any
 * mode other than 1, 2 or 3 gets the default.
 */
#include "editors/scan_settings.h"

namespace zrk71 {

RevertListState InitRevertList(int priorityMode) {
  switch (priorityMode) {
    case 1:
      return {{0, 1, 2, 4, 5}, true, false};
    case 2:
      return {{0, 1, 3, 4, 5}, false, true};
    case 3:
      return {{0, 1, 2, 3, 4, 5, 6}, true, true};
    default:
      return {{0, 1, 4, 5}, false, false};
  }
}

}  // namespace zrk71
