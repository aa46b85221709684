#pragma once
// 5-tone settings, information codes and the call list.
#include "image/radio_image.h"

namespace zrk71 {

struct FiveToneSettings {
  bool operator==(const FiveToneSettings&) const = default;
};

bool EncodeFiveTone(const FiveToneSettings& settings, RadioImage& image, CodecContext& context);
void DecodeFiveTone(const RadioImage& image, FiveToneSettings& settings);

}  // namespace zrk71
