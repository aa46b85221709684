/*
 * Moves the 5-tone settings record between its fields and the radio image: header bytes through
 * tables of member pointers, a self ID of one digit per byte, two PTT ID call records, the
 * information codes, and a call list whose used slots are flagged in a bitmap. EncodeAll writes in
 * a fixed order and stops at the first value that does not fit a byte or character that is not a
 * digit; EncodeFiveTone then shows the error prompt. Decoding follows the same order and never
 * fails. An observer that listens for FiveTone hears of the settings area, the bitmap and each
 * used call.
 */
#include "image/five_tone_codec.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/user_prompt.h"
#include "image/encode_observer.h"
#include "records/tone_standards.h"
#include "image/dtmf_codec.h"

namespace zrk71 {

// The byte layout below is drawn in docs/formats.md, "5-tone areas".
namespace {

// Passed to the prompt as the message text when any step of EncodeAll fails.
constexpr std::string_view kEncodeError = "SetCommDataBy5ToneError";

// The 5-tone header (absolute image offsets). Bytes 7242 and 7252 to 7263 are never touched.
struct HeaderField {
  std::size_t offset;
  // Only one of the two member pointers is used: this one when set, otherwise wordField, whose
  // 16-bit value must lie in 0..255 to encode.
  std::uint8_t FiveToneSettings::*byteField = nullptr;
  std::int16_t FiveToneSettings::*wordField = nullptr;  // held in 16 bits, one image byte
};

// Bytes 7232 to 7236; SelfIdLength at 7235 must be decoded before DecodeSelfId, which reads it
// from the record.
constexpr std::array<HeaderField, 5> kHeadFields{{
    {7232, &FiveToneSettings::Reserved0},
    {7233, &FiveToneSettings::AnswerMode},
    {7234, &FiveToneSettings::SystemStandard},
    {7235, &FiveToneSettings::SelfIdLength},
    {7236, &FiveToneSettings::ToneDuration},
}};
constexpr std::size_t kSelfIdOffset = 7237;  // one digit per byte, kSelfIdDigits of them
// Bytes 7243 to 7251, handled in table order; an encode stops at the first value outside 0..255,
// leaving the fields before it written.
constexpr std::array<HeaderField, 9> kSettingFields{{
    {7243, &FiveToneSettings::SettingA},
    {7244, &FiveToneSettings::SettingB},
    {7245, &FiveToneSettings::SettingC},
    {7246, &FiveToneSettings::SettingD},
    {7247, nullptr, &FiveToneSettings::FirstDigitDelay},
    {7248, nullptr, &FiveToneSettings::SideTone},
    {7249, nullptr, &FiveToneSettings::Reserved1},
    {7250, nullptr, &FiveToneSettings::PauseDigit},
    {7251, nullptr, &FiveToneSettings::PauseTime},
}};

// An information code: 32 bytes, code i (0-based) at 6880 + 32 i.
namespace info_code {
// The information codes start at the first byte of the 5-tone settings area, and the check below
// makes them end exactly at the first PTT ID record, so kInfoCodeCount must be 8.
constexpr std::size_t kFirstOffset = 6880;
constexpr std::size_t kFunction = 0;
constexpr std::size_t kAnswer = 1;
constexpr std::size_t kCodeLength = 2;
constexpr std::size_t kCode = 3;  // one digit per byte, kInfoCodeDigits of them
constexpr std::size_t kName = 16;
}  // namespace info_code

// A call record: 32 bytes; the two PTT ID codes and the call list share the layout, only the
// calls carry a name.
namespace call {
// Two 32-byte records covering 7136 to 7199; they are written without a name, so their bytes 24 to
// 31 keep what they held.
constexpr std::size_t kPttIdBeginOffset = 7136;
constexpr std::size_t kPttIdEndOffset = 7168;
// Byte 0 of a call record is neither written nor read by this codec.
constexpr std::size_t kStandard = 1;
constexpr std::size_t kCodeLength = 2;
constexpr std::size_t kToneTime = 3;
constexpr std::size_t kCode = 4;  // two digits per byte, the first in the high nibble
constexpr std::size_t kName = 24;
}  // namespace call

constexpr std::size_t kRecordSize = 32;
// Call i sits at 7264 + 32 i; the check below ties the list's end to the communication book, so
// kCallCount must be 100.
constexpr std::size_t kCallListOffset = AreaOffset(ImageArea::FiveToneCodeList);
// Bit i % 8 of byte i / 8 marks call i as used; 100 calls need 13 of the area's 16 bytes.
constexpr std::size_t kCallBitmapOffset = AreaOffset(ImageArea::FiveToneCodeMap);
constexpr std::size_t kSettingsAreaOffset = AreaOffset(ImageArea::FiveToneSettings);

// These checks keep digit runs short of the next field and names inside their 32-byte records,
// make the information codes meet the PTT IDs and the call list meet the communication book, and
// give every call a bitmap bit.
static_assert(kSelfIdOffset + kSelfIdDigits <= 7242);
static_assert(info_code::kCode + kInfoCodeDigits <= info_code::kName);
static_assert(info_code::kName + kFiveToneNameWidth <= kRecordSize);
static_assert(call::kCode + kCallCodeDigits / 2 <= call::kName);
static_assert(call::kName + kFiveToneNameWidth <= kRecordSize);
static_assert(info_code::kFirstOffset + kInfoCodeCount * kRecordSize == call::kPttIdBeginOffset);
static_assert(kCallListOffset + kCallCount * kRecordSize == AreaOffset(ImageArea::CommuBook));
static_assert((kCallCount + 7) / 8 <= Area(ImageArea::FiveToneCodeMap).size);

// Treated as unprogrammed on decode: a name stops at it, and an information code's header bytes
// read it as 0.
constexpr std::uint8_t kErasedByte = 0xFF;
constexpr char kBlank = ' ';

// The digits a record sends: the stored code padded with "E" to the length byte, cut to it,
// and never longer than the record holds (a length byte from a radio or a file may say more).
std::string CodeDigits(std::string code, std::uint8_t codeLength, std::size_t capacity) {
  // Example: code "123" with length 5 gives "123" plus two kRepeatDigit characters; code "123456"
  // with length 4 gives "1234"; length 0 gives nothing, so no digit byte is written.
  const std::size_t count = std::min<std::size_t>(codeLength, capacity);
  code.resize(count, kRepeatDigit);
  return code;
}

// Always writes kFiveToneNameWidth bytes: the name cut to the width and padded with spaces, or all
// zeros when the name is empty, which DecodeName reads back as empty.
void EncodeName(std::string_view name, RadioImage& image, std::size_t at) {
  const bool empty = name.empty();
  for (std::size_t i = 0; i < kFiveToneNameWidth; ++i) {
    const char c = i < name.size() ? name[i] : kBlank;
    image[at + i] = empty ? 0 : static_cast<std::uint8_t>(c);
  }
}

FixedChars<kFiveToneNameWidth> DecodeName(const RadioImage& image, std::size_t at) {
  std::string name;
  for (std::size_t i = 0; i < kFiveToneNameWidth; ++i) {
    const std::uint8_t byte = image[at + i];
    // A zero or an erased byte ends the name; the bytes after it are not read.
    if (byte == 0 || byte == kErasedByte) break;
    name += static_cast<char>(byte);
  }
  return MakeFixed<kFiveToneNameWidth>(name);
}

bool PutByte(RadioImage& image, std::size_t offset, int value) {
  // An out-of-range value leaves the byte as it was and fails the caller's whole encode.
  if (value < 0 || value > 0xFF) return false;
  image[offset] = static_cast<std::uint8_t>(value);
  return true;
}

bool EncodeHeaderFields(const FiveToneSettings& settings, std::span<const HeaderField> fields,
                        RadioImage& image) {
  for (const HeaderField& field : fields) {
    // The 16-bit field is taken as int, so a negative value reaches PutByte and is refused.
    const int value =
        field.byteField != nullptr ? settings.*field.byteField : settings.*field.wordField;
    if (!PutByte(image, field.offset, value)) return false;
  }
  return true;
}

void DecodeHeaderFields(const RadioImage& image, std::span<const HeaderField> fields,
                        FiveToneSettings& settings) {
  for (const HeaderField& field : fields) {
    if (field.byteField != nullptr) {
      settings.*field.byteField = image[field.offset];
    } else {
      settings.*field.wordField = image[field.offset];
    }
  }
}

bool EncodeSelfId(const FiveToneSettings& settings, RadioImage& image) {
  std::string id = TrimFixed(settings.SelfId);
  // Example: SelfId "12" with SelfIdLength 4 becomes "120", and the loop writes the bytes 1, 2, 0,
  // with 0 in every further position.
  if (id.size() < settings.SelfIdLength) id += '0';
  for (std::size_t p = 0; p < kSelfIdDigits; ++p) {
    int digit = 0;
    // A position beyond the ID's end is sent as 0, like one after SelfIdLength.
    if (p < settings.SelfIdLength && p < id.size()) {
      // Only characters in the sent positions are checked; a non-digit beyond SelfIdLength is
      // ignored.
      if (id[p] < '0' || id[p] > '9') return false;
      digit = id[p] - '0';
    }
    image[kSelfIdOffset + p] = static_cast<std::uint8_t>(digit);
  }
  return true;
}

void DecodeSelfId(const RadioImage& image, FiveToneSettings& settings) {
  const std::size_t count = std::min<std::size_t>(settings.SelfIdLength, kSelfIdDigits);
  std::string id;
  // Each byte becomes its decimal text, so a byte of 0 to 9 gives one character and a larger one,
  // such as 12, gives two.
  for (std::size_t p = 0; p < count; ++p) id += std::to_string(image[kSelfIdOffset + p]);
  const std::uint8_t length = settings.SelfIdLength;
  SetSelfId(settings, id);
  settings.SelfIdLength = length;  // the byte as read, even beyond the digits kept
}

// Empty is not looked at: free calls are skipped before, and the PTT ID codes are always sent.
// A tone time the radio would not take is repaired in the record too.
bool EncodeCallRecord(CallRecord& record, bool withName, RadioImage& image, std::size_t at) {
  // Byte 0 of the record is left alone; the length byte is written as stored, even when it is
  // larger than the number of digits that fit.
  image[at + call::kStandard] = record.Standard;
  image[at + call::kCodeLength] = record.CodeLength;
  // The repaired value is kept in the record, so the caller's record changes even if a later digit
  // fails.
  record.ToneTime = UsableToneTime(record.ToneTime);
  image[at + call::kToneTime] = record.ToneTime;
  std::string digits = CodeDigits(TrimFixed(record.Code), record.CodeLength, kCallCodeDigits);
  // An odd count gets one more kRepeatDigit to fill the low nibble of the last byte: length 3 and
  // code "123" give 0x12, then 3 in the high nibble with the repeat digit's value in the low.
  if (digits.size() % 2 != 0) digits += kRepeatDigit;
  for (std::size_t k = 0; k < digits.size(); k += 2) {
    // ToneDigitValue gives a negative number for a character that is not a tone digit; that fails
    // the encode, and the bytes written before it stay.
    const int high = ToneDigitValue(digits[k]);
    const int low = ToneDigitValue(digits[k + 1]);
    if (high < 0 || low < 0) return false;
    // High digit times 16 plus low digit; only (count + 1) / 2 code bytes are written, so the rest
    // of the code field keeps its old bytes.
    image[at + call::kCode + k / 2] = static_cast<std::uint8_t>(high * 16 + low);
  }
  if (withName) EncodeName(TrimFixed(record.Name), image, at + call::kName);
  return true;
}

void DecodeCallRecord(const RadioImage& image, std::size_t at, bool withName, CallRecord& record) {
  // Decoding repairs the tone time as encoding does, but keeps the length byte as read, even above
  // kCallCodeDigits.
  record.Standard = image[at + call::kStandard];
  record.CodeLength = image[at + call::kCodeLength];
  record.ToneTime = UsableToneTime(image[at + call::kToneTime]);
  const std::size_t count = std::min<std::size_t>(record.CodeLength, kCallCodeDigits);
  std::string code;
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint8_t byte = image[at + call::kCode + k / 2];
    // Even positions take the high nibble and odd ones the low, so the byte 0x12 gives "1" then
    // "2".
    code += kToneDigitChars[k % 2 == 0 ? byte >> 4 : byte & 0x0F];
  }
  SetFixed(record.Code, code);
  if (withName) record.Name = DecodeName(image, at + call::kName);
}

bool EncodeInfoCode(const InfoCodeRecord& record, RadioImage& image, std::size_t at) {
  // Unlike a call, each information code is always written, name included, and its length byte is
  // stored as is.
  image[at + info_code::kFunction] = record.Function;
  image[at + info_code::kAnswer] = record.Answer;
  image[at + info_code::kCodeLength] = record.CodeLength;
  const std::string digits = CodeDigits(TrimFixed(record.Code), record.CodeLength, kInfoCodeDigits);
  for (std::size_t k = 0; k < digits.size(); ++k) {
    const int value = ToneDigitValue(digits[k]);
    if (value < 0) return false;
    image[at + info_code::kCode + k] = static_cast<std::uint8_t>(value);
  }
  EncodeName(TrimFixed(record.Name), image, at + info_code::kName);
  return true;
}

// An erased record therefore decodes with length 0 and no digits instead of a length of 255.
std::uint8_t ErasedAsZero(std::uint8_t byte) {
  return byte == kErasedByte ? 0 : byte;
}

void DecodeInfoCode(const RadioImage& image, std::size_t at, InfoCodeRecord& record) {
  record.Function = ErasedAsZero(image[at + info_code::kFunction]);
  record.Answer = ErasedAsZero(image[at + info_code::kAnswer]);
  record.CodeLength = ErasedAsZero(image[at + info_code::kCodeLength]);
  const std::size_t count = std::min<std::size_t>(record.CodeLength, kInfoCodeDigits);
  std::string code;
  // One digit per byte; a byte above 15 gives the digit of its low four bits.
  for (std::size_t k = 0; k < count; ++k)
    code += kToneDigitChars[image[at + info_code::kCode + k] & 0x0F];
  SetFixed(record.Code, code);
  record.Name = DecodeName(image, at + info_code::kName);
}

std::size_t CallOffset(std::size_t index) {
  // Example: call 10 starts at 7264 + 320 = 7584.
  return kCallListOffset + index * kRecordSize;
}
std::size_t InfoCodeOffset(std::size_t index) {
  return info_code::kFirstOffset + index * kRecordSize;
}
std::size_t BitmapByte(std::size_t index) {
  // Example: call 10 is bit 10 % 8 = 2 of byte 12512 + 1, mask 4.
  return kCallBitmapOffset + index / 8;
}
std::uint8_t BitmapMask(std::size_t index) {
  return static_cast<std::uint8_t>(1u << (index % 8));
}

bool EncodeAll(FiveToneSettings& settings, RadioImage& image, CodecContext& context) {
  // Fixed order: header, self ID, remaining settings, PTT IDs, information codes, then calls; a
  // failure stops it, and the observer hears nothing unless every step before the calls succeeded.
  if (!EncodeHeaderFields(settings, kHeadFields, image)) return false;
  if (!EncodeSelfId(settings, image)) return false;
  if (!EncodeHeaderFields(settings, kSettingFields, image)) return false;
  if (!EncodeCallRecord(settings.PttIdBegin, false, image, call::kPttIdBeginOffset)) return false;
  if (!EncodeCallRecord(settings.PttIdEnd, false, image, call::kPttIdEndOffset)) return false;
  for (std::size_t i = 0; i < kInfoCodeCount; ++i) {
    if (!EncodeInfoCode(settings.InfoCodes[i], image, InfoCodeOffset(i))) return false;
  }
  EncodeObserver* log = context.observer;
  const bool exporting = log != nullptr && log->Observes(EncodedPart::FiveTone);
  if (exporting) {
    // Whole areas are reported, including bytes this codec never writes.
    log->BytesEncoded(kSettingsAreaOffset, Area(ImageArea::FiveToneSettings).size);
    log->BytesEncoded(kCallBitmapOffset, Area(ImageArea::FiveToneCodeMap).size);
  }
  // A free call keeps its bytes and its bit: the bitmap is only ever OR-ed into.
  for (std::size_t i = 0; i < kCallCount; ++i) {
    if (settings.Calls[i].Empty != 0) continue;
    // On an image that was not cleared, a call that is now free keeps a bit set earlier; the bit
    // is set before the record is checked, so a call that fails still has its bit.
    image[BitmapByte(i)] |= BitmapMask(i);
    if (!EncodeCallRecord(settings.Calls[i], true, image, CallOffset(i))) return false;
    if (exporting) log->BytesEncoded(CallOffset(i), kRecordSize);
  }
  return true;
}

}  // namespace

