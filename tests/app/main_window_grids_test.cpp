/*
 * Checks the pure functions behind the main window's grids, tree and clipboard without opening a
 * window. Rows are built from a ChannelTable or BroadcastTable and compared cell by cell. Edits go
 * through ApplyClipboardKey, the multi-row copy, cut and paste functions, and
 * CommitBroadcastFrequency, and every refusal is seen through the texts the ScriptedPrompt
 * records. Each test builds its own tables with TableOf or DefaultBroadcastTable, so no test
 * depends on another's state. English and Chinese text sources show which cells and titles take
 * their words from the language, while frequencies read the same in both.
 */
#include "app/main_window_grids.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/broadcast_edit.h"
#include "app/main_window_rules.h"
#include "app/main_window_tree.h"
#include "app/window_actions.h"
#include "records/channel_texts.h"
#include "support/sample_data.h"
#include "support/scripted_prompt.h"
#include "support/shipped_texts.h"

namespace zrk71 {
namespace {

using testing::ScriptedPrompt;
using testing::ShippedTexts;

// Cells that come from the language file are compared against lookups from these sources rather
// than against literal words.
const TextSource& English() {
  return ShippedTexts(Language::English);
}
const TextSource& Chinese() {
  return ShippedTexts(Language::Chinese);
}

// Fills slots from 0 in argument order, incrementing ChannelCount once per record. So records[i]
// is the i-th argument and ChannelCount is the list length; the later check of records[1] relies
// on this.
ChannelTable TableOf(std::initializer_list<ChannelRecord> records) {
  ChannelTable table{};
  for (const ChannelRecord& record : records) table.records[table.ChannelCount++] = record;
  return table;
}

// The VFO record sits in the second slot, yet row kVfo1Number finds it, so rows are looked up by
// record Number, not by slot. Receive frequencies are nine-digit fixed strings: "043550000" draws
// as 435.50000 and "014652500" as 146.52500.
TEST(ChannelGridRow, DrawsTheRecordNumberedLikeTheRowAndLeavesOtherRowsEmpty) {
  ChannelRecord vfo = testing::SampleChannel(kVfo1Number, "043550000");
  vfo.Power = 0;
  vfo.RxToneType = 2;
  vfo.RxDcs = 19;
  vfo.TxToneType = 2;
  vfo.TxDcs = 531;
  const ChannelTable table = TableOf({testing::SampleChannel(5, "014652500"), vfo});
  ScriptedPrompt prompt;

  const auto row = ChannelGridRow(table, kVfo1Number, prompt, English());
  EXPECT_EQ(row[0], "VFO1");
  EXPECT_EQ(row[1], "435.50000");
  EXPECT_EQ(row[7], English().LookupText(1205));
  EXPECT_EQ(row[8], "D023N");
  EXPECT_EQ(row[9], "D023I");
  EXPECT_EQ(ChannelGridRow(table, 5, prompt, English())[1], "146.52500");

  // Rows without a record keep their ChannelListLabel in cell 0, and every other cell is an empty
  // string. This includes VFO2 and TRF, which have no record here.
  for (int empty : {1, 6, 200, kVfo2Number, kTrfNumber}) {
    const auto cells = ChannelGridRow(table, empty, prompt, English());
    EXPECT_EQ(cells[0], ChannelListLabel(empty));
    for (int c = 1; c < kChannelGridColumns; ++c) EXPECT_EQ(cells[c], "") << empty << "/" << c;
  }
  EXPECT_EQ(ChannelGridRow(table, kTrfNumber, prompt, English())[0], "TRF");
  // Drawing rows never prompts, even for missing or odd data.
  EXPECT_TRUE(prompt.shown.empty());
}

// Used 0 hides a record that is still in the table. An out-of-range tone index changes only the
// drawn text, not the stored value.
TEST(ChannelGridRow, ARecordNotInUseIsNotDrawnAndInvalidTonesStayInTheTable) {
  ChannelRecord unused = testing::SampleChannel(3, "043550000");
  unused.Used = 0;
  ChannelRecord odd = testing::SampleChannel(4, "043550000");
  odd.RxToneType = 1;
  odd.RxCtcss = 52;  // past the table: drawn as index 0
  const ChannelTable table = TableOf({unused, odd});
  ScriptedPrompt prompt;
  EXPECT_EQ(ChannelGridRow(table, 3, prompt, English())[1], "");
  // Index 0 of the CTCSS list draws as 62.5.
  EXPECT_EQ(ChannelGridRow(table, 4, prompt, English())[8], "62.5");
  // The record still holds 52, so drawing never writes a corrected value back.
  EXPECT_EQ(table.records[1].RxCtcss, 52);
}

// Broadcast rows are numbered from 1: row 1 is table[0], and row 100, labelled VFO, is table[99].
// Frequencies are eight-digit fixed strings, so "00875000" is 87.50 MHz. Scan 0 draws as Del. A
// Scan value with no matching choice, such as 7, draws as an empty cell instead of failing.
TEST(BroadcastGridRow, ShowsFrequencyAndScanOfEntriesInUse) {
  BroadcastTable table = DefaultBroadcastTable();
  table[0].Used = 1;
  SetFixed(table[0].Frequency, "00875000");
  table[0].Scan = 0;
  table[99].Used = 1;
  SetFixed(table[99].Frequency, "01080000");
  table[1].Used = 1;
  SetFixed(table[1].Frequency, "00900000");
  table[1].Scan = 7;  // no such choice
  ScriptedPrompt prompt;

  using Row = std::array<std::string, kBroadcastGridColumns>;
  // "00875000" gives 87.50 and "01080000" gives 108.00, each with two decimals. Row 3 is unused,
  // so only its label is drawn.
  EXPECT_EQ(BroadcastGridRow(table, 1, prompt, English()), (Row{"1", "87.50", "Del"}));
  EXPECT_EQ(BroadcastGridRow(table, 100, prompt, English()), (Row{"VFO", "108.00", "Add"}));
  EXPECT_EQ(BroadcastGridRow(table, 2, prompt, English()), (Row{"2", "90.00", ""}));
  EXPECT_EQ(BroadcastGridRow(table, 3, prompt, English()), (Row{"3", "", ""}));
  EXPECT_EQ(BroadcastGridRow(table, 1, prompt, Chinese())[2], Chinese().LookupText(1144));
}

// A column with a second text id gets both texts joined by CR LF, so its header takes two lines.
// Some titles are fixed words in one language: channel column 0 is CH in English but text 3006 in
// Chinese, and broadcast column 0 is ID in Chinese.
TEST(GridColumns, TitlesComeFromTheLanguageWithTwoLinesJoinedByCrLf) {
  EXPECT_EQ(ColumnTitle(kChannelGridColumnTable[0], English()), "CH");
  EXPECT_EQ(ColumnTitle(kChannelGridColumnTable[8], English()),
            English().LookupText(1107) + "\r\n" + English().LookupText(1112));
  EXPECT_EQ(ColumnTitle(kChannelGridColumnTable[0], Chinese()), Chinese().LookupText(3006));
  EXPECT_EQ(ColumnTitle(kBroadcastGridColumnTable[0], Chinese()), "ID");
  EXPECT_EQ(kChannelGridColumnTable[4].widthTwips, 0);  // the step column is hidden
}

// Every text the window's tables name exists (chinese.ini holds every id of english.ini).
TEST(WindowTables, EveryTextIdHasAText) {
  // Collects the ids named by menus, window actions, tree nodes, channel column titles and second
  // lines, and broadcast scan texts. Ids of 0 are skipped, and every other id must give a
  // non-empty English text.
  std::vector<int> ids;
  for (const WindowMenuEntry& menu : kWindowMenus) ids.push_back(menu.textId);
  // Actions are listed by casting every integer from 0 to kWindowActionCount - 1 to WindowAction,
  // which needs the enum values to run without gaps from zero.
  for (std::size_t a = 0; a < kWindowActionCount; ++a) {
    ids.push_back(WindowActionSpec(static_cast<WindowAction>(a)).textId);
  }
  for (const TreeNode& node : kTreeNodes) ids.push_back(node.textId);
  for (const GridColumn& column : kChannelGridColumnTable) {
    ids.push_back(column.titleId);
    ids.push_back(column.secondLineId);
  }
  for (int id : kBroadcastScanTextIds) ids.push_back(id);
  for (int id : ids) {
    if (id != 0) {
      EXPECT_NE(English().LookupText(id), "") << id;
    }
  }
}

// With the flag false, exactly these eight keys show, in table order. N14 is left out then but
// shows when the flag is true. N2 has no node at all.
TEST(WindowTree, NodesInOrderWithTheirTextsAndTargets) {
  std::vector<std::string> shown;
  for (const TreeNode& node : kTreeNodes) {
    if (TreeNodeIsShown(node, false)) shown.emplace_back(node.key);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"N1", "N3", "N4", "N16", "N5", "N7", "N8", "N9"}));
  ASSERT_NE(FindTreeNode("N14"), nullptr);
  EXPECT_TRUE(TreeNodeIsShown(*FindTreeNode("N14"), true));
  EXPECT_EQ(FindTreeNode("N2"), nullptr);

