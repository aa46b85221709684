#pragma once
// The DTMF communication book: 128 entries.
#include "image/radio_image.h"

namespace zrk71 {

struct CommuBook {
  bool operator==(const CommuBook&) const = default;
};

bool EncodeCommuBook(const CommuBook& book, RadioImage& image, CodecContext& context);
void DecodeCommuBook(const RadioImage& image, CommuBook& book);

}  // namespace zrk71
