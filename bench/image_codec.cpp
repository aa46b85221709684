// Decoding and encoding a whole image, as every read from and write to the radio does.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>

#include "records/radio_data.h"
#include "image/radio_image.h"
#include "silent_prompt.h"

namespace zrk71 {
namespace {

constexpr std::size_t kChannelSlotSize = 32;
// 435.12500 MHz as the radio keeps it: 8 BCD digits, most significant pair first.
constexpr std::array<std::uint8_t, 4> kFrequencyBytes{0x43, 0x51, 0x25, 0x00};

void PutFrequencies(RadioImage& image, std::size_t slotOffset) {
  for (std::size_t i = 0; i < kFrequencyBytes.size(); ++i) {
    image[slotOffset + i] = kFrequencyBytes[i];                           // receive
    image[slotOffset + kFrequencyBytes.size() + i] = kFrequencyBytes[i];  // transmit
  }
}

// A full image: random bytes with every channel slot holding a frequency and every channel and
// 5-tone call marked as used, read and written once so that every area holds what the encoders
// write.
RadioImage FullImage() {
  std::mt19937 random(71);
  std::uniform_int_distribution<int> byte(0, 255);
  RadioImage image;
  for (std::uint8_t& b : image.bytes) b = static_cast<std::uint8_t>(byte(random));
  for (ImageArea map : {ImageArea::ChannelUsedMap, ImageArea::FiveToneCodeMap}) {
    const AreaSpan& span = Area(map);
    for (std::size_t offset = span.offset; offset < span.end(); ++offset) image[offset] = 0xFF;
  }
  for (std::size_t slot = 0; slot < Area(ImageArea::ChannelSlots).size / kChannelSlotSize; ++slot) {
    PutFrequencies(image, AreaOffset(ImageArea::ChannelSlots) + slot * kChannelSlotSize);
  }
  for (ImageArea slot : {ImageArea::Vfo1Slot, ImageArea::Vfo2Slot, ImageArea::TrfSlot}) {
    PutFrequencies(image, AreaOffset(slot));
  }
  RadioData data;
  GetCommData(image, data);
  SilentPrompt prompt;
  CodecContext context{prompt};
  RadioImage full;
  if (!SetCommData(data, full, context)) throw std::runtime_error("the full image does not encode");
  return full;
}

void BM_DecodeAll(benchmark::State& state) {
  const RadioImage full = FullImage();
  RadioData data;
  for (auto _ : state) {
    RadioImage image = full;  // the DTMF decoder repairs two bytes of the image
    GetCommData(image, data);
    benchmark::DoNotOptimize(data);
  }
  state.counters["channels"] = data.Channels.ChannelCount;
}
BENCHMARK(BM_DecodeAll);

void BM_EncodeAll(benchmark::State& state) {
  RadioImage image = FullImage();
  RadioData data;
  GetCommData(image, data);
  SilentPrompt prompt;
  CodecContext context{prompt};
  for (auto _ : state) {
    ClearRadioImage(image);
    const bool ok = SetCommData(data, image, context);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_EncodeAll);

}  // namespace
}  // namespace zrk71
