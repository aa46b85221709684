#pragma once
// Roger-beep tone sets: kept in the data file only.

namespace zrk71 {

struct RogerBeepSets {
  bool operator==(const RogerBeepSets&) const = default;
};

}  // namespace zrk71
