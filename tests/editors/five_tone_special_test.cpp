/*
 * Tests the composer of special 5-tone calls and how such codes are recognised and rewritten.
 * BuildMessageCode and BuildAniCode lay out the raw code, and ComposeSpecialCall checks the
 * five-digit target and applies the repeat rule. SpecialCallDescription names a stored code for
 * the grid. FollowSelfIdChange rewrites the codes that carry the previous self ID and runs after
 * SaveCallCodes has saved with the new one.
 */
#include "editors/five_tone_special.h"

#include <gtest/gtest.h>

#include "support/fake_texts.h"
#include "base/fixed_text.h"
#include "editors/five_tone_rules.h"
#include "support/scripted_prompt.h"

namespace zrk71 {
namespace {

TEST(FiveToneSpecialCall, Builders) {
  // A message code is "E1", the five-digit target, "E", then two hex digits of each character's
  // code, so "AB" gives "4142". Only eight characters are taken, so "ABCDEFGHI" ends at "48", and
  // an empty message leaves the code ending in "E".
  EXPECT_EQ(BuildMessageCode("12345", "AB"), "E112345E4142");
  EXPECT_EQ(BuildMessageCode("12345", ""), "E112345E");
  EXPECT_EQ(BuildMessageCode("00000", "ABCDEFGHI"), "E100000E4142434445464748");
  EXPECT_EQ(BuildMessageCode("00000", "\x01"), "E100000E01");
  // An ANI code is the target, then the separator as one hex digit (12 as "C"), then the literal
  // "SelfID" for a call or the self ID itself for a PTT ID.
  EXPECT_EQ(BuildAniCode("12345", 12, SpecialCallTarget::Call, "54321"), "12345CSelfID");
  EXPECT_EQ(BuildAniCode("12345", 0, SpecialCallTarget::PttIdBegin, "54321"), "12345054321");
  EXPECT_EQ(BuildAniCode("12345", 15, SpecialCallTarget::PttIdEnd, "54321"), "12345F54321");
}

TEST(FiveToneSpecialCall, ComposeWritesRepeatsAndChecksTheTarget) {
  struct Case {
    SpecialCallRequest request;
    std::optional<std::string> code;
  };
  // Valid requests come back repeat-ruled with no message. A target of fewer than five digits, or
  // none at all, gives nullopt and one MSG/900C message. A message for PttIdBegin uses the same
  // layout as a message for a call.
  const Case cases[] = {
      {{SpecialCallKind::Message, SpecialCallTarget::Call, "12345", "AB", 0}, "E1E2345E4142"},
      {{SpecialCallKind::Message, SpecialCallTarget::PttIdBegin, "11111", "DD", 0}, "E1E1E1EE4444"},
      {{SpecialCallKind::Ani, SpecialCallTarget::Call, "12345", "", 12}, "12345CSelfID"},
      {{SpecialCallKind::Ani, SpecialCallTarget::Call, "11111", "", 1}, "1E1E11SelfID"},
      {{SpecialCallKind::Ani, SpecialCallTarget::PttIdEnd, "12345", "", 5}, "12345554321"},
      {{SpecialCallKind::Ani, SpecialCallTarget::Call, "1234", "", 1}, std::nullopt},
      {{SpecialCallKind::Message, SpecialCallTarget::Call, "", "AB", 0}, std::nullopt},
  };
  const testing::KeyEchoTexts texts;
  for (const Case& c : cases) {
    testing::ScriptedPrompt prompt;
    EXPECT_EQ(ComposeSpecialCall(c.request, "54321", texts, prompt), c.code) << c.request.targetId;
    EXPECT_EQ(prompt.Texts(),
              c.code ? std::vector<std::string>{} : std::vector<std::string>{"MSG/900C"});
  }
}

TEST(FiveToneSpecialCall, GridDescriptions) {
  struct Case {
    std::string_view code;
    std::string_view selfId;
    std::string_view description;
  };
  // PTT ID codes such as "E6…" and "E2" read "PTTID", and a message reads two caption keys and its
  // decoded characters. An ANI code reads "ANI" with the expanded target and separator, but only
  // when its tail is "SelfID", the self ID, or the self ID repeat-ruled ("5E5E5" for 55555). Other
  // codes get no description.
  const Case cases[] = {
      {"E612345", "54321", "PTTID"},
      {"E2", "54321", "PTTID"},
      {"E1E2345E4142", "54321", "OPTION/60073 OPTION/60084 AB"},
      {"E1E2345E", "54321", "OPTION/60073 OPTION/60084 "},
      {"1E1E1CSelfID", "54321", "ANI 11111C"},
      {"12345C54321", "54321", "ANI 12345C"},
      {"12345C5E5E5", "55555", "ANI 12345C"},
      {"12345C54321", "11111", ""},
      {"12345", "54321", ""},
      {"", "54321", ""},
  };
  const testing::KeyEchoTexts texts;
  for (const Case& c : cases) {
    EXPECT_EQ(SpecialCallDescription(c.code, c.selfId, texts), c.description) << c.code;
  }
}

TEST(FiveToneSpecialCall, CodesFollowANewSelfId) {
  struct Case {
    std::string_view code;
    std::string_view previous;
    std::string_view next;
    std::string_view followed;
  };
  // The previous ID is found whether typed or repeat-ruled, and it is replaced by the new ID
  // unruled, so "12345C1E1E1" gives "12345C22222". "E2" codes get the new ID after "E2" whatever
  // followed. Codes carrying a third ID, or no ID, stay.
  const Case cases[] = {
      {"12345CSelfID", "11111", "54321", "12345C54321"},
      {"E611111", "11111", "22222", "E622222"},
      {"E2", "11111", "22222", "E222222"},
      {"E299", "11111", "22222", "E222222"},
      {"12345C11111", "11111", "22222", "12345C22222"},
      {"12345C1E1E1", "11111", "22222", "12345C22222"},
      {"12345C33333", "11111", "22222", "12345C33333"},
      {"1E2E3", "11111", "22222", "1E2E3"},
  };
  for (const Case& c : cases) {
    FiveToneSettings s;
    SetFixed(s.Calls[41].Code, c.code);
    // The same code goes into call 41 and PttIdEnd, so both kinds of record are checked,
    // CodeLength included.
    s.Calls[41].CodeLength = static_cast<std::uint8_t>(c.code.size());
    s.PttIdEnd = s.Calls[41];
    FollowSelfIdChange(s, c.previous, c.next);
    for (const CallRecord* record : {&s.Calls[41], &s.PttIdEnd}) {
      EXPECT_EQ(TrimFixed(record->Code), c.followed) << c.code;
      EXPECT_EQ(record->CodeLength, c.followed.size()) << c.code;
    }
  }
}

// The editor accepting a new self ID: the controls are saved with the new ID, then the codes
// that carried the previous one follow.
TEST(FiveToneSpecialCall, AcceptingASelfIdRewritesSavedCodes) {
  FiveToneSettings s;
  SetFixed(s.Calls[0].Code, "12345CSelfID");
  SetFixed(s.Calls[1].Code, "22222111111");  // an ANI code carrying the previous ID 11111
  SetFixed(s.Calls[2].Code, "E611111");
  // Saving with the previous ID repeat-rules everything, so codes carrying 11111 hold it in ruled
  // form, "1E1E1".
  SaveCallCodes(s, "11111");  // the ID accepted before
  EXPECT_EQ(TrimFixed(s.Calls[0].Code), "12345C1E1E1");
  EXPECT_EQ(TrimFixed(s.Calls[1].Code), "2E2E211E1E1");
  EXPECT_EQ(TrimFixed(s.Calls[2].Code), "E61E1E1");

  // Saved with the new ID, call 2 no longer reads as carrying 11111 ("2E2E21EE1E1") but still
  // sends its digits, and follows.
  SaveCallCodes(s, "54321");
  // Following runs after the save with the new ID, so it sees the ruled tail of Calls[1].
  // Expanding "EE1E1" after the separator 1 back to digits gives 11111, which is then replaced by
  // 54321.
  FollowSelfIdChange(s, "11111", "54321");
  EXPECT_EQ(TrimFixed(s.Calls[0].Code), "12345C54321");
  EXPECT_EQ(TrimFixed(s.Calls[1].Code), "2E2E2154321");
  EXPECT_EQ(TrimFixed(s.Calls[2].Code), "E654321");
}

}  // namespace
}  // namespace zrk71
