#pragma once
// Function settings: the option area of the image (6528 to 6543 and 12800 to 12911).
// Both layouts are drawn in docs/formats.md ("Options" and "Option area").
#include <array>
#include <cstddef>
#include <cstdint>

#include "base/fixed_text.h"

namespace zrk71 {


inline constexpr std::size_t kPowerOnTextLength = 7;  // characters the radio keeps
inline constexpr std::size_t kPowerOnPasswordLength = 6;
inline constexpr std::size_t kKeyModeKeyCount = 12;  // P1 to P6 in key mode 1, then key mode 2
inline constexpr std::size_t kShortcutKeyCount = 4;  // PA to PD
inline constexpr std::size_t kOptionReservedSize = 102;
// Size of the record in a data file.
inline constexpr std::size_t kOptionRecordFileSize = 210;

// Every option is a 16-bit integer holding its image byte as it stands (switches 0 or 1).
// In a data file the fields follow one another in declaration order, without padding:
//   offset   0  PowerOnText          8 characters (the radio keeps the first 7)
//   offset   8  KeyBeep .. SpeakerSwitch, 19 integers of 2 bytes
//   offset  46  ShortcutKeys         4 integers
//   offset  54  TailEliminationMode, TailEliminationFrequency
//   offset  58  KnobMode .. SqlKeyFunction, 6 integers (the bits of the switch byte)
//   offset  70  PowerOnPassword      6 characters
//   offset  76  KeyModeKeys          12 integers
//   offset 100  ChannelIndexA, MemoryModeA, ChannelIndexB, MemoryModeB
//   offset 108  Reserved             102 bytes, carried through files unchanged
//   total  210
struct OptionSettings {
  FixedChars<8> PowerOnText = MakeFixed<8>("");
  std::int16_t KeyBeep = 0;
  std::int16_t FrequencyStep = 0;
  std::int16_t DisplayModeA = 0;
  std::int16_t SquelchLevelA = 0;
  std::int16_t SquelchLevelB = 0;
  std::int16_t SpeakerVolume = 0;
  std::int16_t PowerOnPasswordEnabled = 0;
  std::int16_t ScanMode = 0;
  std::int16_t ScanResumeTime = 0;
  std::int16_t AutoPowerOn = 0;
  std::int16_t MainSubDirection = 0;
  std::int16_t ChannelMode = 0;
  std::int16_t BacklightLevel = 0;
  std::int16_t TimeOutTimer = 0;
  std::int16_t AutoPowerOff = 0;
  std::int16_t ToneBurst = 0;
  std::int16_t ScreenDirection = 0;
  std::int16_t MicKeyBrightness = 0;
  std::int16_t SpeakerSwitch = 0;
  std::array<std::int16_t, kShortcutKeyCount> ShortcutKeys{};
  std::int16_t TailEliminationMode = 0;
  std::int16_t TailEliminationFrequency = 0;
  std::int16_t KnobMode = 0;
  std::int16_t TrfEnable = 0;
  std::int16_t PowerOnResetAllowed = 0;
  std::int16_t ChannelStorage = 0;
  std::int16_t ChannelLock = 0;
  std::int16_t SqlKeyFunction = 0;
  FixedChars<kPowerOnPasswordLength> PowerOnPassword = MakeFixed<kPowerOnPasswordLength>("");
  std::array<std::int16_t, kKeyModeKeyCount> KeyModeKeys{};
  std::int16_t ChannelIndexA = 0;
  std::int16_t MemoryModeA = 0;
  std::int16_t ChannelIndexB = 0;
  std::int16_t MemoryModeB = 0;
  std::array<std::uint8_t, kOptionReservedSize> Reserved{};

  bool operator==(const OptionSettings&) const = default;
};
// The fields are laid out without padding, so the record's size is its size on file.
static_assert(sizeof(OptionSettings) == kOptionRecordFileSize);

}  // namespace zrk71
