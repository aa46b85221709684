// The channel grid's rows 1 to 200 edited as a spreadsheet: insert, delete, clear, move, drop
// and sort, with VFO1, VFO2 and TRF never touched.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "editors/channel_list.h"

namespace zrk71 {
namespace {

// Each channel marked with the row it was made for, so that a test sees where it went.
ChannelTable TableOf(const std::vector<int>& numbers) {
  ChannelTable table;
  for (const int number : numbers) {
    ChannelRecord record = NewChannelRecord(number, "435.5");
    // Rows reads this byte back, so each record keeps its label through any renumbering.
    record.Reserved[0] = static_cast<std::uint8_t>(number);
    table.records[table.ChannelCount++] = record;
  }
  return table;
}

// Row -> "C" and the row its channel was made for.
std::map<int, std::string> Rows(const ChannelTable& table) {
  std::map<int, std::string> rows;
  for (int i = 0; i < table.ChannelCount; ++i) {
    // Keyed by current number, so the map shows where each record now sits.
    rows[table.records[i].Number] = "C" + std::to_string(table.records[i].Reserved[0]);
  }
  return rows;
}

// Rows 1, 2, 3 and 5 are used, row 4 is empty, and the three special rows follow.
const std::vector<int> kWithSpecials = {1, 2, 3, 5, kVfo1Number, kVfo2Number, kTrfNumber};

TEST(ChannelRows, InsertMovesChannelsDownIntoTheNextEmptyRow) {
  ChannelTable table = TableOf(kWithSpecials);
  // Inserting at row 2 shifts rows 2 and 3 down by one into the empty row 4; channel 5 lies past
  // that gap and stays.
  EXPECT_EQ(InsertChannelRow(table, 2), RowEditResult::Changed);
  EXPECT_EQ(Rows(table), (std::map<int, std::string>{{1, "C1"},
                                                      {3, "C2"},
                                                      {4, "C3"},
                                                      {5, "C5"},
                                                      {kVfo1Number, "C201"},
                                                      {kVfo2Number, "C202"},
                                                      {kTrfNumber, "C203"}}));
  // Records keep their places in the list; only their numbers changed.
  EXPECT_EQ(table.records[1].Reserved[0], 2);
  EXPECT_EQ(table.records[1].Number, 3);

  // Both refusals below must leave the table exactly as it was.
  const ChannelTable before = table;
  EXPECT_EQ(InsertChannelRow(table, 2), RowEditResult::Unchanged);  // already empty
  EXPECT_EQ(InsertChannelRow(table, kVfo2Number), RowEditResult::SpecialRowKept);
  EXPECT_EQ(table, before);
}

TEST(ChannelRows, InsertWithNoEmptyRowBelowIsRefusedAndChangesNothing) {
  std::vector<int> full;
  // Every normal row from 1 to kNormalChannelCount is filled, plus VFO1.
  for (int n = 1; n <= kNormalChannelCount; ++n) full.push_back(n);
  full.push_back(kVfo1Number);
  ChannelTable table = TableOf(full);
  // Clearing row 3 empties it without moving the rows below.
  ClearChannelRows(table, std::vector<int>{3});
  const ChannelTable before = table;
  // No empty row lies from row 5 down, so nothing moves.
  EXPECT_EQ(InsertChannelRow(table, 5), RowEditResult::NoEmptyRow);
  EXPECT_EQ(table, before);
  // Above the empty row 3 there is room.
  EXPECT_EQ(InsertChannelRow(table, 1), RowEditResult::Changed);
  // Channels 1 and 2 move down into rows 2 and 3, filling the cleared row and leaving row 1 empty.
  EXPECT_EQ(Rows(table)[2], "C1");
  EXPECT_EQ(Rows(table)[3], "C2");
  EXPECT_EQ(Rows(table).count(1), 0u);
}

TEST(ChannelRows, DeleteMovesTheFollowingChannelsUpAndClearMovesNothing) {
  ChannelTable table = TableOf(kWithSpecials);
  // Row 4 is already empty, so only one record goes, yet both deleted rows close up: channel 3
  // moves to row 2 and channel 5 two rows up to row 3.
  EXPECT_EQ(DeleteChannelRows(table, std::vector<int>{2, 4}), RowEditResult::Changed);
  EXPECT_EQ(Rows(table), (std::map<int, std::string>{{1, "C1"},
                                                      {2, "C3"},
                                                      {3, "C5"},
                                                      {kVfo1Number, "C201"},
                                                      {kVfo2Number, "C202"},
                                                      {kTrfNumber, "C203"}}));
  // Seven records less the single one deleted.
  EXPECT_EQ(table.ChannelCount, 6);

  table = TableOf(kWithSpecials);
  // Clearing removes the records of rows 2 and 3 but renumbers nothing, so channel 5 stays in row
  // 5.
  EXPECT_EQ(ClearChannelRows(table, std::vector<int>{2, 3}), RowEditResult::Changed);
  EXPECT_EQ(Rows(table), (std::map<int, std::string>{{1, "C1"},
                                                      {5, "C5"},
                                                      {kVfo1Number, "C201"},
                                                      {kVfo2Number, "C202"},
                                                      {kTrfNumber, "C203"}}));
}

TEST(ChannelRows, DeleteAndClearRefuseSpecialRowsAndTheLastChannel) {
  // Both row editors share these refusal rules.
  for (auto apply : {&DeleteChannelRows, &ClearChannelRows}) {
    ChannelTable table = TableOf(kWithSpecials);
    const ChannelTable before = table;
    // A special row in the selection refuses the whole edit, so row 3 is kept as well.
    EXPECT_EQ(apply(table, std::vector<int>{3, kVfo1Number}), RowEditResult::SpecialRowKept);
    // Removing every normal channel is refused.
    EXPECT_EQ(apply(table, std::vector<int>{1, 2, 3, 5}), RowEditResult::LeaveOneChannel);
    EXPECT_EQ(apply(table, std::vector<int>{200}), RowEditResult::Unchanged);  // an empty row
    // None of the three calls changed the table.
    EXPECT_EQ(table, before);
  }
}

TEST(ChannelRows, MoveByOneCarriesBlocksPastTheirNeighbour) {
  struct Case {
    std::vector<int> rows;
    int by;
    std::vector<int> movedTo;
    std::map<int, std::string> after;
  };
  // Each case gives the selected rows, the direction, the rows the selection ends up in, and the
  // table afterwards.
  const std::vector<Case> cases = {
      // Alt+Down on rows 2 and 3: row 4 (empty) comes up, so nothing but the numbers change.
      {{2, 3}, +1, {3, 4}, {{1, "C1"}, {3, "C2"}, {4, "C3"}, {5, "C5"}}},
      {{1, 2}, -1, {1, 2}, {{1, "C1"}, {2, "C2"}, {3, "C3"}, {5, "C5"}}},  // at the top: stays
      {{2, 5}, -1, {1, 4}, {{1, "C2"}, {2, "C1"}, {3, "C3"}, {4, "C5"}}},
      {{3, 5}, +1, {4, 6}, {{1, "C1"}, {2, "C2"}, {4, "C3"}, {6, "C5"}}},
  };
  // In {2, 5} by -1, channel 2 swaps with channel 1 while channel 5 moves into the empty row 4,
  // the empty row going to 5.
  for (const Case& c : cases) {
    ChannelTable table = TableOf({1, 2, 3, 5, kTrfNumber});
    const RowsMoved moved = MoveChannelRows(table, c.rows, c.by);
    EXPECT_EQ(moved.rows, c.movedTo) << c.rows.front() << " by " << c.by;
    std::map<int, std::string> expected = c.after;
    // TRF is never moved.
    expected[kTrfNumber] = "C203";
    EXPECT_EQ(Rows(table), expected) << c.rows.front() << " by " << c.by;
  }
  ChannelTable table = TableOf({1, 2, kTrfNumber});
  // A special row in the selection refuses the move.
  EXPECT_EQ(MoveChannelRows(table, std::vector<int>{2, kTrfNumber}, -1).result,
            RowEditResult::SpecialRowKept);
  // A selection of only empty rows moves nothing.
  EXPECT_EQ(MoveChannelRows(table, std::vector<int>{200}, +1).result, RowEditResult::Unchanged);
}

TEST(ChannelRows, DropPutsTheRowsBeforeTheTargetAndClosesTheGap) {
  ChannelTable table = TableOf({1, 2, 3, 4, 5, 6, kVfo1Number});
  // Rows 2 and 3 go before row 6; once their old places close up they land in rows 4 and 5, and
  // channels 4 and 5 move up to 2 and 3.
  const RowsMoved down = DropChannelRows(table, std::vector<int>{2, 3}, 6);
  EXPECT_EQ(down.result, RowEditResult::Changed);
  EXPECT_EQ(down.rows, (std::vector<int>{4, 5}));
  EXPECT_EQ(Rows(table), (std::map<int, std::string>{{1, "C1"},
                                                      {2, "C4"},
                                                      {3, "C5"},
                                                      {4, "C2"},
                                                      {5, "C3"},
                                                      {6, "C6"},
                                                      {kVfo1Number, "C201"}}));
  // Dropping row 6 on row 1 puts it first and shifts rows 1 to 5 down by one.
  const RowsMoved up = DropChannelRows(table, std::vector<int>{6}, 1);
  EXPECT_EQ(up.rows, (std::vector<int>{1}));
  EXPECT_EQ(Rows(table)[1], "C6");
  EXPECT_EQ(Rows(table)[2], "C1");
  // Row 3 already sits right before row 4, so the drop changes nothing.
  EXPECT_EQ(DropChannelRows(table, std::vector<int>{3}, 4).result, RowEditResult::Unchanged);
}

TEST(ChannelRows, SortIsStableKeepsEmptyRowsAndLeavesVfoAndTrf) {
  ChannelTable table = TableOf({1, 2, 4, 5, 6, kVfo1Number, kTrfNumber});
  // Sets a channel's receive frequency, name, transmit tone type and both transmit codes, the same
  // value serving as CTCSS and DCS index.
  const auto set = [&table](int number, const char* rx, const char* name, int txTone, int ctcss) {
    ChannelRecord& r = table.records[FindChannel(table, number)];
    SetFixed(r.RxFreq, rx);
    SetFixed(r.Name, name);
    r.TxToneType = static_cast<std::int16_t>(txTone);
    r.TxCtcss = static_cast<std::int16_t>(ctcss);
    r.TxDcs = static_cast<std::int16_t>(ctcss);
  };
  set(1, "043850000", "ZED", 2, 19);  // D023N
  set(2, "014500000", "", 1, 13);     // 100.0 Hz
  set(4, "043850000", "ALPHA", 0, 0);
  set(5, "014500000", "MIKE", 1, 9);  // 88.5 Hz
  set(6, "040000000", "BRAVO", 2, 19);
  set(kVfo1Number, "013600000", "AAA", 0, 0);

  struct Case {
    ChannelSortKey key;
    std::vector<int> rows;
    std::map<int, std::string> after;
  };
  const std::vector<Case> cases = {
      // Equal frequencies keep their order (C2 before C5, C1 before C4); row 3 stays empty.
      {ChannelSortKey::RxFrequency, {}, {{1, "C2"}, {2, "C5"}, {4, "C6"}, {5, "C1"}, {6, "C4"}}},
      // Blank names last.
      {ChannelSortKey::Name, {}, {{1, "C4"}, {2, "C6"}, {4, "C5"}, {5, "C1"}, {6, "C2"}}},
      // No tone, then CTCSS by frequency, then DCS.
      {ChannelSortKey::Tone, {}, {{1, "C4"}, {2, "C5"}, {4, "C2"}, {5, "C1"}, {6, "C6"}}},
      // Only the rows selected; VFO1 in the selection is left out.
      {ChannelSortKey::RxFrequency, {1, 2, kVfo1Number},
       {{1, "C2"}, {2, "C1"}, {4, "C4"}, {5, "C5"}, {6, "C6"}}},
  };
  // Frequency case: 145.0 holds C2 and C5, 400.0 holds C6 and 438.5 holds C1 and C4, filling rows
  // 1, 2, 4, 5 and 6 in that order around the empty row 3; in the tone case C5's 88.5 comes before
  // C2's 100.0.
  for (const Case& c : cases) {
    // Each case sorts its own copy of the table.
    ChannelTable sorted = table;
    EXPECT_EQ(SortChannelRows(sorted, c.rows, c.key), RowEditResult::Changed);
    std::map<int, std::string> expected = c.after;
    expected[kVfo1Number] = "C201";
    expected[kTrfNumber] = "C203";
    EXPECT_EQ(Rows(sorted), expected) << static_cast<int>(c.key);
    // Sorting rows already in order reports Unchanged.
    EXPECT_EQ(SortChannelRows(sorted, c.rows, c.key), RowEditResult::Unchanged);
  }
}

}  // namespace
}  // namespace zrk71
