/*
 * Encoding the communication book returns true without touching the image, and decoding changes
 * nothing.
 */
#include "signalling/commu_book.h"

namespace zrk71 {

bool EncodeCommuBook(CommuBook&, RadioImage&, CodecContext&) { return true; }
void DecodeCommuBook(const RadioImage&, CommuBook&) {}

}  // namespace zrk71
