/*
 * Turns channel and broadcast records into the text cells the main window's grids show, and
 * carries out the grid's clipboard and spreadsheet edits. The row functions find channels by
 * number with FindChannel and format each field through the record text helpers.
 * ChannelGridClipboard holds two things: the single-record buffer used by ApplyClipboardKey, and
 * the row list used by the several-row functions. ChoosePasteSource decides which of these, or the
 * system text, a paste uses. Cut and paste of several rows edit a copy of the table and assign it
 * back only when every rule passes, so a refused edit leaves the table as it was.
 */
#include "app/main_window_grids.h"

#include <algorithm>

#include "base/fixed_messages.h"
#include "editors/channel_csv.h"
#include "base/fixed_text.h"
#include "records/channel_texts.h"
#include "records/frequency_text.h"

namespace zrk71 {

namespace {

// The busy lock-out's choices, as the channel editor offers them.
const std::vector<FieldChoice> kBusyLockChoices{
    {{}, 1755, 0}, {{}, kTextBusyLockRepeater, 1}, {{}, kTextBusyLockBusy, 2}};

// A value with no matching choice gives empty text.
std::string ChoiceLabelOf(const std::vector<FieldChoice>& choices, int value,
                          const TextSource& texts) {
  const std::optional<std::size_t> entry = ChoiceFor(choices, value);
  return entry ? ChoiceLabel(choices[*entry], texts) : std::string();
}

// Only ASCII A to Z are lowered. Other bytes, including UTF-8 sequences, stay as they are, so
// non-ASCII letters match case-sensitively.
std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Only the first ChannelCount records are scanned, with the count clamped to 0 to
// kChannelTableSize so that a bad count cannot read past the array. Returns true when any of them
// is numbered 1 to kNormalChannelCount.
bool KeepsAChannel(const ChannelTable& table) {
  const auto records = std::span(table.records).first(
      static_cast<std::size_t>(std::clamp<int>(table.ChannelCount, 0, kChannelTableSize)));
  return std::any_of(records.begin(), records.end(), [](const ChannelRecord& r) {
    return r.Number >= 1 && r.Number <= kNormalChannelCount;
  });
}

}  // namespace

std::string ColumnTitle(const GridColumn& column, const TextSource& texts) {
  // A literal title ignores secondLineId.
  if (column.titleId == 0) return std::string(column.literal);
  std::string title = texts.LookupText(column.titleId);
  if (column.secondLineId != 0) title += "\r\n" + texts.LookupText(column.secondLineId);
  return title;
}

std::string BroadcastScanText(int scan, const TextSource& texts) {
  // With two ids, scan 0 and 1 give texts 1144 and 1145; any other value, negative included, gives
  // empty text.
  if (scan < 0 || scan >= static_cast<int>(kBroadcastScanTextIds.size())) return {};
  return texts.LookupText(kBroadcastScanTextIds[static_cast<std::size_t>(scan)]);
}

std::array<std::string, kChannelGridColumns> ChannelGridRow(const ChannelTable& table, int row,
                                                            UserPrompt& prompt,
                                                            const TextSource& texts) {
  std::array<std::string, kChannelGridColumns> cells{};
  // A row outside the grid gives all-empty cells, including the number column.
  if (row < 1 || row > kChannelGridRows) return cells;
  cells[0] = ChannelListLabel(row);
  // Rows match records by Number, not by position: row 12 shows the record numbered 12 wherever it
  // sits in the table.
  const int position = FindChannel(table, row);
  if (position < 0 || table.records[position].Used != 1) return cells;
  ChannelRecord record = table.records[position];
  cells[1] = StoredToFrequency(FixedView(record.RxFreq), prompt);
  cells[2] = TxDisplayText(record, prompt);
  cells[3] = TrimFixed(record.Name);
  // The hidden step column (4) is still filled, so the cell indices stay aligned with
  // kChannelGridColumnTable.
  cells[4] = ChoiceText("Step", record.Step, texts);
  cells[5] = ChoiceText("WN", record.Bandwidth, texts);
  cells[6] = ChoiceText("Scan", record.ScanAdd, texts);
  cells[7] = ChoiceText("Power", record.Power, texts);
  cells[8] = ToneText(ToneKind::Decode, record, texts);
  cells[9] = ToneText(ToneKind::Encode, record, texts);
  cells[10] = ToneText(ToneKind::OptSig, record, texts);
  cells[11] = ChoiceLabelOf(kBusyLockChoices, record.BusyLock, texts);
  cells[12] = ChoiceText("TxForbid", record.TxForbid, texts);
  return cells;
}

std::array<std::string, kBroadcastGridColumns> BroadcastGridRow(const BroadcastTable& table,
                                                                int row, UserPrompt& prompt,
                                                                const TextSource& texts) {
  std::array<std::string, kBroadcastGridColumns> cells{};
  if (row < 1 || row > kBroadcastGridRows) return cells;
  // Row n shows entry n-1, and the last row is labelled "VFO" instead of its number.
  cells[0] = row == kBroadcastGridRows ? "VFO" : std::to_string(row);
  const BroadcastChannelEntry& entry = table[static_cast<std::size_t>(row - 1)];
  if (entry.Used != 1) return cells;
  cells[kBroadcastFrequencyColumn] = StoredToBroadcast(TrimFixed(entry.Frequency), prompt);
  cells[kBroadcastScanColumn] = BroadcastScanText(entry.Scan, texts);
  return cells;
}

bool ChannelClipboardAllowed(int bandCode) {
  return bandCode == 0;
}

ClipboardResult ApplyClipboardKey(ChannelGridClipboard& clipboard, ChannelTable& table,
                                  int bandCode, int row, ClipboardKey key, UserPrompt& prompt,
                                  const TextSource& texts) {
  if (!ChannelClipboardAllowed(bandCode) || row < 1 || row > kChannelGridRows) {
    return ClipboardResult::Ignored;
  }
  // The radio needs VFO1, VFO2 and TRF: a cut, or a paste of a clipboard holding no channel,
  // would leave an empty slot that is written as 0 MHz.
  const bool empties = key == ClipboardKey::Cut ||
                       (key == ClipboardKey::Paste && clipboard.filled &&
                        !(clipboard.buffer.inUse && clipboard.buffer.record.Used == 1));
  // Rows above kNormalChannelCount are VFO1, VFO2 and TRF. A Copy there still passes, but a Cut is
  // refused before anything changes.
  if (empties && row > kNormalChannelCount) {
    prompt.Show(FixedText(texts, FixedTextId::SpecialChannelKept));
    return ClipboardResult::Refused;
  }
  switch (key) {
    case ClipboardKey::Copy:
      clipboard.filled = true;
      CopyChannel(clipboard.buffer, table, kChannelGridIndex, row);
      return ClipboardResult::Copied;
    case ClipboardKey::Cut:
      clipboard.filled = true;
      CutChannel(clipboard.buffer, table, kChannelGridIndex, row);
      // An empty buffer after the cut is reported as Copied, so the caller neither redraws nor
      // commits a step.
      return clipboard.buffer.inUse ? ClipboardResult::Changed : ClipboardResult::Copied;
    case ClipboardKey::Paste:
      if (!clipboard.filled) return ClipboardResult::Ignored;
      PasteChannel(clipboard.buffer, table, kChannelGridIndex, row);
      return ClipboardResult::Changed;
  }
  // Reached only with a key value outside the enum.
  return ClipboardResult::Ignored;
}

std::optional<ChannelField> ChannelColumnField(int column) {
  switch (column) {
    case 1:
      return ChannelField::RxFreq;
    case 2:
      return ChannelField::TxFreq;
    case 3:
      return ChannelField::Name;
    case 5:
      return ChannelField::Bandwidth;
    case 6:
      return ChannelField::ScanAdd;
    case 7:
      return ChannelField::Power;
    case 8:
      return ChannelField::RxTone;
    case 9:
      return ChannelField::TxTone;
    case 11:
      return ChannelField::BusyLock;
    case 12:
      return ChannelField::TxForbid;
    default:
      return std::nullopt;
  }
}

// Busy lock-out uses the local three-choice list, so the cell offers the same labels
// ChannelGridRow shows in column 11. The other columns ask ChannelColumnChoices by the same names
// ChannelGridRow passes to ChoiceText.
std::vector<FieldChoice> ChannelColumnCellChoices(int column) {
  switch (column) {
    case 5:
      return ChannelColumnChoices("WN");
    case 6:
      return ChannelColumnChoices("Scan");
    case 7:
      return ChannelColumnChoices("Power");
    case 11:
      return kBusyLockChoices;
    case 12:
      return ChannelColumnChoices("TxForbid");
    default:
      return {};
  }
}

bool ChannelRowMatches(const std::array<std::string, kChannelGridColumns>& cells,
                       std::string_view query) {
  const std::string wanted = Lowered(query);
  // An all-blank query such as "   " matches every row. Otherwise the query is not trimmed, so a
  // leading blank must appear in the cell text.
  if (wanted.find_first_not_of(' ') == std::string::npos) return true;
  // Only the frequencies, name and receive and transmit tones are searched; bandwidth, power and
  // the other columns never match.
  for (const int column : {1, 2, 3, 8, 9}) {
    if (Lowered(cells[static_cast<std::size_t>(column)]).find(wanted) != std::string::npos) {
      return true;
    }
  }
  return false;
}

ClipboardResult CopyChannelRows(ChannelGridClipboard& clipboard, const ChannelTable& table,
                                std::span<const int> rows) {
  clipboard.rows.clear();
  for (const int row : rows) {
    const int position = FindChannel(table, row);
    if (position >= 0 && table.records[static_cast<std::size_t>(position)].Used == 1) {
      clipboard.rows.emplace_back(table.records[static_cast<std::size_t>(position)]);
    } else {
      clipboard.rows.emplace_back(std::nullopt);
    }
  }
  clipboard.holdsRows = true;
  clipboard.text = WriteChannelRowsText(table, rows);
  return ClipboardResult::Copied;
}

// The rules are checked on a cleared copy before the clipboard is touched, so a refused cut keeps
// the previous clipboard. The copy is taken from the table before the cut, so it holds the rows'
// records.
ClipboardResult CutChannelRows(ChannelGridClipboard& clipboard, ChannelTable& table,
                               std::span<const int> rows, UserPrompt& prompt,
                               const TextSource& texts) {
  ChannelTable cut = table;
  const RowEditResult result = ClearChannelRows(cut, rows);
  if (result == RowEditResult::SpecialRowKept || result == RowEditResult::LeaveOneChannel) {
    prompt.Show(RowEditMessage(result, 0, texts));
    return ClipboardResult::Refused;
  }
  CopyChannelRows(clipboard, table, rows);
  if (result == RowEditResult::Unchanged) return ClipboardResult::Copied;
  table = cut;
  return ClipboardResult::Changed;
}

PasteSource ChoosePasteSource(const ChannelGridClipboard& clipboard, std::string_view systemText) {
  // System text counts as foreign only when it is not blank and differs from the text the last
  // copy put there. After copying rows, the clipboard still holds that text, so the copied rows
  // are pasted.
  const bool foreign = systemText.find_first_not_of(" \t\r\n") != std::string_view::npos &&
                       systemText != clipboard.text;
  if (foreign) return PasteSource::Text;
  return clipboard.holdsRows ? PasteSource::CopiedRows : PasteSource::OneChannel;
}

ClipboardResult PasteChannelRows(const ChannelGridClipboard& clipboard, ChannelTable& table,
                                 int row, UserPrompt& prompt, const TextSource& texts) {
  if (!clipboard.holdsRows || clipboard.rows.empty()) return ClipboardResult::Ignored;
  const int count = static_cast<int>(clipboard.rows.size());
  // For example, three rows at row 199 would reach row 201 and are refused, while at row 198 they
  // end at 200 and fit.
  if (row < 1 || row + count - 1 > kNormalChannelCount) {
    prompt.Show(FillText(texts.LookupText(kTextRowsDoNotFit),
                         {std::to_string(count), std::to_string(row)}));
    return ClipboardResult::Refused;
  }
  ChannelTable pasted = table;
  // Each row goes through the single-row PasteChannel with a temporary buffer; an entry without a
  // record has inUse false.
  for (int i = 0; i < count; ++i) {
    ChannelClipboard one;
    const std::optional<ChannelRecord>& record = clipboard.rows[static_cast<std::size_t>(i)];
    one.inUse = record.has_value();
    if (record) one.record = *record;
    PasteChannel(one, pasted, kChannelGridIndex, row + i);
  }
  // The whole paste is rejected, not just the row that emptied the last normal channel.
  if (!KeepsAChannel(pasted)) {
    prompt.Show(RowEditMessage(RowEditResult::LeaveOneChannel, row, texts));
    return ClipboardResult::Refused;
  }
  // A paste that changes nothing reports Ignored, so no step is committed.
  if (pasted == table) return ClipboardResult::Ignored;
  table = pasted;
  return ClipboardResult::Changed;
}

// The row fills %1 only in the no-empty-row message; Unchanged and Changed give no message.
std::string RowEditMessage(RowEditResult result, int row, const TextSource& texts) {
  switch (result) {
    case RowEditResult::NoEmptyRow:
      return FillText(texts.LookupText(kTextNoEmptyRow), {std::to_string(row)});
    case RowEditResult::SpecialRowKept:
      return FixedText(texts, FixedTextId::SpecialChannelKept);
    case RowEditResult::LeaveOneChannel:
      return FixedText(texts, FixedTextId::LeaveOneNormalChannel);
    case RowEditResult::Unchanged:
    case RowEditResult::Changed:
      break;
  }
  return {};
}

}  // namespace zrk71
