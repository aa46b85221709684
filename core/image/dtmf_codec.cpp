/*
 * Writes DtmfSettings into the DTMF area and reads it back, and holds the rules of the DTMF
 * dialog. EncodeDtmf first repairs out-of-range separator, group, decode-answer and
 * first-digit-delay values in the record. It then copies the one-byte parameters through
 * kByteParameters, writes the three-digit ID, and walks every code with VisitCodes into
 * EncodeCode. DecodeDtmf walks the same table and the same VisitCodes order, so both directions
 * agree on every offset. The dialog helpers convert between stored form ("E"/"F") and display form
 * ("*"/"#"), filter keys and pad IDs.
 */
#include "image/dtmf_codec.h"

#include <optional>

#include "base/user_prompt.h"
#include "image/encode_observer.h"

namespace zrk71 {

namespace {

// The DTMF area, as the radio keeps it.
constexpr std::size_t kStoredCodesOffset = 6544;  // "M1" to "M16", 16 bytes each
constexpr std::size_t kCodeBytes = 16;
constexpr std::size_t kPttIdBeginOffset = 6800;
constexpr std::size_t kPttIdEndOffset = 6816;
constexpr std::size_t kStunOffset = 6832;
constexpr std::size_t kKillOffset = 6848;
constexpr std::size_t kSeparatorOffset = 6864;
constexpr std::size_t kGroupOffset = 6865;
constexpr std::size_t kDecodeAnswerOffset = 6866;
constexpr std::size_t kPreSendDelayOffset = 6867;
constexpr std::size_t kFirstDigitDelayOffset = 6868;
constexpr std::size_t kResetTimeOffset = 6869;
constexpr std::size_t kIdOffset = 6870;  // three digits, one per byte, first digit first
constexpr std::size_t kSideToneOffset = 6873;
constexpr std::size_t kPostSendDelayOffset = 6874;
constexpr std::size_t kPauseTimeOffset = 6875;
constexpr std::size_t kOccupancyOffset = 12910;  // bit n - 1 for "Mn", least significant first
constexpr std::size_t kOccupancyBytes = 2;
// Fills unused code positions; since the decoder stops at any byte above 15, a 255 ends a code.
constexpr std::uint8_t kNoDigit = 255;

static_assert(kStoredCodesOffset == AreaOffset(ImageArea::Dtmf));
static_assert(kPauseTimeOffset < Area(ImageArea::Dtmf).end());
static_assert(kKillOffset + kCodeBytes == kSeparatorOffset);

// Digits 10 to 15 show as "ABCD*#" in DtmfDigitChar, so 12 is "C" and 14 is "*".
constexpr std::int16_t kLowestSpecialDigit = 10;   // A
constexpr std::int16_t kHighestSpecialDigit = 15;  // "#"
constexpr std::int16_t kHighestDecodeAnswer = 2;
constexpr std::int16_t kHighestDelay = 250;

// The parameters that are one byte each, in image order.
struct ByteParameter {
  std::size_t offset;
  std::int16_t DtmfSettings::*field;
};
// Order matters on failure: the encoder stops at the first value outside 0..255, and earlier
// entries are already in the image.
constexpr std::array<ByteParameter, 9> kByteParameters{{
    {kSeparatorOffset, &DtmfSettings::SeparatorDigit},
    {kGroupOffset, &DtmfSettings::GroupDigit},
    {kDecodeAnswerOffset, &DtmfSettings::DecodeAnswer},
    {kPreSendDelayOffset, &DtmfSettings::PreSendDelay},
    {kFirstDigitDelayOffset, &DtmfSettings::FirstDigitDelay},
    {kResetTimeOffset, &DtmfSettings::ResetTime},
    {kSideToneOffset, &DtmfSettings::SideTone},
    {kPostSendDelayOffset, &DtmfSettings::PostSendDelay},
    {kPauseTimeOffset, &DtmfSettings::PauseTime},
}};

// Every code with its offset, the single codes first, then "M1" to "M16" with their occupancy
// bit. Encoder and decoder both walk this.
template <typename Settings, typename Visit>
void VisitCodes(Settings& settings, Visit visit) {
  // The single codes pass an empty bit, so they never touch the occupancy bytes.
  visit(settings.PttIdBeginCode, kPttIdBeginOffset, std::optional<std::size_t>{});
  visit(settings.PttIdEndCode, kPttIdEndOffset, std::optional<std::size_t>{});
  visit(settings.StunCode, kStunOffset, std::optional<std::size_t>{});
  visit(settings.KillCode, kKillOffset, std::optional<std::size_t>{});
  for (std::size_t slot = 0; slot < kDtmfStoredCodeCount; ++slot) {
    // Stored slot n (0-based) sits at 6544 + 16 n with occupancy bit n; slot 9 is at 6688, and its
    // bit is bit 1 of byte 12911.
    visit(settings.StoredCodes[slot], kStoredCodesOffset + slot * kCodeBytes,
          std::optional<std::size_t>{slot});
  }
}

bool IsSpecialDigit(std::int16_t digit) {
  return digit >= kLowestSpecialDigit && digit <= kHighestSpecialDigit;
}

bool IsDecimalDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Accepts no "*" or "#", so a code must be in stored form ("E", "F") to encode.
std::optional<std::uint8_t> HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  return std::nullopt;
}

// Writes one code; false when it holds a character that is no DTMF digit.
template <std::size_t N>
bool EncodeCode(const DtmfCodeText<N>& code, std::size_t offset, std::optional<std::size_t> bit,
                RadioImage& image) {
  const std::string text = TrimFixed(code.Code);
  // A length beyond what the radio keeps stores nothing; it never reaches past the 16 bytes.
  std::size_t length = 0;
  // A CodeLength of 0, a negative one or one above kDtmfCodeDigits gives length 0: the code
  // becomes sixteen 255 bytes and sets no bit.
  if (code.CodeLength > 0 && static_cast<std::size_t>(code.CodeLength) <= kDtmfCodeDigits) {
    length = static_cast<std::size_t>(code.CodeLength);
  }
  // The length is also cut to the trimmed text: CodeLength 8 with "123" writes 3 digits.
  if (text.size() < length) length = text.size();

  std::array<std::uint8_t, kCodeBytes> digits;
  digits.fill(kNoDigit);
  for (std::size_t k = 0; k < length; ++k) {
    const std::optional<std::uint8_t> value = HexDigitValue(text[k]);
    // Returning here leaves this code's 16 bytes and its bit as they were.
    if (!value) return false;
    digits[k] = *value;
  }
  // Only a stored code with at least one digit sets its bit; an empty code never clears a bit set
  // before.
  if (bit && length > 0) {
    image[kOccupancyOffset + *bit / 8] |= static_cast<std::uint8_t>(1u << (*bit % 8));
  }
  for (std::size_t k = 0; k < kCodeBytes; ++k) image[offset + k] = digits[k];
  return true;
}

// Reads up to 16 digits, stopping at the first byte above 15; keeps what the field holds.
template <std::size_t N>
void DecodeCode(const RadioImage& image, std::size_t offset, DtmfCodeText<N>& code) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string digits;
  // Also stops at N characters, so a field shorter than 16 takes at most N digits; CodeLength
  // becomes the count read.
  for (std::size_t k = 0; k < kCodeBytes && digits.size() < N; ++k) {
    const std::uint8_t value = image[offset + k];
    if (value > 15) break;
    digits.push_back(kHexDigits[value]);
  }
  SetFixed(code.Code, digits);
  code.CodeLength = static_cast<std::int16_t>(digits.size());
}

