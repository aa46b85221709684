/*
 * Tests the channel table operations the editors share: lookup and delete by channel number, a
 * clipboard with copy, cut and paste, the blank template and new records, the sorted list of
 * normal channel numbers, index clamping and the repair of signalling codes that are no longer
 * usable. TableOf builds tables in the order given, so list position and channel number differ,
 * and Numbers reads them back in list order. Only the first ChannelCount records count as the
 * table's channels; a record behind it is not found.
 */
#include "editors/channel_list.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/fixed_text.h"

namespace zrk71 {
namespace {

ChannelTable TableOf(const std::vector<int>& numbers) {
  ChannelTable table;
  for (const int number : numbers) {
    // Each record is a used channel at 435.5 MHz, appended in the order given, so list position
    // and number need not match.
    table.records[table.ChannelCount++] = NewChannelRecord(number, "435.5");
  }
  return table;
}

std::vector<int> Numbers(const ChannelTable& table) {
  std::vector<int> numbers;
  // Only positions below ChannelCount are read.
  for (int i = 0; i < table.ChannelCount; ++i) numbers.push_back(table.records[i].Number);
  return numbers;
}

TEST(ChannelList, FindAndDelete) {
  ChannelTable table = TableOf({5, 2, 201, 9});
  // FindChannel gives the list position, not the number: 201 is third, at position 2; a missing
  // number gives -1.
  EXPECT_EQ(FindChannel(table, 201), 2);
  EXPECT_EQ(FindChannel(table, 7), -1);
  EXPECT_TRUE(ChannelExists(table, 9));
  EXPECT_FALSE(ChannelExists(table, 1));
  table.records[4].Number = 1;  // behind ChannelCount: does not exist
  EXPECT_FALSE(ChannelExists(table, 1));

  // Deleting closes the gap and keeps the order of the rest; an unknown number leaves the table
  // unchanged.
  DeleteChannel(table, 2);
  EXPECT_EQ(Numbers(table), (std::vector<int>{5, 201, 9}));
  DeleteChannel(table, 7);
  EXPECT_EQ(Numbers(table), (std::vector<int>{5, 201, 9}));
  DeleteChannel(table, 9);
  EXPECT_EQ(Numbers(table), (std::vector<int>{5, 201}));
}

TEST(ChannelList, ClipboardCopyCutAndPaste) {
  ChannelTable table = TableOf({5, 2});
  table.records[0].Power = 2;
  ChannelClipboard clipboard;

  // The arguments are the grid, then the channel number; the copy holds channel 5 with Power 2.
  CopyChannel(clipboard, table, 0, 5);
  ASSERT_TRUE(clipboard.inUse);
  PasteChannel(clipboard, table, 0, 7);  // absent: appended with its new number
  EXPECT_EQ(Numbers(table), (std::vector<int>{5, 2, 7}));
  EXPECT_EQ(table.records[2].Power, 2);

  PasteChannel(clipboard, table, 0, 2);  // present: overwritten in place
  EXPECT_EQ(Numbers(table), (std::vector<int>{5, 2, 7}));
  EXPECT_EQ(table.records[1].Power, 2);

  // Cut copies and then deletes; the paste that follows restores the record under number 9.
  CutChannel(clipboard, table, 0, 5);
  EXPECT_EQ(Numbers(table), (std::vector<int>{2, 7}));
  PasteChannel(clipboard, table, 0, 9);
  EXPECT_EQ(Numbers(table), (std::vector<int>{2, 7, 9}));

  CopyChannel(clipboard, table, 0, 50);  // no such channel: the clipboard is not in use
  EXPECT_FALSE(clipboard.inUse);
  // Cut of a missing number likewise copies nothing and deletes nothing.
  CutChannel(clipboard, table, 0, 50);
  PasteChannel(clipboard, table, 0, 7);  // pasting "nothing" deletes the channel
  EXPECT_EQ(Numbers(table), (std::vector<int>{2, 9}));
}

TEST(ChannelList, ClipboardIgnoresOtherGridsAndUnusedRecords) {
  ChannelTable table = TableOf({1, 2});
  ChannelClipboard clipboard;
  // After a copy in grid 0, cut in grid 1 and paste in grid 2 change nothing.
  CopyChannel(clipboard, table, 0, 1);
  CutChannel(clipboard, table, 1, 2);
  PasteChannel(clipboard, table, 2, 3);
  EXPECT_EQ(Numbers(table), (std::vector<int>{1, 2}));

  table.records[1].Used = 0;
  CutChannel(clipboard, table, 0, 2);  // not Used 1: not copied, not deleted
  EXPECT_FALSE(clipboard.inUse);
  EXPECT_EQ(Numbers(table), (std::vector<int>{1, 2}));
}

TEST(ChannelList, TemplateAndNewRecord) {
  // The template is unused, with an all-F receive frequency, a zeroed transmit frequency, a
  // five-space name and the defaults checked below.
  const ChannelRecord blank = ChannelTemplate(12);
  EXPECT_EQ(blank.Number, 12);
  EXPECT_EQ(blank.Used, 0);
  EXPECT_EQ(blank.ScanAdd, 1);
  EXPECT_EQ(FixedView(blank.RxFreq), "FFFFFFFFF");
  EXPECT_EQ(FixedView(blank.TxFreq), "000000000");
  EXPECT_EQ(blank.Step, 1);
  EXPECT_EQ(blank.RxDcs, 17);
  EXPECT_EQ(blank.TxDcs, 17);
  EXPECT_EQ(blank.CustomCtcss, 2511);
  EXPECT_EQ(FixedView(blank.Name), "     ");

  // A new record differs from the template only in Used and its receive frequency, 438.5 stored as
  // 043850000.
  ChannelRecord expected = blank;
  expected.Used = 1;
  expected.RxFreq = MakeFixed<9>("043850000");
  EXPECT_EQ(NewChannelRecord(12, "438.5"), expected);
  EXPECT_EQ(NewChannelRecord(12, "438.5").Power, 0);
}

TEST(ChannelList, ChannelNumberListHoldsNormalChannelsInOrder) {
  // Only normal channels are listed, in ascending order; 201 and up are left out, and a table
  // without any normal channel still lists channel 1.
  EXPECT_EQ(FillChannelNumberList(TableOf({10, 2, 201})), (std::vector<int>{2, 10}));
  EXPECT_EQ(FillChannelNumberList(TableOf({200, 1, 100, 9})), (std::vector<int>{1, 9, 100, 200}));
  EXPECT_EQ(FillChannelNumberList(TableOf({})), (std::vector<int>{1}));
  EXPECT_EQ(FillChannelNumberList(TableOf({201, 202, 203})), (std::vector<int>{1}));
}

TEST(ChannelList, ClampChannelIndex) {
  // Indices are zero-based, so index 5 means channel 6; with {9, 7} and index -1, channel 0 is
  // missing and the last channel met is 7, giving index 6; with no normal channel the result is 0.
  const std::vector<std::tuple<std::vector<int>, int, int>> cases{
      {{1, 3, 2}, 5, 1},  // channel 6 missing: the last channel met in list order
      {{1, 3, 2}, 2, 2},  // channel 3 exists
      {{4, 201}, 0, 3},   // VFOs do not count
      {{}, 7, 0},        {{201, 203}, 7, 0}, {{9, 7}, -1, 6},
  };
  for (const auto& [numbers, index, expected] : cases) {
    EXPECT_EQ(ClampChannelIndex(TableOf(numbers), index), expected) << index;
  }
}

TEST(ChannelList, UsableCode) {
  // A usable code is kept, any other is replaced by the first usable one; with none usable the
  // result is 0, and codes outside the array are treated as unusable.
  std::array<bool, kCallCount> usable{};
  EXPECT_EQ(UsableCode(5, usable), 0);  // nothing usable
  usable[4] = true;
  usable[9] = true;
  EXPECT_EQ(UsableCode(9, usable), 9);
  EXPECT_EQ(UsableCode(5, usable), 4);
  EXPECT_EQ(UsableCode(0, usable), 4);
  EXPECT_EQ(UsableCode(100, usable), 4);  // beyond the list
  EXPECT_EQ(UsableCode(-1, usable), 4);
}

TEST(ChannelList, RepairSignalCodesRepointsOnlyTheSignallingInUse) {
  // Signalling 2 uses the two-tone code and 3 the five-tone code; only that code is checked, and
  // an unusable one becomes the first usable code.
  ChannelTable table = TableOf({1, 2, 3, 4});
  table.records[0].OptSignal = 2;
  table.records[0].TwoToneCode = 3;  // unusable
  table.records[1].OptSignal = 3;
  table.records[1].FiveToneCode = 50;  // usable
  table.records[2].OptSignal = 3;
  table.records[2].FiveToneCode = 99;  // unusable
  table.records[3].OptSignal = 1;
  table.records[3].TwoToneCode = 3;  // not used by the channel: left alone
  table.records[3].FiveToneCode = 99;
  std::array<bool, kTwoToneCodeCount> twoTone{};
  twoTone[1] = true;
  std::array<bool, kCallCount> fiveTone{};
  fiveTone[4] = true;
  fiveTone[50] = true;
  int redraws = 0;
  // The redraw callback ran once here although two records changed.
  RepairSignalCodes(table, twoTone, fiveTone, [&] { ++redraws; });
  EXPECT_EQ(table.records[0].TwoToneCode, 1);
  EXPECT_EQ(table.records[1].FiveToneCode, 50);
  EXPECT_EQ(table.records[2].FiveToneCode, 4);
  EXPECT_EQ(table.records[3].TwoToneCode, 3);
  EXPECT_EQ(table.records[3].FiveToneCode, 99);
  EXPECT_EQ(redraws, 1);
}

TEST(ChannelList, RepairSignalCodesReadsTheMarksOfTheCodeLists) {
  TwoToneSettings twoTone;
  for (TwoToneCodeEntry& entry : twoTone.Codes) entry.Values[0] = 1;  // empty
  twoTone.Codes[6].Values[0] = 0;                                     // in use
  // Entry 2 has its first mark cleared, yet its second mark keeps it out of use, so entry 6 is the
  // first usable two-tone code.
  twoTone.Codes[2].Values[0] = 0;
  twoTone.Codes[2].Values[1] = 1;  // mark 256: not in use
  FiveToneSettings fiveTone;       // every call empty
  // Call 30 is the only five-tone call in use, so code 31 is moved onto it.
  fiveTone.Calls[30].Empty = 0;
  ChannelTable table = TableOf({1, 2});
  table.records[0].OptSignal = 2;
  table.records[0].TwoToneCode = 2;
  table.records[1].OptSignal = 3;
  table.records[1].FiveToneCode = 31;
  // An empty callback is accepted when no redraw is wanted.
  RepairSignalCodes(table, twoTone, fiveTone, {});
  EXPECT_EQ(table.records[0].TwoToneCode, 6);
  EXPECT_EQ(table.records[1].FiveToneCode, 30);
}

}  // namespace
}  // namespace zrk71
