// The DTMF dialog's rules without a window: what the boxes show on opening, the ID rewrite,
// the kill and stun check, what OK stores (down to the image bytes) and the special call.
#include "editors/dtmf_form.h"

#include <gtest/gtest.h>

#include "image/dtmf_codec.h"
#include "support/scripted_prompt.h"

namespace zrk71 {
namespace {

// Code 1 holds four digits but a length of 2, so only "12" counts. Code 2 and the PTT ID begin
// code contain the own ID "123" after "*".
DtmfSettings Settings() {
  DtmfSettings settings;
  SetDtmfCode(settings.StoredCodes[0], "12*#");
  SetFixed(settings.StoredCodes[1].Code, "1234");
  settings.StoredCodes[1].CodeLength = 2;  // only the first two digits count
  SetDtmfCode(settings.StoredCodes[2], "555*123");
  SetDtmfCode(settings.PttIdBeginCode, "*123");
  SetDtmfCode(settings.KillCode, "555*123");
  SetFixed(settings.DtmfId, "123");
  return settings;
}

TEST(DtmfForm, OpeningShowsCodesAsTypedAndRepairsWhatNoListShows) {
  DtmfSettings settings = Settings();
  // These values are out of range for their lists, and loading resets each of them to 0.
  settings.AnswerSetting = 5;
  settings.SendTime = 9;
  settings.PttIdMode = -1;
  const DtmfForm form = LoadDtmfForm(settings);
  EXPECT_EQ(form.storedCodes[0], "12*#");
  EXPECT_EQ(form.storedCodes[1], "12");
  EXPECT_EQ(form.storedCodes[3], "");
  EXPECT_EQ(form.pttIdBegin, "*123");
  EXPECT_EQ(form.kill, "555*123");
  EXPECT_EQ(form.id, "123");
  EXPECT_EQ(form.settings.AnswerSetting, 0);
  EXPECT_EQ(form.settings.SendTime, 0);
  EXPECT_EQ(form.settings.PttIdMode, 0);

  // The shown ID follows IdLength: "12" with length 3 is padded to "120", "12345" with length 4 is
  // cut to "1234", non-digits give zeros, and length 9 still yields three characters.
  const struct {
    const char* id;
    std::int16_t idLength;
    const char* shown;
  } ids[] = {{"12", 3, "120"}, {"12345", 4, "1234"}, {"AB", 5, "00000"}, {"45", 9, "450"}};
  for (const auto& c : ids) {
    SetFixed(settings.DtmfId, c.id);
    settings.IdLength = c.idLength;
    EXPECT_EQ(LoadDtmfForm(settings).id, c.shown) << c.id;
  }
}

TEST(DtmfForm, LeavingTheIdPadsItAndCarriesItIntoTheCodesThatHoldAnId) {
  DtmfForm form = LoadDtmfForm(Settings());
  // Leaving the box pads "45" to "450" and rewrites the ID after "*" in codes that held the old
  // ID.
  form.id = "45";
  DtmfIdLeft(form);
  EXPECT_EQ(form.id, "450");
  EXPECT_EQ(form.storedCodes[2], "555*450");
  EXPECT_EQ(form.pttIdBegin, "*450");
  EXPECT_EQ(form.storedCodes[0], "12*#") << "not a code that holds an ID";
  EXPECT_EQ(form.kill, "555*123") << "the remote codes keep what they are";

  // With "#" as the separator, no code counts as holding an ID. The four-digit ID is kept, and
  // code 2 is not rewritten.
  form.settings.SeparatorDigit = 15;  // "#": a code after "*" holds no ID now
  form.id = "6789";
  DtmfIdLeft(form);
  EXPECT_EQ(form.id, "6789");
  EXPECT_EQ(form.storedCodes[2], "555*450");
}

TEST(DtmfForm, EqualKillAndStunCodesSendTheUserBackToTheKillBox) {
  DtmfForm form = LoadDtmfForm(DtmfSettings{});
  // Two empty codes are not treated as equal. Only the same non-empty code is refused, naming the
  // kill box for focus.
  EXPECT_EQ(DtmfFormRefusal(form), std::nullopt) << "both empty";
  form.kill = form.stun = "123";
  EXPECT_EQ(DtmfFormRefusal(form), std::optional<std::string>(kDtmfKillBox));
  form.stun = "124";
  EXPECT_EQ(DtmfFormRefusal(form), std::nullopt);
}

TEST(DtmfForm, OkStoresTypedCodesThatTheRadioReceivesDigitByDigit) {
  DtmfForm form = LoadDtmfForm(Settings());
  // "*" and "#" are stored as 14 and 15 (E and F). The emptied code gets length 0, and the
  // one-digit ID is padded to "700" with length 3.
  form.storedCodes[0] = "12*#";
  form.storedCodes[2] = "";
  form.id = "7";
  SaveDtmfForm(form);
  const DtmfSettings& saved = form.settings;
  EXPECT_EQ(DtmfCodeDigits(saved.StoredCodes[0]), "12EF");
  EXPECT_EQ(saved.StoredCodes[0].CodeLength, 4);
  EXPECT_EQ(saved.StoredCodes[2].CodeLength, 0);
  EXPECT_EQ(TrimFixed(saved.DtmfId), "700");
  EXPECT_EQ(saved.IdLength, 3);

  RadioImage image{};
  testing::ScriptedPrompt prompt;
  CodecContext context{prompt};
  DtmfSettings encoded = saved;
  // The encoded image holds code 0 from byte 6544, one digit per byte, ending with 255. Codes are
  // 16 bytes apart, so the emptied code 2 starts with 255, and the ID begins at 6870.
  ASSERT_TRUE(EncodeDtmf(encoded, image, context));
  EXPECT_EQ(image.bytes[6544], 1);
  EXPECT_EQ(image.bytes[6545], 2);
  EXPECT_EQ(image.bytes[6546], 14);
  EXPECT_EQ(image.bytes[6547], 15);
  EXPECT_EQ(image.bytes[6548], 255);
  EXPECT_EQ(image.bytes[6544 + 2 * 16], 255) << "an emptied code";
  EXPECT_EQ(image.bytes[6870], 7);

  // A five-digit ID is saved with IdLength 5.
  form.id = "12345";
  SaveDtmfForm(form);
  EXPECT_EQ(form.settings.IdLength, 5);
}

TEST(DtmfForm, ListsShowTheRadiosStepsAndStoreTheirValues) {
  const auto fields = DtmfFields();
  // A missing field fails with its name and returns an empty list, so the size assert stops the
  // case instead of dereferencing null.
  const auto choices = [&fields](const char* name) {
    const FormField<DtmfForm>* field = FindField(fields, name);
    EXPECT_NE(field, nullptr) << name;
    return field ? field->choices : std::vector<FieldChoice>{};
  };
  const struct {
    const char* name;
    std::size_t count;
    const char* firstShown;
    std::int16_t firstValue;
    const char* lastShown;
    std::int16_t lastValue;
  } lists[] = {
      {"ComboFirstDigitDelay", 251, "0", 0, "2500", 250},
      {"ComboPreSendDelay", 250, "10", 1, "2500", 250},
      {"ComboPostSendDelay", 250, "10", 1, "2500", 250},
      {"ComboResetTime", 251, "0.0", 0, "25.0", 250},
      {"ComboPauseTime", 72, "", 0, "75", 75},
      {"ComboSeparator", 6, "A", 10, "#", 15},
      {"ComboGroup", 7, "", kDtmfNoGroupDigit, "#", 15},
      {"ComboSendTime", 5, "50", 0, "500", 4},
  };
  for (const auto& c : lists) {
    const std::vector<FieldChoice> list = choices(c.name);
    ASSERT_EQ(list.size(), c.count) << c.name;
    EXPECT_EQ(list.front().fixed, c.firstShown) << c.name;
    EXPECT_EQ(list.front().value, c.firstValue) << c.name;
    EXPECT_EQ(list.back().fixed, c.lastShown) << c.name;
    EXPECT_EQ(list.back().value, c.lastValue) << c.name;
  }
  DtmfForm form;
  // A separator out of the list's range is shown as value 14 ("*"), and an unknown group digit as
  // no group.
  form.settings.SeparatorDigit = 3;
  form.settings.GroupDigit = 9;
  EXPECT_EQ(FindField(fields, "ComboSeparator")->value(form), 14) << "out of range shows \"*\"";
  EXPECT_EQ(FindField(fields, "ComboGroup")->value(form), kDtmfNoGroupDigit);
}

TEST(DtmfForm, CodeBoxesTakeDtmfDigitsOnly) {
  // Lowercase a to d are uppercased. Anything else, including E, F, space and control bytes, makes
  // the whole text refused.
  EXPECT_EQ(FilterText(CharRule::DtmfCode, "0123456789ABCD*#"), "0123456789ABCD*#");
  EXPECT_EQ(FilterText(CharRule::DtmfCode, "abcd"), "ABCD");
  for (const char* refused : {"E", "e", "F", " ", "+", "\x7f", "\t"}) {
    EXPECT_EQ(FilterText(CharRule::DtmfCode, refused), std::nullopt) << refused;
  }
}

TEST(DtmfForm, SpecialCallPutsThePartyTheSeparatorAndTheOwnIdIntoTheRememberedBox) {
  DtmfForm form = LoadDtmfForm(Settings());
  form.id = "345";
  DtmfSpecialCallForm call;
  call.partyCode = "12";
  // The party "12" is padded to "120", followed by the separator "*" and the own ID "345".
  ASSERT_TRUE(ApplyDtmfSpecialCall(call, DtmfStoredCodeBox(4), form));
  EXPECT_EQ(form.storedCodes[4], "120*345");
  ASSERT_TRUE(ApplyDtmfSpecialCall(call, kDtmfPttIdEndBox, form));
  EXPECT_EQ(form.pttIdEnd, "120*345");
  // The kill box takes no special call and keeps its code.
  EXPECT_FALSE(ApplyDtmfSpecialCall(call, kDtmfKillBox, form));
  EXPECT_EQ(form.kill, "555*123");
  EXPECT_TRUE(TakesSpecialCall(DtmfStoredCodeBox(15)));
  EXPECT_FALSE(TakesSpecialCall(kDtmfStunBox));

  const auto fields = DtmfSpecialCallFields();
  DtmfSpecialCallForm typed;
  typed.partyCode = "7";
  // Leaving the party box pads "7" to three digits.
  FindField(fields, "TextPartyCode")->left(typed);
  EXPECT_EQ(typed.partyCode, "700");
}

}  // namespace
}  // namespace zrk71
