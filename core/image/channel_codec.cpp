#include "image/channel_codec.h"

#include <algorithm>
#include <string>

#include "base/user_prompt.h"
#include "base/bytes.h"
#include "base/fixed_text.h"
#include "records/channel_texts.h"
#include "image/encode_observer.h"

namespace zrk71 {

namespace {

using namespace channel_slot;

constexpr std::string_view kEncodeError = "SetCommDataByFrequencyError";
constexpr std::string_view kNameTooLong = "Name is too long!";
constexpr std::string_view kNoFrequency = "FFFFFFFF";
constexpr std::string_view kNoOffset = "000000000";
constexpr std::size_t kFrequencyDigits = 2 * kFrequencyBytes;

// OffsetDir: none, transmit = receive + offset, receive - offset, a transmit frequency of its own.
constexpr std::int16_t kNoOffsetDir = 0;
constexpr std::int16_t kOffsetUp = 1;
constexpr std::int16_t kOffsetDown = 2;
constexpr std::int16_t kOwnTxFrequency = 3;

constexpr std::size_t kUsedMapOffset = AreaOffset(ImageArea::ChannelUsedMap);
constexpr std::size_t kScanMapOffset = AreaOffset(ImageArea::ScanAddMap);
constexpr std::size_t kBitmapsSize =
    Area(ImageArea::ChannelUsedMap).size + Area(ImageArea::ScanAddMap).size;

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Pads `text` on the right with "0" to the width of a frequency text and stores its last 8
// characters as 4 bytes, each pair read as a hexadecimal number (BCD for decimal digits).
bool WriteFrequencyBytes(std::string text, std::size_t at, RadioImage& image) {
  while (text.size() < static_cast<std::size_t>(kFrequencyTextWidth)) text.push_back('0');
  const std::string_view digits = std::string_view(text).substr(text.size() - kFrequencyDigits);
  for (std::size_t j = 0; j < kFrequencyBytes; ++j) {
    const int high = HexDigitValue(digits[2 * j]);
    const int low = HexDigitValue(digits[2 * j + 1]);
    if (high < 0 || low < 0) return false;
    image[at + j] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return true;
}

// The 8 decimal digits of a BCD frequency, or empty when a nibble is above 9.
std::string ReadFrequencyDigits(const RadioImage& image, std::size_t at) {
  std::string digits;
  for (std::size_t j = 0; j < kFrequencyBytes; ++j) {
    for (const int nibble : {image[at + j] >> 4, image[at + j] & 0x0F}) {
      if (nibble > 9) return {};
      digits.push_back(static_cast<char>('0' + nibble));
    }
  }
  return digits;
}

// The direction of the TRF record from its slot. The radio's own TRF slots hold a transmit
// frequency of their own whatever the direction bits say; this program also writes an offset
// with direction 1 or 2, and direction 0 with no offset, and both read back as written.
std::int16_t TrfDirection(std::int16_t storedDirection, std::string_view txDigits) {
  if (txDigits.empty()) return kNoOffsetDir;
  if (storedDirection == kOffsetUp || storedDirection == kOffsetDown) return storedDirection;
  if (storedDirection == kNoOffsetDir && txDigits.find_first_not_of('0') == std::string_view::npos) {
    return kNoOffsetDir;
  }
  return kOwnTxFrequency;
}

bool IsNameCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-';
}

bool IsFlag(std::int16_t value) {
  return value == 0 || value == 1;
}

void SetBitmapBit(RadioImage& image, std::size_t base, int index, std::int16_t flag) {
  image[base + index / 8] |= static_cast<std::uint8_t>(flag << (index % 8));
}

std::int16_t BitmapBit(const RadioImage& image, std::size_t base, int index) {
  return static_cast<std::int16_t>((image[base + index / 8] >> (index % 8)) & 1);
}

bool EncodeChannel(const ChannelRecord& record, RadioImage& image, CodecContext& context,
                   EncodeObserver* log) {
  const int number = record.Number;
  // A number outside 1 to 203 has no slot; writing it anywhere would damage another area.
  if (number < 1 || number > kChannelTableSize) {
    context.failedField = "Number";
    context.failedValue = std::to_string(number);
    return false;
  }
  const std::size_t offset = ChannelSlotOffset(number);
  if (number <= kNormalChannelCount) {
    // Any other flag would spill into a neighbour's bit.
    if (!IsFlag(record.Used) || !IsFlag(record.ScanAdd)) {
      context.failedField = IsFlag(record.Used) ? "ScanAdd" : "Used";
      context.failedValue = std::to_string(IsFlag(record.Used) ? record.ScanAdd : record.Used);
      return false;
    }
    SetBitmapBit(image, kUsedMapOffset, number - 1, record.Used);
    SetBitmapBit(image, kScanMapOffset, number - 1, record.ScanAdd);
    if (log != nullptr) {
      log->ChannelEncoded(record);
      log->BytesEncoded(offset, kSize);
    }
  }
  return EncodeChannelSlot(record, offset, image, context);
}

}  // namespace

std::size_t ChannelSlotOffset(int number) {
  switch (number) {
    case kVfo1Number:
      return AreaOffset(ImageArea::Vfo1Slot);
    case kVfo2Number:
      return AreaOffset(ImageArea::Vfo2Slot);
    case kTrfNumber:
      return AreaOffset(ImageArea::TrfSlot);
    default:
      return AreaOffset(ImageArea::ChannelSlots) + static_cast<std::size_t>(number - 1) * kSize;
  }
}

bool SetCommDataByFrequency(const ChannelTable& table, RadioImage& image, CodecContext& context) {
  EncodeObserver* log = context.observer;
  if (log != nullptr && !log->Observes(EncodedPart::Channels)) log = nullptr;
  if (log != nullptr) log->BytesEncoded(kUsedMapOffset, kBitmapsSize);

  const int count = std::clamp<int>(table.ChannelCount, 0, kChannelTableSize);
  // A special slot always reads as a record; without one it must read as no frequency.
  for (const int number : {kVfo1Number, kVfo2Number, kTrfNumber}) {
    const auto end = table.records.begin() + count;
    const bool present = std::any_of(table.records.begin(), end, [&](const ChannelRecord& r) {
      return r.Number == number;
    });
    if (!present) WriteFrequencyBytes(std::string(kNoFrequency), ChannelSlotOffset(number) + kRxFreq, image);
  }
  for (int position = 0; position < count; ++position) {
    if (!EncodeChannel(table.records[position], image, context, log)) {
      context.failedChannel = table.records[position].Number;
      context.prompt.Show(std::string(kEncodeError));
      return false;
    }
  }
  return true;
}

void GetCommDataByFrequency(const RadioImage& image, ChannelTable& table) {
  table.ChannelCount = 0;
  for (int number = 1; number <= kChannelTableSize; ++number) {
    // Fields the slot does not hold (Step, Reserved) stay as the record at this position had
    // them.
    ChannelRecord working = table.records[table.ChannelCount];
    working.Number = static_cast<std::int16_t>(number);
    if (number <= kNormalChannelCount) {
      working.Used = BitmapBit(image, kUsedMapOffset, number - 1);
      working.ScanAdd = BitmapBit(image, kScanMapOffset, number - 1);
    } else {
      working.Used = 1;
      working.ScanAdd = 0;
    }
    if (working.Used != 1) continue;
    DecodeChannelSlot(image, ChannelSlotOffset(number), working);
    if (working.Used == 1) table.records[table.ChannelCount++] = working;
  }
}

bool EncodeChannelSlot(const ChannelRecord& record, std::size_t slotOffset, RadioImage& image,
                       CodecContext& context) {
  const auto failed = [&context](std::string_view field, std::string value) {
    context.failedField = field;
    context.failedValue = std::move(value);
    return false;
  };
  std::string rx = TrimFixed(record.RxFreq);
  if (rx.empty()) rx = kNoFrequency;
  if (!WriteFrequencyBytes(rx, slotOffset + kRxFreq, image)) return failed("RxFreq", rx);
  // TRF without a direction sends no offset: a leftover one would read back as a transmit
  // frequency of its own.
  const bool trfWithoutOffset =
      slotOffset == AreaOffset(ImageArea::TrfSlot) && record.OffsetDir == kNoOffsetDir;
  const std::string tx = trfWithoutOffset ? std::string(kNoOffset) : std::string(FixedView(record.TxFreq));
  if (!WriteFrequencyBytes(tx, slotOffset + kTxFreq, image)) return failed("TxFreq", tx);

  // A value wider than its bits would change the neighbouring field, so it fails the encode.
  for (const BitField& bits : kBitFields) {
    const int value = record.*bits.field;
    if (value < 0 || value > bits.MaxValue()) return failed(bits.name, std::to_string(value));
  }
  for (const BitField& bits : kBitFields) image[slotOffset + bits.byte] = 0;
  for (const BitField& bits : kBitFields) {
    image[slotOffset + bits.byte] |= static_cast<std::uint8_t>((record.*bits.field) << bits.shift);
  }
  for (const WordField& word : kWordFields) {
    WriteI16(image.span(), slotOffset + word.byte, record.*word.field);
  }

  // A control character from a file never reaches the radio.
  EncodeChannelName(WithoutControlCharacters(TrimFixed(record.Name)), slotOffset, image,
                    context.prompt);
  return true;
}

void EncodeChannelName(std::string_view name, std::size_t slotOffset, RadioImage& image,
                       UserPrompt& prompt) {
  if (name.size() > kNameBytes) {
    name = name.substr(0, kNameBytes);
    prompt.Show(std::string(kNameTooLong));
  }
  // Every character of a record is a single byte, so none can fail here.
  for (std::size_t i = 0; i < kNameBytes; ++i) {
    image[slotOffset + kName + i] = static_cast<std::uint8_t>(i < name.size() ? name[i] : ' ');
  }
}

void DecodeChannelSlot(const RadioImage& image, std::size_t slotOffset, ChannelRecord& record) {
  const std::string rx = ReadFrequencyDigits(image, slotOffset + kRxFreq);
  if (rx.empty()) {  // FF FF FF FF or any nibble above 9: no channel
    record.Used = 0;
    return;
  }
  SetFixed(record.RxFreq, "0" + rx);
  const std::string tx = ReadFrequencyDigits(image, slotOffset + kTxFreq);
  SetFixed(record.TxFreq, tx.empty() ? std::string(kNoOffset) : "0" + tx);

  for (const BitField& bits : kBitFields) {
    record.*bits.field =
        static_cast<std::int16_t>((image[slotOffset + bits.byte] >> bits.shift) & bits.MaxValue());
  }
  if (slotOffset == AreaOffset(ImageArea::TrfSlot)) record.OffsetDir = TrfDirection(record.OffsetDir, tx);

  // Values from 1024 to 32767 are kept as stored; the display helpers reset out-of-range DCS
  // codes.
  for (const WordField& word : kWordFields) {
    const std::uint16_t stored = ReadU16(image.span(), slotOffset + word.byte);
    record.*word.field = stored > INT16_MAX ? word.unfitValue : static_cast<std::int16_t>(stored);
  }

  std::string name;
  for (std::size_t i = 0; i < kNameBytes; ++i) {
    const char c = static_cast<char>(image[slotOffset + kName + i]);
    name.push_back(IsNameCharacter(c) ? c : ' ');
  }
  SetChannelName(record.Name, TrimFixed(name));
}

}  // namespace zrk71
