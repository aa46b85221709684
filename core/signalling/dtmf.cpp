/*
 * Encoding DTMF settings returns true without touching the image, and decoding changes nothing.
 */
#include "signalling/dtmf.h"

namespace zrk71 {

bool EncodeDtmf(DtmfSettings&, RadioImage&, CodecContext&) { return true; }
void DecodeDtmf(RadioImage&, DtmfSettings&) {}

}  // namespace zrk71
