#include "editors/channel_list.h"

#include <algorithm>
#include <utility>

#include "editors/frequency.h"
#include "records/channel_texts.h"
#include "base/bytes.h"
#include "base/fixed_text.h"

namespace zrk71 {

namespace {

constexpr std::int16_t kOptSignalTwoTone = 2;
constexpr std::int16_t kOptSignalFiveTone = 3;

// The first ChannelCount positions, as far as the table holds them.
int CountOf(const ChannelTable& table) {
  return std::clamp<int>(table.ChannelCount, 0, kChannelTableSize);
}

bool IsNormalChannel(int number) {
  return number >= 1 && number <= kNormalChannelCount;
}

}  // namespace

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
  std::move(table.records.begin() + position + 1, table.records.begin() + count,
            table.records.begin() + position);
  table.ChannelCount = static_cast<std::int16_t>(count - 1);
}

void CopyChannel(ChannelClipboard& clipboard, const ChannelTable& table, int gridIndex,
                 int number) {
  if (gridIndex != kChannelGridIndex) return;
  const int position = FindChannel(table, number);
  clipboard.inUse = position >= 0 && table.records[position].Used == 1;
  if (clipboard.inUse) clipboard.record = table.records[position];
}

void CutChannel(ChannelClipboard& clipboard, ChannelTable& table, int gridIndex, int number) {
  if (gridIndex != kChannelGridIndex) return;
  CopyChannel(clipboard, table, gridIndex, number);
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
  if (numbers.empty()) return {1};
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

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
  if (redrawGrid) redrawGrid();
}

void RepairSignalCodes(ChannelTable& table, const TwoToneSettings& twoTone,
                       const FiveToneSettings& fiveTone, const std::function<void()>& redrawGrid) {
  RepairSignalCodes(table, TwoToneUsableCodes(twoTone), FiveToneUsableCodes(fiveTone), redrawGrid);
}

std::array<bool, kTwoToneCodeCount> TwoToneUsableCodes(const TwoToneSettings& twoTone) {
  std::array<bool, kTwoToneCodeCount> usable{};
  for (std::size_t k = 0; k < usable.size(); ++k) {
    usable[k] = ReadU16(twoTone.Codes[k].Values, two_tone_code::kMark) == 0;
  }
  return usable;
}

std::array<bool, kCallCount> FiveToneUsableCodes(const FiveToneSettings& fiveTone) {
  std::array<bool, kCallCount> usable{};
  for (std::size_t k = 0; k < usable.size(); ++k) usable[k] = fiveTone.Calls[k].Empty == 0;
  return usable;
}

}  // namespace zrk71
