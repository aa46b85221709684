#pragma once
// Function settings: the option area of the image.
#include "image/radio_image.h"

namespace zrk71 {

struct DtmfSettings;

struct OptionSettings {
  bool operator==(const OptionSettings&) const = default;
};

// Byte 12826 of the image carries the DTMF record's SendTime.
bool EncodeOptions(const OptionSettings& options, const DtmfSettings& dtmf, RadioImage& image,
                   CodecContext& context);
void DecodeOptions(const RadioImage& image, OptionSettings& options, DtmfSettings& dtmf);

}  // namespace zrk71
