#pragma once
// 2-tone settings and codes: part of the DTMF record, kept in the data file only.

namespace zrk71 {

struct TwoToneSettings {
  bool operator==(const TwoToneSettings&) const = default;
};

}  // namespace zrk71
