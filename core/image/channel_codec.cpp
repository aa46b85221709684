#include "image/channel_codec.h"

namespace zrk71 {

bool SetCommDataByFrequency(const ChannelTable&, RadioImage&, CodecContext&) { return true; }
void GetCommDataByFrequency(const RadioImage&, ChannelTable&) {}
bool EncodeChannelSlot(const ChannelRecord&, std::size_t, RadioImage&, CodecContext&) {
  return true;
}
void DecodeChannelSlot(const RadioImage&, std::size_t, ChannelRecord&) {}

}  // namespace zrk71