// The ID the image holds: the first three characters, padded with "0"; "000" when not numeric.
std::string ImageDtmfId(const std::string& id) {
  // "12" becomes "120"; "1a3" and "" both become "000".
  std::string digits = id.substr(0, kDtmfImageIdDigits);
  if (!IsDecimalDigits(digits)) return std::string(kDtmfImageIdDigits, '0');
  digits.resize(kDtmfImageIdDigits, '0');
  return digits;
}

// Returns false so that callers can end with return Fail(context).
bool Fail(CodecContext& context) {
  context.prompt.Show(kDtmfEncodeError, {}, PromptIcon::Critical);
  return false;
}

}  // namespace

bool EncodeDtmf(DtmfSettings& settings, RadioImage& image, CodecContext& context) {
  // These repairs change the caller's record even when the encode later fails.
  if (!IsSpecialDigit(settings.SeparatorDigit)) settings.SeparatorDigit = kDtmfDefaultSeparator;
  if (!IsSpecialDigit(settings.GroupDigit)) settings.GroupDigit = kDtmfNoGroupDigit;
  if (settings.DecodeAnswer > kHighestDecodeAnswer) settings.DecodeAnswer = 0;
  if (settings.FirstDigitDelay > kHighestDelay) settings.FirstDigitDelay = 0;

  for (const ByteParameter& parameter : kByteParameters) {
    const std::int16_t value = settings.*parameter.field;
    // Both bounds matter: the record's integers are signed, and a negative value would wrap in the
    // byte.
    if (value < 0 || value > 255) return Fail(context);
    image[parameter.offset] = static_cast<std::uint8_t>(value);
  }

  const std::string id = TrimFixed(settings.DtmfId);
  const std::string imageId = ImageDtmfId(id);
  // The radio keeps three digits; a longer numeric ID keeps its further digits in the record.
  if (!(IsDecimalDigits(id) && id.size() > kDtmfImageIdDigits)) SetFixed(settings.DtmfId, imageId);
  for (std::size_t k = 0; k < kDtmfImageIdDigits; ++k) {
    // Each byte holds the digit's value 0..9, not its character.
    image[kIdOffset + k] = static_cast<std::uint8_t>(imageId[k] - '0');
  }

  bool codesOk = true;
  VisitCodes(settings, [&](const auto& code, std::size_t offset, std::optional<std::size_t> bit) {
    // After the first failing code, later codes are skipped; earlier codes and their bits stay
    // written.
    if (codesOk) codesOk = EncodeCode(code, offset, bit, image);
  });
  if (!codesOk) return Fail(context);

  if (context.observer != nullptr && context.observer->Observes(EncodedPart::Dtmf)) {
    const AreaSpan& area = Area(ImageArea::Dtmf);
    context.observer->BytesEncoded(area.offset, area.size);
    // The occupancy bytes are reported as a second span of their own.
    context.observer->BytesEncoded(kOccupancyOffset, kOccupancyBytes);
  }
  return true;
}

