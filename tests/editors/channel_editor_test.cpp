// The channel editor's rules, without a window.
#include "editors/channel_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/channel_list.h"
#include "support/fake_texts.h"
#include "support/shipped_texts.h"
#include "base/band.h"
#include "base/fixed_text.h"
#include "support/scripted_prompt.h"

namespace zrk71 {
namespace {

// Each test starts from a fresh fixture: a three-record table, a scripted prompt that keeps every
// message it shows (read back with Texts), and a field list built on first use from the context.
class ChannelEditorTest : public ::testing::Test {
 protected:
  ChannelEditorTest() { band.Select(1); }  // UHF 400-490, VHF 136-174

  // Channels 1, 2 and VFO1 at 438.5 MHz.
  void SetUp() override {
    // Records are appended in this order, so records[0] is channel 1, records[1] channel 2 and
    // records[2] VFO1; tests that edit records[0] rely on this.
    for (const int number : {1, 2, kVfo1Number}) {
      table.records[table.ChannelCount++] = NewChannelRecord(number, "438.5");
    }
  }

  // The loader is given the prompt, so any message it shows is recorded along with the rest.
  ChannelForm Load(int number) { return LoadChannel(table, number, prompt); }
  const FormField<ChannelForm>& Field(const char* name) {
    // The list is built once and then kept; a test that changes the context must clear fields so
    // that the next call rebuilds it with the new settings.
    if (fields.empty()) fields = ChannelEditorFields(context);
    const FormField<ChannelForm>* field = FindField(fields, name);
    EXPECT_NE(field, nullptr) << name;
    return *field;
  }
  ChannelOkResult Ok(ChannelForm& form) {
    // Stores the form into the fixture's table and options, checking frequencies against the band
    // limits held in context.checks.
    return ApplyChannelEditor(form, table, options, context.checks);
  }

