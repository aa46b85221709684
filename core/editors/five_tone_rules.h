#pragma once
// Rules of the 5-tone editor: how typed codes are stored, how stored values are shown, and the
// checks made before the editor's changes are accepted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "image/five_tone_codec.h"

namespace zrk71 {

class TextSource;
class UserPrompt;

inline constexpr std::string_view kSelfIdPlaceholder = "SelfID";  // stands for the self ID
inline constexpr std::size_t kAniCallCodeLength = 12;             // target, separator, "SelfID"
inline constexpr std::size_t kAniPttIdCodeLength = 11;            // target, separator, self ID
inline constexpr std::size_t kTargetIdLength = 5;
inline constexpr std::size_t kAniPrefixLength = kTargetIdLength + 1;  // target and separator
inline constexpr std::string_view kMessagePrefix = "E1";
inline constexpr std::size_t kMessageTextFrom = 8;  // "E1", the target, "E", then the text

// "E2" or "E6" for a PTT ID code (the prefix followed by the self ID); empty for other codes.
std::string_view PttIdPrefix(std::string_view code);

// Writes a repeated digit as the repeat digit "E" ("11223" -> "1E2E3", "111" -> "1E1").
// A code of the ANI forms (12 characters ending in "SelfID", or 11 ending in the self ID as
// typed or repeat-normalised) keeps its 6th and 7th characters; a message code (beginning with
// "E1") keeps every character from the 9th on.
std::string ApplyRepeatRule(std::string_view code, std::string_view selfId);

// Characters start (1-based) to start + length - 1 of a code, with every "E" replaced by the
// digit it repeats; a range past the end is cut at the end.
std::string Mid5ToneNoE(std::string_view code, std::size_t start, std::size_t length);

// The code that saving the editor keeps for a call: "E2"/"E6" codes carry the self ID, the ANI
// forms end in the self ID, and repeats are written as "E". Codes of up to 2 characters stay.
std::string SaveTimeCallCode(std::string_view code, std::string_view selfId);

// Saving the call list: every call's code through SaveTimeCallCode, its CodeLength the length
// of the result, and a tone time outside 30..120 set to 70.
void SaveCallCodes(FiveToneSettings& settings, std::string_view selfId);

// A code typed into the call grid or a PTT ID box, stored by the repeat rule with its length.
void StoreTypedCode(CallRecord& record, std::string_view typed, std::string_view selfId);
// The grid's code column: as StoreTypedCode, and the call is in use exactly when a code is left.
void CommitCallCode(CallRecord& call, std::string_view typed, std::string_view selfId);

// The editor's guards before showing the working copy: tone duration and tone times outside
// 30..120 become 70, a SettingC of 1..4 becomes 0 (off), and in the call records a CodeLength
// above 40 becomes 0 and a Standard above 15 becomes 0.
void GuardFiveToneForDisplay(FiveToneSettings& settings);
// The code as the editor shows it: cut to CodeLength, or padded with "E" up to it.
std::string ShownCallCode(const CallRecord& record);
std::string ShownInfoCode(const InfoCodeRecord& record);
// Only the decode functions 1 to 5 carry a name.
bool InfoCodeHasName(int function);
// SaveInfoCode: the shown entry's controls into its record; the code as typed with its length,
// the name only for a function that carries one (the box is cleared for the others).
void StoreInfoCode(InfoCodeRecord& record, std::uint8_t function, std::uint8_t answer,
                   std::string_view code, std::string_view name);

// The self ID and a special call's target must be five decimal digits; otherwise the message
// "900C" of the "MSG" texts is shown and false returned.
bool CheckFiveDigitId(std::string_view id, const TextSource& texts, UserPrompt& prompt);

// Remote kill (function 3) and stun (4) need a wake code (5), and a kill, stun or wake code
// must differ from every code of another function. Shows text 60300 and/or 60301 and returns
// false when a rule is broken.
bool IsInfoKillStunWakenOK(const FiveToneSettings& settings, const TextSource& texts,
                           UserPrompt& prompt);

}  // namespace zrk71
