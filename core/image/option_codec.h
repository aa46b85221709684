#pragma once
// The option area codec: the function settings (records/option_settings.h) into image bytes 6528
// to 6543 and 12800 to 12911, and back.
#include "records/dtmf.h"
#include "image/radio_image.h"
#include "records/option_settings.h"

namespace zrk71 {

// Byte 12826 of the image carries the DTMF record's SendTime.
bool EncodeOptions(const OptionSettings& options, const DtmfSettings& dtmf, RadioImage& image,
                   CodecContext& context);
void DecodeOptions(const RadioImage& image, OptionSettings& options, DtmfSettings& dtmf);

}  // namespace zrk71
