/*
 * Checks how two-tone settings and code entries store tones as byte pairs and read them back,
 * along with the limits the dialog places on frequencies and the lists it offers. Settings tones
 * are stored high byte first next to a divider, and the frequency slots are stored low byte first.
 * Code entries keep their own pairs and a mark, and a code counts as in use only once a tone is
 * set.
 */
#include "records/two_tone.h"

#include <gtest/gtest.h>

namespace zrk71 {
namespace {

using namespace two_tone_settings;

TEST(TwoTone, SettingsToneStoresValueHighFirstAndItsDivider) {
  TwoToneSettings data;
  SetSettingsTone(data, 0, 1000);
  // High byte first: 39 * 256 + 16; reading it back gives 1000 Hz again.
  EXPECT_EQ(data.Settings[kFirstTone], 39);  // 10000
  EXPECT_EQ(data.Settings[kFirstTone + 1], 16);
  EXPECT_EQ(data.Settings[kFirstDivider], 18);  // 4800
  EXPECT_EQ(data.Settings[kFirstDivider + 1], 192);
  EXPECT_DOUBLE_EQ(SettingsTone(data, 0), 1000);

  // A zero tone clears its divider to zero.
  SetSettingsTone(data, 1, 0);
  EXPECT_EQ(data.Settings[kSecondDivider], 0);
  EXPECT_EQ(data.Settings[kSecondDivider + 1], 0);
}

TEST(TwoTone, CodeToneStoresTheSixteenfoldDividerAndMarksInUse) {
  // A default code entry has mark 1 yet is not in use and shows no tone text.
  TwoToneCodeEntry entry = DefaultTwoToneSettings().Codes[0];
  EXPECT_FALSE(IsCodeInUse(entry));
  EXPECT_EQ(entry.Values[two_tone_code::kMark], 1);
  EXPECT_EQ(CodeToneText(entry, 0), "");

  // Setting tone 0 writes its pairs, leaves bytes 0 and 1 zero and makes the entry in use.
  SetCodeTone(entry, 0, 1000);
  EXPECT_TRUE(IsCodeInUse(entry));
  EXPECT_EQ(entry.Values[0], 0);
  EXPECT_EQ(entry.Values[1], 0);
  EXPECT_EQ(entry.Values[2], 2);  // 600
  EXPECT_EQ(entry.Values[3], 88);
  EXPECT_EQ(entry.Values[6], 39);  // 10000
  EXPECT_EQ(entry.Values[7], 16);
  EXPECT_EQ(CodeToneText(entry, 0), "1000.0");
  EXPECT_EQ(CodeToneText(entry, 1), "");  // no divider, nothing shown

  // Tones outside the grid's range are held to its ends: 5000 becomes 3106 and 10 becomes 288.
  SetCodeTone(entry, 1, 5000);  // the grid holds tones to 288 .. 3106 Hz
  EXPECT_EQ(CodeToneText(entry, 1), "3106.0");
  SetCodeTone(entry, 1, 10);
  EXPECT_EQ(CodeToneText(entry, 1), "288.0");

  SetFixed(entry.Name, "CALL");
  // ClearCode empties the name and the tones, so the entry is no longer in use.
  ClearCode(entry);
  EXPECT_FALSE(IsCodeInUse(entry));
  EXPECT_EQ(TrimFixed(entry.Name), "");
  EXPECT_EQ(CodeToneText(entry, 0), "");
}

TEST(TwoTone, SettingsFrequencyBoxRule) {
  const struct {
    const char* text;
    double hertz;
  } cases[] = {{"5000", 3106}, {"100", 280}, {"", 2000},       {"12a", 2000},
               {"1000", 1000}, {"280", 280}, {" 3106 ", 3106}, {"1234.5", 1234.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LimitSettingsTone(c.text), c.hertz) << c.text;
}

TEST(TwoTone, FrequenciesAreLowByteFirst) {
  TwoToneSettings data;
  // Slot 3 sits at bytes 18 and 19; 16 + 39 * 256 is the same 10000 that a settings tone of 1000
  // Hz stores.
  SetSettingsFrequency(data, 3, 1000);
  EXPECT_EQ(data.Settings[18], 16);
  EXPECT_EQ(data.Settings[19], 39);
  EXPECT_DOUBLE_EQ(SettingsFrequency(data, 3), 1000);
}

TEST(TwoTone, ShownDefaultsFillOnlyBlankFields) {
  TwoToneSettings blank;
  // Blank fields take the shown defaults.
  ApplyShownDefaults(blank);
  EXPECT_EQ(blank.Settings[5], 7);
  EXPECT_EQ(blank.Settings[6], 51);
  EXPECT_EQ(blank.Settings[7], 7);
  EXPECT_EQ(blank.Settings[8], 51);
  EXPECT_EQ(blank.Settings[12], 145);
  EXPECT_EQ(blank.Settings[13], 12);

  TwoToneSettings set;
  SetSettingsTone(set, 0, 1000);
  set.Settings[12] = 1;
  set.Settings[13] = 2;
  ApplyShownDefaults(set);
  // 18 and 192 remain from SetSettingsTone, and 12 and 13 keep 1 and 2 instead of the blank
  // defaults.
  EXPECT_EQ(set.Settings[5], 18);
  EXPECT_EQ(set.Settings[6], 192);
  EXPECT_EQ(set.Settings[12], 1);
  EXPECT_EQ(set.Settings[13], 2);
}

TEST(TwoTone, DialogLists) {
  // Durations count tenths from 0.5, so entry i is (i + 5) / 10 and 96 entries end at 10.0; times
  // step 0.1 from 0.0 to 25.0.
  const std::vector<std::string> durations = DurationTexts();
  ASSERT_EQ(durations.size(), 96u);
  EXPECT_EQ(durations.front(), "0.5");
  EXPECT_EQ(durations[10], "1.5");  // stored 15 tenths
  EXPECT_EQ(durations.back(), "10.0");
  const std::vector<std::string> times = TimeSelectorTexts();
  ASSERT_EQ(times.size(), 251u);
  EXPECT_EQ(times[0], "0.0");
  EXPECT_EQ(times[250], "25.0");
  const std::vector<std::string> delays = DelayTexts();
  ASSERT_EQ(delays.size(), 21u);
  EXPECT_EQ(delays[1], "100");
  EXPECT_EQ(delays.back(), "2000");
}

TEST(TwoTone, SideToneAboveOneReadsAsZero) {
  TwoToneSettings data;
  // Only 0 and 1 read as stored; any larger byte reads as 0.
  data.Settings[kSideTone] = 1;
  EXPECT_EQ(SideTone(data), 1);
  data.Settings[kSideTone] = 7;
  EXPECT_EQ(SideTone(data), 0);
}

}  // namespace
}  // namespace zrk71
