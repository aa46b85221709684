/*
 * Tests the fixed choice lists of the 5-tone editor, their label IDs and which entry is shown for
 * a stored value. It also covers the key filters of the code and self ID fields and where Enter
 * moves in the code grid. Each entry pairs the text shown with the value stored. KeyEchoTexts
 * renders localized entries as "SECTION/key", so they appear by key.
 */
#include "editors/five_tone_lists.h"

#include <gtest/gtest.h>

#include "support/fake_texts.h"

namespace zrk71 {
namespace {

TEST(FiveToneLists, EntriesAndStoredValues) {
  struct Case {
    FiveToneList list;
    int labelId;
    std::size_t count;
    FiveToneEntry first;
    FiveToneEntry last;
  };
  // Entry counts follow from the stored ranges. SettingA stores 1 to 255 and shows ten times that,
  // "10" to "2550". SettingD stores 0 to 250 and shows a tenth of it, "0.0" to "25.0". SettingC is
  // one localized entry at 0 followed by 5 to 75, 72 entries in all.
  const Case cases[] = {
      {FiveToneList::SystemStandard, 60061, 14, {"ZVEI1", 0}, {"CCITT", 13}},
      {FiveToneList::AnswerMode, 60070, 3, {"OPTION/60057", 0}, {"OPTION/60059", 2}},
      {FiveToneList::ToneDuration, 60071, 91, {"30", 30}, {"120", 120}},
      {FiveToneList::SettingA, 60081, 255, {"10", 1}, {"2550", 255}},
      {FiveToneList::SettingB, 60308, 255, {"10", 1}, {"2550", 255}},
      {FiveToneList::SettingC, 60309, 72, {"OTHER/29200", 0}, {"75", 75}},
      {FiveToneList::SettingD, 60307, 251, {"0.0", 0}, {"25.0", 250}},
      {FiveToneList::FirstDigitDelay, 60310, 255, {"10", 1}, {"2550", 255}},
      {FiveToneList::PauseTime, 60311, 256, {"0", 0}, {"2550", 255}},
      {FiveToneList::PauseDigit, 60314, 5, {"OTHER/29201", 0}, {"F", 15}},
      {FiveToneList::InfoFunction, 0, 7, {"OPTION/60098", 0}, {"OPTION/60099", 6}},
  };
  const testing::KeyEchoTexts texts;
  for (const Case& c : cases) {
    const std::vector<FiveToneEntry> entries = FiveToneListEntries(c.list, texts);
    const int at = static_cast<int>(c.list);
    EXPECT_EQ(FiveToneListLabelId(c.list), c.labelId) << at;
    ASSERT_EQ(entries.size(), c.count) << at;
    EXPECT_EQ(entries.front().text, c.first.text) << at;
    EXPECT_EQ(entries.front().stored, c.first.stored) << at;
    EXPECT_EQ(entries.back().text, c.last.text) << at;
    EXPECT_EQ(entries.back().stored, c.last.stored) << at;
  }
  const auto settingD = FiveToneListEntries(FiveToneList::SettingD, texts);
  EXPECT_EQ(settingD[105].text, "10.5");
  const auto settingC = FiveToneListEntries(FiveToneList::SettingC, texts);
  // After SettingC's first entry, the stored value and its text are the same number.
  EXPECT_EQ(settingC[1].text, "5");
  EXPECT_EQ(settingC[1].stored, 5);
  const auto pause = FiveToneListEntries(FiveToneList::PauseDigit, texts);
  // Pause digits are shown as hex digits, so index 3 is "D" for 13.
  EXPECT_EQ(pause[3].text, "D");
  EXPECT_EQ(pause[3].stored, 13);
}

TEST(FiveToneLists, ShownEntryIsTheFirstWhenNoneMatches) {
  const testing::KeyEchoTexts texts;
  const auto pause = FiveToneListEntries(FiveToneList::PauseDigit, texts);
  // The index whose stored value matches is returned, here 12 at index 2. When nothing matches,
  // the result falls back to index 0.
  EXPECT_EQ(ShownFiveToneEntry(pause, 12), 2u);
  EXPECT_EQ(ShownFiveToneEntry(pause, 14), 0u);  // "E" is no pause digit
  // Index 0, the fallback, disables the pause time; a matched digit such as 11 enables it.
  EXPECT_FALSE(PauseTimeEnabled(ShownFiveToneEntry(pause, 14)));
  EXPECT_TRUE(PauseTimeEnabled(ShownFiveToneEntry(pause, 11)));
  const auto settingA = FiveToneListEntries(FiveToneList::SettingA, texts);
  // SettingA stores 3 at index 2 because it starts at 1. No entry stores 0, so 0 falls back to
  // index 0.
  EXPECT_EQ(ShownFiveToneEntry(settingA, 3), 2u);
  EXPECT_EQ(ShownFiveToneEntry(settingA, 0), 0u);
  const auto standards = FiveToneListEntries(FiveToneList::SystemStandard, texts);
  // 14 is one past CCITT's 13, so it shows ZVEI1.
  EXPECT_EQ(ShownFiveToneEntry(standards, 14), 0u);
}

TEST(FiveToneLists, KeyFilters) {
  // Code keys pass hex digits unchanged and return lowercase a to f as uppercase. Everything else,
  // control characters included, is refused with nullopt.
  for (const char c : std::string("0123456789ABCDEF")) EXPECT_EQ(FiveToneCodeKey(c), c);
  EXPECT_EQ(FiveToneCodeKey('a'), 'A');
  EXPECT_EQ(FiveToneCodeKey('f'), 'F');
  for (const char c : {'g', 'G', '*', '#', ' ', '\x03', '\x16', '\x18', '\xE9'}) {
    EXPECT_EQ(FiveToneCodeKey(c), std::nullopt) << int{c};
  }
  EXPECT_TRUE(SelfIdKey('0'));
  EXPECT_TRUE(SelfIdKey('9'));
  // The self ID takes decimal digits only.
  for (const char c : {'A', 'a', '-', ' ', '\x16'}) EXPECT_FALSE(SelfIdKey(c)) << int{c};
}

TEST(FiveToneLists, CodeEditorEnter) {
  // Without the flag, Enter stays in the row at column 3. With it, Enter goes to column 2 of the
  // next row, and from row 100 it wraps to row 1.
  EXPECT_EQ(CodeEditorEnter(7, false), (GridCell{7, 3}));
  EXPECT_EQ(CodeEditorEnter(7, true), (GridCell{8, 2}));
  EXPECT_EQ(CodeEditorEnter(100, true), (GridCell{1, 2}));
  EXPECT_EQ(CodeEditorEnter(100, false), (GridCell{100, 3}));
}

}  // namespace
}  // namespace zrk71
