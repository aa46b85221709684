/*
 * Tests the rules that turn typed 5-tone codes into stored ones and back. ApplyRepeatRule writes E
 * for a digit equal to the character before it, except in parts that must stay as typed, and
 * Mid5ToneNoE undoes this for a slice. SaveTimeCallCode and SaveCallCodes put the self ID into
 * codes at save time. The editor helpers guard display values, pad shown codes with E, check
 * five-digit IDs and check kill, stun and wake-up info codes.
 */
#include "editors/five_tone_rules.h"

#include <gtest/gtest.h>

#include "base/language_texts.h"
#include "support/fake_texts.h"
#include "base/fixed_text.h"
#include "support/scripted_prompt.h"

namespace zrk71 {
namespace {

using namespace std::string_view_literals;

TEST(FiveToneRepeatRule, RepeatsBecomeE) {
  struct Case {
    std::string_view typed;
    std::string_view selfId;
    std::string_view stored;
  };
  // Each character is compared with the previous output character, not the typed one. So "111"
  // gives "1E1" because the third 1 follows an E, and E's that are already typed stay.
  const Case cases[] = {
      {"11223", "54321", "1E2E3"},
      {"111", "54321", "1E1"},
      {"1EE", "54321", "1EE"},
      {"", "54321", ""},
      {"7", "54321", "7"},
      // ANI call code: the separator and the "S" after it stay as typed.
      {"111111SelfID", "54321", "1E1E11SelfID"},
      // ANI PTT ID code ending in the self ID, as typed or repeat-normalised.
      {"12345554321", "54321", "12345554321"},
      {"2222211E1E1", "11111", "2E2E211E1E1"},
      {"2222211E1E1", "54321", "2E2E21EE1E1"},
      {"12345554320", "54321", "12345E54320"},
      // Message code: the character codes from the 9th on stay as typed.
      {"E112345E4444", "54321", "E1E2345E4444"},
      {"E11234", "54321", "E1E234"},
  };
  for (const Case& c : cases) {
    // With self ID 11111 the tail "1E1E1" is recognised as the repeat-ruled ID and kept. With
    // 54321 it is ordinary digits, and "11E1E1" becomes "1EE1E1". "12345554320" ends in no self
    // ID, so its separator 5 after a 5 becomes E.
    EXPECT_EQ(ApplyRepeatRule(c.typed, c.selfId), c.stored) << c.typed << " / " << c.selfId;
  }
}

TEST(FiveToneRepeatRule, Mid5ToneNoEExpandsRepeats) {
  struct Case {
    std::string_view code;
    std::size_t start;
    std::size_t length;
    std::string_view part;
  };
  // Start is 1-based. Each E is turned back into the digit before it, and the slice is clipped to
  // the code's end, so "123" from 2 for 10 gives "23" and from 4 gives "". A leading E has no
  // digit before it and stays, as in "E12".
  const Case cases[] = {
      {"1E2E3", 1, 5, "11223"}, {"1E2E3", 2, 3, "122"},
      {"12E45", 3, 2, "24"},    {"1EE", 1, 3, "111"},
      {"123", 2, 10, "23"},     {"123", 4, 1, ""},
      {"E12", 1, 3, "E12"},     {"1E1E1CSelfID", 1, 5, "11111"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mid5ToneNoE(c.code, c.start, c.length), c.part) << c.code << " " << c.start;
  }
}

TEST(FiveToneSave, CallCodesCarryTheSelfId) {
  struct Case {
    std::string_view stored;
    std::string_view selfId;
    std::string_view saved;
  };
  // An "E2" code of three or more characters keeps "E2" and gets the self ID in place of the rest
  // ("E2999" to "E254321"). An "E6" code gets the ID too, which is then repeat-ruled: "E61111"
  // with 55555 gives "E65E5E5".
  const Case cases[] = {
      {"E2", "54321", "E2"},  // two characters or fewer stay as they are
      {"11", "54321", "11"},
      {"112", "54321", "1E2"},
      {"E2999", "54321", "E254321"},
      {"E6", "54321", "E6"},
      {"E61111", "55555", "E65E5E5"},
      {"12345CSelfID", "54321", "12345C54321"},
      {"11111CSelfID", "54321", "1E1E1C54321"},
      {"12345C54321", "54321", "12345C54321"},
      {"12345C11111", "54321", "12345C1E1E1"},  // another ID: an ordinary code
      {"12  ", "54321", "12"},
      {"123\0"
       "99"sv,
       "54321", "123"},
  };
  for (const Case& c : cases) {
    // "SelfID" is replaced by the ID, and the target digits before it are repeat-ruled. A code
    // carrying another ID counts as ordinary, so its tail is repeat-ruled. Trailing spaces are
    // dropped and a NUL ends the code, which drops the "99" after it.
    EXPECT_EQ(SaveTimeCallCode(c.stored, c.selfId), c.saved) << c.stored << " / " << c.selfId;
  }
}

TEST(FiveToneSave, SaveCallCodesSetsLengthAndToneTime) {
  FiveToneSettings s;
  SetFixed(s.Calls[0].Code, "12345CSelfID");
  s.Calls[0].CodeLength = 12;
  s.Calls[0].ToneTime = 200;
  SetFixed(s.Calls[1].Code, "11223");
  s.Calls[1].CodeLength = 3;
  s.Calls[1].ToneTime = 120;
  // Each call goes through the save-time rule, and CodeLength is set from the saved text rather
  // than the old length: call 1 had length 3 but saves as five characters. A tone time of 200
  // becomes 70 while 120 stays, and a call with no code gets length 0.
  SaveCallCodes(s, "54321");
  EXPECT_EQ(TrimFixed(s.Calls[0].Code), "12345C54321");
  EXPECT_EQ(s.Calls[0].CodeLength, 11);  // no trailing "E" is sent for the lost character
  EXPECT_EQ(s.Calls[0].ToneTime, 70);
  EXPECT_EQ(TrimFixed(s.Calls[1].Code), "1E2E3");
  EXPECT_EQ(s.Calls[1].CodeLength, 5);
  EXPECT_EQ(s.Calls[1].ToneTime, 120);
  EXPECT_EQ(s.Calls[2].CodeLength, 0);
}

TEST(FiveToneEditor, GridCodeCommitMarksTheCallUsedOrFree) {
  CallRecord call;
  // A committed grid code is repeat-ruled, its length is set and the call is marked used. An empty
  // code clears the length and frees the call.
  CommitCallCode(call, "11223", "54321");
  EXPECT_EQ(TrimFixed(call.Code), "1E2E3");
  EXPECT_EQ(call.CodeLength, 5);
  EXPECT_EQ(call.Empty, 0);
  CommitCallCode(call, "", "54321");
  EXPECT_EQ(TrimFixed(call.Code), "");
  EXPECT_EQ(call.CodeLength, 0);
  EXPECT_EQ(call.Empty, 1);

  CallRecord ptt;
  ptt.Empty = 0;
  // StoreTypedCode repeat-rules without putting in the self ID, so "E6554" becomes "E65E4", not an
  // "E6" code with 54321.
  StoreTypedCode(ptt, "E6554", "54321");
  EXPECT_EQ(TrimFixed(ptt.Code), "E65E4");
  EXPECT_EQ(ptt.CodeLength, 5);
  StoreTypedCode(ptt, "", "54321");
  EXPECT_EQ(ptt.Empty, 0);  // a PTT ID has no free flag of its own
}

TEST(FiveToneEditor, DisplayGuards) {
  FiveToneSettings s;
  s.ToneDuration = 200;
  s.SettingC = 4;
  s.Calls[0].CodeLength = 41;
  s.Calls[0].Standard = 16;
  s.Calls[0].ToneTime = 200;
  s.Calls[1].CodeLength = 40;
  s.Calls[1].Standard = 15;
  s.Calls[1].ToneTime = 30;
  s.PttIdEnd.CodeLength = 255;
  // Out-of-range values are reset before display. Tone duration and tone time 200 become 70,
  // SettingC 4 and standard 16 become 0, and code lengths 41 and 255 become 0. The values 40, 15,
  // 30, 5 and 120 pass unchanged.
  GuardFiveToneForDisplay(s);
  EXPECT_EQ(s.ToneDuration, 70);
  EXPECT_EQ(s.SettingC, 0);
  EXPECT_EQ(s.Calls[0].CodeLength, 0);
  EXPECT_EQ(s.Calls[0].Standard, 0);
  EXPECT_EQ(s.Calls[0].ToneTime, 70);
  EXPECT_EQ(s.Calls[1].CodeLength, 40);
  EXPECT_EQ(s.Calls[1].Standard, 15);
  EXPECT_EQ(s.Calls[1].ToneTime, 30);
  EXPECT_EQ(s.PttIdEnd.CodeLength, 0);

  FiveToneSettings kept;
  kept.SettingC = 5;
  kept.ToneDuration = 120;
  GuardFiveToneForDisplay(kept);
  EXPECT_EQ(kept.SettingC, 5);
  EXPECT_EQ(kept.ToneDuration, 120);
}

TEST(FiveToneEditor, ShownCodesFollowTheirLength) {
  CallRecord call;
  SetFixed(call.Code, "12");
  call.CodeLength = 4;
  // Shown codes are padded with E up to CodeLength or cut to it: "12" at length 4 shows "12EE",
  // and "12345" at length 3 shows "123".
  EXPECT_EQ(ShownCallCode(call), "12EE");
  SetFixed(call.Code, "12345");
  call.CodeLength = 3;
  EXPECT_EQ(ShownCallCode(call), "123");
  call.CodeLength = 0;
  EXPECT_EQ(ShownCallCode(call), "");

  InfoCodeRecord info;
  SetFixed(info.Code, "1A");
  info.CodeLength = 3;
  EXPECT_EQ(ShownInfoCode(info), "1AE");
  info.CodeLength = 200;  // never more than the field
  EXPECT_EQ(ShownInfoCode(info), "1AEEEEEEEEEE");

  for (int function = 0; function <= 6; ++function) {
    // Of functions 0 to 6, only 1 to 5 carry a name.
    EXPECT_EQ(InfoCodeHasName(function), function >= 1 && function <= 5) << function;
  }
}

TEST(FiveToneEditor, StoreInfoCodeKeepsANameOnlyWhereTheFunctionHasOne) {
  InfoCodeRecord info;
  // The fields are filled from function, answer, code and name, and the length is taken from the
  // code text. With function 6, which has no name, the given name is dropped, and an empty code
  // gives length 0.
  StoreInfoCode(info, 3, 1, "1A3", "KILL");
  EXPECT_EQ(info.Function, 3);
  EXPECT_EQ(info.Answer, 1);
  EXPECT_EQ(TrimFixed(info.Code), "1A3");
  EXPECT_EQ(info.CodeLength, 3);
  EXPECT_EQ(TrimFixed(info.Name), "KILL");
  StoreInfoCode(info, 6, 0, "", "KILL");
  EXPECT_EQ(info.CodeLength, 0);
  EXPECT_EQ(TrimFixed(info.Name), "");
}

TEST(FiveToneEditor, IdsNeedFiveDigits) {
  const testing::KeyEchoTexts texts;
  // Each rejected ID (too short, empty, too long, with a letter or with a trailing space) gives
  // one MSG/900C message; "00000" passes with no message.
  for (const std::string_view id : {"1234"sv, ""sv, "123456"sv, "12a45"sv, "1234 "sv}) {
    testing::ScriptedPrompt prompt;
    EXPECT_FALSE(CheckFiveDigitId(id, texts, prompt)) << id;
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"MSG/900C"}) << id;
  }
  testing::ScriptedPrompt prompt;
  EXPECT_TRUE(CheckFiveDigitId("00000", texts, prompt));
  EXPECT_TRUE(prompt.shown.empty());
}

