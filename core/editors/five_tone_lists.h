#pragma once
// What the 5-tone editor's selectors show and what a pick stores, its key filters and the
// movement of the call grid's code editor.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zrk71 {

class TextSource;

enum class FiveToneList {
  SystemStandard,   // the 14 standard names; also the PTT ID and grid standard selectors
  AnswerMode,       // also the info code's answer
  ToneDuration,     // 30..120 ms; also the PTT ID and grid tone times
  SettingA,         // 10..2550 ms
  SettingB,         // 10..2550 ms
  SettingC,         // off, 5..75
  SettingD,         // 0.0..25.0
  FirstDigitDelay,  // 10..2550 ms
  PauseTime,        // 0..2550 ms
  PauseDigit,       // none, B, C, D, F
  InfoFunction,     // the seven decode functions
};

struct FiveToneEntry {
  std::string text;
  int stored;  // what picking the entry stores
};

// The label's text id (OPTION section); 0 for a list without a label.
int FiveToneListLabelId(FiveToneList list);
std::vector<FiveToneEntry> FiveToneListEntries(FiveToneList list, const TextSource& texts);
// The entry a list shows for a stored value: its first entry when the value matches none (the
// value itself stays until the user picks an entry).
std::size_t ShownFiveToneEntry(const std::vector<FiveToneEntry>& entries, int stored);

// The pause time can be chosen only while the pause-digit list shows a digit, not "none".
bool PauseTimeEnabled(std::size_t pauseDigitEntry);

// A key typed into a code box (grid, PTT ID, info code): hexadecimal digits, a..f as upper
// case; nullopt for any other key.
std::optional<char> FiveToneCodeKey(char typed);
// A key typed into the self-ID box: decimal digits only.
bool SelfIdKey(char typed);

// Grid rows are 1..100, columns 0..5 (column 2 holds the code).
struct GridCell {
  int row;
  int column;
  bool operator==(const GridCell&) const = default;
};
// Enter in the code editor: on to the next column with a code, to the next row (from the last
// row back to row 1) without one.
GridCell CodeEditorEnter(int row, bool codeEmpty);

}  // namespace zrk71
