#pragma once
// DTMF settings and codes; the record also carries the 2-tone data.
#include "image/radio_image.h"
#include "signalling/two_tone.h"

namespace zrk71 {

struct DtmfSettings {
  TwoToneSettings TwoTone;
  bool operator==(const DtmfSettings&) const = default;
};

bool EncodeDtmf(const DtmfSettings& settings, RadioImage& image, CodecContext& context);
// Also repairs bytes 6866 and 6868 of the image.
void DecodeDtmf(RadioImage& image, DtmfSettings& settings);

}  // namespace zrk71
