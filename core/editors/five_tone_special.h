#pragma once
// 5-tone special calls: message and ANI codes built by the composer, the grid's description of
// a special code, and the codes that follow a change of the self ID.
#include <optional>
#include <string>
#include <string_view>

#include "image/five_tone_codec.h"

namespace zrk71 {

class TextSource;
class UserPrompt;

inline constexpr std::size_t kMaxMessageLength = 8;

enum class SpecialCallKind { Message = 0, Ani = 1 };
// Where the composed code goes.
enum class SpecialCallTarget { Call = 0, PttIdBegin = 1, PttIdEnd = 2 };

// "E1", the target, "E", then each message character (at most 8) as two hexadecimal digits.
std::string BuildMessageCode(std::string_view targetId, std::string_view message);
// The target, the separator digit (0..15), then "SelfID" for a call or the self ID for a PTT ID.
std::string BuildAniCode(std::string_view targetId, int separator, SpecialCallTarget target,
                         std::string_view selfId);

struct SpecialCallRequest {
  SpecialCallKind kind = SpecialCallKind::Message;
  SpecialCallTarget target = SpecialCallTarget::Call;
  std::string targetId;
  std::string message;  // message kind
  int separator = 0;    // ANI kind, 0..15
};

// The composer's OK: the code built and written by the repeat rule, or nothing (after the
// "900C" message) when the target ID is not five digits.
std::optional<std::string> ComposeSpecialCall(const SpecialCallRequest& request,
                                              std::string_view selfId, const TextSource& texts,
                                              UserPrompt& prompt);

// The grid's description of a code: "PTTID", the message characters of a message code, "ANI"
// with the target and separator of an ANI code; empty for an ordinary code.
std::string SpecialCallDescription(std::string_view code, std::string_view selfId,
                                   const TextSource& texts);

// After the editor accepts a new self ID: "E2"/"E6" codes and the ANI forms (12 characters
// ending in "SelfID", 11 ending in the previous self ID) are rewritten to carry the new one,
// over the call list and the two PTT ID codes.
void FollowSelfIdChange(FiveToneSettings& settings, std::string_view previousSelfId,
                        std::string_view newSelfId);

}  // namespace zrk71