bool EncodeFiveTone(FiveToneSettings& settings, RadioImage& image, CodecContext& context) {
  // A failure shows the message with no title and a critical icon; bytes written before it are not
  // undone.
  if (EncodeAll(settings, image, context)) return true;
  context.prompt.Show(std::string(kEncodeError), {}, PromptIcon::Critical);
  return false;
}

void DecodeFiveTone(const RadioImage& image, FiveToneSettings& settings) {
  // The head fields come first because DecodeSelfId takes its digit count from the SelfIdLength
  // they set.
  DecodeHeaderFields(image, kHeadFields, settings);
  DecodeSelfId(image, settings);
  DecodeHeaderFields(image, kSettingFields, settings);
  DecodeCallRecord(image, call::kPttIdBeginOffset, false, settings.PttIdBegin);
  DecodeCallRecord(image, call::kPttIdEndOffset, false, settings.PttIdEnd);
  for (std::size_t i = 0; i < kInfoCodeCount; ++i) {
    DecodeInfoCode(image, InfoCodeOffset(i), settings.InfoCodes[i]);
  }
  for (std::size_t i = 0; i < kCallCount; ++i) {
    const bool used = (image[BitmapByte(i)] & BitmapMask(i)) != 0;
    // A free call's other fields are not touched, so they keep whatever the record held before.
    settings.Calls[i].Empty = used ? 0 : 1;
    if (used) DecodeCallRecord(image, CallOffset(i), true, settings.Calls[i]);
  }
}

}  // namespace zrk71
