/*
 * Filters typed or pasted characters for the editor's text boxes by a CharRule. FilterChar decides
 * each character, and the two text functions apply it to a whole string, all or nothing.
 */
#include "editors/form_fields.h"

#include "editors/five_tone_lists.h"
#include "image/dtmf_codec.h"

namespace zrk71 {

std::optional<char> FilterChar(CharRule rule, char typed) {
  const auto code = static_cast<unsigned char>(typed);
  // Path is tested before the 127 limit, so UTF-8 bytes pass only for paths; control characters
  // and DEL are dropped.
  if (rule == CharRule::Path) return code < 32 || code == 127 ? std::nullopt : std::optional(typed);
  // The unsigned value is used, so bytes above 127 are dropped whatever the sign of char.
  if (code > 127) return std::nullopt;
  const bool digit = typed >= '0' && typed <= '9';
  switch (rule) {
    case CharRule::Any:
      return typed;
    case CharRule::Frequency:
      if (digit || typed == '.') return typed;
      return std::nullopt;
    case CharRule::Digits:
      if (digit) return typed;
      return std::nullopt;
    case CharRule::Name:
      if (typed >= 'a' && typed <= 'z') return static_cast<char>(typed - 'a' + 'A');
      if (digit || (typed >= 'A' && typed <= 'Z') || typed == '-') return typed;
      return std::nullopt;
    case CharRule::DtmfCode:
      if (code < 32) return std::nullopt;  // the box's own keys (backspace) never come here
      return FilterDtmfCodeKey(typed);
    case CharRule::HexCode:
      return FiveToneCodeKey(typed);
    case CharRule::Path:
      break;  // above
  }
  return std::nullopt;
}

std::optional<std::string> FilterText(CharRule rule, std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (const char c : text) {
    const std::optional<char> filtered = FilterChar(rule, c);
    if (!filtered) return std::nullopt;
    kept.push_back(*filtered);
  }
  return kept;
}

std::optional<std::string> FilterBoxesText(CharRule rule, std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (const char c : text) {
    // A blank passes under every rule, as an empty box.
    const std::optional<char> filtered = c == ' ' ? std::optional<char>(c) : FilterChar(rule, c);
    if (!filtered) return std::nullopt;
    kept.push_back(*filtered);
  }
  return kept;
}

}  // namespace zrk71
