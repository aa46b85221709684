/*
 * Returns the built-in English texts for the link's language-file ids and fills numbered
 * placeholders into a text pattern.
 */
#include "link/link_texts.h"

#include <array>

namespace zrk71 {

namespace {

struct IdText {
  int id;
  const char* text;
};

constexpr std::array<IdText, 10> kEnglish{{
    {kTextPortFailure, "Cannot open the communication port."},
    {kTextNoAnswer,
     "The radio does not answer. Check that it is switched on, in programming mode, and that the "
     "cable is seated. Retry?"},
    {kTextReadDone, "Read data from radio finished."},
    {kTextWriteDone, "Write data to radio finished."},
    {kTextReadFailed, "Read data from radio failed."},
    {kTextWriteFailed, "Write data to radio failed."},
    {kTextInfoReadFailed, "Reading the radio information failed."},
    {kTextPasswordCaption, "Password"},
    {kTextPasswordLabel, "Please enter the radio password:"},
    {kMsgSaveChangedData, "The data has been changed. Save it first?"},
}};

}  // namespace

// Each "%n" with n from 1 to 9 is replaced by argument n; a % before anything else, or naming a
// missing argument, is kept as it is. Example: "%1 of %2" with {"3", "40"} gives "3 of 40".
std::string FillText(std::string_view pattern, std::initializer_list<std::string> arguments) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const auto argument = static_cast<std::size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && argument < arguments.size()) {
      text += *(arguments.begin() + argument);
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

// An id without an entry gives an empty string.
std::string EnglishLinkText(int id) {
  for (const IdText& entry : kEnglish) {
    if (entry.id == id) return entry.text;
  }
  return {};
}

}  // namespace zrk71