TEST(FiveToneEditor, IdMessageComesFromTheLanguageFileByItsKey) {
  LanguageTexts texts;
  // With a real language file, the messages are the texts under [MSG] 900C and [OPTION] 60300, in
  // the order the checks raise them.
  texts.LoadFromText("[MSG]\n900C=Five digits, please\n[OPTION]\n60300=Wake needed\n");
  testing::ScriptedPrompt prompt;
  EXPECT_FALSE(CheckFiveDigitId("123", texts, prompt));
  FiveToneSettings s;
  s.InfoCodes[0].Function = 4;
  s.InfoCodes[0].CodeLength = 1;
  SetFixed(s.InfoCodes[0].Code, "7");
  // An info code with function 4 and no wake-up code fails with the 60300 text.
  EXPECT_FALSE(IsInfoKillStunWakenOK(s, texts, prompt));
  EXPECT_EQ(prompt.Texts(), (std::vector<std::string>{"Five digits, please", "Wake needed"}));
}

TEST(FiveToneEditor, KillStunNeedWakeAndDistinctCodes) {
  struct Code {
    std::uint8_t function;
    std::string_view code;
    std::uint8_t length;
  };
  struct Case {
    const char* what;
    std::vector<Code> codes;  // info codes 1.. ; the rest stay function 0 and empty
    std::vector<std::string> messages;
  };
  const std::string needWake = "OPTION/60300";
  const std::string notDistinct = "OPTION/60301";
  // Kill (3) and stun (4) need a wake-up code (5). Codes of these functions must differ from the
  // codes of other functions, compared within their lengths: "1234" and "1299" at length 2 both
  // read "12". Equal codes within one function, or among plain functions, pass.
  const Case cases[] = {
      {"nothing set", {}, {}},
      {"kill and wake", {{3, "123", 3}, {5, "456", 3}}, {}},
      {"stun and wake", {{4, "123", 3}, {5, "456", 3}}, {}},
      {"wake alone", {{5, "777", 3}}, {}},
      {"kill without wake", {{3, "123", 3}}, {needWake}},
      {"stun without wake", {{4, "123", 3}}, {needWake}},
      {"stun code equals wake code", {{4, "123", 3}, {5, "123", 3}}, {notDistinct}},
      {"kill code equals a plain code", {{3, "9", 1}, {5, "8", 1}, {1, "9", 1}}, {notDistinct}},
      {"equal within the code lengths", {{3, "1234", 2}, {5, "1299", 2}}, {notDistinct}},
      {"same function, same code", {{3, "12", 2}, {3, "12", 2}, {5, "3", 1}}, {}},
      {"plain codes may be equal", {{1, "12", 2}, {2, "12", 2}}, {}},
      {"empty kill code equals the empty plain codes", {{3, "", 0}}, {needWake, notDistinct}},
  };
  const testing::KeyEchoTexts texts;
  for (const Case& c : cases) {
    FiveToneSettings s;
    for (std::size_t i = 0; i < c.codes.size(); ++i) {
      s.InfoCodes[i].Function = c.codes[i].function;
      s.InfoCodes[i].CodeLength = c.codes[i].length;
      SetFixed(s.InfoCodes[i].Code, c.codes[i].code);
    }
    testing::ScriptedPrompt prompt;
    // Unused info codes are function 0 with an empty code, so an empty kill code collides with
    // them. One call can show both messages, with the wake-up message first.
    EXPECT_EQ(IsInfoKillStunWakenOK(s, texts, prompt), c.messages.empty()) << c.what;
    EXPECT_EQ(prompt.Texts(), c.messages) << c.what;
  }
}

}  // namespace
}  // namespace zrk71
