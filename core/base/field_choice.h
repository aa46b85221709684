#pragma once
// An entry of a pick list: the text it shows (fixed, a language text, or both) and the value
// that picking it stores. Dialogs and the channel list's columns share these lists.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/texts.h"

namespace zrk71 {

// One entry of a list: a fixed text, a language text, or a fixed text, a blank and a language
// text (a number and its unit); and the value a pick stores.
struct FieldChoice {
  std::string fixed;
  int textId = 0;  // 0: none
  std::int16_t value = 0;
};
std::string ChoiceLabel(const FieldChoice& choice, const TextSource& texts);

// Choices from language texts, storing their positions 0, 1, ...
std::vector<FieldChoice> TextChoices(std::initializer_list<int> ids);
// Choices from fixed texts, storing their positions 0, 1, ...
std::vector<FieldChoice> FixedChoices(std::initializer_list<std::string_view> texts);

// The entry a list shows for a stored value; nullopt when none matches.
std::optional<std::size_t> ChoiceFor(const std::vector<FieldChoice>& choices, int value);

}  // namespace zrk71
