#pragma once
// What the function-settings dialog shows for each option and what a pick stores: the lists,
// their labels, the couplings between them and the power-on text and password boxes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/texts.h"
#include "editors/form_fields.h"
#include "image/option_codec.h"

namespace zrk71 {

inline constexpr int kOptionDialogCaptionId = 1701;
inline constexpr int kPowerOnTextLabelId = 1739;
inline constexpr int kPowerOnPasswordCheckId = 5200;
inline constexpr int kChannelIndexALabelId = 5103;
inline constexpr int kChannelIndexBLabelId = 5106;

// One list entry: a language text, a fixed text, or a fixed text followed by a blank and a
// language text (a number and its unit), with the value a pick stores.
using OptionEntry = FieldChoice;

enum class OptionStoreRule {
  Position,     // a pick stores the entry's position
  NumberShown,  // a pick stores the number the entry shows
};
// Each entry's value follows the list's rule.

struct OptionList {
  std::int16_t OptionSettings::*field;  // nullptr: shown, stores nothing
  int labelId;
  std::vector<OptionEntry> entries;
  OptionStoreRule rule = OptionStoreRule::Position;
};

// Every list of the dialog but the two channel lists, the side B display mode last.
const std::vector<OptionList>& FunctionOptionLists();
// The list of one option; nullptr for a field that has none.
const OptionList* FindOptionList(std::int16_t OptionSettings::*field);

std::string EntryText(const OptionEntry& entry, const TextSource& texts);

// The entry a list shows for a stored value: its first entry when the value matches none (the
// value itself stays as it is until the user picks an entry).
std::size_t ShownEntry(const OptionList& list, std::int16_t stored);
// What picking an entry stores.
std::int16_t StoredValue(const OptionList& list, std::size_t entry);

// The channel lists show the channel numbers; they show and store the index plus 1 and minus 1.
std::string ChannelIndexShownText(std::int16_t channelIndex);
std::optional<std::int16_t> ChannelIndexFromShownText(std::string_view shown);

// Couplings: while ChannelLock is 1 the side A display mode shows entry 1 and cannot be
// changed; while the side A display mode shows entry 1 neither memory-mode list can be changed.
inline constexpr std::size_t kLockedDisplayModeEntry = 1;
bool DisplayModeALocked(const OptionSettings& options);
std::size_t DisplayModeAShownEntry(const OptionSettings& options);
bool MemoryModesEnabled(std::size_t displayModeAEntry);

// A key typed into one of the seven power-on text boxes: "0" to "9", "A" to "Z" and "-" as they
// are, lower-case letters as upper case; nullopt for any other key.
std::optional<char> PowerOnTextKey(char typed);
// A key typed into the password box: digits only.
bool PowerOnPasswordKey(char typed);
// OK: the seven boxes joined, an empty box counting as a blank.
std::string JoinPowerOnText(const std::vector<std::string>& boxes);
// OK: the password box's text cut at the first NUL and stripped of trailing blanks.
std::string PasswordFromBox(std::string_view box);

}  // namespace zrk71
