/*
 * Encoding and decoding of the option area of the radio image, with the DTMF record passed
 * alongside the option record.
 */
#include "editors/option_settings.h"

namespace zrk71 {

bool EncodeOptions(const OptionSettings&, const DtmfSettings&, RadioImage&, CodecContext&) {
  return true;
}
void DecodeOptions(const RadioImage&, OptionSettings&, DtmfSettings&) {}

}  // namespace zrk71
