/*
 * Builds pick-list entries and their labels. Each value is the entry's position at the time it was
 * created, and ChoiceFor searches in order and returns the first entry whose value matches.
 */
#include "base/field_choice.h"

namespace zrk71 {

std::string ChoiceLabel(const FieldChoice& choice, const TextSource& texts) {
  // A textId of 0 means there is no language text, so only the fixed text is shown, even when it
  // is empty.
  if (choice.textId == 0) return choice.fixed;
  const std::string text = texts.LookupText(choice.textId);
  // Example: the fixed "5" and a looked-up unit text are joined by a single blank.
  return choice.fixed.empty() ? text : choice.fixed + " " + text;
}

std::vector<FieldChoice> TextChoices(std::initializer_list<int> ids) {
  std::vector<FieldChoice> choices;
  for (const int id : ids) {
    // The size before push_back is the new entry's position, so the values run 0, 1, 2, and so on.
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
