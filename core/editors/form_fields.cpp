#include "editors/form_fields.h"

namespace zrk71 {

std::optional<char> FilterChar(CharRule rule, char typed) {
  const auto code = static_cast<unsigned char>(typed);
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

std::string ChoiceLabel(const FieldChoice& choice, const TextSource& texts) {
  if (choice.textId == 0) return choice.fixed;
  const std::string text = texts.LookupText(choice.textId);
  return choice.fixed.empty() ? text : choice.fixed + " " + text;
}

std::vector<FieldChoice> TextChoices(std::initializer_list<int> ids) {
  std::vector<FieldChoice> choices;
  for (const int id : ids) {
    choices.push_back({{}, id, static_cast<std::int16_t>(choices.size())});
  }
  return choices;
}

std::vector<FieldChoice> FixedChoices(std::initializer_list<std::string_view> texts) {
  std::vector<FieldChoice> choices;
  for (const std::string_view text : texts) {
    choices.push_back({std::string(text), 0, static_cast<std::int16_t>(choices.size())});
  }
  return choices;
}

std::optional<std::size_t> ChoiceFor(const std::vector<FieldChoice>& choices, int value) {
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i].value == value) return i;
  }
  return std::nullopt;
}

}  // namespace zrk71
