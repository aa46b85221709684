/*
 * Builds the dialog's option lists once and answers questions about them. Each list holds a member
 * pointer, a label id, its entries and a store rule. WithValues fills each entry's stored value
 * from that rule. The rest convert between stored values and shown entries or channel numbers,
 * apply the ChannelLock couplings, and normalize the power-on text and password boxes.
 */
#include "editors/option_lists.h"

#include <charconv>

#include "base/fixed_text.h"

namespace zrk71 {

namespace {

constexpr int kOffTextId = 5303;

// An entry with no fixed text, shown only by its language text.
OptionEntry Text(int id) {
  return {{}, id};
}

// Language texts first to last, one entry each.
std::vector<OptionEntry> Texts(std::initializer_list<int> ids) {
  std::vector<OptionEntry> entries;
  for (int id : ids) entries.push_back(Text(id));
  return entries;
}

// An "off" entry, then the numbers first to last, each followed by the unit text when there is
// one.
std::vector<OptionEntry> OffThenNumbers(int first, int last, int unitId = 0) {
  // OffThenNumbers(1, 5) gives "off", "1" to "5": six entries. Under the position rule, "off"
  // stores 0 and "3" stores 3.
  std::vector<OptionEntry> entries{Text(kOffTextId)};
  for (int n = first; n <= last; ++n) entries.push_back({std::to_string(n), unitId});
  return entries;
}

std::vector<OptionEntry> Numbers(int first, int last) {
  std::vector<OptionEntry> entries;
  for (int n = first; n <= last; ++n) entries.push_back({std::to_string(n), 0});
  return entries;
}

// Declared early because WithValues uses it ahead of its definition.
std::optional<int> ParseNumber(std::string_view text);

// Each entry stores its position, or the number it shows.
OptionList WithValues(OptionList list) {
  // BacklightLevel, Numbers(1, 3) with NumberShown, stores 1, 2 and 3. ScanResumeTime's "5", "10"
  // and "15" use the position rule and store 0, 1 and 2. Under NumberShown, an entry whose text is
  // not a number stores 0.
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    list.entries[i].value = static_cast<std::int16_t>(
        list.rule == OptionStoreRule::NumberShown ? ParseNumber(list.entries[i].fixed).value_or(0)
                                                  : static_cast<int>(i));
  }
  return list;
}

std::vector<OptionList> BuildLists() {
  using O = OptionSettings;
  // Language text ids of the unit shown after the numbers of ScanResumeTime and TimeOutTimer.
  const int seconds = 5307;
  const int minutes = 5306;
  // The side B list must stay last, because FunctionSettingsFields takes it with back(). Its null
  // member keeps FindOptionList from ever returning it.
  return {
      {&O::ChannelLock, 5100, Texts({1796, 1797})},
      {&O::DisplayModeA, 5101, Texts({5300, 5301, 5302})},
      {&O::MemoryModeA, 5102, Texts({5326, 5327})},
      {&O::MemoryModeB, 5105, Texts({5326, 5327})},
      {&O::BacklightLevel, 5107, Numbers(1, 3), OptionStoreRule::NumberShown},
      {&O::ScreenDirection, 5108, Texts({5340, 5341})},
      {&O::MicKeyBrightness, 5109, OffThenNumbers(1, 31)},
      {&O::KeyBeep, 5110, OffThenNumbers(1, 5)},
      {&O::SpeakerVolume, 5111, Numbers(1, 36), OptionStoreRule::NumberShown},
      {&O::SpeakerSwitch, 5112, Texts({5342, 5343, 5344})},
      {&O::TailEliminationFrequency, 5113, Texts({kOffTextId, 5321, 5322})},
      {&O::TailEliminationMode, 5114, Texts({kOffTextId, 5323, 5324, 5325, 5332})},
      {&O::AutoPowerOn, 5115, Texts({kOffTextId, 5304})},
      {&O::AutoPowerOff, 5116, Texts({kOffTextId, 5333, 5334, 5335})},
      {&O::PowerOnResetAllowed, 5117, Texts({kOffTextId, 5304})},
      {&O::SquelchLevelA, 5118, OffThenNumbers(1, 9)},
      {&O::SquelchLevelB, 5119, OffThenNumbers(1, 9)},
      {&O::ScanMode, 5120, Texts({5309, 5310, 5311})},
      {&O::ScanResumeTime, 5121, {{"5", seconds}, {"10", seconds}, {"15", seconds}}},
      {&O::MainSubDirection, 5122, Texts({5345, 5346})},
      {&O::ChannelMode, 5123, Texts({5347, 5348})},
      {&O::TimeOutTimer, 5124, OffThenNumbers(1, 30, minutes)},
      {&O::ToneBurst, 5125, Texts({5315, 5316, 5317, 5318})},
      {&O::ChannelStorage, 5126, Texts({kOffTextId, 5304})},
      {&O::SqlKeyFunction, 5127, Texts({5319, 5320})},
      {&O::FrequencyStep,
       5128,
       {{"2.5K"}, {"5K"}, {"6.25K"}, {"10K"}, {"12.5K"}, {"20K"}, {"25K"}, {"30K"}, {"50K"}}},
      {&O::KnobMode, 5129, Texts({5349, 5350})},
      {&O::TrfEnable, 5130, Texts({kOffTextId, 5304})},
      {nullptr, 5104, Texts({5300, 5301, 5302})},  // side B display mode
  };
}

std::optional<int> ParseNumber(std::string_view text) {
  int value = 0;
  // Only a whole-text decimal that fits in int succeeds; "12K", "" and out-of-range numbers give
  // nullopt.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

const std::vector<OptionList>& FunctionOptionLists() {
  // A function-local static, built on the first call with thread-safe initialization. It lives
  // until the program ends, so pointers from FindOptionList stay valid.
  static const std::vector<OptionList> lists = [] {
    std::vector<OptionList> built;
    for (OptionList& list : BuildLists()) built.push_back(WithValues(std::move(list)));
    return built;
  }();
  return lists;
}

const OptionList* FindOptionList(std::int16_t OptionSettings::*field) {
  // Without this check, a null argument would match the side B list, whose member is null.
  if (field == nullptr) return nullptr;
  for (const OptionList& list : FunctionOptionLists()) {
    if (list.field == field) return &list;
  }
  return nullptr;
}

std::string EntryText(const OptionEntry& entry, const TextSource& texts) {
  return ChoiceLabel(entry, texts);
}

std::size_t ShownEntry(const OptionList& list, std::int16_t stored) {
  // A stored value matching no entry shows entry 0.
  return ChoiceFor(list.entries, stored).value_or(0);
}

std::int16_t StoredValue(const OptionList& list, std::size_t entry) {
  // An entry past the end stores its own index.
  if (entry < list.entries.size()) return list.entries[entry].value;
  return static_cast<std::int16_t>(entry);
}

std::string ChannelIndexShownText(std::int16_t channelIndex) {
  // Index 0 shows "1".
  return std::to_string(channelIndex + 1);
}

std::optional<std::int16_t> ChannelIndexFromShownText(std::string_view shown) {
  const std::optional<int> number = ParseNumber(shown);
  // "1" gives index 0. "0", negative numbers, non-numbers and values above 32767 give nullopt.
  if (!number || *number < 1 || *number > INT16_MAX) return std::nullopt;
  return static_cast<std::int16_t>(*number - 1);
}

bool DisplayModeALocked(const OptionSettings& options) {
  return options.ChannelLock == 1;
}

std::size_t DisplayModeAShownEntry(const OptionSettings& options) {
  if (DisplayModeALocked(options)) return kLockedDisplayModeEntry;
  // Dereferences unchecked; DisplayModeA always has a list in the table.
  return ShownEntry(*FindOptionList(&OptionSettings::DisplayModeA), options.DisplayModeA);
}

bool MemoryModesEnabled(std::size_t displayModeAEntry) {
  return displayModeAEntry != kLockedDisplayModeEntry;
}

std::optional<char> PowerOnTextKey(char typed) {
  return FilterChar(CharRule::Name, typed);
}

bool PowerOnPasswordKey(char typed) {
  return FilterChar(CharRule::Digits, typed).has_value();
}

std::string JoinPowerOnText(const std::vector<std::string>& boxes) {
  std::string text;
  for (std::size_t i = 0; i < kPowerOnTextLength; ++i) {
    // Only the first character of each box counts. Missing or empty boxes become blanks, and boxes
    // beyond kPowerOnTextLength are ignored.
    text.push_back(i < boxes.size() && !boxes[i].empty() ? boxes[i][0] : ' ');
  }
  return text;
}

std::string PasswordFromBox(std::string_view box) {
  // "12 \0xx" gives "12": the cut at the NUL comes first, then the blanks are stripped.
  const std::size_t nul = box.find('\0');
  if (nul != std::string_view::npos) box = box.substr(0, nul);
  std::size_t end = box.size();
  while (end > 0 && box[end - 1] == ' ') --end;
  return std::string(box.substr(0, end));
}

}  // namespace zrk71