  // N1 reads CH even in Chinese, N3 has fixed words in each language, and N4 takes text 5021 from
  // the language file.
  EXPECT_EQ(TreeNodeText(*FindTreeNode("N1"), Chinese()), "CH");
  EXPECT_EQ(TreeNodeText(*FindTreeNode("N3"), English()), "FM Radio");
  EXPECT_EQ(TreeNodeText(*FindTreeNode("N3"), Chinese()), "收音机");
  EXPECT_EQ(TreeNodeText(*FindTreeNode("N4"), English()), English().LookupText(5021));
  // Nodes carry either a grid target or a WindowAction command. N6 is not in the shown list but is
  // still found and still carries TwoTone.
  EXPECT_EQ(FindTreeNode("N3")->target, TreeTarget::BroadcastGrid);
  EXPECT_EQ(FindTreeNode("N6")->command, WindowAction::TwoTone);
  EXPECT_EQ(FindTreeNode("N9")->command, WindowAction::EmbeddedMessage);
}

// Each test starts with channels 1 (435.5 MHz), 3 (436.5 MHz) and VFO1 (437.5 MHz), an empty
// clipboard and a prompt with nothing shown. gtest builds a fresh fixture for every test, so a cut
// in one test never reaches another.
class ClipboardKeys : public ::testing::Test {
 protected:
  ChannelTable table = TableOf({testing::SampleChannel(1, "043550000"),
                                testing::SampleChannel(3, "043650000"),
                                testing::SampleChannel(kVfo1Number, "043750000")});
  ChannelGridClipboard clipboard;
  ScriptedPrompt prompt;

