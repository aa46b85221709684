#pragma once
// Who this program is for: the radio model and the firmware version it programs. Data files and
// the radio's handshake carry the same identifier and version.
#include <string_view>

namespace zrk71 {

inline constexpr std::string_view kModelId = "ZRK71TA";
inline constexpr std::string_view kModelName = "ZR-K71TAX";
inline constexpr std::string_view kVersionText = "V100";

}  // namespace zrk71
