#pragma once
// The DTMF area codec (image bytes 6544 to 6879, occupancy bits 12910 and 12911) and the rules of
// the DTMF dialog; the record, with the 2-tone data, is records/dtmf.h.
#include <optional>
#include <string>
#include <string_view>
#include "image/radio_image.h"
#include "records/dtmf.h"

namespace zrk71 {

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
