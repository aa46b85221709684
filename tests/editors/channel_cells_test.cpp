// Cell edits and Set for Selected: values go through the channel editor's rules, and a value the
// rules would warn about leaves the channel as it was, with the warning as the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/band.h"
#include "base/fixed_text.h"
#include "editors/channel_editor.h"
#include "editors/channel_list.h"
#include "records/channel_texts.h"
#include "support/fake_texts.h"
#include "support/scripted_prompt.h"

namespace zrk71 {
namespace {

class ChannelCellsTest : public ::testing::Test {
 protected:
  ChannelCellsTest() {
    band.Select(1);  // UHF 400-490, VHF 136-174
    texts.shippedFixedTexts = true;
  }

  void SetUp() override {
    for (const int number : {1, 2, 3, kVfo1Number}) {
      table.records[table.ChannelCount++] = NewChannelRecord(number, "438.5");
    }
  }

  ChannelFieldsResult Set(std::vector<int> numbers, ChannelField field, ChannelFieldValue value) {
    const std::vector<ChannelFieldSetting> values{{field, std::move(value)}};
    return SetChannelFields(table, options, numbers, values, context);
  }
  const ChannelRecord& Channel(int number) {
    return table.records[static_cast<std::size_t>(FindChannel(table, number))];
  }

  BandState band;
  testing::ScriptedPrompt prompt;
  testing::IdTexts texts;
  ChannelEditorContext context{{band.limits, prompt, texts}, false, {}, {}};
  ChannelTable table;
  OptionSettings options;
};

TEST_F(ChannelCellsTest, TypedFrequenciesFollowTheEditorsRules) {
  // A transmit frequency in the receive frequency's band gives direction and offset.
  EXPECT_EQ(Set({1}, ChannelField::TxFreq, {"443.5"}).changed, std::vector<int>{1});
  EXPECT_EQ(Channel(1).OffsetDir, 1);
  EXPECT_EQ(TrimFixed(Channel(1).TxFreq), "000500000");
  // In the other band it is kept as a separate transmit frequency.
  Set({2}, ChannelField::TxFreq, {"145.5"});
  EXPECT_EQ(Channel(2).OffsetDir, 3);
  EXPECT_EQ(TrimFixed(Channel(2).TxFreq), "014550000");
  // A receive frequency typed into an empty row creates the channel.
  EXPECT_EQ(Set({7}, ChannelField::RxFreq, {"145.2"}).changed, std::vector<int>{7});
  EXPECT_EQ(TrimFixed(Channel(7).RxFreq), "014520000");
  EXPECT_EQ(Channel(7).Used, 1);
  // Clearing it deletes the channel again.
  Set({7}, ChannelField::RxFreq, {""});
  EXPECT_FALSE(ChannelExists(table, 7));
  EXPECT_TRUE(prompt.shown.empty());  // the rules' messages are reasons, never shown here
}

TEST_F(ChannelCellsTest, RefusedValuesLeaveTheChannelAsItWasAndSayWhy) {
  const ChannelTable before = table;
  struct Case {
    int number;
    ChannelField field;
    ChannelFieldValue value;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {1, ChannelField::RxFreq, {"500"}, "T7537"},    // out of band: not corrected but refused
      {1, ChannelField::RxFreq, {"12.x"}, "T7537"},
      {1, ChannelField::TxFreq, {"600"}, "T7537"},
      {kVfo1Number, ChannelField::RxFreq, {""}, "VFO can't be null!"},
      {kVfo1Number, ChannelField::ScanAdd, {{}, 0}, "T7533"},  // scan add: channels 1 to 200
      {1, ChannelField::RxTone, {"D99"}, "T7534"},
      {1, ChannelField::Name, {"TOO-LONG"}, "T7535"},
      {1, ChannelField::Name, {"A<B"}, "T7535"},
      {1, ChannelField::Power, {{}, 7}, "T7533"},  // no such choice
  };
  for (const Case& c : cases) {
    const ChannelFieldsResult result = Set({c.number}, c.field, c.value);
    EXPECT_TRUE(result.changed.empty()) << c.value.text;
    ASSERT_EQ(result.refused.size(), 1u) << c.value.text;
    EXPECT_EQ(result.refused[0].number, c.number);
    EXPECT_EQ(result.refused[0].reason.substr(0, c.reason.size()), c.reason) << c.value.text;
  }
  EXPECT_EQ(table, before);
  EXPECT_EQ(ChannelFieldsReport({{2}, {{kVfo1Number, "T7533"}}}, texts), "T7532\nT7531");
}

TEST_F(ChannelCellsTest, ToneTextsBecomeTheEditorsToneFields) {
  Set({1}, ChannelField::RxTone, {"d023i"});
  EXPECT_EQ(Channel(1).RxToneType, 2);
  EXPECT_EQ(Channel(1).RxDcs, 531);
  Set({1}, ChannelField::TxTone, {"88.5"});
  EXPECT_EQ(Channel(1).TxToneType, 1);
  EXPECT_EQ(Channel(1).TxCtcss, 9);
  Set({2}, ChannelField::TxTone, {"123.4"});  // not in the table: the channel's own tone
  EXPECT_EQ(Channel(2).TxCtcss, kCustomCtcssIndex);
  EXPECT_EQ(Channel(2).CustomCtcss, 1234);
  Set({1}, ChannelField::RxTone, {"T1206"});  // the text of "no tone"
  EXPECT_EQ(Channel(1).RxToneType, 0);
  const std::vector<std::string> choices = ToneCellChoices(texts);
  ASSERT_EQ(choices.size(), 1u + 51 + 1024);
  EXPECT_EQ(choices[1], "62.5");
  EXPECT_EQ(choices[52], "D000N");
  EXPECT_EQ(choices.back(), "D777I");
}

TEST_F(ChannelCellsTest, SetForSelectedChangesWhatTakesTheValueAndListsTheRest) {
  SetForSelectedForm form;
  form.set[2] = 1;  // power
  form.power = 2;
  form.set[3] = 1;  // scan add
  form.scanAdd = 0;
  const std::vector<ChannelFieldSetting> values = SetForSelectedValues(form, texts);
  ASSERT_EQ(values.size(), 2u);
  // Row 9 holds no channel and is passed over; VFO1 takes no scan add and keeps its power too.
  const std::vector<int> rows{1, 3, 9, kVfo1Number};
  const ChannelFieldsResult result = SetChannelFields(table, options, rows, values, context);
  EXPECT_EQ(result.changed, (std::vector<int>{1, 3}));
  ASSERT_EQ(result.refused.size(), 1u);
  EXPECT_EQ(result.refused[0], (ChannelRefusal{kVfo1Number, "T7533"}));
  EXPECT_EQ(Channel(1).Power, 2);
  EXPECT_EQ(Channel(3).ScanAdd, 0);
  EXPECT_EQ(Channel(kVfo1Number).Power, 0);
  EXPECT_EQ(Channel(2).Power, 0);
  EXPECT_FALSE(ChannelExists(table, 9));
}

}  // namespace
}  // namespace zrk71
