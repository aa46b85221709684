#pragma once
// Language texts of the 5-tone editor and its special-call composer, by key of the "OPTION"
// and "MSG" sections of the language file.
#include <string>
#include <string_view>

#include "base/texts.h"

namespace zrk71 {

inline constexpr int kTextMessageCall = 60073;     // the message kind of a special call
inline constexpr int kTextMessageContent = 60084;  // beside the characters of a message call
inline constexpr int kTextToneFrequency = 60085;   // tip heading: the frequency column
inline constexpr int kTextToneDuration = 60086;    // tip: the tone duration
inline constexpr int kTextGroupDigit = 60087;      // tip: the group tone
inline constexpr int kTextRepeatDigit = 60088;     // tip: the repeat tone
inline constexpr int kTextKillStunNeedsWake = 60300;
inline constexpr int kTextInfoCodesNotDistinct = 60301;
// An ID of fewer than five digits (the self ID, a special call's target).
inline constexpr std::string_view kTextIdNeedsFiveDigits = "900C";

inline std::string OptionText(const TextSource& texts, int id) {
  return texts.LookupSectionText(kOptionSection, id);
}

}  // namespace zrk71
