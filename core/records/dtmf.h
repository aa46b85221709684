#pragma once
// DTMF settings and codes; the record also carries the 2-tone data.
//
// The radio keeps the DTMF area at 6544 to 6879: sixteen stored codes "M1" to "M16" of 16
// bytes each from 6544, the PTT ID begin and end codes at 6800 and 6816, the remote stun code
// at 6832, the remote kill code at 6848, and twelve parameter bytes at 6864. The occupancy
// bits of the stored codes are bytes 12910 and 12911.
//
// In the record and in the image "*" is held as the digit E and "#" as F, so that every DTMF
// digit is one hexadecimal value 0..15; the dialog shows "*" and "#".
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/fixed_text.h"
#include "records/two_tone.h"

namespace zrk71 {

inline constexpr std::size_t kDtmfStoredCodeCount = 16;
inline constexpr std::size_t kDtmfLongCodeChars = 24;   // stored and PTT ID codes
inline constexpr std::size_t kDtmfShortCodeChars = 14;  // remote kill and stun codes
inline constexpr std::size_t kDtmfCodeDigits = 16;      // the radio keeps at most 16 digits
inline constexpr std::size_t kDtmfIdChars = 5;
inline constexpr std::size_t kDtmfImageIdDigits = 3;  // the image always holds three ID digits

inline constexpr std::int16_t kDtmfDefaultSeparator = 14;  // "*"
inline constexpr std::int16_t kDtmfNoGroupDigit = 255;

inline constexpr const char* kDtmfEncodeError = "SetCommDataByDTMFError";

// One code: the digits in the stored form (blank-padded) and how many of them count.
template <std::size_t N>
struct DtmfCodeText {
  FixedChars<N> Code = MakeFixed<N>({});
  std::int16_t CodeLength = 0;
  bool operator==(const DtmfCodeText&) const = default;
};
using DtmfLongCode = DtmfCodeText<kDtmfLongCodeChars>;
using DtmfShortCode = DtmfCodeText<kDtmfShortCodeChars>;

// The fields are declared in the order of the data file's 531-byte DTMF block (file offset
// 14), little-endian 16-bit values, texts one byte per character, no padding:
//   block  file   size
//   0      14     416  StoredCodes: 16 x (24-character Code, 16-bit CodeLength)
//   416    430    52   PttIdBeginCode, PttIdEndCode: the same form
//   468    482    32   KillCode, StunCode: 14-character Code, 16-bit CodeLength
//   500    514    8    AnswerSetting, SendTime, PttIdMode, IdLength
//   508    522    5    DtmfId
//   513    527    18   SeparatorDigit, GroupDigit, DecodeAnswer, FirstDigitDelay, PreSendDelay,
//                      ResetTime, SideTone, PostSendDelay, PauseTime
// The 568-byte 2-tone block (TwoTone) follows at file offset 545.
struct DtmfSettings {
  std::array<DtmfLongCode, kDtmfStoredCodeCount> StoredCodes{};  // "M1" to "M16"
  DtmfLongCode PttIdBeginCode;
  DtmfLongCode PttIdEndCode;
  DtmfShortCode KillCode;
  DtmfShortCode StunCode;
  std::int16_t AnswerSetting = 0;  // 0..1; kept in memory and in files only
  std::int16_t SendTime = 1;       // 0..4: 50, 100, 200, 300, 500 ms; image byte 12826 (options)
  std::int16_t PttIdMode = 3;      // 0..3; kept in memory and in files only
  std::int16_t IdLength = 3;       // 3..5; the image holds three ID digits
  FixedChars<kDtmfIdChars> DtmfId = MakeFixed<kDtmfIdChars>("000");
  std::int16_t SeparatorDigit = kDtmfDefaultSeparator;  // 10..15
  std::int16_t GroupDigit = kDtmfNoGroupDigit;          // 10..15, or 255 for none
  std::int16_t DecodeAnswer = 0;                        // 0..2
  std::int16_t FirstDigitDelay = 0;                     // 0..250, x 10 ms
  std::int16_t PreSendDelay = 1;                        // 1..250, x 10 ms
  std::int16_t ResetTime = 0;                           // 0..250, / 10 s
  std::int16_t SideTone = 0;                            // 0 or 1
  std::int16_t PostSendDelay = 1;                       // 1..250, x 10 ms
  std::int16_t PauseTime = 0;                           // 0 (off) or 5..75

  TwoToneSettings TwoTone;
  bool operator==(const DtmfSettings&) const = default;
};

}  // namespace zrk71
