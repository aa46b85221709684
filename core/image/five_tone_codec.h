#pragma once
// The 5-tone area codec: the record (records/five_tone.h) into image bytes 6880 to 10463 and 12512
// to 12524, and back.
#include "image/radio_image.h"
#include "records/five_tone.h"

namespace zrk71 {

// Writes the record into the image; a tone time outside 30..120 of a call or PTT ID it writes
// is first set to 70 in the record as well. On a bad value it shows "SetCommDataBy5ToneError"
// and returns false; bytes written before the fault stay, the rest keep their old bytes.
bool EncodeFiveTone(FiveToneSettings& settings, RadioImage& image, CodecContext& context);
// Fills the record from the image; never fails. Calls whose bitmap bit is 0 keep their record.
void DecodeFiveTone(const RadioImage& image, FiveToneSettings& settings);

}  // namespace zrk71
