/*
 * Maps each 5-tone selector to its label id and to its entries, each pairing the text shown with
 * the value a pick stores. Text lists come from the TextSource, while number lists are generated
 * from ranges. ShownFiveToneEntry goes back from a stored value to an entry position, which
 * PauseTimeEnabled reads; the key filters and CodeEditorEnter serve the code boxes and the call
 * grid.
 */
#include "editors/five_tone_lists.h"

#include <array>

#include "base/texts.h"
#include "image/five_tone_codec.h"
#include "records/five_tone_texts.h"
#include "records/tone_standards.h"

namespace zrk71 {

namespace {

constexpr int kOffTextId = 29200;   // built-in "Off"
constexpr int kNoneTextId = 29201;  // built-in "None"
constexpr std::array<int, 3> kAnswerTextIds{60057, 60058, 60059};
constexpr std::array<int, 7> kFunctionTextIds{60098, 60075, 60074, 60069, 60093, 60082, 60099};
// Pause digits in list order; each entry stores its own digit value.
constexpr std::array<int, 4> kPauseDigits{0xB, 0xC, 0xD, 0xF};
constexpr int kTenMsSteps = 255;  // 10..2550 ms
constexpr int kMinSettingC = 5;
constexpr int kMaxSettingC = 75;
constexpr int kMaxSettingD = 250;  // tenths
constexpr int kCodeColumn = 2;
// Grid rows are 1-based, so the last row equals kCallCount.
constexpr int kLastRow = static_cast<int>(kCallCount);

struct ListLabel {
  FiveToneList list;
  int labelId;
};
// InfoFunction's label is 0, which FiveToneListLabelId also returns for a list it does not find.
constexpr std::array<ListLabel, 11> kLabels{{
    {FiveToneList::SystemStandard, 60061},
    {FiveToneList::AnswerMode, 60070},
    {FiveToneList::ToneDuration, 60071},
    {FiveToneList::SettingA, 60081},
    {FiveToneList::SettingB, 60308},
    {FiveToneList::SettingC, 60309},
    {FiveToneList::SettingD, 60307},
    {FiveToneList::FirstDigitDelay, 60310},
    {FiveToneList::PauseTime, 60311},
    {FiveToneList::PauseDigit, 60314},
    {FiveToneList::InfoFunction, 0},
}};

template <std::size_t N>
std::vector<FiveToneEntry> TextEntries(const std::array<int, N>& ids, const TextSource& texts) {
  std::vector<FiveToneEntry> entries;
  for (std::size_t i = 0; i < N; ++i) {
    // Stored values are positions in the id array; for example, the third answer text stores 2.
    entries.push_back({OptionText(texts, ids[i]), static_cast<int>(i)});
  }
  return entries;
}

// Entries "first * scale" to "last * scale"; a pick stores position + storedBase.
std::vector<FiveToneEntry> NumberEntries(int first, int last, int scale, int storedBase) {
  std::vector<FiveToneEntry> entries;
  for (int value = first; value <= last; ++value) {
    // For first 1, last 255, scale 10 and base 1, the texts run 10..2550 and the stored values
    // 1..255; the pause time starts at 0, so its text "0" stores 0.
    entries.push_back({std::to_string(value * scale), value - first + storedBase});
  }
  return entries;
}

std::string Tenths(int value) {
  // For example, 125 reads "12.5"; only values 0..kMaxSettingD are passed in, so no sign handling
  // is needed.
  return std::to_string(value / 10) + "." + std::to_string(value % 10);
}

}  // namespace

int FiveToneListLabelId(FiveToneList list) {
  for (const ListLabel& label : kLabels) {
    if (label.list == list) return label.labelId;
  }
  return 0;
}

std::vector<FiveToneEntry> FiveToneListEntries(FiveToneList list, const TextSource& texts) {
  std::vector<FiveToneEntry> entries;
  switch (list) {
    case FiveToneList::SystemStandard:
      for (int i = 0; i < kToneStandardCount; ++i) {
        entries.push_back({std::string(ToneStandardName(i)), i});
      }
      return entries;
    case FiveToneList::AnswerMode:
      return TextEntries(kAnswerTextIds, texts);
    case FiveToneList::InfoFunction:
      return TextEntries(kFunctionTextIds, texts);
    case FiveToneList::ToneDuration:
      return NumberEntries(kMinToneTime, kMaxToneTime, 1, kMinToneTime);
    case FiveToneList::SettingA:
    case FiveToneList::SettingB:
    case FiveToneList::FirstDigitDelay:
      return NumberEntries(1, kTenMsSteps, 10, 1);
    case FiveToneList::PauseTime:
      return NumberEntries(0, kTenMsSteps, 10, 0);
    case FiveToneList::SettingC:
      entries = NumberEntries(kMinSettingC, kMaxSettingC, 1, kMinSettingC);
      // Off is put first and stores 0, below the numbered range that starts at kMinSettingC.
      entries.insert(entries.begin(), {texts.LookupText(kOffTextId), 0});
      return entries;
    case FiveToneList::SettingD:
      for (int value = 0; value <= kMaxSettingD; ++value) entries.push_back({Tenths(value), value});
      return entries;
    case FiveToneList::PauseDigit:
      // None stores 0 at position 0, which PauseTimeEnabled treats as disabled.
      entries.push_back({texts.LookupText(kNoneTextId), 0});
      for (const int digit : kPauseDigits) {
        entries.push_back(
            {std::string(1, kToneDigitChars[static_cast<std::size_t>(digit)]), digit});
      }
      return entries;
  }
  return entries;
}

std::size_t ShownFiveToneEntry(const std::vector<FiveToneEntry>& entries, int stored) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].stored == stored) return i;
  }
  // A stored value that matches no entry falls back to position 0.
  return 0;
}

bool PauseTimeEnabled(std::size_t pauseDigitEntry) {
  return pauseDigitEntry != 0;
}

std::optional<char> FiveToneCodeKey(char typed) {
  if ((typed >= '0' && typed <= '9') || (typed >= 'A' && typed <= 'F')) return typed;
  // Lower-case a..f become upper case; every other key, including G..Z, is rejected.
  if (typed >= 'a' && typed <= 'f') return static_cast<char>(typed - 'a' + 'A');
  return std::nullopt;
}

bool SelfIdKey(char typed) {
  return typed >= '0' && typed <= '9';
}

GridCell CodeEditorEnter(int row, bool codeEmpty) {
  // With a code, Enter moves right to the column after the code; without one, it moves down within
  // the code column and wraps from row kCallCount to row 1. For example, row 100 with an empty
  // code goes to (1, 2).
  if (!codeEmpty) return {row, kCodeColumn + 1};
  return {row >= kLastRow ? 1 : row + 1, kCodeColumn};
}

}  // namespace zrk71
