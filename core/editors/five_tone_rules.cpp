/*
 * Turns 5-tone codes as typed or stored into the forms the editor saves and shows, and checks IDs
 * and decode-code functions before changes are accepted. The core is the repeat rule: a character
 * equal to the one written before it becomes the repeat digit. ApplyRepeatRule applies it except
 * at the ANI separator positions and in message text. The save path first rewrites "E2"/"E6" codes
 * and the placeholder ANI form to carry the self ID. The guards and show functions read the same
 * CallRecord and InfoCodeRecord fields the store functions fill.
 */
#include "editors/five_tone_rules.h"

#include <algorithm>
#include <array>

#include "base/texts.h"
#include "base/user_prompt.h"
#include "records/five_tone_texts.h"
#include "records/tone_standards.h"

namespace zrk71 {

namespace {

constexpr std::array<std::string_view, 2> kPttIdPrefixes{"E2", "E6"};
// Indices 5 and 6 (0-based) are the separator and the first self-ID character. They are kept so
// that a separator equal to the target's last digit, or a self ID starting with the separator's
// digit, is not written as the repeat digit.
constexpr std::size_t kAniKeptFrom = kTargetIdLength;  // the separator and the character after it
constexpr std::size_t kAniKeptUntil = kAniPrefixLength + 1;
constexpr std::size_t kShortestRewrittenCode = 3;
constexpr std::uint8_t kMaxStandard = 15;
constexpr std::uint8_t kFirstSettingC = 5;
constexpr int kFunctionNone = 0;
constexpr int kFunctionKill = 3;
constexpr int kFunctionStun = 4;
constexpr int kFunctionWake = 5;
constexpr int kFunctionLast = 6;

// The repeat rule without exceptions.
std::string PlainRepeatRule(std::string_view code) {
  std::string result;
  // Compares with the character already written, so "111" gives "1E1": the third 1 follows an E
  // and stays.
  for (const char c : code) result += !result.empty() && c == result.back() ? kRepeatDigit : c;
  return result;
}

// The last five characters of an ANI code carried as a PTT ID.
std::string_view AniSelfIdPart(std::string_view code) {
  // Callers check the length first; under five characters the start position would wrap and substr
  // would throw.
  return code.substr(code.size() - kTargetIdLength);
}

bool IsAniCallCode(std::string_view code) {
  return code.size() == kAniCallCodeLength && code.ends_with(kSelfIdPlaceholder);
}

bool IsAniPttIdCode(std::string_view code, std::string_view selfId) {
  if (code.size() != kAniPttIdCodeLength) return false;
  const std::string_view tail = AniSelfIdPart(code);
  // Matches the self ID as typed and as the repeat rule writes it ("11234" also matches "1E234"),
  // so an already stored code is still recognised.
  return tail == selfId || tail == PlainRepeatRule(selfId);
}

void GuardCallRecord(CallRecord& record) {
  if (record.CodeLength > kCallCodeDigits) record.CodeLength = 0;
  if (record.Standard > kMaxStandard) record.Standard = 0;
  record.ToneTime = UsableToneTime(record.ToneTime);
}

// The stored text padded with "E" to the length, or cut to it.
template <std::size_t N>
std::string CodeOfLength(const FixedChars<N>& code, std::size_t length) {
  std::string text = TrimFixed(code);
  // Never longer than N: stored "123" with length 5 shows "123EE", and with length 2 shows "12".
  text.resize(std::min(length, N), kRepeatDigit);
  return text;
}

// The first CodeLength characters of the field as they stand, for comparing codes.
std::string_view ComparedInfoCode(const InfoCodeRecord& record) {
  // Raw, untrimmed characters are compared. Two records of length 0 both give an empty view and
  // compare equal.
  return std::string_view(record.Code.data(),
                          std::min<std::size_t>(record.CodeLength, kInfoCodeDigits));
}

}  // namespace

std::string_view PttIdPrefix(std::string_view code) {
  for (const std::string_view prefix : kPttIdPrefixes) {
    if (code.starts_with(prefix)) return prefix;
  }
  return {};
}

std::string ApplyRepeatRule(std::string_view code, std::string_view selfId) {
  const bool ani = IsAniCallCode(code) || IsAniPttIdCode(code, selfId);
  const bool message = code.starts_with(kMessagePrefix);
  std::string result;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const bool keep =
        (ani && i >= kAniKeptFrom && i < kAniKeptUntil) || (message && i >= kMessageTextFrom);
    // Kept positions are copied unchanged, but the next position still compares with them.
    // "123455SelfID" keeps the 5 at index 5. Message digits are kept because MessageText reads
    // them back in pairs.
    result += !keep && i > 0 && code[i] == result.back() ? kRepeatDigit : code[i];
  }
  return result;
}

std::string Mid5ToneNoE(std::string_view code, std::size_t start, std::size_t length) {
  std::string expanded(code);
  // Expands left to right, so a chain takes the digit before it: "1EE" becomes "111". A leading
  // repeat digit stays.
  for (std::size_t i = 1; i < expanded.size(); ++i) {
    if (expanded[i] == kRepeatDigit) expanded[i] = expanded[i - 1];
  }
  // start is 1-based; 0 or a start past the end gives an empty string.
  if (start < 1 || start > expanded.size()) return {};
  return expanded.substr(start - 1, length);
}

