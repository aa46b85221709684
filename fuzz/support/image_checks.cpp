#include "image_checks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "image/channel_codec.h"
#include "image/commu_book_codec.h"
#include "image/dtmf_codec.h"
#include "image/five_tone_codec.h"
#include "image/option_codec.h"

namespace zrk71::fuzz {

namespace {

struct ByteRange {
  std::size_t offset;
  std::size_t size;
};

ByteRange RangeOf(ImageArea area) {
  return {Area(area).offset, Area(area).size};
}

// The DTMF encoder also sets the occupancy bits of the stored codes, two bytes in the second
// part of the option area.
constexpr ByteRange kDtmfOccupancy{12910, 2};

// Which bytes each area codec owns.
struct AreaCodec {
  const char* name;
  std::vector<ByteRange> ranges;
  std::function<bool(RadioData&, RadioImage&, CodecContext&)> encode;
  std::function<void(RadioImage&, RadioData&)> decode;
  std::function<bool(const RadioData&, const RadioData&)> same;
};

bool SameChannels(const ChannelTable& a, const ChannelTable& b) {
  return a.ChannelCount == b.ChannelCount && a.records == b.records;
}

const std::vector<AreaCodec>& AreaCodecs() {
  static const std::vector<AreaCodec> codecs{
      {"channels",
       {RangeOf(ImageArea::ChannelSlots), RangeOf(ImageArea::Vfo1Slot),
        RangeOf(ImageArea::Vfo2Slot), RangeOf(ImageArea::ChannelUsedMap),
        RangeOf(ImageArea::ScanAddMap), RangeOf(ImageArea::TrfSlot)},
       [](RadioData& d, RadioImage& i, CodecContext& c) {
         return SetCommDataByFrequency(d.Channels, i, c);
       },
       [](RadioImage& i, RadioData& d) { GetCommDataByFrequency(i, d.Channels); },
       [](const RadioData& a, const RadioData& b) { return SameChannels(a.Channels, b.Channels); }},
      {"options",
       {RangeOf(ImageArea::OptionFirstPart), RangeOf(ImageArea::OptionSecondPart)},
       [](RadioData& d, RadioImage& i, CodecContext& c) {
         return EncodeOptions(d.Options, d.Dtmf, i, c);
       },
       [](RadioImage& i, RadioData& d) { DecodeOptions(i, d.Options, d.Dtmf); },
       [](const RadioData& a, const RadioData& b) {
         return a.Options == b.Options && a.Dtmf == b.Dtmf;
       }},
      {"5-tone",
       {RangeOf(ImageArea::FiveToneSettings), RangeOf(ImageArea::FiveToneCodeList),
        RangeOf(ImageArea::FiveToneCodeMap)},
       [](RadioData& d, RadioImage& i, CodecContext& c) { return EncodeFiveTone(d.FiveTone, i, c); },
       [](RadioImage& i, RadioData& d) { DecodeFiveTone(i, d.FiveTone); },
       [](const RadioData& a, const RadioData& b) { return a.FiveTone == b.FiveTone; }},
      {"DTMF",
       {RangeOf(ImageArea::Dtmf), kDtmfOccupancy},
       [](RadioData& d, RadioImage& i, CodecContext& c) { return EncodeDtmf(d.Dtmf, i, c); },
       [](RadioImage& i, RadioData& d) { DecodeDtmf(i, d.Dtmf); },
       [](const RadioData& a, const RadioData& b) { return a.Dtmf == b.Dtmf; }},
      {"communication book",
       {RangeOf(ImageArea::CommuBook)},
       [](RadioData& d, RadioImage& i, CodecContext& c) { return EncodeCommuBook(d.Book, i, c); },
       [](RadioImage& i, RadioData& d) { DecodeCommuBook(i, d.Book); },
       [](const RadioData& a, const RadioData& b) { return a.Book == b.Book; }},
  };
  return codecs;
}

// 0xFF where a byte lies outside the codec's areas, 0 inside.
using UnownedMask = std::array<std::uint8_t, kRadioImageSize>;

// Which bytes the codec does not own, worked out once per codec.
const UnownedMask& UnownedBytes(const AreaCodec& codec) {
  static const std::vector<UnownedMask> masks = [] {
    std::vector<UnownedMask> all;
    for (const AreaCodec& each : AreaCodecs()) {
      UnownedMask& unowned = all.emplace_back();
      unowned.fill(0xFF);
      for (const ByteRange& range : each.ranges) {
        std::fill_n(unowned.begin() + static_cast<std::ptrdiff_t>(range.offset), range.size, 0);
      }
    }
    return all;
  }();
  return masks[static_cast<std::size_t>(&codec - AreaCodecs().data())];
}

// The byte loops over whole images run on every input and check nothing of the code under test:
// kept out of the sanitizers, they cost a fraction of the time. They see only raw pointers of
// full-size images, so nothing they touch lies outside a checked object.
#define ZRK_UNCHECKED_LOOP __attribute__((no_sanitize("address", "undefined")))

ZRK_UNCHECKED_LOOP void FlipUnowned(std::uint8_t* bytes, const std::uint8_t* unowned) {
  for (std::size_t i = 0; i < kRadioImageSize; ++i) bytes[i] ^= unowned[i];
}

// The first unowned byte where the two images differ, or kRadioImageSize. Looked at a chunk at
// a time without a branch per byte, so that the compiler can use vector instructions.
ZRK_UNCHECKED_LOOP std::size_t FirstUnownedDifference(const std::uint8_t* a, const std::uint8_t* b,
                                                      const std::uint8_t* unowned) {
  constexpr std::size_t kChunk = 256;
  for (std::size_t start = 0; start < kRadioImageSize; start += kChunk) {
    const std::size_t end = std::min(start + kChunk, kRadioImageSize);
    std::uint8_t differs = 0;
    for (std::size_t i = start; i < end; ++i) differs |= (a[i] ^ b[i]) & unowned[i];
    if (differs == 0) continue;
    for (std::size_t i = start; i < end; ++i) {
      if (((a[i] ^ b[i]) & unowned[i]) != 0) return i;
    }
  }
  return kRadioImageSize;
}

// A byte pattern that no encoder writes by chance over a whole area.
const RadioImage& PatternImage() {
  static const RadioImage pattern = [] {
  RadioImage image;
  for (std::size_t i = 0; i < kRadioImageSize; ++i) {
    image[i] = static_cast<std::uint8_t>((i * 151 + 0x5A) & 0xFF);
  }
  return image;
  }();
  return pattern;
}

bool IsEncoderMessage(const std::string& text) {
  static const std::array<std::string, 5> kMessages{
      "SetCommDataByFrequencyError", "SetCommDataByOptionError", "SetCommDataBy5ToneError",
      "SetCommDataByDTMFError", kCommuBookEncodeError};
  return std::find(kMessages.begin(), kMessages.end(), text) != kMessages.end();
}

bool Encode(RadioData& data, RadioImage& image, RecordingPrompt& prompt) {
  ClearRadioImage(image);
  CodecContext context{prompt};
  return SetCommData(data, image, context);
}

// Decodes the image into records that start as `start`, then encodes them; the encode must
// succeed, as the records came from an image.
RadioImage EncodeDecoded(const RadioImage& image, const RadioData& start) {
  RadioImage decodedFrom = image;
  RadioData decoded = start;
  GetCommData(decodedFrom, decoded);
  RadioImage again;
  RecordingPrompt prompt;
  FUZZ_REQUIRE(Encode(decoded, again, prompt));
  return again;
}

}  // namespace

bool CheckEncodeDecode(const RadioData& data) {
  // Each encoder alone writes nothing outside its areas, whether it succeeds or not.
  const RadioImage& pattern = PatternImage();
  for (const AreaCodec& codec : AreaCodecs()) {
    RadioData records = data;
    RadioImage image = pattern;
    RecordingPrompt prompt;
    CodecContext context{prompt};
    codec.encode(records, image, context);
    const std::size_t written =
        FirstUnownedDifference(image.bytes.data(), pattern.bytes.data(), UnownedBytes(codec).data());
    if (written != kRadioImageSize) {
      std::fprintf(stderr, "the %s encoder wrote byte %zu\n", codec.name, written);
      FUZZ_REQUIRE(!"an encoder writes only its own areas");
    }
  }

  RadioData records = data;
  RadioImage image;
  RecordingPrompt prompt;
  if (!Encode(records, image, prompt)) {
    // A failed encode says which area failed, last.
    FUZZ_REQUIRE(!prompt.texts.empty() && IsEncoderMessage(prompt.texts.back()));
    return false;
  }
  for (const std::string& text : prompt.texts) FUZZ_REQUIRE(!IsEncoderMessage(text));

  // Once decoded, the image encodes back to itself. (The first decode may change it: a table
  // that no read leaves, with a number twice or a name character the radio cannot show, or the
  // offset direction of channel 203, which the radio does not keep.)
  const RadioImage decoded = EncodeDecoded(image, data);
  FUZZ_REQUIRE(EncodeDecoded(decoded, data) == decoded);
  return true;
}

void CheckDecodersKeepToTheirAreas(const RadioImage& image) {
  for (const AreaCodec& codec : AreaCodecs()) {
    const std::uint8_t* unowned = UnownedBytes(codec).data();
    RadioImage changed = image;
    FlipUnowned(changed.bytes.data(), unowned);
    RadioImage original = image;
    RadioData fromOriginal;
    RadioData fromChanged;
    codec.decode(original, fromOriginal);
    codec.decode(changed, fromChanged);
    if (!codec.same(fromOriginal, fromChanged)) {
      std::fprintf(stderr, "the %s decoder reads outside its areas\n", codec.name);
      FUZZ_REQUIRE(!"a decoder reads only its own areas");
    }
    // A decoder that repairs the image does so inside its own areas.
    const std::size_t changedAt =
        FirstUnownedDifference(original.bytes.data(), image.bytes.data(), unowned);
    if (changedAt != kRadioImageSize) {
      std::fprintf(stderr, "the %s decoder changed byte %zu\n", codec.name, changedAt);
      FUZZ_REQUIRE(!"a decoder changes only its own areas");
    }
  }
}

}  // namespace zrk71::fuzz
