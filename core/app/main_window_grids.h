#pragma once
// What the main window's two grids show, drawn from the records: the columns (title and width),
// the texts of a row, the broadcast scan choices, and the channel clipboard's keys with their
// rules (band 1 only; VFO1, VFO2 and TRF are never emptied).
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include <string_view>

#include "base/texts.h"
#include "base/user_prompt.h"
#include "editors/channel_editor.h"
#include "editors/channel_list.h"
#include "records/broadcast_table.h"
#include "records/channel_record.h"

namespace zrk71 {

// Grid rows count from 1; column 0 is the number column.
inline constexpr int kChannelGridRows = kChannelTableSize;
inline constexpr int kChannelGridColumns = 13;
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
    {1717, 0, {}, 1100},     // busy lock-out
    {1105, 0, {}, 1100},     // transmit forbidden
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

// The channel grid's clipboard: the record buffer and whether copy or cut has filled it; the
// rows of a copy or cut of several rows, and the text that copy put on the system clipboard.
struct ChannelGridClipboard {
  ChannelClipboard buffer{};
  bool filled = false;
  std::vector<std::optional<ChannelRecord>> rows;  // one per row copied; none for an empty row
  bool holdsRows = false;  // the last copy or cut took several rows
  std::string text;        // tab-separated, with a header line
};

// Ctrl+C, Ctrl+X or Ctrl+V on channel row `row`. A cut, or a paste of a clipboard holding no
// channel, on VFO1, VFO2 or TRF is refused with a message and changes nothing.
ClipboardResult ApplyClipboardKey(ChannelGridClipboard& clipboard, ChannelTable& table,
                                  int bandCode, int row, ClipboardKey key, UserPrompt& prompt,
                                  const TextSource& texts);

// ---------------------------------------------------------------------------------------------
// The channel grid as a spreadsheet.

// The field a cell of the column edits; none for the number, the step (hidden) and the optional
// signalling, which only the channel editor changes.
std::optional<ChannelField> ChannelColumnField(int column);
// The choices a list cell offers (bandwidth, scan, power, busy lock-out, transmit forbidden);
// empty for the columns edited as text.
std::vector<FieldChoice> ChannelColumnCellChoices(int column);

// Whether a channel row holds `query` (case-insensitive) in its frequencies, name or tones
// ("145.5" finds 145.50000, "d023" finds D023N). An empty query matches every row.
bool ChannelRowMatches(const std::array<std::string, kChannelGridColumns>& cells,
                       std::string_view query);

// Copy and Cut of several rows (either band): the rows' records, their text for the system
// clipboard. Cut empties the rows; refused with a message when they hold VFO1, VFO2 or TRF or
// when no channel 1 to 200 would be left.
ClipboardResult CopyChannelRows(ChannelGridClipboard& clipboard, const ChannelTable& table,
                                std::span<const int> rows);
ClipboardResult CutChannelRows(ChannelGridClipboard& clipboard, ChannelTable& table,
                               std::span<const int> rows, UserPrompt& prompt,
                               const TextSource& texts);

// What Ctrl+V pastes at a row.
enum class PasteSource {
  Text,         // text another program put on the system clipboard
  CopiedRows,   // the rows of the last copy or cut of several rows
  OneChannel,   // the single-row clipboard, as Ctrl+V on one row always pasted
};
PasteSource ChoosePasteSource(const ChannelGridClipboard& clipboard, std::string_view systemText);
// The copied rows from `row` down: each replaces the channel of its row, an empty one empties
// it. Refused with a message when they do not fit above row 201 or would leave no channel.
ClipboardResult PasteChannelRows(const ChannelGridClipboard& clipboard, ChannelTable& table,
                                 int row, UserPrompt& prompt, const TextSource& texts);

// The message of a refused row edit; empty when there is none to show.
std::string RowEditMessage(RowEditResult result, int row, const TextSource& texts);

// Language texts ("OTHER") of the Edit menu's entries for the grid, and its messages.
inline constexpr int kTextInsertRow = 7500;
inline constexpr int kTextDeleteRows = 7501;
inline constexpr int kTextClearRows = 7502;
inline constexpr int kTextMoveUp = 7503;
inline constexpr int kTextMoveDown = 7504;
inline constexpr int kTextSortByFrequency = 7505;
inline constexpr int kTextSortByName = 7506;
inline constexpr int kTextSortByTone = 7507;
inline constexpr int kTextSetForSelectedMenu = 7508;
inline constexpr int kTextFind = 7510;
inline constexpr int kTextSelectAll = 7511;
inline constexpr int kTextCopyRows = 7512;
inline constexpr int kTextCutRows = 7513;
inline constexpr int kTextPasteRows = 7514;
inline constexpr int kTextFindPlaceholder = 7515;
inline constexpr int kTextNoEmptyRow = 7530;     // no empty row below row %1
inline constexpr int kTextApplyToSelected = 7536;  // Set %1 to "%2" on all %3 selected channels?
inline constexpr int kTextRowsDoNotFit = 7538;   // %1 rows do not fit below row %2 ...
// What a screen reader says: a cell with its column title and row ("RX Freq, channel 12,
// 150.30000"; "... empty" for an empty cell), the grids' and the tree's names and descriptions.
inline constexpr int kTextChannelCellSpoken = 7540;
inline constexpr int kTextChannelCellSpokenEmpty = 7541;
inline constexpr int kTextBroadcastCellSpoken = 7542;
inline constexpr int kTextBroadcastCellSpokenEmpty = 7543;
inline constexpr int kTextChannelGridName = 7544;
inline constexpr int kTextBroadcastGridName = 7545;
inline constexpr int kTextTreeName = 7546;
inline constexpr int kTextChannelGridDescription = 7547;
inline constexpr int kTextFindDescription = 7548;
// File > Open Recent, and the status bar: the selection and the port.
inline constexpr int kTextOpenRecentMenu = 7549;
inline constexpr int kTextChannelsSelected = 7550;  // %1 channels selected
inline constexpr int kTextOneChannelSelected = 7551;
inline constexpr int kTextPortStatus = 7552;  // Port: %1
// Set for Selected: how many of the selected channels its values change.
inline constexpr int kTextSetForSelectedChanges = 7553;  // Changes %1 of the %2 selected ...

}  // namespace zrk71
