/*
 * Tests the function dialog's option lists, each of which ties a label id to an OptionSettings
 * member and an ordered set of entries. EntryText renders an entry, and ShownEntry and StoredValue
 * map a stored value to a list position and back. BracketedIds turns every text into its id, so
 * the expected strings name the text id each entry uses. Further tests cover the channel-index
 * lists shown as index plus one, channel lock forcing display mode A, and the characters the
 * power-on text and password boxes accept.
 */
#include "editors/option_lists.h"

#include "support/fake_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace zrk71 {
namespace {

// Every text is its id in brackets, so that an entry's text shows which id it uses.
testing::EchoTexts BracketedIds() {
  testing::EchoTexts texts;
  texts.textPattern = texts.sectionPattern = "[%2]";
  return texts;
}

// Gives the shown texts of the list bound to field. A missing list records a failure and returns
// an empty vector instead of dereferencing null.
std::vector<std::string> ShownTexts(std::int16_t OptionSettings::*field) {
  const OptionList* list = FindOptionList(field);
  EXPECT_NE(list, nullptr);
  std::vector<std::string> texts;
  if (list == nullptr) return texts;
  const testing::EchoTexts ids = BracketedIds();
  for (const OptionEntry& entry : list->entries) texts.push_back(EntryText(entry, ids));
  return texts;
}

TEST(OptionLists, EveryOptionHasItsLabelOnceAndNoListIsEmpty) {
  std::set<int> labels;
  std::vector<std::int16_t OptionSettings::*> fields;
  for (const OptionList& list : FunctionOptionLists()) {
    // insert reports false for a label already seen, so this fails on any repeated labelId.
    EXPECT_TRUE(labels.insert(list.labelId).second) << list.labelId;
    EXPECT_FALSE(list.entries.empty()) << list.labelId;
    // Lists without a member are left out of the duplicate-member check.
    if (list.field == nullptr) continue;
    EXPECT_EQ(std::count(fields.begin(), fields.end(), list.field), 0) << list.labelId;
    fields.push_back(list.field);
  }
  // 5100 to 5130 but the two channel lists, which show channel numbers.
  EXPECT_EQ(labels.size(), 29u);
  EXPECT_EQ(*labels.begin(), 5100);
  EXPECT_EQ(*labels.rbegin(), 5130);
  // The two channel lists are not part of FunctionOptionLists.
  EXPECT_FALSE(labels.contains(kChannelIndexALabelId));
  EXPECT_FALSE(labels.contains(kChannelIndexBLabelId));
  EXPECT_EQ(FindOptionList(&OptionSettings::KeyBeep)->labelId, 5110);
  // A member with no list gives nullptr.
  EXPECT_EQ(FindOptionList(&OptionSettings::ChannelIndexA), nullptr);
}

TEST(OptionLists, EntriesShowTheirTextsInStoredOrder) {
  using O = OptionSettings;
  using Texts = std::vector<std::string>;
  // Entries mix plain numbers with text ids, and several lists (here KeyBeep, TailEliminationMode
  // and AutoPowerOff) begin with the same text 5303.
  EXPECT_EQ(ShownTexts(&O::KeyBeep), (Texts{"[5303]", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(ShownTexts(&O::FrequencyStep),
            (Texts{"2.5K", "5K", "6.25K", "10K", "12.5K", "20K", "25K", "30K", "50K"}));
  // An entry can be a number followed by a text id, as in "5 [5307]".
  EXPECT_EQ(ShownTexts(&O::ScanResumeTime), (Texts{"5 [5307]", "10 [5307]", "15 [5307]"}));
  EXPECT_EQ(ShownTexts(&O::TailEliminationMode),
            (Texts{"[5303]", "[5323]", "[5324]", "[5325]", "[5332]"}));
  EXPECT_EQ(ShownTexts(&O::AutoPowerOff), (Texts{"[5303]", "[5333]", "[5334]", "[5335]"}));
  EXPECT_EQ(ShownTexts(&O::ChannelLock), (Texts{"[1796]", "[1797]"}));
  EXPECT_EQ(ShownTexts(&O::ToneBurst), (Texts{"[5315]", "[5316]", "[5317]", "[5318]"}));

  const Texts timeOut = ShownTexts(&O::TimeOutTimer);
  // 31 entries: position 0 is text 5303, then 1 to 30, each followed by text 5306.
  ASSERT_EQ(timeOut.size(), 31u);
  EXPECT_EQ(timeOut[0], "[5303]");
  EXPECT_EQ(timeOut[30], "30 [5306]");
  EXPECT_EQ(ShownTexts(&O::MicKeyBrightness).size(), 32u);
  EXPECT_EQ(ShownTexts(&O::SquelchLevelB).size(), 10u);
  EXPECT_EQ(ShownTexts(&O::SpeakerVolume).front(), "1");
  EXPECT_EQ(ShownTexts(&O::SpeakerVolume).back(), "36");
}

TEST(OptionLists, StoredValuesMapToEntriesAndBack) {
  struct Case {
    std::int16_t OptionSettings::*field;
    std::int16_t stored;
    std::size_t shown;
  };
  // Two storage kinds are covered. KeyBeep, ScanResumeTime and TimeOutTimer store the position, so
  // stored equals shown. SpeakerVolume stores the number shown, 1 to 36 at positions 0 to 35, and
  // BacklightLevel stores 3 for position 2.
  const Case cases[] = {
      {&OptionSettings::KeyBeep, 0, 0},         {&OptionSettings::KeyBeep, 5, 5},
      {&OptionSettings::ScanResumeTime, 2, 2},  // shown as 15, stored as its position
      {&OptionSettings::SpeakerVolume, 1, 0},   // stores the number shown
      {&OptionSettings::SpeakerVolume, 36, 35}, {&OptionSettings::BacklightLevel, 3, 2},
      {&OptionSettings::TimeOutTimer, 30, 30},
  };
  for (const Case& c : cases) {
    const OptionList& list = *FindOptionList(c.field);
    // Each case is checked in both directions: stored to position and position to stored.
    EXPECT_EQ(ShownEntry(list, c.stored), c.shown) << list.labelId << " " << c.stored;
    EXPECT_EQ(StoredValue(list, c.shown), c.stored) << list.labelId;
  }
}

// Values outside the list (6 for a 0 to 5 list, 0 and 37 for volume 1 to 36, and -1) fall back to
// position 0 instead of failing.
TEST(OptionLists, AValueNoEntryMatchesShowsTheFirstEntry) {
  EXPECT_EQ(ShownEntry(*FindOptionList(&OptionSettings::KeyBeep), 6), 0u);
  EXPECT_EQ(ShownEntry(*FindOptionList(&OptionSettings::SpeakerVolume), 0), 0u);
  EXPECT_EQ(ShownEntry(*FindOptionList(&OptionSettings::SpeakerVolume), 37), 0u);
  EXPECT_EQ(ShownEntry(*FindOptionList(&OptionSettings::ScanMode), -1), 0u);
}

TEST(OptionLists, ChannelListsShowTheIndexPlusOne) {
  EXPECT_EQ(ChannelIndexShownText(0), "1");
  EXPECT_EQ(ChannelIndexShownText(199), "200");
  EXPECT_EQ(ChannelIndexFromShownText("1"), 0);
  EXPECT_EQ(ChannelIndexFromShownText("200"), 199);
  // Empty text, zero, negative numbers, trailing letters and non-numeric text all give nullopt, so
  // no index below 0 is produced.
  for (const char* text : {"", "0", "-3", "12a", "VFO1"}) {
    EXPECT_EQ(ChannelIndexFromShownText(text), std::nullopt) << text;
  }
}

// With ChannelLock at 1, display mode A shows entry 1 whatever DisplayModeA holds. The memory
// modes are enabled only when the shown entry is not 1.
TEST(OptionLists, ChannelLockForcesTheDisplayModeAndDisablesTheMemoryModes) {
  OptionSettings options;
  options.DisplayModeA = 2;
  EXPECT_FALSE(DisplayModeALocked(options));
  EXPECT_EQ(DisplayModeAShownEntry(options), 2u);
  EXPECT_TRUE(MemoryModesEnabled(DisplayModeAShownEntry(options)));

  options.ChannelLock = 1;
  EXPECT_TRUE(DisplayModeALocked(options));
  EXPECT_EQ(DisplayModeAShownEntry(options), 1u);
  EXPECT_FALSE(MemoryModesEnabled(DisplayModeAShownEntry(options)));
  EXPECT_EQ(options.DisplayModeA, 2) << "showing the forced entry stores nothing";

  options.ChannelLock = 0;
  options.DisplayModeA = 1;
  // Entry 1 disables the memory modes whether it was forced by the lock or chosen.
  EXPECT_FALSE(MemoryModesEnabled(DisplayModeAShownEntry(options)));
}

TEST(OptionLists, PowerOnBoxesTakeOnlyTheirCharacters) {
  // Letters are upper-cased, and digits and '-' pass unchanged.
  EXPECT_EQ(PowerOnTextKey('a'), 'A');
  EXPECT_EQ(PowerOnTextKey('Z'), 'Z');
  EXPECT_EQ(PowerOnTextKey('7'), '7');
  EXPECT_EQ(PowerOnTextKey('-'), '-');
  // Space, underscore, period, control characters and the non-ASCII byte 0xE9 are all refused.
  for (char c : {' ', '_', '.', '\0', '\x7F'}) EXPECT_EQ(PowerOnTextKey(c), std::nullopt) << c;
  EXPECT_EQ(PowerOnTextKey(static_cast<char>(0xE9)), std::nullopt);
  EXPECT_TRUE(PowerOnPasswordKey('0'));
  EXPECT_FALSE(PowerOnPasswordKey('a'));

  // Each empty box becomes a space, and the result is padded with spaces to seven characters: "A
  // B" plus four spaces.
  EXPECT_EQ(JoinPowerOnText({"A", "", "B"}), "A B    ");
  EXPECT_EQ(JoinPowerOnText({"1", "2", "3", "4", "5", "6", "7"}), "1234567");
  // The text after "12" is dropped, including the zero byte and the 9 behind it, and the trailing
  // spaces of "1234  " are removed.
  EXPECT_EQ(PasswordFromBox(std::string_view("12 \0 9", 6)), "12");
  EXPECT_EQ(PasswordFromBox("1234  "), "1234");
}

}  // namespace
}  // namespace zrk71
