#pragma once
// Checks shared by the targets that end in the radio image: the area codecs keep to their own
// bytes, an encode that fails says so with its own message, and what is encoded decodes and
// encodes back to the same image.
#include "records/radio_data.h"
#include "image/radio_image.h"

namespace zrk71::fuzz {

// Encodes the records the way a write does (a cleared image, every area in the radio's order)
// and checks the promises above. Returns the encoded image's success flag.
bool CheckEncodeDecode(const RadioData& data);

// Each area decoder reads only the bytes of its areas: the records it fills do not change when
// every other byte of the image does. The radio image target runs it on any image, which takes
// in every image an encoder makes, so the encoding checks above leave it out.
void CheckDecodersKeepToTheirAreas(const RadioImage& image);

}  // namespace zrk71::fuzz
