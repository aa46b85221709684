// The tables of the function-settings and programmable-keys dialogs, without a window.
#include <gtest/gtest.h>

#include "editors/channel_list.h"
#include "editors/function_settings_form.h"
#include "editors/key_settings_form.h"
#include "support/fake_texts.h"
#include "base/fixed_text.h"

namespace zrk71 {
namespace {

// A P-key list shows stored values 1 to 16 as they are, and 0, 17 or 99 as 17. A shortcut list
// shows 2 to 16 as they are, and 0, 1, 17 or 99 as 0. Every key is filled with the same value, so
// checking one element of each array is enough.
TEST(KeySettingsForm, KeysOpenAsTheirListsShowThem) {
  struct Case {
    std::int16_t stored;
    std::int16_t keyMode;   // as a P-key list shows it
    std::int16_t shortcut;  // as a shortcut list shows it
  };
  for (const Case c : {Case{0, 17, 0}, Case{1, 1, 0}, Case{2, 2, 2}, Case{16, 16, 16},
                       Case{17, 17, 0}, Case{99, 17, 0}}) {
    OptionSettings options;
    options.KeyModeKeys.fill(c.stored);
    options.ShortcutKeys.fill(c.stored);
    const OptionSettings working = LoadKeySettings(options);
    EXPECT_EQ(working.KeyModeKeys[11], c.keyMode) << c.stored;
    EXPECT_EQ(working.ShortcutKeys[3], c.shortcut) << c.stored;
  }
}

// The twelve P-key lists come first and the four shortcut lists follow. Index 11 is P6 in group 2
// with 17 choices. Index 12 opens the shortcut group, with choices from V/M to RDW, and shows
// nothing for a value it has no choice for. The last list writes ShortcutKeys[3].
TEST(KeySettingsForm, SixteenListsInTheirGroups) {
  const auto fields = KeySettingsFields();
  ASSERT_EQ(fields.size(), 16u);
  EXPECT_EQ(fields[11].name, "ComboKey2P6");
  EXPECT_EQ(fields[11].labelText, "P6");
  EXPECT_EQ(fields[11].groupNumber, 2);
  EXPECT_EQ(fields[11].choices.size(), 17u);
  EXPECT_EQ(fields[12].name, "ComboShortcutPA");
  EXPECT_EQ(fields[12].groupId, kShortcutGroupId);
  EXPECT_EQ(fields[12].choices.front().fixed, "V/M");
  EXPECT_EQ(fields[12].choices.back().fixed, "RDW");
  EXPECT_EQ(fields[12].unmatched, Unmatched::ShowNothing);
  OptionSettings options;
  fields[15].setValue(options, 9);
  EXPECT_EQ(options.ShortcutKeys[3], 9);
}

// Channels 10, 2 and 201 are in the table, yet the channel list has only two choices. Its second
// choice shows 10 and stores 9, the channel number minus one.
TEST(FunctionSettingsForm, ListsStoreTheirValuesAndChannelListsTheNumberMinusOne) {
  ChannelTable channels;
  for (const int number : {10, 2, 201}) {
    channels.records[channels.ChannelCount++] = NewChannelRecord(number, "435.5");
  }
  const auto fields = FunctionSettingsFields(channels);
  testing::IdTexts texts;
  const auto* volume = FindField(fields, "Combo5111");
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->choices.front().value, 1);  // the number shown
  const auto* channelA = FindField(fields, "Combo5103");
  ASSERT_NE(channelA, nullptr);
  ASSERT_EQ(channelA->choices.size(), 2u);
  EXPECT_EQ(channelA->choices[1].fixed, "10");
  EXPECT_EQ(channelA->choices[1].value, 9);
  const auto* timer = FindField(fields, "Combo5124");
  // The third timer choice's label joins its fixed part with its text as the fake texts give it.
  EXPECT_EQ(ChoiceLabel(timer->choices[2], texts), "2 T5306");
  EXPECT_EQ(FindField(fields, "TextPowerOn")->maxLength, 7);
  // The list must exist even though it stores nothing.
  EXPECT_NE(FindField(fields, "Combo5104"), nullptr);  // side B display mode, stores nothing
}

// Locking the channel through Combo5100 takes effect only when its changed handler runs.
TEST(FunctionSettingsForm, ChannelLockForcesDisplayModeOneAndDisablesTheMemoryModes) {
  const auto fields = FunctionSettingsFields(ChannelTable{});
  FunctionSettingsForm form = LoadFunctionSettings(OptionSettings{});
  const auto& displayA = *FindField(fields, "Combo5101");
  const auto& memoryA = *FindField(fields, "Combo5102");
  EXPECT_TRUE(displayA.enabled(form));
  EXPECT_TRUE(memoryA.enabled(form));
  FindField(fields, "Combo5100")->setValue(form, 1);
  // setValue only stores the value. changed() is what forces DisplayModeA to 1 and disables both
  // side-A mode lists.
  FindField(fields, "Combo5100")->changed(form);
  EXPECT_EQ(form.options.DisplayModeA, 1);
  EXPECT_EQ(displayA.value(form), 1);
  EXPECT_FALSE(displayA.enabled(form));
  EXPECT_FALSE(memoryA.enabled(form));
}

// Loading trims trailing blanks and NULs from the fixed texts. OK writes back texts that were not
// edited byte for byte, so the password's NUL padding and the text's final byte survive. Edited
// text is blank-padded over all 8 bytes of PowerOnText, keeping its inner blank.
TEST(FunctionSettingsForm, OkJoinsTheBoxesAndKeepsUntouchedTextsAsTheyWere) {
  OptionSettings options;
  options.PowerOnText = {'A', 'B', ' ', ' ', ' ', ' ', ' ', '\0'};
  options.PowerOnPassword = {'1', '2', '\0', '\0', '\0', '\0'};
  FunctionSettingsForm form = LoadFunctionSettings(options);
  EXPECT_EQ(form.powerOnText, "AB");
  EXPECT_EQ(form.password, "12");
  SaveFunctionSettings(form);
  EXPECT_EQ(form.options, options);

  form.powerOnText = "A C";
  form.password = "9876";
  SaveFunctionSettings(form);
  EXPECT_EQ(std::string(form.options.PowerOnText.data(), 8), "A C     ");
  EXPECT_EQ(TrimFixed(form.options.PowerOnPassword), "9876");
}

}  // namespace
}  // namespace zrk71
