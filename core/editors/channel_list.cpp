/*
 * Edits the channel list, which is the first ChannelCount records of a ChannelTable found by
 * linear search. Most row edits first build a RowMap that sends each row 1 to 200 to its new row,
 * with 0 meaning the channel is removed. ApplyRowMap then renumbers those records in place, or
 * removes them by shifting the later records down. Move, drop and sort first build an order of
 * source rows, which ApplyOrder turns into such a map. The clipboard, number lists and
 * signalling-code repair all work on the same table.
 */
#include "editors/channel_list.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/decimal_text.h"
#include "editors/frequency.h"
#include "records/channel_texts.h"
#include "base/bytes.h"
#include "base/fixed_text.h"

namespace zrk71 {

namespace {

// OptSignal values of the two signalling kinds whose codes RepairSignalCodes checks; records with
// any other OptSignal keep their codes.
constexpr std::int16_t kOptSignalTwoTone = 2;
constexpr std::int16_t kOptSignalFiveTone = 3;

// The first ChannelCount positions, as far as the table holds them.
int CountOf(const ChannelTable& table) {
  // Keeps the loops below inside the records array even if ChannelCount is negative or larger than
  // the table.
  return std::clamp<int>(table.ChannelCount, 0, kChannelTableSize);
}

bool IsNormalChannel(int number) {
  return number >= 1 && number <= kNormalChannelCount;
}

// Tone types that ToneKey ranks; every other type sorts as no tone.
constexpr std::int16_t kToneCtcss = 1;
constexpr std::int16_t kToneDcs = 2;

// Which of rows 1 to 200 a selection names; false when it names VFO1, VFO2 or TRF.
using RowSet = std::array<bool, kNormalChannelCount + 1>;
// The set is filled even when false is returned, so a caller may ignore the result (as the sort
// does). Any row outside 1 to 200, including 0, counts as special: {3, 202} marks row 3 and
// returns false.
bool SelectedRows(std::span<const int> rows, RowSet& selected) {
  selected.fill(false);
  bool special = false;
  for (const int row : rows) {
    if (IsNormalChannel(row)) {
      selected[static_cast<std::size_t>(row)] = true;
    } else {
      special = true;
    }
  }
  return !special;
}

RowSet OccupiedRows(const ChannelTable& table) {
  RowSet occupied{};
  for (int position = 0; position < CountOf(table); ++position) {
    const int number = table.records[position].Number;
    if (IsNormalChannel(number)) occupied[static_cast<std::size_t>(number)] = true;
  }
  return occupied;
}

// Whether `to` moves or removes any channel.
bool MovesAChannel(const ChannelTable& table, const RowMap& to) {
  // Only occupied rows count, so a map that merely moves empty rows reports no change.
  const RowSet occupied = OccupiedRows(table);
  for (int row = 1; row <= kNormalChannelCount; ++row) {
    if (occupied[static_cast<std::size_t>(row)] && to[static_cast<std::size_t>(row)] != row) {
      return true;
    }
  }
  return false;
}

// Applies a map that may remove channels: refused when none of rows 1 to 200 would keep one.
RowEditResult ApplyRemoving(ChannelTable& table, const RowMap& to) {
  // Checked before the keep-one rule, so clearing rows that are already empty gives Unchanged
  // rather than LeaveOneChannel.
  if (!MovesAChannel(table, to)) return RowEditResult::Unchanged;
  const RowSet occupied = OccupiedRows(table);
  bool keepsOne = false;
  for (int row = 1; row <= kNormalChannelCount; ++row) {
    keepsOne = keepsOne ||
               (occupied[static_cast<std::size_t>(row)] && to[static_cast<std::size_t>(row)] != 0);
  }
  if (!keepsOne) return RowEditResult::LeaveOneChannel;
  ApplyRowMap(table, to);
  return RowEditResult::Changed;
}

// `order[i]` is the row whose channel goes to row i.
RowsMoved ApplyOrder(ChannelTable& table, const RowMap& order, const RowSet& moved) {
  // Inverts the order into a row map. This needs every row 1 to 200 to appear once in `order`.
  // Example: moving row 5 up gives order[4]=5 and order[5]=4, so to[5]=4, to[4]=5 and rows is [4].
  // The rows are listed even when the result stays Unchanged.
  RowsMoved result;
  RowMap to{};
  for (int row = 1; row <= kNormalChannelCount; ++row) {
    to[static_cast<std::size_t>(order[static_cast<std::size_t>(row)])] = row;
  }
  for (int row = 1; row <= kNormalChannelCount; ++row) {
    if (moved[static_cast<std::size_t>(order[static_cast<std::size_t>(row)])]) {
      result.rows.push_back(row);
    }
  }
  if (!MovesAChannel(table, to)) return result;
  ApplyRowMap(table, to);
  result.result = RowEditResult::Changed;
  return result;
}

// Sort keys: the receive frequency in units of 10 Hz (none last), the name, the tones.
long long FrequencyKey(const ChannelRecord& record) {
  const std::string text = TrimFixed(record.RxFreq);
  // Blank or non-digit text gets the largest key, so those channels sort after every frequency.
  if (text.empty() || !IsAllDigits(text)) return std::numeric_limits<long long>::max();
  long long units = 0;
  for (const char c : text) units = units * 10 + (c - '0');
  return units;
}

std::array<int, 3> ToneKey(std::int16_t type, std::int16_t ctcss, std::int16_t dcs,
                           std::int16_t customCtcss) {
  // The first element groups none (0), CTCSS (1) and DCS (2). A table CTCSS index becomes its
  // frequency times 10, rounded. An out-of-range index falls back to entry 0.
  if (type == kToneCtcss) {
    if (ctcss == kCustomCtcssIndex) return {1, customCtcss, 0};
    const std::size_t index = ctcss >= 0 && ctcss < kCustomCtcssIndex ? std::size_t(ctcss) : 0;
    return {1, static_cast<int>(RoundHalfEven(ParseDecimal(CtcssTable[index]).value_or(0) * 10)),
            0};
  }
  // The inverted flag is the last element, so D023N sorts just before D023I.
  if (type == kToneDcs) return {2, dcs & kDcsCodeMask, (dcs & kDcsInverted) ? 1 : 0};
  return {0, 0, 0};
}

}  // namespace

// Returns the first match, so a later record with the same number is never found.
int FindChannel(const ChannelTable& table, int number) {
  for (int position = 0; position < CountOf(table); ++position) {
    if (table.records[position].Number == number) return position;
  }
  return -1;
}

bool ChannelExists(const ChannelTable& table, int number) {
  return FindChannel(table, number) >= 0;
}

void DeleteChannel(ChannelTable& table, int number) {
  const int position = FindChannel(table, number);
  if (position < 0) return;
  const int count = CountOf(table);
  // Shifts the later records down one place. The old last slot is not cleared; only the lowered
  // ChannelCount hides it.
  std::move(table.records.begin() + position + 1, table.records.begin() + count,
            table.records.begin() + position);
  table.ChannelCount = static_cast<std::int16_t>(count - 1);
}

void CopyChannel(ChannelClipboard& clipboard, const ChannelTable& table, int gridIndex,
                 int number) {
  if (gridIndex != kChannelGridIndex) return;
  const int position = FindChannel(table, number);
  // A missing channel, or one whose Used is not 1, leaves the clipboard not in use but keeps its
  // old record.
  clipboard.inUse = position >= 0 && table.records[position].Used == 1;
  if (clipboard.inUse) clipboard.record = table.records[position];
}

void CutChannel(ChannelClipboard& clipboard, ChannelTable& table, int gridIndex, int number) {
  if (gridIndex != kChannelGridIndex) return;
  CopyChannel(clipboard, table, gridIndex, number);
  // Deletes only when the copy succeeded, so cutting a missing or unused channel changes nothing.
  if (clipboard.inUse) DeleteChannel(table, number);
}

void PasteChannel(const ChannelClipboard& clipboard, ChannelTable& table, int gridIndex,
                  int number) {
  if (gridIndex != kChannelGridIndex) return;
  if (!clipboard.inUse || clipboard.record.Used != 1) {
    DeleteChannel(table, number);
    return;
  }
  ChannelRecord pasted = clipboard.record;
  pasted.Number = static_cast<std::int16_t>(number);
  const int position = FindChannel(table, number);
  // An existing record is replaced at its own place in the list. A new one is appended. When the
  // table is full and the channel is missing, the paste does nothing.
  if (position >= 0) {
    table.records[position] = pasted;
  } else if (CountOf(table) < kChannelTableSize) {
    const int count = CountOf(table);
    table.records[count] = pasted;
    table.ChannelCount = static_cast<std::int16_t>(count + 1);
  }
}

std::vector<int> FillChannelNumberList(const ChannelTable& table) {
  std::vector<int> numbers;
  for (int position = 0; position < CountOf(table); ++position) {
    const int number = table.records[position].Number;
    if (IsNormalChannel(number)) numbers.push_back(number);
  }
  // Returns {1} when there are none, so a pick list is never empty.
  if (numbers.empty()) return {1};
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// Example: the list holds channels 7 then 3 and index is 9. No record has number 10, so the result
// is 2, from channel 3, the last one met in list order. It is not the highest channel.
int ClampChannelIndex(const ChannelTable& table, int index) {
  int lastMet = -1;
  for (int position = 0; position < CountOf(table); ++position) {
    const int number = table.records[position].Number;
    if (!IsNormalChannel(number)) continue;
    if (number == index + 1) return index;
    lastMet = number - 1;
  }
  return lastMet >= 0 ? lastMet : 0;
}

int UsableCode(int code, std::span<const bool> usable) {
  // Example: usable {false, true, true} gives code 0 → 1 and code 2 → 2; a list with no usable
  // entry gives 0.
  if (code >= 0 && static_cast<std::size_t>(code) < usable.size() && usable[code]) return code;
  const auto first = std::find(usable.begin(), usable.end(), true);
  return first == usable.end() ? 0 : static_cast<int>(first - usable.begin());
}

void RepairSignalCodes(ChannelTable& table, std::span<const bool> twoToneUsable,
                       std::span<const bool> fiveToneUsable,
                       const std::function<void()>& redrawGrid) {
  for (int position = 0; position < CountOf(table); ++position) {
    ChannelRecord& record = table.records[position];
    if (record.OptSignal == kOptSignalTwoTone) {
      record.TwoToneCode = static_cast<std::int16_t>(UsableCode(record.TwoToneCode, twoToneUsable));
    } else if (record.OptSignal == kOptSignalFiveTone) {
      record.FiveToneCode =
          static_cast<std::int16_t>(UsableCode(record.FiveToneCode, fiveToneUsable));
    }
  }
  // Called only when a callable was passed.
  if (redrawGrid) redrawGrid();
}

void RepairSignalCodes(ChannelTable& table, const TwoToneSettings& twoTone,
                       const FiveToneSettings& fiveTone, const std::function<void()>& redrawGrid) {
  RepairSignalCodes(table, TwoToneUsableCodes(twoTone), FiveToneUsableCodes(fiveTone), redrawGrid);
}

std::array<bool, kTwoToneCodeCount> TwoToneUsableCodes(const TwoToneSettings& twoTone) {
  std::array<bool, kTwoToneCodeCount> usable{};
  for (std::size_t k = 0; k < usable.size(); ++k) {
    // A code is usable when its mark field, read as 16 bits, is 0.
    usable[k] = ReadU16(twoTone.Codes[k].Values, two_tone_code::kMark) == 0;
  }
  return usable;
}

std::array<bool, kCallCount> FiveToneUsableCodes(const FiveToneSettings& fiveTone) {
  std::array<bool, kCallCount> usable{};
  for (std::size_t k = 0; k < usable.size(); ++k) usable[k] = fiveTone.Calls[k].Empty == 0;
  return usable;
}

RowMap IdentityRows() {
  RowMap rows{};
  for (int row = 0; row <= kNormalChannelCount; ++row) rows[static_cast<std::size_t>(row)] = row;
  return rows;
}

void ApplyRowMap(ChannelTable& table, const RowMap& to) {
  // Walks backwards: a removal shifts later records down, and those positions have already been
  // visited, so no record is skipped. The count is re-read after each removal.
  for (int position = CountOf(table) - 1; position >= 0; --position) {
    ChannelRecord& record = table.records[position];
    if (!IsNormalChannel(record.Number)) continue;
    const int row = to[static_cast<std::size_t>(record.Number)];
    if (row != 0) {
      record.Number = static_cast<std::int16_t>(row);
      continue;
    }
    const int count = CountOf(table);
    std::move(table.records.begin() + position + 1, table.records.begin() + count,
              table.records.begin() + position);
    table.ChannelCount = static_cast<std::int16_t>(count - 1);
  }
}

RowEditResult InsertChannelRow(ChannelTable& table, int row) {
  if (!IsNormalChannel(row)) return RowEditResult::SpecialRowKept;
  const RowSet occupied = OccupiedRows(table);
  if (!occupied[static_cast<std::size_t>(row)]) return RowEditResult::Unchanged;
  // Example: rows 4, 5 and 6 are occupied and row 7 is empty, and the insert is at row 4. Then
  // 4→5, 5→6 and 6→7, and row 4 is left empty.
  int empty = row + 1;
  while (empty <= kNormalChannelCount && occupied[static_cast<std::size_t>(empty)]) ++empty;
  if (empty > kNormalChannelCount) return RowEditResult::NoEmptyRow;
  RowMap to = IdentityRows();
  for (int moved = row; moved < empty; ++moved) to[static_cast<std::size_t>(moved)] = moved + 1;
  ApplyRowMap(table, to);
  return RowEditResult::Changed;
}

RowEditResult DeleteChannelRows(ChannelTable& table, std::span<const int> rows) {
  RowSet selected;
  if (!SelectedRows(rows, selected)) return RowEditResult::SpecialRowKept;
  RowMap to{};
  int next = 1;
  for (int row = 1; row <= kNormalChannelCount; ++row) {
    // Unselected rows, empty ones included, get consecutive numbers. Deleting row 2 of 1 to 4 maps
    // 1→1, 3→2, 4→3, and selected rows stay 0.
    if (!selected[static_cast<std::size_t>(row)]) to[static_cast<std::size_t>(row)] = next++;
  }
  return ApplyRemoving(table, to);
}

RowEditResult ClearChannelRows(ChannelTable& table, std::span<const int> rows) {
  RowSet selected;
  if (!SelectedRows(rows, selected)) return RowEditResult::SpecialRowKept;
  RowMap to = IdentityRows();
  for (int row = 1; row <= kNormalChannelCount; ++row) {
    if (selected[static_cast<std::size_t>(row)]) to[static_cast<std::size_t>(row)] = 0;
  }
  return ApplyRemoving(table, to);
}

RowsMoved MoveChannelRows(ChannelTable& table, std::span<const int> rows, int by) {
  RowSet selected;
  if (!SelectedRows(rows, selected)) return {RowEditResult::SpecialRowKept, {}};
  // Any step other than ±1 returns Unchanged with no rows. The check comes after the special-row
  // check.
  if (by != -1 && by != 1) return {};
  const RowSet moved = selected;
  RowMap order = IdentityRows();
  // A selected row whose neighbour in the direction of the move is not selected changes place
  // with it; walking against the direction moves whole blocks.
  const auto step = [&](int row) {
    const std::size_t here = static_cast<std::size_t>(row);
    const std::size_t there = static_cast<std::size_t>(row + by);
    if (selected[here] && !selected[there]) {
      std::swap(order[here], order[there]);
      std::swap(selected[here], selected[there]);
    }
  };
  // Row 1 (up) or row 200 (down) is never stepped. A selected block touching that edge therefore
  // finds its neighbour selected at each step and stays. Example, up: block 5–6 swaps row 5 with
  // 4, then row 6 with the now-free 5, and ends at rows 4–5.
  if (by < 0) {
    for (int row = 2; row <= kNormalChannelCount; ++row) step(row);
  } else {
    for (int row = kNormalChannelCount - 1; row >= 1; --row) step(row);
  }
  return ApplyOrder(table, order, moved);
}

RowsMoved DropChannelRows(ChannelTable& table, std::span<const int> rows, int before) {
  RowSet selected;
  if (!SelectedRows(rows, selected)) return {RowEditResult::SpecialRowKept, {}};
  // `before` is clamped to 1 to 201. insertAt counts the unselected rows above it. Example:
  // selection 2, 3 with `before` 6 gives staying 1, 4, 5, 2, 3, 6, …, so rows 2 and 3 land at rows
  // 4 and 5, in ascending order.
  before = std::clamp(before, 1, kNormalChannelCount + 1);
  std::vector<int> staying;
  std::vector<int> moving;
  int insertAt = 0;
  for (int row = 1; row <= kNormalChannelCount; ++row) {
    if (selected[static_cast<std::size_t>(row)]) {
      moving.push_back(row);
    } else {
      if (row < before) ++insertAt;
      staying.push_back(row);
    }
  }
  if (moving.empty()) return {};
  staying.insert(staying.begin() + insertAt, moving.begin(), moving.end());
  RowMap order{};
  for (std::size_t i = 0; i < staying.size(); ++i) order[i + 1] = staying[i];
  return ApplyOrder(table, order, selected);
}

RowEditResult SortChannelRows(ChannelTable& table, std::span<const int> rows, ChannelSortKey key) {
  RowSet selected;
  // If `rows` names only special rows, nothing is selected and the result is Unchanged.
  SelectedRows(rows, selected);  // VFO1, VFO2 and TRF are left out of a sort
  if (rows.empty()) selected.fill(true);
  std::vector<int> held;  // rows of the selection that hold a channel, ascending
  std::vector<const ChannelRecord*> channels;
  for (int row = 1; row <= kNormalChannelCount; ++row) {
    if (!selected[static_cast<std::size_t>(row)]) continue;
    const int position = FindChannel(table, row);
    if (position < 0) continue;
    held.push_back(row);
    // The pointers stay valid because the table is not touched until ApplyRowMap. Each record's
    // Number is the row it was found in.
    channels.push_back(&table.records[position]);
  }
  const auto before = [key](const ChannelRecord* a, const ChannelRecord* b) {
    switch (key) {
      case ChannelSortKey::RxFrequency:
        return FrequencyKey(*a) < FrequencyKey(*b);
      case ChannelSortKey::Name: {
        const std::string nameA = TrimFixed(a->Name);
        const std::string nameB = TrimFixed(b->Name);
        // When exactly one name is blank, the non-blank one sorts first.
        if (nameA.empty() != nameB.empty()) return nameB.empty();
        return nameA < nameB;
      }
      case ChannelSortKey::Tone: {
        // The transmit tone decides first and the receive tone breaks ties. Both sides use the
        // record's single CustomCtcss.
        const auto keyA = std::make_pair(ToneKey(a->TxToneType, a->TxCtcss, a->TxDcs, a->CustomCtcss),
                                         ToneKey(a->RxToneType, a->RxCtcss, a->RxDcs, a->CustomCtcss));
        const auto keyB = std::make_pair(ToneKey(b->TxToneType, b->TxCtcss, b->TxDcs, b->CustomCtcss),
                                         ToneKey(b->RxToneType, b->RxCtcss, b->RxDcs, b->CustomCtcss));
        return keyA < keyB;
      }
    }
    // Reached only by a key not listed; such a key treats every pair as equal, so the order is
    // kept.
    return false;
  };
  std::vector<const ChannelRecord*> sorted = channels;
  // Channels were gathered in ascending row order, so equal keys keep their row order.
  std::stable_sort(sorted.begin(), sorted.end(), before);
  RowMap to = IdentityRows();
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    // The i-th channel in sorted order takes the i-th row that held a channel; empty rows keep
    // their places.
    to[static_cast<std::size_t>(sorted[i]->Number)] = held[i];
  }
  if (!MovesAChannel(table, to)) return RowEditResult::Unchanged;
  ApplyRowMap(table, to);
  return RowEditResult::Changed;
}

}  // namespace zrk71
