// The 2-tone dialog without a window: the settings boxes' check, the values and dividers OK
// stores, the code grid's commits, and the channels' 2-tone choices OK mends.
#include "editors/two_tone_form.h"

#include <gtest/gtest.h>

#include "base/fixed_text.h"
#include "editors/channel_list.h"
#include "records/two_tone.h"

namespace zrk71 {
namespace {

namespace settings = two_tone_settings;

void Type(TwoToneForm& form, const std::vector<FormField<TwoToneForm>>& fields, const char* box,
          const std::string& text) {
  const FormField<TwoToneForm>* field = FindField(fields, box);
  ASSERT_NE(field, nullptr) << box;
  field->setText(form, text);
  field->left(form);
}

TEST(TwoToneForm, BoxesAreCheckedOnLeavingAndOkStoresValuesAndDividers) {
  const auto fields = TwoToneFields();
  DtmfSettings dtmf;
  TwoToneForm form = LoadTwoToneForm(dtmf);
  // The shown defaults: blank dividers 7, 51; a blank tone A 145, 12 (low byte first).
  EXPECT_EQ(form.dtmf.TwoTone.Settings[settings::kFirstDivider], 7);
  EXPECT_EQ(form.dtmf.TwoTone.Settings[settings::kFirstDivider + 1], 51);
  EXPECT_EQ(form.tones[0], "321.7");

  const struct {
    const char* typed;
    const char* shown;
  } checks[] = {{"5000", "3106"}, {"100", "280"}, {"", "2000"}, {"1234.5", "1234.5"}};
  for (const auto& c : checks) {
    Type(form, fields, "TextToneA", c.typed);
    EXPECT_EQ(form.tones[0], c.shown) << c.typed;
  }

  Type(form, fields, "TextFirstTone", "1000");
  form.secondTone = "0";  // a second tone stored as 0 and never edited
  RadioData data;
  StoreTwoToneForm(form, data);
  const auto& block = data.Dtmf.TwoTone.Settings;
  EXPECT_EQ(block[0], 39);  // 10000, high byte first
  EXPECT_EQ(block[1], 16);
  EXPECT_EQ(block[5], 18);  // 4800
  EXPECT_EQ(block[6], 192);
  EXPECT_EQ(block[7], 0) << "no second tone, no divider";
  EXPECT_EQ(block[8], 0);
  EXPECT_EQ(block[12], 57);  // tone A 1234.5 Hz: 12345, low byte first
  EXPECT_EQ(block[13], 48);
}

// OK stores what the dialog shows whichever box had the focus: a tone left at 0 (not set) stays
// 0, and a side-tone byte of 2..255, shown as a clear box, is stored as 0.
TEST(TwoToneForm, OkStoresWhatIsShownWhicheverBoxHadTheFocus) {
  const auto fields = TwoToneFields();
  DtmfSettings dtmf;
  dtmf.TwoTone.Settings[settings::kSideTone] = 7;
  RadioData unfocused;
  TwoToneForm form = LoadTwoToneForm(dtmf);
  ASSERT_EQ(form.firstTone, "0");
  StoreTwoToneForm(form, unfocused);
  RadioData focused;
  form = LoadTwoToneForm(dtmf);
  Type(form, fields, "TextFirstTone", form.firstTone);  // the box left as it was
  StoreTwoToneForm(form, focused);
  EXPECT_EQ(focused.Dtmf.TwoTone, unfocused.Dtmf.TwoTone);
  EXPECT_EQ(SettingsTone(focused.Dtmf.TwoTone, 0), 0);
  EXPECT_EQ(focused.Dtmf.TwoTone.Settings[settings::kSideTone], 0);
}

TEST(TwoToneForm, ListsStoreTheirPositionsWithTheDurationsOffset) {
  const auto fields = TwoToneFields();
  TwoToneForm form = LoadTwoToneForm(DtmfSettings{});
  const struct {
    const char* list;
    std::size_t position;
    std::size_t byte;
    int stored;
    const char* shown;
  } cases[] = {
      {"ComboCallFormat", 14, settings::kCallFormat, 14, "Long C"},
      {"ComboDecodeFormat", 3, settings::kSecondCallFormat, 3, "B-A"},
      {"ComboDuration1", 0, settings::kDurations[0], 5, "0.5"},
      {"ComboDuration3", 95, settings::kDurations[2], 100, "10.0"},
      {"ComboAutoResetTime", 250, settings::kTimeSelector, 250, "25.0"},
      {"ComboDelay", 20, settings::kDelaySelector, 20, "2000"},
  };
  for (const auto& c : cases) {
    const FormField<TwoToneForm>* field = FindField(fields, c.list);
    ASSERT_NE(field, nullptr) << c.list;
    EXPECT_EQ(field->choices[c.position].fixed, c.shown) << c.list;
    field->setValue(form, field->choices[c.position].value);
    EXPECT_EQ(form.dtmf.TwoTone.Settings[c.byte], c.stored) << c.list;
  }
}

TEST(TwoToneForm, GridCellsStoreTonesWithDividersAndOkMovesChannelsOffFreedCodes) {
  DtmfSettings dtmf;
  dtmf.TwoTone = DefaultTwoToneSettings();
  TwoToneForm form = LoadTwoToneForm(dtmf);
  CommitTwoToneCell(form, 2, TwoToneColumn::FirstTone, "1000");
  CommitTwoToneCell(form, 2, TwoToneColumn::SecondTone, "5000");
  CommitTwoToneCell(form, 2, TwoToneColumn::Name, "BASE 12345");
  const TwoToneCodeEntry& entry = form.dtmf.TwoTone.Codes[2];
  EXPECT_TRUE(IsCodeInUse(entry));
  EXPECT_EQ(entry.Values[2], 2);  // 9600000 / 16000 = 600
  EXPECT_EQ(entry.Values[3], 88);
  EXPECT_EQ(TwoToneCellText(form, 2, TwoToneColumn::SecondTone), "3106.0");
  EXPECT_EQ(TwoToneCellText(form, 2, TwoToneColumn::Name), "BASE 12");
  CommitTwoToneCell(form, 2, TwoToneColumn::SecondTone, "");
  EXPECT_EQ(TwoToneCellText(form, 2, TwoToneColumn::SecondTone), "");
  EXPECT_TRUE(IsCodeInUse(entry)) << "one tone is still a code";

  CommitTwoToneCell(form, 7, TwoToneColumn::FirstTone, "1500");
  RadioData data;
  data.Channels.records[0] = NewChannelRecord(1, "438.5");
  data.Channels.records[0].OptSignal = 2;  // 2-tone
  data.Channels.records[0].TwoToneCode = 7;
  data.Channels.ChannelCount = 1;
  CommitTwoToneCell(form, 7, TwoToneColumn::FirstTone, "");
  EXPECT_FALSE(IsCodeInUse(form.dtmf.TwoTone.Codes[7]));
  StoreTwoToneForm(form, data);
  EXPECT_EQ(data.Channels.records[0].TwoToneCode, 2);
}

}  // namespace
}  // namespace zrk71
