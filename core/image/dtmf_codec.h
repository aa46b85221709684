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
#include "image/radio_image.h"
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

// Writes the record into the DTMF area and the occupancy bits (bits are set, never cleared).
// Repairs out-of-range separator, group, decode-answer and first-digit-delay values in the
// record. On failure shows "SetCommDataByDTMFError" and returns false; bytes already written
// stay. While an export with its DTMF choice runs, marks the area and the occupancy bytes.
bool EncodeDtmf(DtmfSettings& settings, RadioImage& image, CodecContext& context);
// Fills the record from the image. Also repairs bytes 6866 and 6868 of the image.
void DecodeDtmf(RadioImage& image, DtmfSettings& settings);

// "*" -> "E" and "#" -> "F"; other characters pass unchanged.
std::string DtmfToStored(std::string_view text);
// "E" -> "*" and "F" -> "#"; other characters pass unchanged.
std::string DtmfToDisplay(std::string_view text);

// The digits of a code that count: the text cut and trimmed, then cut to CodeLength (never
// more than the field holds, whatever the length says). Stored form.
template <std::size_t N>
std::string DtmfCodeDigits(const DtmfCodeText<N>& code) {
  std::string text = TrimFixed(code.Code);
  const std::size_t length = code.CodeLength < 0 ? 0 : static_cast<std::size_t>(code.CodeLength);
  if (text.size() > length) text.resize(length);
  return text;
}

// What the dialog saves: the typed code in stored form, its length the typed length (cut to
// what the field holds).
template <std::size_t N>
void SetDtmfCode(DtmfCodeText<N>& code, std::string_view typed) {
  const std::string stored = DtmfToStored(typed.substr(0, std::min(typed.size(), N)));
  SetFixed(code.Code, stored);
  code.CodeLength = static_cast<std::int16_t>(stored.size());
}

// The separator or group digit as the dialog shows it: "A".."D", "*", "#"; 0 when out of range.
char DtmfDigitChar(std::int16_t digit);

// The ID as the dialog shows it on opening: cut to, or padded with "0" up to, idLength digits
// (3 when idLength is outside 3..5); a non-numeric ID shows as zeros.
std::string DtmfIdForDisplay(std::string_view id, std::int16_t idLength);
// Leaving the ID box: a length of 2 or less, or 6 or more, counts as 3; the ID is padded with
// "0" up to that length.
std::string PadDtmfId(std::string_view typed);
// Leaving the ID box also rewrites every stored and PTT ID code box that carries the old ID
// (display form): a 7-character code of three digits, the separator and three digits becomes
// its first four characters and the new ID; a 4-character code of the separator and three
// digits becomes the separator and the new ID. Other codes come back unchanged.
std::string RewriteCodeForNewId(std::string_view code, char separatorShown, std::string_view newId);
// OK of the dialog: false (the dialog stays) when the kill code is not empty and equals the
// stun code, both trimmed.
bool KillAndStunCodesDiffer(std::string_view killCode, std::string_view stunCode);

// Opening the dialog on its working copy: AnswerSetting outside 0..1, SendTime outside 0..4 and
// PttIdMode outside 0..3 become 0; IdLength outside 3..5 becomes 3.
void PrepareDtmfForDialog(DtmfSettings& settings);

// Keys typed into the dialog's boxes; nothing means the key is dropped. Ctrl+X, Ctrl+V, Ctrl+C
// and characters above 127 are dropped, other control characters (backspace) pass.
// Code boxes: "0".."9", "A".."D" (a..d turned to upper case), "*" and "#".
std::optional<char> FilterDtmfCodeKey(char key);
// The ID box and the special-call party code box: "0".."9".
std::optional<char> FilterDtmfDigitKey(char key);

// The special-call composer: the other party's code padded with "0" to three digits.
std::string PadPartyCode(std::string_view partyCode);
// The ANI code it puts into the remembered code box: party code, separator as shown, own ID.
std::string DtmfSpecialCallCode(std::string_view partyCode, char separatorShown,
                                std::string_view ownId);

}  // namespace zrk71
