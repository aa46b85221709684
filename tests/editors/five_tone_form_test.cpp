// The 5-tone editor's working copy without a window: what it shows on opening, the self ID that
// codes follow, the call grid's commits, the information codes and the checks of OK.
#include "editors/five_tone_form.h"

#include <gtest/gtest.h>

#include "base/fixed_text.h"
#include "editors/channel_list.h"
#include "records/tone_standards.h"
#include "support/scripted_prompt.h"
#include "support/shipped_texts.h"

namespace zrk71 {
namespace {

// One parsed copy of the shipped English texts is built on first use and shared by every test, so
// the assertions below compare against the real shipped wording rather than keys.
const OptionFirstTexts& Texts() {
  static const OptionFirstTexts texts(testing::ShippedTexts(Language::English));
  return texts;
}

// Base settings: self ID 11111 and a PTT ID begin code that carries it after "E6". The tone
// duration and call 0's tone time are set to 200 so that opening can be seen to replace them.
FiveToneSettings Settings() {
  FiveToneSettings settings;
  SetFixed(settings.SelfId, "11111");
  settings.SelfIdLength = 5;
  settings.ToneDuration = 200;
  settings.Calls[0].ToneTime = 200;
  SetFixed(settings.PttIdBegin.Code, "E611111");
  settings.PttIdBegin.CodeLength = 7;
  return settings;
}

TEST(FiveToneForm, OpeningGuardsWhatNoListShowsAndShowsTheFirstInfoCode) {
  FiveToneSettings settings = Settings();
  settings.InfoCodes[0].Function = 3;
  SetFixed(settings.InfoCodes[0].Code, "123456");
  settings.InfoCodes[0].CodeLength = 3;
  SetFixed(settings.InfoCodes[0].Name, "KILL");
  const FiveToneForm form = LoadFiveToneForm(settings, Texts());
  // Opening replaces the out-of-range 200 by 70, both in the settings and in the grid cell text.
  EXPECT_EQ(form.settings.ToneDuration, 70);
  EXPECT_EQ(CallCellText(form, 0, CallColumn::ToneTime, Texts()), "70");
  EXPECT_EQ(form.selfId, "11111");
  EXPECT_EQ(form.pttIdBegin, "E611111");
  // The first info code is shown cut to its length, so "123456" with length 3 shows "123"; opening
  // also fills a tip.
  EXPECT_EQ(form.infoCode, "123");
  EXPECT_EQ(form.infoName, "KILL");
  EXPECT_FALSE(form.tip.empty());
}

TEST(FiveToneForm, CodesThatCarryTheSelfIdFollowItWhenItIsAccepted) {
  FiveToneForm form = LoadFiveToneForm(Settings(), Texts());
  // Call 4 holds the literal "SelfID" placeholder. This code and the PTT ID begin code must follow
  // an accepted self ID but not a rejected one.
  CommitCallCell(form, 4, CallColumn::Code, "12345CSelfID", Texts());
  testing::ScriptedPrompt prompt;
  form.selfId = "2222";
  // A four-digit ID fails the five-digit check with one message and false, and acceptedSelfId
  // keeps 11111, so the codes still count as carrying that ID.
  EXPECT_FALSE(AcceptFiveToneSelfId(form, Texts(), prompt));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"Please enter an ID of 5 digits!"});
  EXPECT_EQ(form.acceptedSelfId, "11111");

  form.selfId = "54321";
  // Accepting 54321 rewrites "E611111" to "E654321" and shows call 4 with the ID in place of the
  // placeholder.
  ASSERT_TRUE(AcceptFiveToneSelfId(form, Texts(), prompt));
  EXPECT_EQ(form.pttIdBegin, "E654321");
  EXPECT_EQ(CallCellText(form, 4, CallColumn::Code, Texts()), "12345C54321");
  EXPECT_EQ(form.acceptedSelfId, "54321");
}

