#pragma once
// Emergency-alarm and lone-worker settings: kept in the data file only.

namespace zrk71 {

struct AlertSettings {
  bool operator==(const AlertSettings&) const = default;
};

}  // namespace zrk71