void DecodeDtmf(RadioImage& image, DtmfSettings& settings) {
  // The radio may hold values its own menus cannot show; the image itself is repaired.
  if (image[kDecodeAnswerOffset] > kHighestDecodeAnswer) image[kDecodeAnswerOffset] = 0;
  if (image[kFirstDigitDelayOffset] > kHighestDelay) image[kFirstDigitDelayOffset] = 0;

  for (const ByteParameter& parameter : kByteParameters) {
    settings.*parameter.field = image[parameter.offset];
  }
  // Checked after the copy, because the raw byte may hold anything from 0 to 255.
  if (!IsSpecialDigit(settings.SeparatorDigit)) settings.SeparatorDigit = kDtmfDefaultSeparator;
  if (!IsSpecialDigit(settings.GroupDigit)) settings.GroupDigit = kDtmfNoGroupDigit;

  settings.IdLength = static_cast<std::int16_t>(kDtmfImageIdDigits);
  std::string id(kDtmfImageIdDigits, '0');  // also when one digit is above 9
  bool idDecimal = true;
  // Every byte must be 9 or less: bytes 1, 2, 12 give "000", not a partial ID.
  for (std::size_t k = 0; k < kDtmfImageIdDigits; ++k) idDecimal &= image[kIdOffset + k] <= 9;
  for (std::size_t k = 0; idDecimal && k < kDtmfImageIdDigits; ++k) {
    id[k] = static_cast<char>('0' + image[kIdOffset + k]);
  }
  SetFixed(settings.DtmfId, id);

  // Each code is overwritten through SetFixed, with CodeLength set to the digits read.
  VisitCodes(settings, [&](auto& code, std::size_t offset, std::optional<std::size_t>) {
    DecodeCode(image, offset, code);
  });
}

std::string DtmfToStored(std::string_view text) {
  std::string stored(text);
  for (char& c : stored) {
    // Only "*" and "#" change; "A" to "D" and the decimal digits pass through.
    if (c == '*') c = 'E';
    if (c == '#') c = 'F';
  }
  return stored;
}

std::string DtmfToDisplay(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (c == 'E') c = '*';
    if (c == 'F') c = '#';
  }
  return shown;
}

char DtmfDigitChar(std::int16_t digit) {
  static constexpr char kSpecialDigits[] = "ABCD*#";
  // Digit 10 gives 'A' and 15 gives '#'; 9 or 16 gives '\0'.
  return IsSpecialDigit(digit) ? kSpecialDigits[digit - kLowestSpecialDigit] : '\0';
}

