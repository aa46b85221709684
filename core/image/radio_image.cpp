#include "image/radio_image.h"

#include <array>

#include "image/channel_codec.h"
#include "records/radio_data.h"
#include "image/encode_observer.h"
#include "image/commu_book_codec.h"
#include "image/dtmf_codec.h"
#include "image/five_tone_codec.h"
#include "image/option_codec.h"

namespace zrk71 {

namespace {

// Area steps in the radio's order: channels, options, 5-tone, DTMF, communication book.
struct AreaStep {
  // Encoders take the records mutable: the DTMF encoder repairs its record and the book
  // encoder sorts the book in place.
  bool (*encode)(RadioData&, RadioImage&, CodecContext&);
  void (*decode)(RadioImage&, RadioData&);
};

constexpr std::array<AreaStep, 5> kAreaSteps{{
    {[](RadioData& d, RadioImage& i, CodecContext& c) {
       return SetCommDataByFrequency(d.Channels, i, c);
     },
     [](RadioImage& i, RadioData& d) { GetCommDataByFrequency(i, d.Channels); }},
    {[](RadioData& d, RadioImage& i, CodecContext& c) {
       return EncodeOptions(d.Options, d.Dtmf, i, c);
     },
     [](RadioImage& i, RadioData& d) { DecodeOptions(i, d.Options, d.Dtmf); }},
    {[](RadioData& d, RadioImage& i, CodecContext& c) { return EncodeFiveTone(d.FiveTone, i, c); },
     [](RadioImage& i, RadioData& d) { DecodeFiveTone(i, d.FiveTone); }},
    {[](RadioData& d, RadioImage& i, CodecContext& c) { return EncodeDtmf(d.Dtmf, i, c); },
     [](RadioImage& i, RadioData& d) { DecodeDtmf(i, d.Dtmf); }},
    {[](RadioData& d, RadioImage& i, CodecContext& c) { return EncodeCommuBook(d.Book, i, c); },
     [](RadioImage& i, RadioData& d) { DecodeCommuBook(i, d.Book); }},
}};

}  // namespace

void ClearRadioImage(RadioImage& image, EncodeObserver* observer) {
  image.bytes.fill(0);
  if (observer != nullptr) observer->ImageCleared();
}

bool SetCommData(RadioData& data, RadioImage& image, CodecContext& context) {
  for (const AreaStep& step : kAreaSteps) {
    if (!step.encode(data, image, context)) return false;
  }
  return true;
}

void GetCommData(RadioImage& image, RadioData& data) {
  for (const AreaStep& step : kAreaSteps) step.decode(image, data);
}

bool DecodeAsWritten(const RadioData& data, RadioData& held, CodecContext& context) {
  RadioData encoded = data;  // the encoders repair and sort the records they are given
  RadioImage image{};
  ClearRadioImage(image);
  if (!SetCommData(encoded, image, context)) return false;
  GetCommData(image, held);
  return true;
}

}  // namespace zrk71