TEST(FiveToneForm, GridCellsStoreByTheirColumnsRules) {
  FiveToneForm form = LoadFiveToneForm(Settings(), Texts());
  // The typed code is stored repeat-ruled: each digit equal to the one before it becomes E, giving
  // "1E2E3" with length 5, and the call is marked used.
  CommitCallCell(form, 0, CallColumn::Code, "11223", Texts());
  EXPECT_EQ(CallCellText(form, 0, CallColumn::Code, Texts()), "1E2E3");
  EXPECT_EQ(form.settings.Calls[0].CodeLength, 5);
  EXPECT_EQ(form.settings.Calls[0].Empty, 0);
  CommitCallCell(form, 0, CallColumn::Code, "", Texts());
  EXPECT_EQ(form.settings.Calls[0].Empty, 1) << "an emptied code frees the call";

  CommitCallCell(form, 1, CallColumn::ToneTime, "90", Texts());
  // A tone time of 90 is kept, while 200 is replaced by 70, the same value that opening uses.
  CommitCallCell(form, 2, CallColumn::ToneTime, "200", Texts());
  EXPECT_EQ(form.settings.Calls[1].ToneTime, 90);
  EXPECT_EQ(form.settings.Calls[2].ToneTime, 70);
  CommitCallCell(form, 1, CallColumn::Standard, "ZVEI1", Texts());
  EXPECT_EQ(CallCellText(form, 1, CallColumn::Standard, Texts()), "ZVEI1");
  // A standard chosen anew brings its default tone time and its tip; leaving the list on the
  // row's own standard keeps the row's time.
  for (const auto& [name, time] : {std::pair{"CCIR1", 100}, std::pair{"EEA", 40}}) {
    CommitCallCell(form, 3, CallColumn::Standard, name, Texts());
    EXPECT_EQ(form.settings.Calls[3].ToneTime, time) << name;
    EXPECT_EQ(form.tip, *ToneStandardTipText(name, Texts())) << name;
  }
  CommitCallCell(form, 3, CallColumn::ToneTime, "55", Texts());
  CommitCallCell(form, 3, CallColumn::Standard, "EEA", Texts());
  EXPECT_EQ(form.settings.Calls[3].ToneTime, 55);
  // Names are cut to seven characters, so "BASE 12345" is kept as "BASE 12".
  CommitCallCell(form, 1, CallColumn::Name, "BASE 12345", Texts());
  EXPECT_EQ(CallCellText(form, 1, CallColumn::Name, Texts()), "BASE 12");
  // The Special column is filled from the code and can't be typed into.
  EXPECT_FALSE(CallCellEditable(CallColumn::Special));
}

// OK moves what pointed at a freed call: channels that chose it and the alarm's 5-tone ID.
TEST(FiveToneForm, StoringFreesNoCallThatAChannelOrTheAlarmStillNames) {
  // Calls 2 and 6 are marked used with the same code; call 6 is the one that the channel and the
  // alarm refer to.
  RadioData data;
  data.FiveTone = Settings();
  for (int call : {2, 6}) {
    data.FiveTone.Calls[std::size_t(call)].Empty = 0;
    SetFixed(data.FiveTone.Calls[std::size_t(call)].Code, "12345");
    data.FiveTone.Calls[std::size_t(call)].CodeLength = 5;
  }
  data.Channels.records[0] = NewChannelRecord(1, "438.5");
  data.Channels.records[0].OptSignal = 3;  // 5-tone
  data.Channels.records[0].FiveToneCode = 6;
  data.Channels.ChannelCount = 1;
  data.Alert.AlarmIdType = std::uint8_t(AlarmIdKind::FiveTone);
  data.Alert.AlarmIdCode = 6;
  FiveToneForm form = LoadFiveToneForm(data.FiveTone, Texts());
  // Emptying call 6's code in the grid frees it, and StoreFiveToneForm then writes the form back
  // into data.
  CommitCallCell(form, 6, CallColumn::Code, "", Texts());
  StoreFiveToneForm(form, data);
  EXPECT_EQ(data.FiveTone.Calls[6].Empty, 1);
  // Both the channel's FiveToneCode and AlarmIdCode move from 6 to 2, the other call marked used
  // in this setup.
  EXPECT_EQ(data.Channels.records[0].FiveToneCode, 2);
  EXPECT_EQ(data.Alert.AlarmIdCode, 2);

  // A DTMF identification code is no 5-tone call and stays.
  data.Alert.AlarmIdType = std::uint8_t(AlarmIdKind::Dtmf);
  data.Alert.AlarmIdCode = 15;
  StoreFiveToneForm(form, data);
  EXPECT_EQ(data.Alert.AlarmIdCode, 15);
}

TEST(FiveToneForm, SwitchingInfoCodesKeepsWhatWasTypedAndOkChecksThem) {
  FiveToneForm form = LoadFiveToneForm(Settings(), Texts());
  form.infoFunction = 3;  // remote kill
  form.infoCode = "123";
  form.infoName = "KILL";
  // Switching to info code 1 shows its empty code. What was typed for code 0 is kept and returns
  // when code 0 is shown again.
  ShowFiveToneInfoCode(form, 1);
  EXPECT_EQ(form.infoCode, "");
  ShowFiveToneInfoCode(form, 0);
  EXPECT_EQ(form.infoCode, "123");
  EXPECT_EQ(form.infoName, "KILL");

  testing::ScriptedPrompt prompt;
  bool selfIdBack = false;
  // Function 3 with no wake-up code fails, and selfIdBack stays false because the self ID is not
  // what failed.
  EXPECT_FALSE(FiveToneFormAcceptable(form, Texts(), prompt, selfIdBack));
  EXPECT_FALSE(selfIdBack);
  EXPECT_EQ(prompt.Texts().front(), "A remote kill or stun code needs a wake-up code!");

  form.infoFunction = 0;
  prompt.shown.clear();
  // With function 0 no wake-up code is needed, so the same form passes; the streamed count shows
  // any message that came up.
  EXPECT_TRUE(FiveToneFormAcceptable(form, Texts(), prompt, selfIdBack)) << prompt.Texts().size();
  form.selfId = "123";
  // A three-digit self ID fails and sets selfIdBack, which marks the self ID as the failing field.
  EXPECT_FALSE(FiveToneFormAcceptable(form, Texts(), prompt, selfIdBack));
  EXPECT_TRUE(selfIdBack);
}

