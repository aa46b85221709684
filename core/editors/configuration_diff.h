#pragma once
// The differences between two configurations, field by field, in the words of the editors: the
// field names of their tables, the values as their lists and boxes show them, with units. One
// line per changed channel, settings field, call or book entry, grouped by area:
//   "Channel 12: TX Freq 145.60000 → 145.65000 MHz, CTCSS encode 88.5 → 100.0"
//   "Channel 40: new", "Channel 7: deleted"
//   "Function Settings: Squelch Level A 3 → 5"
// The write preview, `zrk71-cli diff` and the window's compare all show these lines.
#include <string>
#include <vector>

#include "base/texts.h"
#include "records/radio_data.h"

namespace zrk71 {

// The areas, in the order their lines come.
enum class DiffArea {
  Model,
  Channels,
  Broadcast,
  FunctionSettings,
  Keys,
  Dtmf,
  TwoTone,
  FiveTone,
  Book,
  Scan,
  Alert,
  RogerBeep,
  Other,
};

struct DiffLine {
  DiffArea area = DiffArea::Other;
  int channel = 0;  // 1 to 203 for a channel's line, else 0
  std::string text;
  // What to take from the other configuration to take this line, in the words of the text
  // form: "channels:12", "communication_book.5", "five_tone.calls.3", an area's key for a line of
  // its settings ("dtmf"); empty for what cannot be taken (the model and band).
  std::string key;
};

// Language texts of the lines ("OTHER").
inline constexpr int kDiffLineTextId = 7300;          // "%1: %2"
inline constexpr int kDiffChangeTextId = 7301;        // "%1 %2 → %3"
inline constexpr int kDiffChannelTextId = 7302;       // "Channel %1"
inline constexpr int kDiffNewTextId = 7303;           // "new"
inline constexpr int kDiffDeletedTextId = 7304;       // "deleted"
inline constexpr int kDiffEmptyValueTextId = 7305;    // "(empty)"
inline constexpr int kDiffMhzTextId = 7306;           // "MHz"
inline constexpr int kDiffOtherValuesTextId = 7307;   // stored values no field shows
inline constexpr int kDiffEncodeTextId = 7308;        // "%1 encode"
inline constexpr int kDiffDecodeTextId = 7309;        // "%1 decode"
inline constexpr int kDiffCallTextId = 7310;          // "Call %1"
inline constexpr int kDiffInfoCodeTextId = 7311;      // "Info Code %1"
inline constexpr int kDiffBookEntryTextId = 7312;     // "No. %1"
inline constexpr int kDiffOtherAreaTextId = 7313;     // the area of values no editor shows
inline constexpr int kDiffItemTextId = 7314;          // "%1 %2": an item and its field
inline constexpr int kDiffJoinTextId = 7315;          // "%1, %2": the changes of one line

// The title of an area, as the tree and the menus name it.
std::string DiffAreaTitle(DiffArea area, const TextSource& texts);

// Every difference from `before` to `after` (each with its band code), grouped by area in the
// order of DiffArea, channels by number. Equal configurations give no line; configurations
// that differ in any stored value give at least one.
std::vector<DiffLine> CompareConfigurations(const RadioData& before, int beforeBand,
                                            const RadioData& after, int afterBand,
                                            const TextSource& texts);

}  // namespace zrk71
