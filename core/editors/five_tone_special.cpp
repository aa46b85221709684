/*
 * Builds message and ANI call codes for the composer, describes special codes for the grid, and
 * rewrites stored codes when the self ID changes. Built codes go through ApplyRepeatRule.
 * Recognition compares codes with their repeats expanded by Mid5ToneNoE, so a code is found
 * whether or not its repeats were written as the repeat digit.
 */
#include "editors/five_tone_special.h"

#include "base/texts.h"
#include "editors/five_tone_rules.h"
#include "records/five_tone_texts.h"
#include "records/tone_standards.h"

namespace zrk71 {

namespace {

constexpr std::string_view kPttIdDescription = "PTTID";
constexpr std::string_view kAniDescription = "ANI";
constexpr std::size_t kSeparatorIndex = kTargetIdLength;

// The last five characters send the digits of the self ID. Compared with the repeats expanded:
// a code saved while another ID was current may write the ID's first digit as "E".
bool CarriesSelfId(std::string_view code, std::string_view selfId) {
  if (code.size() != kAniPttIdCodeLength || selfId.empty()) return false;
  // An empty self ID never matches, so such codes are left alone.
  return Mid5ToneNoE(code, kAniPrefixLength + 1, kTargetIdLength) ==
         Mid5ToneNoE(selfId, 1, kTargetIdLength);
}

bool IsAniCode(std::string_view code, std::string_view selfId) {
  return (code.size() == kAniCallCodeLength && code.ends_with(kSelfIdPlaceholder)) ||
         CarriesSelfId(code, selfId);
}

// The characters of a message code, read back from the digit pairs after its 8th character.
std::string MessageText(std::string_view code) {
  std::string text;
  // Reads digit pairs from index 8 as high and low nibble. It stops at the first digit
  // ToneDigitValue rejects and drops an odd last digit.
  for (std::size_t k = kMessageTextFrom; k + 1 < code.size(); k += 2) {
    const int high = ToneDigitValue(code[k]);
    const int low = ToneDigitValue(code[k + 1]);
    if (high < 0 || low < 0) break;
    text += static_cast<char>(high * 16 + low);
  }
  return text;
}

void FollowSelfId(CallRecord& record, std::string_view previousSelfId, std::string_view newSelfId) {
  std::string code = TrimFixed(record.Code);
  const std::string original = code;
  const std::string_view prefix = PttIdPrefix(code);
  if (!prefix.empty()) code = std::string(prefix) + std::string(newSelfId);
  if ((code.size() == kAniCallCodeLength && code.ends_with(kSelfIdPlaceholder)) ||
      CarriesSelfId(code, previousSelfId)) {
    code = code.substr(0, kAniPrefixLength) + std::string(newSelfId);
  }
  // An unchanged code leaves the record, CodeLength included, untouched. A changed one is stored
  // as rewritten, without the repeat rule.
  if (code == original) return;
  SetFixed(record.Code, code);
  record.CodeLength = static_cast<std::uint8_t>(std::min(code.size(), kCallCodeDigits));
}

}  // namespace

std::string BuildMessageCode(std::string_view targetId, std::string_view message) {
  std::string code =
      std::string(kMessagePrefix) + std::string(targetId) + kRepeatDigit;  // "E" closes the target
  // Each byte gives two tone digits, high nibble first, so 'A' (0x41) gives the digits for 4 and
  // 1.
  for (const char c : message.substr(0, kMaxMessageLength)) {
    const auto byte = static_cast<unsigned char>(c);
    code += kToneDigitChars[byte >> 4];
    code += kToneDigitChars[byte & 0x0F];
  }
  return code;
}

std::string BuildAniCode(std::string_view targetId, int separator, SpecialCallTarget target,
                         std::string_view selfId) {
  std::string code(targetId);
  // Only the low four bits are used, so a separator of 17 gives the digit for 1.
  code += kToneDigitChars[static_cast<std::size_t>(separator & 0x0F)];
  // Both PTT ID targets get the self ID itself; only a call gets the placeholder.
  code += target == SpecialCallTarget::Call ? kSelfIdPlaceholder : selfId;
  return code;
}

std::optional<std::string> ComposeSpecialCall(const SpecialCallRequest& request,
                                              std::string_view selfId, const TextSource& texts,
                                              UserPrompt& prompt) {
  if (!CheckFiveDigitId(request.targetId, texts, prompt)) return std::nullopt;
  const std::string code =
      request.kind == SpecialCallKind::Message
          ? BuildMessageCode(request.targetId, request.message)
          : BuildAniCode(request.targetId, request.separator, request.target, selfId);
  return ApplyRepeatRule(code, selfId);
}

std::string SpecialCallDescription(std::string_view code, std::string_view selfId,
                                   const TextSource& texts) {
  // The order of tests matters: an "E2"/"E6" code is described as PTT ID before the message and
  // ANI tests.
  if (!PttIdPrefix(code).empty()) return std::string(kPttIdDescription);
  if (code.starts_with(kMessagePrefix)) {
    return OptionText(texts, kTextMessageCall) + " " + OptionText(texts, kTextMessageContent) +
           " " + MessageText(code);
  }
  if (IsAniCode(code, selfId)) {
    // IsAniCode guarantees at least 11 characters, so index 5 exists. The target is shown
    // expanded, the separator raw.
    return std::string(kAniDescription) + " " + Mid5ToneNoE(code, 1, kTargetIdLength) +
           code[kSeparatorIndex];
  }
  return {};
}

void FollowSelfIdChange(FiveToneSettings& settings, std::string_view previousSelfId,
                        std::string_view newSelfId) {
  FollowSelfId(settings.PttIdBegin, previousSelfId, newSelfId);
  FollowSelfId(settings.PttIdEnd, previousSelfId, newSelfId);
  for (CallRecord& call : settings.Calls) FollowSelfId(call, previousSelfId, newSelfId);
}

}  // namespace zrk71
