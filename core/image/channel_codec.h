#pragma once
// Channel slots of the image and the two channel bitmaps.
#include <cstddef>

#include "image/channel_record.h"
#include "image/radio_image.h"

namespace zrk71 {

// Encodes table positions 0 to ChannelCount - 1; "SetCommDataByFrequencyError" on failure.
bool SetCommDataByFrequency(const ChannelTable& table, RadioImage& image, CodecContext& context);
// Rebuilds the table and ChannelCount from the image.
void GetCommDataByFrequency(const RadioImage& image, ChannelTable& table);

bool EncodeChannelSlot(const ChannelRecord& record, std::size_t slotOffset, RadioImage& image,
                       CodecContext& context);
void DecodeChannelSlot(const RadioImage& image, std::size_t slotOffset, ChannelRecord& record);

}  // namespace zrk71
