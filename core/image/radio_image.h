#pragma once
// The radio's 12960-byte configuration memory: image offset N is radio address N.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zrk71 {

class UserPrompt;
class EncodeObserver;
struct RadioData;

inline constexpr std::size_t kRadioImageSize = 12960;
inline constexpr std::size_t kImageBlockSize = 16;
inline constexpr std::size_t kImageBlockCount = kRadioImageSize / kImageBlockSize;  // 810

struct RadioImage {
  std::array<std::uint8_t, kRadioImageSize> bytes{};

  std::span<std::uint8_t> span() { return bytes; }
  std::span<const std::uint8_t> span() const { return bytes; }
  std::uint8_t& operator[](std::size_t offset) { return bytes[offset]; }
  std::uint8_t operator[](std::size_t offset) const { return bytes[offset]; }
  bool operator==(const RadioImage&) const = default;
};

enum class ImageArea {
  ChannelSlots,
  Vfo1Slot,
  Vfo2Slot,
  ChannelUsedMap,
  ScanAddMap,
  OptionFirstPart,
  Dtmf,
  FiveToneSettings,
  FiveToneCodeList,
  CommuBook,
  FiveToneCodeMap,
  UnusedAfterCodeMap,
  OptionSecondPart,
  UnusedAfterOptions,
  TrfSlot,
};

struct AreaSpan {
  ImageArea area;
  std::string_view name;
  std::size_t offset;
  std::size_t size;
  constexpr std::size_t end() const { return offset + size; }
};

// The area map, in address order; the areas cover the image without gaps.
inline constexpr std::array<AreaSpan, 15> kAreaMap{{
    {ImageArea::ChannelSlots, "channel slots 1 to 200", 0, 6400},
    {ImageArea::Vfo1Slot, "channel slot 201 (VFO1)", 6400, 32},
    {ImageArea::Vfo2Slot, "channel slot 202 (VFO2)", 6432, 32},
    {ImageArea::ChannelUsedMap, "ChannelUsedMap", 6464, 32},
    {ImageArea::ScanAddMap, "ScanAddMap", 6496, 32},
    {ImageArea::OptionFirstPart, "option area, first part", 6528, 16},
    {ImageArea::Dtmf, "DTMF area", 6544, 336},
    {ImageArea::FiveToneSettings, "5-tone settings", 6880, 384},
    {ImageArea::FiveToneCodeList, "5-tone code list", 7264, 3200},
    {ImageArea::CommuBook, "communication book", 10464, 2048},
    {ImageArea::FiveToneCodeMap, "5-tone code map", 12512, 16},
    {ImageArea::UnusedAfterCodeMap, "not used", 12528, 272},
    {ImageArea::OptionSecondPart, "option area, second part", 12800, 112},
    {ImageArea::UnusedAfterOptions, "not used", 12912, 16},
    {ImageArea::TrfSlot, "channel slot 203 (TRF)", 12928, 32},
}};

constexpr const AreaSpan& Area(ImageArea area) {
  for (const AreaSpan& span : kAreaMap) {
    if (span.area == area) return span;
  }
  return kAreaMap[0];  // unreachable: every area is in the map
}

constexpr std::size_t AreaOffset(ImageArea area) {
  return Area(area).offset;
}

// What an area encoder needs besides its record and the image.
struct CodecContext {
  UserPrompt& prompt;
  // Set while someone listens (a production export): the encoders report what they wrote.
  EncodeObserver* observer = nullptr;
  // The number of the channel whose encode failed (0: none), and the field and value that
  // failed it ("Power", "7"), for a message that names them.
  int failedChannel = 0;
  std::string failedField{};
  std::string failedValue{};
};

// Sets every byte to 0 and tells the observer, if any.
void ClearRadioImage(RadioImage& image, EncodeObserver* observer = nullptr);

// Encodes every area from the records, in the radio's order; stops at the first encoder
// that fails (it has shown its own message). Returns EncodeOk. The records are not const: the
// DTMF encoder repairs out-of-range values and the book encoder sorts the book in place.
bool SetCommData(RadioData& data, RadioImage& image, CodecContext& context);

// Decodes every area into the records. Decoders never fail.
void GetCommData(RadioImage& image, RadioData& data);

// The records as a radio holds them once `data` is written to it and read back: `data` encoded
// into an image and decoded over `held`. A radio keeps what its image holds as its encoders
// store it (a step it has no bits for, the book sorted by call ID), so a compare with a radio
// compares these, not the file's records. The records that no area of the image holds (scan,
// alerts, 2-tone, roger beep, broadcast) keep `held`'s values: pass the radio's own read there.
// False, `held` unchanged, when an encoder refuses `data` (it has shown its own message).
bool DecodeAsWritten(const RadioData& data, RadioData& held, CodecContext& context);

}  // namespace zrk71
