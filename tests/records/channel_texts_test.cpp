/*
 * Checks the texts that channel fields take in the editor: the CTCSS table, octal and DCS codes,
 * the tone text of each kind, choice texts and channel names. Texts looked up through IdTexts come
 * out as "T" followed by the id, such as "T1206", so the cases compare ids rather than words.
 * ToneText receives the record it reads and may write corrected values back into it, which the
 * reset test checks.
 */
#include "records/channel_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_texts.h"

namespace zrk71 {
namespace {

using testing::IdTexts;

// Index 13 is the first tone at 100.0; in ToneText, index 51 lies past the table and selects the
// record's own tone.
TEST(Tones, CtcssTableHasFiftyOneTones) {
  EXPECT_EQ(CtcssTable.size(), 51u);
  EXPECT_EQ(CtcssTable[0], "62.5");
  EXPECT_EQ(CtcssTable[13], "100.0");
  EXPECT_EQ(CtcssTable[50], "254.1");
}

TEST(Tones, OctalAndDcsTexts) {
  // OctalText keeps only the lowest width digits, zero-padded: 512 is octal 1000, so width 3 gives
  // "000", and -1 fills six digits as 177777.
  const std::vector<std::tuple<int, int, std::string>> octal{
      {19, 3, "023"}, {511, 3, "777"}, {0, 3, "000"},     {7, 5, "00007"},
      {8, 1, "0"},    {512, 3, "000"}, {-1, 6, "177777"},
  };
  for (const auto& [value, width, text] : octal) EXPECT_EQ(OctalText(value, width), text) << value;
  // Values from 512 up read as inverted: 531 is 512 plus 19, and 19 is octal 23, so it prints
  // D023I; below 512 the suffix is N.
  EXPECT_EQ(DcsText(19), "D023N");
  EXPECT_EQ(DcsText(531), "D023I");
  EXPECT_EQ(DcsText(492), "D754N");
  EXPECT_EQ(DcsText(1023), "D777I");
  // DcsCodeText drops the D and the polarity letter.
  EXPECT_EQ(DcsCodeText(531), "023");
}

TEST(Tones, ToneTextOfEachKind) {
  const IdTexts texts;
  struct Case {
    const char* name;
    ToneKind kind;
    void (*set)(ChannelRecord&);
    std::string expected;
  };
  // Index 51 selects CustomCtcss, held in tenths (2511 is 251.1); DTMF codes print one higher
  // (code 2 as M3), five-tone codes as stored, and 2-tone, off and unknown types all give the off
  // text.
  const std::vector<Case> cases{
      {"rx CTCSS 0", ToneKind::Decode, [](ChannelRecord& r) { r.RxToneType = 1; }, "62.5"},
      {"rx CTCSS 50", ToneKind::Decode, [](ChannelRecord& r) { r.RxToneType = 1, r.RxCtcss = 50; },
       "254.1"},
      {"rx own tone", ToneKind::Decode,
       [](ChannelRecord& r) { r.RxToneType = 1, r.RxCtcss = 51, r.CustomCtcss = 2511; }, "251.1"},
      {"own tone 1000", ToneKind::Encode,
       [](ChannelRecord& r) { r.TxToneType = 1, r.TxCtcss = 51, r.CustomCtcss = 1000; }, "100.0"},
      {"rx DCS inverted", ToneKind::Decode,
       [](ChannelRecord& r) { r.RxToneType = 2, r.RxDcs = 531; }, "D023I"},
      {"tx DCS", ToneKind::Encode, [](ChannelRecord& r) { r.TxToneType = 2, r.TxDcs = 492; },
       "D754N"},
      {"tx uses its own fields", ToneKind::Encode,
       [](ChannelRecord& r) { r.RxToneType = 2, r.TxToneType = 1, r.TxCtcss = 13; }, "100.0"},
      {"no tone", ToneKind::Decode, [](ChannelRecord& r) { r.RxToneType = 0; }, "T1206"},
      {"unknown tone type", ToneKind::Encode, [](ChannelRecord& r) { r.TxToneType = 3; }, "T1206"},
      {"DTMF", ToneKind::OptSig, [](ChannelRecord& r) { r.OptSignal = 1, r.DtmfCode = 2; },
       "DTMF M3"},
      {"5-tone", ToneKind::OptSig, [](ChannelRecord& r) { r.OptSignal = 3, r.FiveToneCode = 7; },
       "5tone 7"},
      {"2-tone", ToneKind::OptSig, [](ChannelRecord& r) { r.OptSignal = 2; }, "T1206"},
      {"off", ToneKind::OptSig, [](ChannelRecord& r) { r.OptSignal = 0; }, "T1206"},
  };
  for (const Case& c : cases) {
    // Each case starts from a default record, so only the fields its setter writes differ.
    ChannelRecord record;
    c.set(record);
    EXPECT_EQ(ToneText(c.kind, record, texts), c.expected) << c.name;
  }
}

// An out-of-range index prints as index 0 and is written back as 0: CTCSS 52 is past the tones and
// the own-tone slot, and DCS 1024 and -3 fall outside 0 to 1023.
TEST(Tones, InvalidToneIndexesAreResetInTheRecord) {
  const IdTexts texts;
  ChannelRecord record;
  record.RxToneType = 1;
  record.RxCtcss = 52;
  EXPECT_EQ(ToneText(ToneKind::Decode, record, texts), "62.5");
  EXPECT_EQ(record.RxCtcss, 0);

  record.TxToneType = 2;
  record.TxDcs = 1024;
  EXPECT_EQ(ToneText(ToneKind::Encode, record, texts), "D000N");
  EXPECT_EQ(record.TxDcs, 0);

  record.TxDcs = -3;
  EXPECT_EQ(ToneText(ToneKind::Encode, record, texts), "D000N");
  EXPECT_EQ(record.TxDcs, 0);

  record.RxCtcss = 51;  // valid: left alone
  record.CustomCtcss = 885;
  EXPECT_EQ(ToneText(ToneKind::Decode, record, texts), "88.5");
  EXPECT_EQ(record.RxCtcss, 51);
}

// An index outside a key's list, or a key ChoiceText does not know such as Name, gives an empty
// string.
TEST(Tones, ChoiceTexts) {
  const IdTexts texts;
  const std::vector<std::tuple<std::string, int, std::string>> cases{
      {"Step", 0, "2.5K"},   {"Step", 2, "6.25K"},     {"Step", 8, "50K"},
      {"Step", 9, ""},       {"Step", -1, ""},         {"WN", 0, "12.5KHz"},
      {"WN", 1, "20KHz"},    {"WN", 2, "25KHz"},       {"WN", 3, ""},
      {"Scan", 0, "T1144"},  {"Scan", 1, "T1145"},     {"Power", 0, "T1205"},
      {"Power", 1, "T1221"}, {"Power", 2, "T1204"},    {"OptSig", 0, "T1206"},
      {"OptSig", 1, "DTMF"}, {"OptSig", 2, ""},        {"OptSig", 3, "5tone"},
      {"OptSig", 4, ""},     {"TxForbid", 0, "T1755"}, {"TxForbid", 1, "T1756"},
      {"Name", 0, ""},
  };
  for (const auto& [key, value, text] : cases) {
    EXPECT_EQ(ChoiceText(key, value, texts), text) << key << " " << value;
  }
}

// Numbers up to 200 print unchanged; 201 to 203 get fixed names.
TEST(Tones, ChannelDisplayName) {
  EXPECT_EQ(ChannelDisplayName(1), "1");
  EXPECT_EQ(ChannelDisplayName(200), "200");
  EXPECT_EQ(ChannelDisplayName(201), "VFO1");
  EXPECT_EQ(ChannelDisplayName(202), "VFO2");
  EXPECT_EQ(ChannelDisplayName(203), "RT");
  // The channel list names channel 203 "TRF"; the editor's short label is "RT".
  EXPECT_EQ(ChannelListLabel(203), "TRF");
  EXPECT_EQ(ChannelListLabel(202), "VFO2");
  EXPECT_EQ(ChannelListLabel(7), "7");
}

}  // namespace
}  // namespace zrk71