  // Applies one key to one row, on band 0 unless told otherwise.
  ClipboardResult Key(int row, ClipboardKey key, int band = 0) {
    return ApplyClipboardKey(clipboard, table, band, row, key, prompt, English());
  }
};

// On band 1, Copy, Cut and Paste all return Ignored and touch neither the clipboard nor the table.
TEST_F(ClipboardKeys, TheSecondBandIgnoresEveryKey) {
  EXPECT_TRUE(ChannelClipboardAllowed(0));
  EXPECT_FALSE(ChannelClipboardAllowed(1));
  for (ClipboardKey key : {ClipboardKey::Copy, ClipboardKey::Cut, ClipboardKey::Paste}) {
    EXPECT_EQ(Key(1, key, 1), ClipboardResult::Ignored);
  }
  EXPECT_FALSE(clipboard.filled);
  EXPECT_EQ(table.ChannelCount, 3);
}

// Cutting row 3 removes its record and fills the clipboard. Pasting at row 7 recreates the record
// there with the same frequency, which moves the channel.
TEST_F(ClipboardKeys, CutThenPasteMovesTheChannel) {
  EXPECT_EQ(Key(7, ClipboardKey::Paste), ClipboardResult::Ignored);  // nothing copied yet
  EXPECT_EQ(Key(3, ClipboardKey::Cut), ClipboardResult::Changed);
  EXPECT_FALSE(ChannelExists(table, 3));
  EXPECT_EQ(Key(7, ClipboardKey::Paste), ClipboardResult::Changed);
  ASSERT_TRUE(ChannelExists(table, 7));
  EXPECT_EQ(TrimFixed(table.records[FindChannel(table, 7)].RxFreq), "043650000");
  // A cut of an empty row changes nothing but empties the clipboard.
  EXPECT_EQ(Key(9, ClipboardKey::Cut), ClipboardResult::Copied);
  // Pasting the empty content over row 1 deletes channel 1, so a paste replaces the row rather
  // than merging into it. Channel 7 is still a normal channel, so nothing is refused.
  EXPECT_EQ(Key(1, ClipboardKey::Paste), ClipboardResult::Changed);
  EXPECT_FALSE(ChannelExists(table, 1));
  EXPECT_TRUE(prompt.shown.empty());
}

