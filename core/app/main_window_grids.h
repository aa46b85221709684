#pragma once
// What the main window's two grids show, drawn from the records: the columns (title and width),
// the texts of a row, the broadcast scan choices, and the channel clipboard's keys with their
// rules (band 1 only; VFO1, VFO2 and TRF are never emptied).
#include <array>
#include <string>
#include <string_view>

#include "base/texts.h"
#include "base/user_prompt.h"
#include "editors/channel_list.h"
#include "records/broadcast_table.h"
#include "records/channel_record.h"

namespace zrk71 {

// Grid rows count from 1; column 0 is the number column.
inline constexpr int kChannelGridRows = kChannelTableSize;
inline constexpr int kChannelGridColumns = 11;
inline constexpr int kBroadcastGridRows = kBroadcastEntryCount;
inline constexpr int kBroadcastGridColumns = 3;
inline constexpr int kBroadcastFrequencyColumn = 1;
inline constexpr int kBroadcastScanColumn = 2;

struct GridColumn {
  int titleId;                // text id of the title, 0 for the literal title
  int secondLineId;           // a second title line (after CR LF), 0 for none
  std::string_view literal;   // the title when it has no text id
  int widthTwips;             // 0 hides the column
};

inline constexpr std::array<GridColumn, kChannelGridColumns> kChannelGridColumnTable = {{
    {3006, 0, {}, 600},      // number, "VFO1", "VFO2", "TRF"
    {1101, 0, {}, 1300},     // receive frequency
    {1140, 0, {}, 1300},     // transmit frequency or offset
    {1103, 0, {}, 1000},     // name
    {1104, 0, {}, 0},        // step (hidden)
    {1106, 0, {}, 1500},     // bandwidth
    {1143, 0, {}, 800},      // scan
    {1109, 0, {}, 1200},     // power
    {1107, 1112, {}, 1400},  // receive tone
    {1107, 1113, {}, 1400},  // transmit tone
    {1110, 0, {}, 1400},     // optional signalling
}};

inline constexpr std::array<GridColumn, kBroadcastGridColumns> kBroadcastGridColumnTable = {{
    {0, 0, "ID", 600},
    {1101, 0, {}, 1500},
    {1143, 0, {}, 1200},
}};

// The title in the active language; two lines are joined by CR LF.
std::string ColumnTitle(const GridColumn& column, const TextSource& texts);

// The scan choices of a broadcast entry: index 0 = text 1144 ("Del"), 1 = text 1145 ("Add").
inline constexpr std::array<int, 2> kBroadcastScanTextIds = {1144, 1145};
// The text of a scan flag; empty for a value with no choice.
std::string BroadcastScanText(int scan, const TextSource& texts);

// Every column of channel grid row `row` (1 to 203): the label, then the texts of the record
// numbered `row` when it is in use, else empty texts. Drawn from a copy, so the repairs of
// invalid tone values never reach the table.
std::array<std::string, kChannelGridColumns> ChannelGridRow(const ChannelTable& table, int row,
                                                            UserPrompt& prompt,
                                                            const TextSource& texts);

// Every column of broadcast grid row `row` (1 to 100): "1" to "99" or "VFO", then the frequency
// and scan texts of the entry when it is in use, else empty texts.
std::array<std::string, kBroadcastGridColumns> BroadcastGridRow(const BroadcastTable& table,
                                                                int row, UserPrompt& prompt,
                                                                const TextSource& texts);

// The channel clipboard's keys work in band variant 0 only.
bool ChannelClipboardAllowed(int bandCode);

enum class ClipboardKey { Copy, Cut, Paste };
enum class ClipboardResult {
  Ignored,  // nothing happened (second band, paste before any copy)
  Copied,   // the clipboard changed, the table did not
  Changed,  // the table changed: redraw the row and commit the step
  Refused,  // the key would have emptied VFO1, VFO2 or TRF; the message was shown
};

// The channel grid's clipboard: the record buffer and whether copy or cut has filled it.
struct ChannelGridClipboard {
  ChannelClipboard buffer{};
  bool filled = false;
};

// Ctrl+C, Ctrl+X or Ctrl+V on channel row `row`. A cut, or a paste of a clipboard holding no
// channel, on VFO1, VFO2 or TRF is refused with a message and changes nothing.
ClipboardResult ApplyClipboardKey(ChannelGridClipboard& clipboard, ChannelTable& table,
                                  int bandCode, int row, ClipboardKey key, UserPrompt& prompt,
                                  const TextSource& texts);

}  // namespace zrk71