std::string DtmfIdForDisplay(std::string_view id, std::int16_t idLength) {
  // An idLength inside 3..kDtmfIdChars is used as it is; any other value means 3.
  const std::size_t length = idLength >= 3 && idLength <= static_cast<std::int16_t>(kDtmfIdChars)
                                 ? static_cast<std::size_t>(idLength)
                                 : kDtmfImageIdDigits;
  std::string shown = TrimFixed(id);
  if (!IsDecimalDigits(shown)) return std::string(length, '0');
  // With idLength 5, "12" shows as "12000"; a longer ID is cut to 5.
  shown.resize(length, '0');
  return shown;
}

std::string PadDtmfId(std::string_view typed) {
  // "7" becomes "700" and "1234" stays as it is; too long a text counts as 3 and is cut, so
  // "1234567" becomes "123".
  const std::size_t length =
      typed.size() <= 2 || typed.size() > kDtmfIdChars ? kDtmfImageIdDigits : typed.size();
  std::string id(typed.substr(0, length));
  id.resize(length, '0');
  return id;
}

std::string RewriteCodeForNewId(std::string_view code, char separatorShown,
                                std::string_view newId) {
  // With separator 'A' and new ID "789", "123A456" becomes "123A789"; this test is checked before
  // the 4-character form.
  if (code.size() == 7 && IsDecimalDigits(code.substr(0, 3)) && code[3] == separatorShown &&
      IsDecimalDigits(code.substr(4, 3))) {
    return std::string(code.substr(0, 4)) + std::string(newId);
  }
  if (code.size() == 4 && code[0] == separatorShown && IsDecimalDigits(code.substr(1, 3))) {
    // "A456" becomes "A789"; a code of any other shape is returned unchanged.
    return std::string(1, separatorShown) + std::string(newId);
  }
  return std::string(code);
}

bool KillAndStunCodesDiffer(std::string_view killCode, std::string_view stunCode) {
  const std::string kill = TrimFixed(killCode);
  // An empty kill code always passes, even when the stun code is empty too.
  return kill.empty() || kill != TrimFixed(stunCode);
}

void PrepareDtmfForDialog(DtmfSettings& settings) {
  constexpr std::int16_t kHighestAnswerSetting = 1;
  constexpr std::int16_t kHighestSendTime = 4;
  constexpr std::int16_t kHighestPttIdMode = 3;
  // A value out of range is set to 0, not clamped to the nearest bound.
  auto holdTo = [](std::int16_t& value, std::int16_t highest) {
    if (value < 0 || value > highest) value = 0;
  };
  holdTo(settings.AnswerSetting, kHighestAnswerSetting);
  holdTo(settings.SendTime, kHighestSendTime);
  holdTo(settings.PttIdMode, kHighestPttIdMode);
  if (settings.IdLength < static_cast<std::int16_t>(kDtmfImageIdDigits) ||
      settings.IdLength > static_cast<std::int16_t>(kDtmfIdChars)) {
    settings.IdLength = static_cast<std::int16_t>(kDtmfImageIdDigits);
  }
}

std::optional<char> FilterDtmfCodeKey(char key) {
  // Lower-case 'a' to 'd' become upper case here; 'e' and 'f' are not accepted, so "*" and "#"
  // must be typed as they are.
  if (key >= 'a' && key <= 'd') return static_cast<char>(key - 'a' + 'A');
  if ((key >= 'A' && key <= 'D') || key == '*' || key == '#') return key;
  return FilterDtmfDigitKey(key);
}

std::optional<char> FilterDtmfDigitKey(char key) {
  constexpr char kCtrlC = 3, kCtrlV = 22, kCtrlX = 24;
  const auto code = static_cast<unsigned char>(key);
  // The cast to unsigned makes any negative char count as above 127.
  if (key == kCtrlC || key == kCtrlV || key == kCtrlX || code > 127) return std::nullopt;
  if (code < 32 || (key >= '0' && key <= '9')) return key;
  return std::nullopt;
}

std::string PadPartyCode(std::string_view partyCode) {
  std::string code(partyCode);
  // Only a shorter code is padded: "12" becomes "120", while "1234" stays as it is.
  if (code.size() < kDtmfImageIdDigits) code.resize(kDtmfImageIdDigits, '0');
  return code;
}

std::string DtmfSpecialCallCode(std::string_view partyCode, char separatorShown,
                                std::string_view ownId) {
  // Party "5", separator 'A' and own ID "123" give "500A123".
  return PadPartyCode(partyCode) + separatorShown + std::string(ownId);
}

}  // namespace zrk71
