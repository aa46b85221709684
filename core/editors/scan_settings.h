#pragma once
// Scan settings: kept in the data file only, never sent to the radio.

namespace zrk71 {

struct ScanSettings {
  bool operator==(const ScanSettings&) const = default;
};

}  // namespace zrk71
