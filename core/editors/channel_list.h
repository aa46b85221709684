#pragma once
// Operations on the channel list (the first ChannelCount records of a ChannelTable): look-up,
// delete, the grid's one-record clipboard, new records, pick lists of channel numbers, and the
// repair of signalling codes after a code list changed.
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

}  // namespace zrk71
