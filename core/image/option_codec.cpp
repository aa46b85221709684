/*
 * Moves the function settings, plus the DTMF record's send time, between the record and the two
 * option spans of the image, 6528 to 6543 and 12800 to 12911. EncodeOptions reports both spans to
 * an observer that listens for Functions before writing anything. EncodeOptionBytes then writes
 * the power-on text, the one-byte options, the send time, the switch byte, the password and the
 * key tables, stopping at the first value that does not fit a byte. DecodeOptions reads the same
 * bytes back, filtering text and password characters, and never fails.
 */
#include "image/option_codec.h"

#include <string>

#include "base/user_prompt.h"
#include "image/encode_observer.h"
#include "image/dtmf_codec.h"

namespace zrk71 {

namespace {

// The option area, byte by byte (absolute image offsets). Bytes of the two spans that are not
// named here are neither read nor written.
constexpr std::size_t kPowerOnTextOffset = 6528;       // 7 characters
constexpr std::size_t kShortcutKeysOffset = 12820;     // PA to PD
constexpr std::size_t kDtmfSendTimeOffset = 12826;     // the DTMF record's SendTime
constexpr std::size_t kSwitchByteOffset = 12827;       // six switches, bits 0 to 5
constexpr std::size_t kPowerOnPasswordOffset = 12864;  // 6 digits, unused positions 0
constexpr std::size_t kKeyModeKeysOffset = 12880;      // P1 to P6 of key mode 1, then key mode 2

// Pairs an image offset with a 16-bit member; encoding refuses values outside 0..255, and decoding
// stores the byte's value, 0 to 255.
struct ByteOption {
  std::size_t offset;
  std::int16_t OptionSettings::*field;
};

// Options kept in one byte each, read and written without scaling.
constexpr std::array<ByteOption, 25> kByteOptions{{
    {12800, &OptionSettings::KeyBeep},
    {12801, &OptionSettings::FrequencyStep},
    {12802, &OptionSettings::DisplayModeA},
    {12804, &OptionSettings::SquelchLevelA},
    {12805, &OptionSettings::SquelchLevelB},
    {12806, &OptionSettings::SpeakerVolume},
    {12807, &OptionSettings::PowerOnPasswordEnabled},
    {12808, &OptionSettings::ScanMode},
    {12809, &OptionSettings::ScanResumeTime},
    {12810, &OptionSettings::AutoPowerOn},
    {12811, &OptionSettings::MainSubDirection},
    {12812, &OptionSettings::ChannelMode},
    {12813, &OptionSettings::BacklightLevel},
    {12814, &OptionSettings::TimeOutTimer},
    {12815, &OptionSettings::AutoPowerOff},
    {12816, &OptionSettings::ToneBurst},
    {12817, &OptionSettings::ScreenDirection},
    {12818, &OptionSettings::MicKeyBrightness},
    {12819, &OptionSettings::SpeakerSwitch},
    {12824, &OptionSettings::TailEliminationMode},
    {12825, &OptionSettings::TailEliminationFrequency},
    {12896, &OptionSettings::ChannelIndexA},
    {12897, &OptionSettings::MemoryModeA},
    {12903, &OptionSettings::ChannelIndexB},
    {12904, &OptionSettings::MemoryModeB},
}};

// The switch byte, bit 0 first; bits 6 and 7 are written as 0.
constexpr std::array<std::int16_t OptionSettings::*, 6> kSwitchBits{{
    &OptionSettings::KnobMode,
    &OptionSettings::TrfEnable,
    &OptionSettings::PowerOnResetAllowed,
    &OptionSettings::ChannelStorage,
    &OptionSettings::ChannelLock,
    &OptionSettings::SqlKeyFunction,
}};

// True when the offset falls in either option span; used only at compile time to check the tables.
constexpr bool InOptionArea(std::size_t offset) {
  const AreaSpan& first = Area(ImageArea::OptionFirstPart);
  const AreaSpan& second = Area(ImageArea::OptionSecondPart);
  return (offset >= first.offset && offset < first.end()) ||
         (offset >= second.offset && offset < second.end());
}

// Checks every table offset and the last byte of each multi-byte run, so a shifted offset stops
// the build.
constexpr bool TableInOptionArea() {
  for (const ByteOption& option : kByteOptions) {
    if (!InOptionArea(option.offset)) return false;
  }
  return InOptionArea(kPowerOnTextOffset + kPowerOnTextLength - 1) &&
         InOptionArea(kShortcutKeysOffset + kShortcutKeyCount - 1) &&
         InOptionArea(kDtmfSendTimeOffset) && InOptionArea(kSwitchByteOffset) &&
         InOptionArea(kPowerOnPasswordOffset + kPowerOnPasswordLength - 1) &&
         InOptionArea(kKeyModeKeysOffset + kKeyModeKeyCount - 1);
}
static_assert(TableInOptionArea());

constexpr bool IsPowerOnTextChar(std::uint8_t byte) {
  // Digits, capital letters and '-'; any other byte decodes as a space.
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || byte == '-';
}

constexpr bool IsDigit(std::uint8_t byte) {
  return byte >= '0' && byte <= '9';
}

// Writes a value into one byte; false when it does not fit.
bool PutByte(RadioImage& image, std::size_t offset, int value) {
  if (value < 0 || value > 0xFF) return false;
  image[offset] = static_cast<std::uint8_t>(value);
  return true;
}

// Writes N consecutive bytes from offset; the first key outside 0..255 stops it, and the keys
// before it stay written.
template <std::size_t N>
bool PutKeys(const std::array<std::int16_t, N>& keys, std::size_t offset, RadioImage& image) {
  for (std::size_t i = 0; i < N; ++i) {
    if (!PutByte(image, offset + i, keys[i])) return false;
  }
  return true;
}

template <std::size_t N>
void GetKeys(const RadioImage& image, std::size_t offset, std::array<std::int16_t, N>& keys) {
  // Each key takes the byte's value, 0 to 255.
  for (std::size_t i = 0; i < N; ++i) keys[i] = image[offset + i];
}

// Each switch is one bit: a value other than 0 or 1 would spill into its neighbours.
bool PutSwitchByte(const OptionSettings& options, RadioImage& image) {
  // Example: KnobMode 1 and ChannelLock 1 with the rest 0 set bits 0 and 4, giving the byte 17.
  int byte = 0;
  for (std::size_t bit = 0; bit < kSwitchBits.size(); ++bit) {
    const std::int16_t value = options.*kSwitchBits[bit];
    // Checked before the shift, so a value such as 2 fails the encode instead of setting the next
    // bit.
    if (value != 0 && value != 1) return false;
    byte |= value << bit;
  }
  return PutByte(image, kSwitchByteOffset, byte);
}

bool EncodeOptionBytes(const OptionSettings& options, const DtmfSettings& dtmf, RadioImage& image) {
  // The text is written as it is, with no character check, cut to kPowerOnTextLength and padded
  // with spaces; only decoding filters it.
  const std::string text = TrimFixed(options.PowerOnText);
  for (std::size_t i = 0; i < kPowerOnTextLength; ++i) {
    image[kPowerOnTextOffset + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
  }
  for (const ByteOption& option : kByteOptions) {
    // The first value outside 0..255 fails the encode; the power-on text and earlier options stay
    // written.
    if (!PutByte(image, option.offset, options.*option.field)) return false;
  }
  if (!PutByte(image, kDtmfSendTimeOffset, dtmf.SendTime)) return false;
  if (!PutSwitchByte(options, image)) return false;
  // The password bytes are not checked for digits here; unused positions get 0, which decoding
  // reads as the end of the password.
  const std::string password = TrimFixed(options.PowerOnPassword);
  for (std::size_t i = 0; i < kPowerOnPasswordLength; ++i) {
    image[kPowerOnPasswordOffset + i] =
        static_cast<std::uint8_t>(i < password.size() ? password[i] : 0);
  }
  // The key mode keys are written only if every shortcut key fit.
  return PutKeys(options.ShortcutKeys, kShortcutKeysOffset, image) &&
         PutKeys(options.KeyModeKeys, kKeyModeKeysOffset, image);
}

}  // namespace

bool EncodeOptions(const OptionSettings& options, const DtmfSettings& dtmf, RadioImage& image,
                   CodecContext& context) {
  // Both spans are reported before anything is written, so they are reported even when the encode
  // then fails.
  if (context.observer != nullptr && context.observer->Observes(EncodedPart::Functions)) {
    for (ImageArea area : {ImageArea::OptionFirstPart, ImageArea::OptionSecondPart}) {
      context.observer->BytesEncoded(Area(area).offset, Area(area).size);
    }
  }
  if (EncodeOptionBytes(options, dtmf, image)) return true;
  // Shown with no title and a critical icon; bytes written before the failure are not undone.
  context.prompt.Show("SetCommDataByOptionError", {}, PromptIcon::Critical);
  return false;
}

void DecodeOptions(const RadioImage& image, OptionSettings& options, DtmfSettings& dtmf) {
  std::string text;
  for (std::size_t i = 0; i < kPowerOnTextLength; ++i) {
    const std::uint8_t byte = image[kPowerOnTextOffset + i];
    // Every position gives one character, so the loop always yields kPowerOnTextLength characters
    // before trimming.
    text.push_back(IsPowerOnTextChar(byte) ? static_cast<char>(byte) : ' ');
  }
  SetFixed(options.PowerOnText, TrimFixed(text));

  // Unscaled: each option takes its byte value, 0 to 255.
  for (const ByteOption& option : kByteOptions) options.*option.field = image[option.offset];
  // The radio keeps the DTMF send time among the options; reading it back here keeps a radio
  // that is read and written again from losing it.
  dtmf.SendTime = image[kDtmfSendTimeOffset];

  // Bits 6 and 7 are ignored; each switch gets 0 or 1.
  const std::uint8_t switches = image[kSwitchByteOffset];
  for (std::size_t bit = 0; bit < kSwitchBits.size(); ++bit) {
    options.*kSwitchBits[bit] = static_cast<std::int16_t>((switches >> bit) & 1);
  }

  std::string password;
  for (std::size_t i = 0; i < kPowerOnPasswordLength; ++i) {
    const std::uint8_t byte = image[kPowerOnPasswordOffset + i];
    // The first non-digit, such as the 0 padding, ends the password.
    if (!IsDigit(byte)) break;
    password.push_back(static_cast<char>(byte));
  }
  SetFixed(options.PowerOnPassword, password);

  // Key values come back as 0 to 255, the range that encoding accepts.
  GetKeys(image, kShortcutKeysOffset, options.ShortcutKeys);
  GetKeys(image, kKeyModeKeysOffset, options.KeyModeKeys);
}

}  // namespace zrk71