TEST(FiveToneForm, ASpecialCallIsResetOnlyAfterOk) {
  FiveToneForm form = LoadFiveToneForm(Settings(), Texts());
  // The message code makes call 7 special, so its Special cell has text.
  CommitCallCell(form, 7, CallColumn::Code, "E1E2345E4142", Texts());
  ASSERT_FALSE(CallCellText(form, 7, CallColumn::Special, Texts()).empty());
  testing::ScriptedPrompt prompt;
  // Answers are used in order: the first reset sees Cancel and the second sees Ok.
  prompt.answers = {PromptAnswer::Cancel, PromptAnswer::Ok};
  EXPECT_FALSE(ResetSpecialCall(form, 7, Texts(), prompt));
  EXPECT_FALSE(CallCellText(form, 7, CallColumn::Code, Texts()).empty());
  EXPECT_TRUE(ResetSpecialCall(form, 7, Texts(), prompt));
  EXPECT_EQ(CallCellText(form, 7, CallColumn::Code, Texts()), "");
  EXPECT_EQ(prompt.Texts().back(), kResetSpecialCallQuestion);
  // Call 8 holds no special code, so the reset returns false without asking.
  EXPECT_FALSE(ResetSpecialCall(form, 8, Texts(), prompt)) << "an ordinary call asks nothing";
}

TEST(FiveToneForm, SignallingIdsComeFromTheirSection) {
  EXPECT_EQ(Texts().LookupText(kFiveToneCaptionId), "5Tone");
  EXPECT_EQ(Texts().LookupText(kFiveToneSelfIdLabelId), "Self ID");
  EXPECT_EQ(Texts().LookupText(101), "OK");
  EXPECT_EQ(CallColumnHeader(CallColumn::Code, Texts()), "Code");
}

TEST(FiveToneForm, TheComposerBuildsMessageAndAniCodesIntoItsTarget) {
  FiveToneForm form = LoadFiveToneForm(Settings(), Texts());
  testing::ScriptedPrompt prompt;
  // The composer targets call 9. The target "1234" fails the five-digit check before anything is
  // written.
  FiveToneSpecialForm message = NewFiveToneSpecialCall(SpecialCallTarget::Call, 9);
  message.messageTarget = "1234";
  message.message = "AB";
  EXPECT_FALSE(PlaceFiveToneSpecialCall(message, form, Texts(), prompt));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"Please enter an ID of 5 digits!"});
  message.messageTarget = "12345";
  ASSERT_TRUE(PlaceFiveToneSpecialCall(message, form, Texts(), prompt));
  // The stored code follows the repeat rule, so "E112345E4142" becomes "E1E2345E4142", and call 9
  // is marked used.
  EXPECT_EQ(CallCellText(form, 9, CallColumn::Code, Texts()), "E1E2345E4142");
  EXPECT_EQ(form.settings.Calls[9].Empty, 0);

  // With call index -1 the placed ANI code lands in call 0. Separator 0xC appears as "C", and the
  // call keeps the "SelfID" placeholder.
  FiveToneSpecialForm ani = NewFiveToneSpecialCall(SpecialCallTarget::Call, -1);
  ani.kind = std::int16_t(SpecialCallKind::Ani);
  ani.aniTarget = "12345";
  ani.separator = 0xC;
  ASSERT_TRUE(PlaceFiveToneSpecialCall(ani, form, Texts(), prompt));
  EXPECT_EQ(CallCellText(form, 0, CallColumn::Code, Texts()), "12345CSelfID");
  EXPECT_NE(CallCellText(form, 0, CallColumn::Special, Texts()), "");

  // For the PTT ID end target, the form's current self ID 54321 is written into the code in place
  // of the placeholder.
  ani.target = SpecialCallTarget::PttIdEnd;
  form.selfId = "54321";
  ASSERT_TRUE(PlaceFiveToneSpecialCall(ani, form, Texts(), prompt));
  EXPECT_EQ(form.pttIdEnd, "12345C54321") << "a PTT ID carries the self ID itself";
}

}  // namespace
}  // namespace zrk71