// Cut is refused on VFO1, VFO2 and TRF even where the row has no record, and the clipboard stays
// unfilled. Pasting an empty copy over VFO1 is refused too. That gives four identical messages,
// and the table stays equal to its earlier copy.
TEST_F(ClipboardKeys, VfoAndTrfRowsAreNeverEmptied) {
  const ChannelTable before = table;
  for (int row : {kVfo1Number, kVfo2Number, kTrfNumber}) {
    EXPECT_EQ(Key(row, ClipboardKey::Cut), ClipboardResult::Refused) << row;
  }
  EXPECT_FALSE(clipboard.filled);
  EXPECT_EQ(Key(9, ClipboardKey::Copy), ClipboardResult::Copied);  // an empty row
  EXPECT_EQ(Key(kVfo1Number, ClipboardKey::Paste), ClipboardResult::Refused);
  EXPECT_EQ(table, before);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>(4, "VFO1, VFO2 and TRF can't be empty!"));
  // A channel may still be pasted over a special row.
  EXPECT_EQ(Key(1, ClipboardKey::Copy), ClipboardResult::Copied);
  // VFO2 had no record, so the paste creates one holding channel 1's 435.5 MHz.
  EXPECT_EQ(Key(kVfo2Number, ClipboardKey::Paste), ClipboardResult::Changed);
  ASSERT_TRUE(ChannelExists(table, kVfo2Number));
  EXPECT_EQ(TrimFixed(table.records[FindChannel(table, kVfo2Number)].RxFreq), "043550000");
}

TEST_F(ClipboardKeys, SeveralRowsAreCopiedCutAndPastedFromTheCurrentRowDown) {
  // Copying rows 1 to 3 keeps one slot per row, so the clipboard holds three slots even though row
  // 2 is empty.
  EXPECT_EQ(CopyChannelRows(clipboard, table, std::vector<int>{1, 2, 3}), ClipboardResult::Copied);
  EXPECT_EQ(clipboard.rows.size(), 3u);
  EXPECT_FALSE(clipboard.rows[1].has_value());  // row 2 is empty
  EXPECT_EQ(std::count(clipboard.text.begin(), clipboard.text.end(), '\n'), 3);  // header, 1, 3
  // Our own text on the system clipboard pastes the records; any other text is pasted as text.
  EXPECT_EQ(ChoosePasteSource(clipboard, clipboard.text), PasteSource::CopiedRows);
  // An empty system clipboard still pastes the copied rows. With nothing copied, blank text falls
  // back to OneChannel rather than Text.
  EXPECT_EQ(ChoosePasteSource(clipboard, ""), PasteSource::CopiedRows);
  EXPECT_EQ(ChoosePasteSource(clipboard, "145.5\n"), PasteSource::Text);
  EXPECT_EQ(ChoosePasteSource(ChannelGridClipboard{}, "  \r\n"), PasteSource::OneChannel);

  // Rows 2 to 4 now hold channel 1, no channel, channel 3.
  EXPECT_EQ(PasteChannelRows(clipboard, table, 2, prompt, English()), ClipboardResult::Changed);
  // The slots are written in order starting at row 2: channel 1 goes to row 2, the empty slot
  // clears row 3, and channel 3's 436.5 MHz lands in row 4.
  EXPECT_EQ(TrimFixed(table.records[FindChannel(table, 2)].RxFreq), "043550000");
  EXPECT_FALSE(ChannelExists(table, 3));
  EXPECT_EQ(TrimFixed(table.records[FindChannel(table, 4)].RxFreq), "043650000");

  const ChannelTable before = table;
  // Three slots from row 199 would need rows 199 to 201, but 200 is the last row, so the whole
  // paste is refused rather than cut short.
  EXPECT_EQ(PasteChannelRows(clipboard, table, 199, prompt, English()), ClipboardResult::Refused);
  // Including VFO1 refuses the whole selection, even though row 4 alone could be cut.
  EXPECT_EQ(CutChannelRows(clipboard, table, std::vector<int>{4, kVfo1Number}, prompt, English()),
            ClipboardResult::Refused);
  // Rows 1, 2 and 4 now hold the only normal channels, so cutting them all is refused.
  EXPECT_EQ(CutChannelRows(clipboard, table, std::vector<int>{1, 2, 4}, prompt, English()),
            ClipboardResult::Refused);
  // Refused operations leave the table unchanged, and each one shows its message in the order
  // tried.
  EXPECT_EQ(table, before);
  EXPECT_EQ(prompt.Texts(),
            (std::vector<std::string>{"3 rows do not fit from row 199 down to row 200; nothing was "
                                      "pasted.",
                                      "VFO1, VFO2 and TRF can't be empty!",
                                      "Leave at least one normal channel!"}));

  // A successful cut replaces the clipboard with just the cut rows: one slot holding the 435.5 MHz
  // channel.
  EXPECT_EQ(CutChannelRows(clipboard, table, std::vector<int>{2}, prompt, English()),
            ClipboardResult::Changed);
  EXPECT_FALSE(ChannelExists(table, 2));
  ASSERT_EQ(clipboard.rows.size(), 1u);
  EXPECT_EQ(TrimFixed(clipboard.rows[0]->RxFreq), "043550000");
}

