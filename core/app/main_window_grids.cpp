#include "app/main_window_grids.h"

#include "base/fixed_messages.h"
#include "base/fixed_text.h"
#include "records/channel_texts.h"
#include "records/frequency_text.h"

namespace zrk71 {

std::string ColumnTitle(const GridColumn& column, const TextSource& texts) {
  if (column.titleId == 0) return std::string(column.literal);
  std::string title = texts.LookupText(column.titleId);
  if (column.secondLineId != 0) title += "\r\n" + texts.LookupText(column.secondLineId);
  return title;
}

std::string BroadcastScanText(int scan, const TextSource& texts) {
  if (scan < 0 || scan >= static_cast<int>(kBroadcastScanTextIds.size())) return {};
  return texts.LookupText(kBroadcastScanTextIds[static_cast<std::size_t>(scan)]);
}

std::array<std::string, kChannelGridColumns> ChannelGridRow(const ChannelTable& table, int row,
                                                            UserPrompt& prompt,
                                                            const TextSource& texts) {
  std::array<std::string, kChannelGridColumns> cells{};
  if (row < 1 || row > kChannelGridRows) return cells;
  cells[0] = ChannelListLabel(row);
  const int position = FindChannel(table, row);
  if (position < 0 || table.records[position].Used != 1) return cells;
  ChannelRecord record = table.records[position];
  cells[1] = StoredToFrequency(FixedView(record.RxFreq), prompt);
  cells[2] = TxDisplayText(record, prompt);
  cells[3] = TrimFixed(record.Name);
  cells[4] = ChoiceText("Step", record.Step, texts);
  cells[5] = ChoiceText("WN", record.Bandwidth, texts);
  cells[6] = ChoiceText("Scan", record.ScanAdd, texts);
  cells[7] = ChoiceText("Power", record.Power, texts);
  cells[8] = ToneText(ToneKind::Decode, record, texts);
  cells[9] = ToneText(ToneKind::Encode, record, texts);
  cells[10] = ToneText(ToneKind::OptSig, record, texts);
  return cells;
}

std::array<std::string, kBroadcastGridColumns> BroadcastGridRow(const BroadcastTable& table,
                                                                int row, UserPrompt& prompt,
                                                                const TextSource& texts) {
  std::array<std::string, kBroadcastGridColumns> cells{};
  if (row < 1 || row > kBroadcastGridRows) return cells;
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
      return clipboard.buffer.inUse ? ClipboardResult::Changed : ClipboardResult::Copied;
    case ClipboardKey::Paste:
      if (!clipboard.filled) return ClipboardResult::Ignored;
      PasteChannel(clipboard.buffer, table, kChannelGridIndex, row);
      return ClipboardResult::Changed;
  }
  return ClipboardResult::Ignored;
}

}  // namespace zrk71
