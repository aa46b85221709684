#pragma once
// Operations on the channel list (the first ChannelCount records of a ChannelTable): look-up,
// delete, the grid's one-record clipboard, new records, pick lists of channel numbers, the
// repair of signalling codes after a code list changed, and the grid's rows 1 to 200 edited as
// a spreadsheet (insert, delete, clear, move, sort).
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "records/channel_record.h"
#include "image/five_tone_codec.h"
#include "records/two_tone.h"

namespace zrk71 {

inline constexpr int kChannelGridIndex = 0;  // the clipboard acts for the channel grid only

// Position of the first record with this number, or -1.
int FindChannel(const ChannelTable& table, int number);
bool ChannelExists(const ChannelTable& table, int number);
// Removes the first record with this number; later records move down one place.
void DeleteChannel(ChannelTable& table, int number);

// The grid's clipboard: one record, "in use" only when the copied channel was Used 1.
struct ChannelClipboard {
  ChannelRecord record;
  bool inUse = false;
};

// Each acts only for the channel grid (gridIndex 0).
void CopyChannel(ChannelClipboard& clipboard, const ChannelTable& table, int gridIndex, int number);
// Copies, then deletes the channel when it was copied.
void CutChannel(ChannelClipboard& clipboard, ChannelTable& table, int gridIndex, int number);
// An empty clipboard deletes the channel; otherwise the clipboard record, renumbered, replaces
// the channel or is appended.
void PasteChannel(const ChannelClipboard& clipboard, ChannelTable& table, int gridIndex,
                  int number);

// Numbers of the existing channels 1 to 200 in ascending order; {1} when there are none.
std::vector<int> FillChannelNumberList(const ChannelTable& table);
// A zero-based channel index of the option area that points at an existing channel 1 to 200:
// the index itself, else the last such channel in list order (its number minus 1), else 0.
int ClampChannelIndex(const ChannelTable& table, int index);

// `usable[k]` tells whether entry k of a code list is in use (its first 16-bit field is 0). The
// code itself when usable, else the lowest usable code, else 0.
int UsableCode(int code, std::span<const bool> usable);
// After a 2-tone (32 entries) or 5-tone (100 entries) list was edited: every channel whose
// optional signalling uses such a code gets a usable one; then `redrawGrid` is called.
void RepairSignalCodes(ChannelTable& table, std::span<const bool> twoToneUsable,
                       std::span<const bool> fiveToneUsable,
                       const std::function<void()>& redrawGrid);
void RepairSignalCodes(ChannelTable& table, const TwoToneSettings& twoTone,
                       const FiveToneSettings& fiveTone, const std::function<void()>& redrawGrid);

// Which codes of the lists are in use: 2-tone codes whose mark is 0, 5-tone calls whose Empty
// flag is 0.
std::array<bool, kTwoToneCodeCount> TwoToneUsableCodes(const TwoToneSettings& twoTone);
std::array<bool, kCallCount> FiveToneUsableCodes(const FiveToneSettings& fiveTone);

// ---------------------------------------------------------------------------------------------
// Rows 1 to 200 of the channel grid as a spreadsheet. A row is empty when no record carries its
// number. Records keep their places in the list; only their numbers change. VFO1, VFO2 and TRF
// (rows 201 to 203) are never moved, sorted or emptied.

enum class RowEditResult {
  Unchanged,         // nothing to do (a row that is already empty, a move against the edge)
  Changed,
  NoEmptyRow,        // an insert with no empty row below the current one
  SpecialRowKept,    // the rows hold VFO1, VFO2 or TRF, which are never emptied or moved
  LeaveOneChannel,   // the change would leave no channel 1 to 200
};

// For every row 1 to 200, the row its channel goes to; 0 removes the channel.
using RowMap = std::array<int, kNormalChannelCount + 1>;
// Every row to itself.
RowMap IdentityRows();
// Renumbers (or removes) the channels of rows 1 to 200 by `to`; other records stay as they are.
void ApplyRowMap(ChannelTable& table, const RowMap& to);

// Insert Row: the channels from `row` down to the next empty row move down by one, so that `row`
// becomes empty. NoEmptyRow when every row below it up to 200 holds a channel.
RowEditResult InsertChannelRow(ChannelTable& table, int row);
// Delete Rows: the channels of `rows` are removed and the channels below them move up.
RowEditResult DeleteChannelRows(ChannelTable& table, std::span<const int> rows);
// Clear: the channels of `rows` are removed; nothing moves.
RowEditResult ClearChannelRows(ChannelTable& table, std::span<const int> rows);

struct RowsMoved {
  RowEditResult result = RowEditResult::Unchanged;
  std::vector<int> rows;  // where the moved rows are now, ascending
};
// Alt+Up (by -1) and Alt+Down (by +1): each block of `rows` changes place with the row above or
// below it; a block at row 1 (or 200) stays.
RowsMoved MoveChannelRows(ChannelTable& table, std::span<const int> rows, int by);
// A drop: `rows` move, in their order, to stand before row `before` (1 to 201; 201 is after row
// 200), and the rows between close up.
RowsMoved DropChannelRows(ChannelTable& table, std::span<const int> rows, int before);

enum class ChannelSortKey { RxFrequency, Name, Tone };
// Orders the channels of `rows` (every row 1 to 200 when `rows` is empty) by the key, keeping
// the order of equal ones; the channels take the rows that held channels, empty rows stay.
// Frequencies ascending, names alphabetically with blank names last, tones by the transmit
// tone then the receive tone: none, CTCSS by frequency, DCS by code (normal before inverted).
RowEditResult SortChannelRows(ChannelTable& table, std::span<const int> rows, ChannelSortKey key);

}  // namespace zrk71