  BandState band;
  testing::ScriptedPrompt prompt;
  testing::IdTexts texts;
  // Declared after band, prompt and texts because members are initialised in declaration order and
  // the checks refer to those three; the false is the twoToneOffered flag that a later test turns
  // on.
  ChannelEditorContext context{{band.limits, prompt, texts}, false, {3, 7}, {4}};
  ChannelTable table;
  OptionSettings options;
  std::vector<FormField<ChannelForm>> fields;
};

TEST_F(ChannelEditorTest, LoadShowsTheRecordAsTextsAndTheCaptionNamesTheChannel) {
  // Direction 2 with 5 MHz in TxFreq: the form should show transmit 438.5 − 5 = 433.5 and offset
  // text 5.00000.
  table.records[0].OffsetDir = 2;
  SetFixed(table.records[0].TxFreq, "000500000");
  SetFixed(table.records[0].Name, "AB");
  // The tone is kept in tenths of a hertz, so 885 is shown as 88.5.
  table.records[0].CustomCtcss = 885;
  const ChannelForm form = Load(1);
  EXPECT_TRUE(form.exists);
  EXPECT_EQ(form.rxText, "438.50000");
  EXPECT_EQ(form.offsetText, "5.00000");
  EXPECT_EQ(form.txText, "433.50000");
  EXPECT_EQ(form.nameText, "AB");
  EXPECT_EQ(form.ownToneText, "88.5");
  EXPECT_TRUE(ChannelFieldsEnabled(form));
  // Normal channels are captioned by number, the TRF record by its own label.
  EXPECT_EQ(ChannelEditorCaption(1, texts), "T1300--- CH 1");
  EXPECT_EQ(ChannelEditorCaption(kTrfNumber, texts), "T1300--- CH RT");
}

TEST_F(ChannelEditorTest, TxFrequencyTextFollowsTheDirection) {
  struct Case {
    int direction;
    const char* expected;
  };
  // Direction 0 returns the receive text untouched, 1 adds the offset (438.5 + 5), 2 subtracts it,
  // and 3 shows the offset itself formatted as a frequency.
  for (const Case c : {Case{0, "438.5"}, Case{1, "443.50000"}, Case{2, "433.50000"},
                       Case{3, "5.00000"}}) {
    EXPECT_EQ(TxFrequencyText("438.5", c.direction, "5"), c.expected) << c.direction;
  }
  // No receive frequency gives no transmit frequency, whatever the direction.
  EXPECT_EQ(TxFrequencyText("", 1, "5"), "");
}

TEST_F(ChannelEditorTest, LeavingTheTransmitBoxDerivesDirectionAndOffset) {
  struct Case {
    const char* tx;
    int direction;
    const char* offset;
  };
  // Transmit above receive gives direction 1, below gives 2, equal gives 0 with a zero offset;
  // 145.5 lies in the other band, so it becomes direction 3 with the whole frequency as the offset
  // text.
  for (const Case c : {Case{"443.5", 1, "5.00000"}, Case{"433.5", 2, "5.00000"},
                       Case{"438.5", 0, "0.00000"}, Case{"145.5", 3, "145.50000"}}) {
    ChannelForm form = Load(1);
    form.txText = c.tx;
    LeaveTxBox(form, context.checks);
    EXPECT_EQ(form.record.OffsetDir, c.direction) << c.tx;
    EXPECT_EQ(form.offsetText, c.offset) << c.tx;
  }
  // All four entries lie within a band, so no message is shown.
  EXPECT_TRUE(prompt.shown.empty());
}

// The record keeps the offset, not the transmit frequency, for a plus or minus direction: a
// refused entry must fall back to the transmit frequency, never to the offset (5 MHz "TX").
TEST_F(ChannelEditorTest, AnOutOfBandTransmitEntryKeepsThePreviousTransmitFrequency) {
  struct Case {
    int direction;
    const char* tx;
  };
  // Each case expects the previous transmit frequency back: 438.5 plus or minus 5, or 438.5 itself
  // with no offset.
  for (const Case c : {Case{1, "443.50000"}, Case{2, "433.50000"}, Case{0, "438.50000"}}) {
    table.records[0].OffsetDir = std::int16_t(c.direction);
    // Direction 0 stores a zero offset; the other directions store 5 MHz.
    SetFixed(table.records[0].TxFreq, c.direction == 0 ? "000000000" : "000500000");
    ChannelForm form = Load(1);
    // Drop whatever loading showed, so that only the refusal of 600 MHz, outside both bands, is
    // compared.
    prompt.shown.clear();
    form.txText = "600";
    LeaveTxBox(form, context.checks);
    EXPECT_EQ(prompt.Texts(), (std::vector<std::string>{"T2001"})) << c.direction;
    EXPECT_EQ(form.txText, c.tx) << c.direction;
    EXPECT_EQ(form.record.OffsetDir, c.direction) << c.direction;
    EXPECT_EQ(form.offsetText, c.direction == 0 ? "0.00000" : "5.00000") << c.direction;
  }
}

TEST_F(ChannelEditorTest, LeavingTheOffsetRunsTheOffsetArithmetic) {
  ChannelForm form = Load(1);
  form.record.OffsetDir = 1;
  // 438.5 + 80.6 = 519.1 lies above 490, so the entry is refused with a message and the offset
  // becomes 490 − 438.5 = 51.5.
  form.offsetText = "80.6";
  LeaveOffset(form, context.checks);
  EXPECT_EQ(form.record.OffsetDir, 1);
  EXPECT_EQ(form.offsetText, "51.50000");  // transmit kept at the band's top, 490
  EXPECT_EQ(form.txText, "490.00000");
  EXPECT_EQ(prompt.Texts(), (std::vector<std::string>{"T2001"}));
}

TEST_F(ChannelEditorTest, OwnToneIsKeptWithinItsRange) {
  struct Case {
    const char* typed;
    const char* shown;
    int stored;
  };
  // An entry below 50.0 is raised to 50.0, one above 260.0 lowered to 260.0, an empty one becomes
  // 251.1 and one in range is kept; the stored value is the shown one times ten.
  for (const Case c : {Case{"45", "50.0", 500}, Case{"300", "260.0", 2600},
                       Case{"", "251.1", 2511}, Case{"88.5", "88.5", 885}}) {
    // The rule is checked on its own and then through OK, which writes the clamped text back into
    // the form.
    EXPECT_EQ(Check_DefindCTCSS(c.typed), c.shown) << c.typed;
    ChannelForm form = Load(1);
    form.ownToneText = c.typed;
    ASSERT_EQ(Ok(form), ChannelOkResult::Stored);
    EXPECT_EQ(form.ownToneText, c.shown);
    EXPECT_EQ(table.records[0].CustomCtcss, c.stored) << c.typed;
  }
}

TEST_F(ChannelEditorTest, DcsListAndInvertedBoxShareOneValue) {
  ChannelForm form = Load(1);
  // Tone type 2 selects DCS, which shows the DCS list and hides the CTCSS list.
  Field("ComboRxToneType").setValue(form, 2);
  Field("ComboRxDcs").setValue(form, 19);  // 023
  Field("CheckRxDcsInverted").setValue(form, 1);
  EXPECT_TRUE(Field("ComboRxDcs").visible(form));
  EXPECT_FALSE(Field("ComboRxCtcss").visible(form));
  ASSERT_EQ(Ok(form), ChannelOkResult::Stored);
  // The list index and the inverted box are combined into this one stored value, and loading
  // splits it back into both fields.
  EXPECT_EQ(table.records[0].RxDcs, 531);
  EXPECT_EQ(Field("ComboRxDcs").value(Load(1)), 19);
  EXPECT_EQ(Field("CheckRxDcsInverted").value(Load(1)), 1);
}

TEST_F(ChannelEditorTest, SquelchModesOfferedFollowToneSignallingAndReverse) {
  struct Case {
    int rxTone, txTone, signal, talkAround, reverse;
    std::vector<std::size_t> offered;
  };
  // From the cases: a receive tone offers mode 1, signalling 1 offers mode 2, a DCS receive tone
  // with signalling 3 offers all five, reverse leaves only mode 0, and under talk-around the
  // transmit tone, not the receive tone, offers mode 1.
  const Case cases[] = {
      {0, 0, 0, 0, 0, {0}},          {1, 0, 0, 0, 0, {0, 1}},       {2, 0, 3, 0, 0, {0, 1, 2, 3, 4}},
      {0, 0, 1, 0, 0, {0, 2}},       {1, 1, 1, 0, 1, {0}},          {0, 1, 0, 1, 0, {0, 1}},
      {1, 0, 0, 1, 0, {0}},
  };
  for (const Case& c : cases) {
    // Starting from the blank template leaves only the five fields set below to differ between
    // cases.
    ChannelRecord r = ChannelTemplate(1);
    r.RxToneType = std::int16_t(c.rxTone);
    r.TxToneType = std::int16_t(c.txTone);
    r.OptSignal = std::int16_t(c.signal);
    r.TalkAround = std::int16_t(c.talkAround);
    r.Reverse = std::int16_t(c.reverse);
    EXPECT_EQ(OfferedSquelchModes(r), c.offered) << c.rxTone << c.txTone << c.signal;
  }
}

TEST_F(ChannelEditorTest, CouplingsExcludeEachOtherAndKeepAnOfferedSquelchMode) {
  ChannelForm form = Load(1);
  form.record.RxToneType = 1;
  form.record.SquelchMode = 1;
  form.record.TalkAround = 1;
  // Each value is followed by changed, which runs the couplings to other fields; turning reverse
  // on must clear talk-around and pull the squelch mode back into what reverse offers.
  Field("CheckReverse").setValue(form, 1);
  Field("CheckReverse").changed(form);
  EXPECT_EQ(form.record.TalkAround, 0);
  EXPECT_EQ(form.record.SquelchMode, 0);  // reverse offers only the first entry
  Field("CheckTalkAround").setValue(form, 1);
  Field("CheckTalkAround").changed(form);
  EXPECT_EQ(form.record.Reverse, 0);

  // DTMF and five-tone PTT ID exclude each other the same way: setting one clears the other.
  form.record.FiveTonePttId = 2;
  Field("ComboDtmfPttId").setValue(form, 1);
  Field("ComboDtmfPttId").changed(form);
  EXPECT_EQ(form.record.FiveTonePttId, 0);
  Field("ComboFiveTonePttId").setValue(form, 3);
  Field("ComboFiveTonePttId").changed(form);
  EXPECT_EQ(form.record.DtmfPttId, 0);

  // Code 9 is not kept, so switching to signalling 3 moves the five-tone code onto a usable one
  // and swaps the visible code list.
  form.record.FiveToneCode = 9;
  Field("ComboOptSignal").setValue(form, 3);
  Field("ComboOptSignal").changed(form);
  EXPECT_EQ(form.record.FiveToneCode, 4);  // the first usable 5-tone code
  EXPECT_TRUE(Field("ComboFiveToneCode").visible(form));
  EXPECT_FALSE(Field("ComboDtmfCode").visible(form));
}

TEST_F(ChannelEditorTest, TwoToneIsOfferedOnlyWithItsFeatureFlag) {
  // Reads the labels and then clears the kept fields, so the next call rebuilds them from the
  // context as it then stands.
  auto labels = [&] {
    std::vector<std::string> shown;
    for (const FieldChoice& c : Field("ComboOptSignal").choices) shown.push_back(ChoiceLabel(c, texts));
    fields.clear();
    return shown;
  };
  // Without the flag the two-tone choice is left out of the list.
  EXPECT_EQ(labels(), (std::vector<std::string>{"T1206", "DTMF", "5Tone"}));
  context.twoToneOffered = true;
  EXPECT_EQ(labels(), (std::vector<std::string>{"T1206", "DTMF", "2Tone", "5Tone"}));
  // With two-tone offered, signalling value 3 sits at choice index 3, after the two-tone entry.
  EXPECT_EQ(ChoiceFor(Field("ComboOptSignal").choices, 3), 3u);
}

TEST_F(ChannelEditorTest, EnablingFollowsTheReceiveBoxDirectionAndChannel) {
  // Number 150 has no record, so the form starts empty and only the receive box is enabled.
  ChannelForm form = Load(150);
  EXPECT_FALSE(form.exists);
  EXPECT_EQ(form.rxText, "");
  for (const FormField<ChannelForm>& field : ChannelEditorFields(context)) {
    // A field with no enabled rule counts as enabled.
    const bool enabled = !field.enabled || field.enabled(form);
    EXPECT_EQ(enabled, field.name == "TextRxFreq") << field.name;
  }
  // Any receive text, even a single digit, enables the other fields.
  form.rxText = "4";
  EXPECT_TRUE(ChannelFieldsEnabled(form));
  EXPECT_TRUE(ReverseEnabled(form));
  EXPECT_TRUE(ScanAddEnabled(form));
  // Direction 3 turns reverse off, and the TRF record allows neither reverse nor scan add even
  // with a receive frequency.
  form.record.OffsetDir = 3;
  EXPECT_FALSE(ReverseEnabled(form));
  ChannelForm trf = Load(kTrfNumber);
  trf.rxText = "438.5";
  EXPECT_FALSE(ReverseEnabled(trf));
  EXPECT_FALSE(ScanAddEnabled(trf));
}

TEST_F(ChannelEditorTest, OkOnANumberWithoutRecordStoresNothingOrCreatesTheChannel) {
  // Kept to show that OK on an empty form leaves the table as it was.
  const ChannelTable before = table;
  ChannelForm empty = Load(150);
  EXPECT_EQ(Ok(empty), ChannelOkResult::NothingStored);
  EXPECT_EQ(table, before);

  ChannelForm added = Load(150);
  // With a receive frequency the missing channel is created and appended after the three fixture
  // records.
  added.rxText = "145.5";
  added.nameText = "AB";
  ASSERT_EQ(Ok(added), ChannelOkResult::Stored);
  ASSERT_EQ(table.ChannelCount, 4);
  const ChannelRecord& r = table.records[3];
  EXPECT_EQ(r.Number, 150);
  EXPECT_EQ(r.Used, 1);
  // Frequencies are stored as nine digits, 145.5 becoming 014550000; no offset leaves TxFreq all
  // zeros.
  EXPECT_EQ(TrimFixed(r.RxFreq), "014550000");
  EXPECT_EQ(TrimFixed(r.TxFreq), "000000000");
  // As the radio gives the name back, so that a write and a read leave it as it is.
  EXPECT_EQ(std::string(r.Name.begin(), r.Name.end()), std::string("AB\0  ", 5));
}

TEST_F(ChannelEditorTest, ClearingTheReceiveFrequencyDeletesOrRefuses) {
  // The shipped English and Chinese texts are used so the messages can be compared as shown.
  const FrequencyChecks english{band.limits, prompt, testing::ShippedTexts(Language::English)};
  const FrequencyChecks chinese{band.limits, prompt, testing::ShippedTexts(Language::Chinese)};
  ChannelForm vfo = Load(kVfo1Number);
  vfo.rxText.clear();
  // A VFO's receive frequency may not be cleared.
  EXPECT_EQ(ApplyChannelEditor(vfo, table, options, english), ChannelOkResult::Refused);

  ChannelForm last = Load(2);
  last.rxText.clear();
  table.ChannelCount = 2;  // channels 1 and 2 only
  // With the count cut to 2 the deletion is refused under either text set, and channel 2 stays.
  EXPECT_EQ(ApplyChannelEditor(last, table, options, english), ChannelOkResult::Refused);
  EXPECT_EQ(ApplyChannelEditor(last, table, options, chinese), ChannelOkResult::Refused);
  EXPECT_TRUE(ChannelExists(table, 2));
  EXPECT_EQ(prompt.Texts(),
            (std::vector<std::string>{"VFO can't be null!", "Leave at least one normal channel!",
                                      "Leave at least one normal channel!"}));

  // Restoring the count brings VFO1 back into the table, and now the deletion goes through.
  table.ChannelCount = 3;
  options.ChannelIndexA = 1;  // channel 2
  options.ChannelIndexB = 0;
  // Index A pointed at the deleted channel and moves onto a remaining one; B already pointed at
  // channel 1 and stays.
  EXPECT_EQ(Ok(last), ChannelOkResult::Deleted);
  EXPECT_FALSE(ChannelExists(table, 2));
  EXPECT_EQ(options.ChannelIndexA, 0);  // moved onto channel 1
  EXPECT_EQ(options.ChannelIndexB, 0);
}

TEST_F(ChannelEditorTest, ModifyingAChannelThatIsGoneShowsNoFindData) {
  // The form is loaded first and the channel deleted under it, so there is no record left to
  // modify.
  ChannelForm form = Load(1);
  DeleteChannel(table, 1);
  const ChannelTable before = table;
  const FrequencyChecks english{band.limits, prompt, testing::ShippedTexts(Language::English)};
  // Modifying fails, leaves the table as it was and shows a single message.
  EXPECT_FALSE(ModifyUFreData(table, form, english));
  EXPECT_EQ(table, before);
  EXPECT_EQ(prompt.Texts(), (std::vector<std::string>{"No Find Data!"}));
}

// FilterText returns the text it keeps, possibly changed, or nullopt when the entry as a whole is
// refused.
TEST(FormFieldRules, EachCharacterRuleKeepsItsCharacters) {
  struct Case {
    CharRule rule;
    const char* typed;
    std::optional<std::string> kept;
  };
  // Frequency keeps digits and the point, Digits only digits, Name upper-cases letters and refuses
  // spaces, and Any keeps spaces but refuses bytes outside ASCII.
  const Case cases[] = {
      {CharRule::Frequency, "438.5", "438.5"}, {CharRule::Frequency, "43a", std::nullopt},
      {CharRule::Digits, "0123", "0123"},      {CharRule::Digits, "1.5", std::nullopt},
      {CharRule::Name, "ab-9Z", "AB-9Z"},      {CharRule::Name, "A B", std::nullopt},
      {CharRule::Any, "a b", "a b"},           {CharRule::Any, "\xC3\xA9", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FilterText(c.rule, c.typed), c.kept) << c.typed;
}

}  // namespace
}  // namespace zrk71