std::string SaveTimeCallCode(std::string_view stored, std::string_view selfId) {
  std::string code = TrimFixed(stored);
  // One- or two-character codes are trimmed but skip the repeat rule.
  if (code.size() < kShortestRewrittenCode) return code;
  const std::string_view prefix = PttIdPrefix(code);
  if (!prefix.empty()) code = std::string(prefix) + std::string(selfId);
  if (IsAniCallCode(code) ||
      (code.size() == kAniPttIdCodeLength && AniSelfIdPart(code) == selfId)) {
    // "123455SelfID" with self ID "67890" becomes "12345567890", which the repeat rule leaves
    // unchanged because indices 5 and 6 are kept.
    code = code.substr(0, kAniPrefixLength) + std::string(selfId);
  }
  return ApplyRepeatRule(code, selfId);
}

void SaveCallCodes(FiveToneSettings& settings, std::string_view selfId) {
  // Only the call list is rewritten; the two PTT ID records keep their codes.
  for (CallRecord& call : settings.Calls) {
    const std::string code = SaveTimeCallCode(FixedView(call.Code), selfId);
    SetFixed(call.Code, code);
    call.CodeLength = static_cast<std::uint8_t>(std::min(code.size(), kCallCodeDigits));
    call.ToneTime = UsableToneTime(call.ToneTime);
  }
}

void StoreTypedCode(CallRecord& record, std::string_view typed, std::string_view selfId) {
  // A typed code gets no "E2"/"E6" or placeholder rewriting, only trimming and the repeat rule.
  const std::string code = ApplyRepeatRule(TrimFixed(typed), selfId);
  SetFixed(record.Code, code);
  record.CodeLength = static_cast<std::uint8_t>(std::min(code.size(), kCallCodeDigits));
}

void CommitCallCode(CallRecord& call, std::string_view typed, std::string_view selfId) {
  StoreTypedCode(call, typed, selfId);
  call.Empty = call.CodeLength == 0 ? 1 : 0;
}

void GuardFiveToneForDisplay(FiveToneSettings& settings) {
  settings.ToneDuration = UsableToneTime(settings.ToneDuration);
  if (settings.SettingC < kFirstSettingC) settings.SettingC = 0;
  GuardCallRecord(settings.PttIdBegin);
  GuardCallRecord(settings.PttIdEnd);
  for (CallRecord& call : settings.Calls) GuardCallRecord(call);
}

std::string ShownCallCode(const CallRecord& record) {
  return CodeOfLength(record.Code, record.CodeLength);
}

std::string ShownInfoCode(const InfoCodeRecord& record) {
  return CodeOfLength(record.Code, record.CodeLength);
}

bool InfoCodeHasName(int function) {
  // Functions 0 and 6 carry no name; every other value, including those above 6, does.
  return function != kFunctionNone && function != kFunctionLast;
}

void StoreInfoCode(InfoCodeRecord& record, std::uint8_t function, std::uint8_t answer,
                   std::string_view code, std::string_view name) {
  record.Function = function;
  record.Answer = answer;
  const std::string digits = TrimFixed(code);
  SetFixed(record.Code, digits);
  record.CodeLength = static_cast<std::uint8_t>(std::min(digits.size(), kInfoCodeDigits));
  SetFixed(record.Name, InfoCodeHasName(function) ? TrimFixed(name) : std::string());
}

bool CheckFiveDigitId(std::string_view id, const TextSource& texts, UserPrompt& prompt) {
  const bool complete =
      id.size() == kTargetIdLength &&
      std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!complete) prompt.Show(texts.LookupSectionText(kMessageSection, kTextIdNeedsFiveDigits));
  return complete;
}

bool IsInfoKillStunWakenOK(const FiveToneSettings& settings, const TextSource& texts,
                           UserPrompt& prompt) {
  const auto& codes = settings.InfoCodes;
  const auto hasFunction = [&codes](int function) {
    return std::any_of(codes.begin(), codes.end(),
                       [function](const InfoCodeRecord& c) { return c.Function == function; });
  };
  bool ok = true;
  if ((hasFunction(kFunctionKill) || hasFunction(kFunctionStun)) && !hasFunction(kFunctionWake)) {
    prompt.Show(OptionText(texts, kTextKillStunNeedsWake));
    ok = false;
  }
  bool clash = false;
  for (const InfoCodeRecord& guarded : codes) {
    // Each kill, stun or wake record is compared with every record of another function, function 0
    // included. Two codes of length 0 are equal, so a guarded record without a code clashes with
    // any such record.
    if (guarded.Function < kFunctionKill || guarded.Function > kFunctionWake) continue;
    for (const InfoCodeRecord& other : codes) {
      if (other.Function != guarded.Function &&
          ComparedInfoCode(other) == ComparedInfoCode(guarded)) {
        clash = true;
      }
    }
  }
  if (clash) {
    prompt.Show(OptionText(texts, kTextInfoCodesNotDistinct));
    ok = false;
  }
  return ok;
}

}  // namespace zrk71
