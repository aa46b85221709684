#pragma once
// 5-tone settings, information codes and the call list: image bytes 6880 to 7263 (settings),
// 7264 to 10463 (the call list) and 12512 to 12524 (the call list's occupancy bitmap).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/fixed_text.h"

namespace zrk71 {

inline constexpr std::size_t kInfoCodeCount = 8;
inline constexpr std::size_t kCallCount = 100;
inline constexpr std::size_t kSelfIdWidth = 6;      // the field; the radio keeps 5 digits
inline constexpr std::size_t kSelfIdDigits = 5;     // image bytes 7237 to 7241
inline constexpr std::size_t kInfoCodeDigits = 12;  // record bytes 3 to 14
inline constexpr std::size_t kCallCodeDigits = 40;  // record bytes 4 to 23, two per byte
inline constexpr std::size_t kFiveToneNameWidth = 7;
inline constexpr std::uint8_t kMinToneTime = 30;  // ms
inline constexpr std::uint8_t kMaxToneTime = 120;
inline constexpr std::uint8_t kDefaultToneTime = 70;

// A tone time or duration outside 30..120 ms counts as 70.
constexpr std::uint8_t UsableToneTime(std::uint8_t ms) {
  return ms < kMinToneTime || ms > kMaxToneTime ? kDefaultToneTime : ms;
}

// Size of the 5-tone record in a data file.
inline constexpr std::size_t kFiveToneRecordFileSize = 5607;

// In a data file the fields of these records follow one another in declaration order without
// padding (bytes 1 byte, 16-bit integers 2 bytes little-endian, texts their width):
//
// InfoCodeRecord, 22 bytes:
//   0 Function, 1 Answer, 2 CodeLength, 3 Code (12), 15 Name (7)
struct InfoCodeRecord {
  std::uint8_t Function = 0;  // 0..6: 3 remote kill, 4 remote stun, 5 wake
  std::uint8_t Answer = 0;    // 0..2
  std::uint8_t CodeLength = 0;
  FixedChars<kInfoCodeDigits> Code{};  // hexadecimal digits
  FixedChars<kFiveToneNameWidth> Name{};

  bool operator==(const InfoCodeRecord&) const = default;
};

// CallRecord, 53 bytes:
//   0 Empty (16-bit), 2 Standard, 3 CodeLength, 4 ToneTime, 5 Spare, 6 Code (40), 46 Name (7)
struct CallRecord {
  std::int16_t Empty = 1;     // 1 = free; mirrors the occupancy bitmap for the call list
  std::uint8_t Standard = 0;  // ToneStandard index
  std::uint8_t CodeLength = 0;
  std::uint8_t ToneTime = 70;             // ms, 30..120
  std::uint8_t Spare = 0;                 // kept in data files only; no image byte
  FixedChars<kCallCodeDigits> Code{};     // hexadecimal digits, "E" repeats the digit before it
  FixedChars<kFiveToneNameWidth> Name{};  // only the call list carries names in the image

  bool operator==(const CallRecord&) const = default;
};

// FiveToneSettings, 5607 bytes; the header fields are in the order of their image bytes:
//    0 Reserved0, AnswerMode, SystemStandard, SelfIdLength, ToneDuration (1 byte each)
//    5 SelfId (6)
//   11 SettingA, SettingB, SettingC, SettingD (1 byte each)
//   15 FirstDigitDelay, SideTone, Reserved1, PauseDigit, PauseTime (16-bit each)
//   25 InfoCodes, 8 x 22
//  201 PttIdBegin, PttIdEnd, then Calls 1..100, 102 x 53
// 5607
struct FiveToneSettings {
  std::uint8_t Reserved0 = 0;  // image byte 7232, carried unchanged
  std::uint8_t AnswerMode = 0;
  std::uint8_t SystemStandard = 0;
  std::uint8_t SelfIdLength = 0;
  std::uint8_t ToneDuration = 70;     // ms, 30..120
  FixedChars<kSelfIdWidth> SelfId{};  // decimal digits
  std::uint8_t SettingA = 1;          // x 10 ms
  std::uint8_t SettingB = 1;          // x 10 ms
  std::uint8_t SettingC = 0;          // 0 = off, else 5..75
  std::uint8_t SettingD = 0;          // / 10
  std::int16_t FirstDigitDelay = 1;   // x 10 ms, one image byte
  std::int16_t SideTone = 0;          // 0 or 1, one image byte
  std::int16_t Reserved1 = 0;         // image byte 7249, carried unchanged
  std::int16_t PauseDigit = 0;        // 0 = none, else 11, 12, 13 or 15 (the digit B, C, D, F)
  std::int16_t PauseTime = 0;         // x 10 ms, one image byte
  std::array<InfoCodeRecord, kInfoCodeCount> InfoCodes{};
  CallRecord PttIdBegin{.Empty = 0};  // sent at the start of a transmission
  CallRecord PttIdEnd{.Empty = 0};    // sent at its end
  std::array<CallRecord, kCallCount> Calls{};

  bool operator==(const FiveToneSettings&) const = default;
};

// The self ID as the radio gives it back: the digits, then a NUL when they do not fill the
// field, blanks after it; SelfIdLength their count. The editor, the text form and a read store
// it so, and a write and a read leave it as it was.
inline void SetSelfId(FiveToneSettings& settings, std::string_view id) {
  std::string text(id.substr(0, kSelfIdWidth));
  settings.SelfIdLength = static_cast<std::uint8_t>(text.size());
  if (text.size() < kSelfIdWidth) text.push_back('\0');
  SetFixed(settings.SelfId, text);
}

}  // namespace zrk71