TEST(ChannelGridCells, EditableColumnsAndTheFind) {
  // Editable columns map to a ChannelField. Columns 0, 4 and 10 map to none.
  EXPECT_EQ(ChannelColumnField(1), ChannelField::RxFreq);
  EXPECT_EQ(ChannelColumnField(9), ChannelField::TxTone);
  EXPECT_EQ(ChannelColumnField(12), ChannelField::TxForbid);
  for (int column : {0, 4, 10}) EXPECT_FALSE(ChannelColumnField(column)) << column;
  EXPECT_EQ(ChannelColumnCellChoices(7).size(), 3u);
  EXPECT_TRUE(ChannelColumnCellChoices(1).empty());

  ScriptedPrompt prompt;
  ChannelRecord record = testing::SampleChannel(5, "014550000");
  SetFixed(record.Name, "RPT1");
  record.RxToneType = 2;
  record.RxDcs = 19;
  const auto cells = ChannelGridRow(TableOf({record}), 5, prompt, English());
  // A query matches if it appears anywhere inside a cell, ignoring case: 145.5 finds 145.50000,
  // rpt finds RPT1 and d023 finds D023N. An empty or blank query matches every row.
  for (const char* query : {"145.5", "rpt", "d023", "", "  "}) {
    EXPECT_TRUE(ChannelRowMatches(cells, query)) << query;
  }
  for (const char* query : {"146", "D023I", "88.5"}) {
    EXPECT_FALSE(ChannelRowMatches(cells, query)) << query;
  }
  // A row without a record does not match "1".
  EXPECT_FALSE(ChannelRowMatches(ChannelGridRow(TableOf({record}), 6, prompt, English()), "1"));
}

// Row 7 writes table[6] and sets its Used and Number. "87.53" is stored as 87.55 with no message.
// "120" is stored as 108.00, and text 2001 is shown.
TEST(BroadcastCommit, StoresCorrectsOrRefusesTheTypedFrequency) {
  BroadcastTable table = DefaultBroadcastTable();
  table[3].Used = 1;
  SetFixed(table[3].Frequency, "00900000");
  table[99].Used = 1;
  SetFixed(table[99].Frequency, "00900000");
  ScriptedPrompt prompt;
  const TextSource& texts = English();

  EXPECT_TRUE(CommitBroadcastFrequency(table, 7, "87.53", prompt, texts));
  EXPECT_EQ(TrimFixed(table[6].Frequency), "00875500");
  EXPECT_EQ(table[6].Used, 1);
  EXPECT_EQ(table[6].Number, 7);
  EXPECT_TRUE(CommitBroadcastFrequency(table, 8, "120", prompt, texts));
  EXPECT_EQ(TrimFixed(table[7].Frequency), "01080000");
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{texts.LookupText(2001)});

  prompt.shown.clear();
  const BroadcastTable before = table;
  // An empty text clears a row. Clearing row 100 (VFO) is refused. Rows 7 and 8 clear, and then
  // row 4 is the last in-use entry besides VFO, so clearing it is refused.
  EXPECT_FALSE(CommitBroadcastFrequency(table, 100, "", prompt, texts));
  EXPECT_TRUE(CommitBroadcastFrequency(table, 7, "", prompt, texts));
  EXPECT_EQ(table[6].Used, 0);
  EXPECT_TRUE(CommitBroadcastFrequency(table, 8, "", prompt, texts));
  EXPECT_FALSE(CommitBroadcastFrequency(table, 4, "", prompt, texts));
  EXPECT_EQ(prompt.Texts(), (std::vector<std::string>{"VFO can't be null!", "Leave at least one!"}));
  EXPECT_EQ(table[3], before[3]);
  EXPECT_EQ(table[99], before[99]);
}

// The dash in the model becomes an underscore in the prefix. The parts are joined with brackets
// and colons and no blanks.
TEST(MainWindowCaption, JoinsModelBandAndFileWithoutBlanks) {
  EXPECT_EQ(MainWindowCaption("ZR-K71TAX", "UHF", "File", "C:\\a\\new.dat"),
            "ZR_K71TAX[ZR-K71TAX:UHF][File:C:\\a\\new.dat]");
}

}  // namespace
}  // namespace zrk71
