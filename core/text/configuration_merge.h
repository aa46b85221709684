#pragma once
// Taking values from another configuration into this one: all of it, areas, channels by number
// or single fields, named by the keys of the configuration's text form ("dtmf", "channels:1-40",
// "dtmf.id", "channels:12.name"). What is taken goes through the text import, and so through the
// editors' rules and the whole-configuration check; a value they refuse in this configuration's
// band is listed with the reason and left as it was, and the rest is taken.
#include <optional>
#include <string>
#include <vector>

#include "base/texts.h"
#include "records/data_file_layout.h"

namespace zrk71 {

// Language texts ("OTHER").
inline constexpr int kTextTakeUnknownKeyId = 8400;     // %1: the spec
inline constexpr int kTextTakeBadChannelId = 8401;     // %1: the spec, %2: the item
inline constexpr int kTextTakeEmptyRangeId = 8402;     // %1: the spec
inline constexpr int kTextTakeNotInUseId = 8403;       // the channel of a field is not in use here
inline constexpr int kTextTakeIntoRefusedId = 8404;    // %1: why the configuration itself is refused
inline constexpr int kTextTakeDamagedTableId = 8405;   // channels of a damaged channel table
inline constexpr int kTextTakeRefusedLineId = 8406;    // "%1: %2": what and why
inline constexpr int kTextTakeCheckedId = 8407;        // the compare's "Take Checked"
inline constexpr int kTextTakeReportId = 8408;         // %1 changes taken, what was not
inline constexpr int kTextTakeNothingCheckedId = 8409;

// One thing to take: a path of text keys from the top ({"channels", "12", "name"}).
struct TakeUnit {
  std::vector<std::string> path;
  std::string Text() const;  // "channels:12.name", "dtmf.id", "five_tone"
};

struct TakeSpecs {
  std::vector<TakeUnit> units;  // empty with no error: take everything
  std::string error;            // the first spec refused, with why
};
// Reads the specs of `--take`: an area ("dtmf"), channels ("channels", "channels:1-40,45",
// "channels:VFO1") or one field ("dtmf.id", "channels:12.name", "communication_book.5.name").
// Checked before anything is read: an unknown key, a channel outside 1 to 200 (or VFO1, VFO2,
// TRF) and an empty range are refused.
TakeSpecs ParseTakeSpecs(const std::vector<std::string>& specs, const TextSource& texts);

struct TakeRefusal {
  std::string what;    // the unit, as a spec names it
  std::string reason;  // in the user's language
};

struct TakeResult {
  bool ok = false;       // false: nothing could be done (`message` says why)
  std::string message;
  DataFileContent content;            // `into` with what was taken
  std::vector<TakeRefusal> refused;   // what was not taken, and why
};

// `into` with the units of `from` taken (every area, field and channel with no units). A unit
// that `from` does not hold (a channel not in use, an entry of new data) is emptied or reset
// here. The header (model, band, version) stays `into`'s.
TakeResult TakeFromConfiguration(const DataFileContent& into, const DataFileContent& from,
                                 const std::vector<TakeUnit>& units, const TextSource& texts);

}  // namespace zrk71
