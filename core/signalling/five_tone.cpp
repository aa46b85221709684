/*
 * Encoding 5-tone settings returns true without touching the image, and decoding changes nothing.
 */
#include "signalling/five_tone.h"

namespace zrk71 {

bool EncodeFiveTone(const FiveToneSettings&, RadioImage&, CodecContext&) { return true; }
void DecodeFiveTone(const RadioImage&, FiveToneSettings&) {}

}  // namespace zrk71
