// A fleet's identity values: templates that count per radio, the per-radio file, the editors'
// rules checked before any port is opened, and the values put into each radio's configuration.
#include <gtest/gtest.h>

#include "fleet/fleet_identity.h"
#include "base/language_texts.h"
#include "document/image_file.h"
#include "document/new_data.h"
#include "image/dtmf_codec.h"
#include "support/scripted_prompt.h"

namespace zrk71 {
namespace {

// A counting template adds the radio's index to its trailing number and keeps the number's width,
// growing only when the sum needs another digit. For example, 099 at index 1 gives 100, 999 gives
// 1000, and A7Z01 at index 120 gives A7Z121. A template that does not count gives its start
// unchanged, and a counting one with no trailing digits gives nothing.
TEST(FleetIdentityTest, ATemplateEndingInPlusCountsUpItsNumberKeepingItsWidth) {
  struct Case {
    std::string start;
    bool counts;
    int index;
    std::optional<std::string> value;
  };
  const std::vector<Case> cases{
      {"101", true, 0, "101"},       {"101", true, 9, "110"},
      {"UNIT09", true, 1, "UNIT10"}, {"099", true, 1, "100"},
      {"999", true, 1, "1000"},      {"A7Z01", true, 120, "A7Z121"},
      {"ACME", false, 5, "ACME"},    {"UNIT", true, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + " #" + std::to_string(c.index));
    // Every case uses the PowerOnText key, so what is checked here is the counting alone.
    EXPECT_EQ(TemplateValue({IdentityKey::PowerOnText, c.start, c.counts}, c.index), c.value);
  }
}

// AcceptedIdentityValue gives the value as the editor would store it, or nothing when the editor
// refuses it. A DTMF ID holds up to five digits, and a short one is filled with zeros, so 12
// becomes 120. A 5-tone self ID needs exactly five digits. A power-on text holds up to 7 letters,
// digits, dashes or blanks, lower case is raised, and an empty text is allowed.
TEST(FleetIdentityTest, ValuesPassTheirEditorsRules) {
  struct Case {
    IdentityKey key;
    std::string value;
    std::optional<std::string> accepted;
  };
  const std::vector<Case> cases{
      {IdentityKey::DtmfId, "101", "101"},
      {IdentityKey::DtmfId, "12", "120"},  // as leaving the ID box fills it
      {IdentityKey::DtmfId, "10000", "10000"},
      {IdentityKey::DtmfId, "100000", std::nullopt},  // the box holds five digits
      {IdentityKey::DtmfId, "1A3", std::nullopt},
      {IdentityKey::FiveToneSelfId, "20001", "20001"},
      {IdentityKey::FiveToneSelfId, "2001", std::nullopt},
      {IdentityKey::FiveToneSelfId, "100000", std::nullopt},
      {IdentityKey::PowerOnText, "unit01", "UNIT01"},
      {IdentityKey::PowerOnText, "AB CD-7", "AB CD-7"},
      {IdentityKey::PowerOnText, "", ""},
      {IdentityKey::PowerOnText, "UNIT_1", std::nullopt},
      {IdentityKey::PowerOnText, "UNIT0001", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(IdentityKeyName(c.key)) + "=" + c.value);
    EXPECT_EQ(AcceptedIdentityValue(c.key, c.value), c.accepted);
  }
}

// The first plan is refused, and its error quotes the template unit+, which counts but ends in no
// number.
TEST(FleetIdentityTest, TemplatesGiveEachPortItsValuesInTheOrderGiven) {
  const LanguageTexts texts;
  const FleetPlan plan = PlanFleet({"/dev/ttyUSB0", "/dev/ttyUSB1", "COM3"},
                                   {"dtmf.id=101+", "five-tone.self-id=20009+",
                                    "power-on-text=unit+", "Power-On-Text=ACME"},
                                   std::nullopt, texts);
  EXPECT_EQ(plan.error, "power-on-text=unit+ counts up, but \"unit+\" ends in no number to count.");

  // In this plan radio i gets each counting start plus i: COM3, the third port, gets DTMF ID 103,
  // and the second radio gets self ID 20010. The value without + is raised to capitals, ACME.
  const FleetPlan counted = PlanFleet({"/dev/ttyUSB0", "/dev/ttyUSB1", "COM3"},
                                      {"dtmf.id=101+", "five-tone.self-id=20009+",
                                       "power-on-text=acme"},
                                      std::nullopt, texts);
  ASSERT_TRUE(counted) << counted.error;
  ASSERT_EQ(counted.radios.size(), 3u);
  EXPECT_EQ(counted.radios[2].port, "COM3");
  EXPECT_EQ(counted.radios[2].identity[IdentityKey::DtmfId], "103");
  EXPECT_EQ(counted.radios[1].identity[IdentityKey::FiveToneSelfId], "20010");
  EXPECT_EQ(counted.radios[0].identity[IdentityKey::PowerOnText], "ACME");
}

// Each case must be refused with the exact message and no radios. The causes are a counted value
// that breaks its editor's rule, two radios with the same DTMF ID, a key given twice or not an
// identity key, an entry without KEY=VALUE, a repeated port, or no port at all. A DTMF ID without
// + goes to every radio unchanged, so radios 1 and 2 already clash.
TEST(FleetIdentityTest, WhatCannotBeProgrammedIsRefusedWithItsReason) {
  const LanguageTexts texts;
  const std::vector<std::string> three{"p1", "p2", "p3"};
  struct Case {
    std::vector<std::string> ports;
    std::vector<std::string> sets;
    std::string error;
  };
  const std::vector<Case> cases{
      {{"p1", "p2"}, {"dtmf.id=99999+"},
       "Radio 2 (p2): the DTMF ID \"100000\" cannot be taken: a DTMF ID has up to 5 digits."},
      // The radio sends the first three digits: 999 and 1000 differ there, 1000 and 1001 not.
      {three, {"dtmf.id=999+"}, "Radios 2 and 3 would get the same DTMF ID \"100\"."},
      {three, {"five-tone.self-id=99998+"},
       "Radio 3 (p3): the 5-tone self ID \"100000\" cannot be taken: a self ID has 5 digits."},
      {three, {"power-on-text=UNIT998+"},
       "Radio 3 (p3): the power-on text \"UNIT1000\" cannot be taken: the power-on text holds "
       "up to 7 letters, digits, \"-\" or blanks."},
      {three, {"dtmf.id=101"}, "Radios 1 and 2 would get the same DTMF ID \"101\"."},
      {three, {"dtmf.id=101+", "dtmf.id=201+"}, "dtmf.id is given twice."},
      {three, {"name=X"},
       "name is not an identity value: give dtmf.id, five-tone.self-id or power-on-text."},
      {three, {"dtmf.id"}, "\"dtmf.id\" is not KEY=VALUE, such as dtmf.id=101+."},
      {{"p1", "p2", "p1"}, {}, "The port p1 is given twice."},
      {{}, {}, "No port is given."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // A refused plan carries no radios, so none of it can be started.
    const FleetPlan plan = PlanFleet(c.ports, c.sets, std::nullopt, texts);
    EXPECT_FALSE(plan);
    EXPECT_EQ(plan.error, c.error);
    EXPECT_TRUE(plan.radios.empty());
  }
}

// The header names its columns in any case, and cells are trimmed, so " 101 " gives 101. The row
// of empty cells is skipped, which leaves two radios. Values from --set still count by the radio's
// position, so the second radio's self ID is 30001 + 1 = 30002.
TEST(FleetIdentityTest, APerRadioFileGivesEachPortItsRow) {
  const LanguageTexts texts;
  const PerRadioFile file{"radios.csv",
                          "Port,DTMF.ID,power-on-text\r\n"
                          "/dev/ttyUSB1,102,UNIT02\r\n"
                          ",,\r\n"
                          "/dev/ttyUSB0, 101 ,\r\n"};
  // Without --port the file's ports in its order; an empty cell keeps the configuration's value.
  const FleetPlan fromFile = PlanFleet({}, {"five-tone.self-id=30001+"}, file, texts);
  ASSERT_TRUE(fromFile) << fromFile.error;
  ASSERT_EQ(fromFile.radios.size(), 2u);
  EXPECT_EQ(fromFile.radios[0].port, "/dev/ttyUSB1");
  EXPECT_EQ(fromFile.radios[1].identity[IdentityKey::DtmfId], "101");
  EXPECT_EQ(fromFile.radios[1].identity[IdentityKey::PowerOnText], std::nullopt);
  EXPECT_EQ(fromFile.radios[1].identity[IdentityKey::FiveToneSelfId], "30002");
  // With --port the ports' order, and a row for each.
  const FleetPlan ordered = PlanFleet({"/dev/ttyUSB0", "/dev/ttyUSB1"}, {}, file, texts);
  ASSERT_TRUE(ordered) << ordered.error;
  EXPECT_EQ(ordered.radios[0].identity[IdentityKey::DtmfId], "101");

  struct Case {
    std::vector<std::string> ports;
    std::vector<std::string> sets;
    std::string text;
    std::string error;
  };
  // The header is row 1, so the first data row is row 2. A key given both by --set and by a column
  // counts as given twice. A file with a header but no rows names no port.
  const std::vector<Case> cases{
      {{"/dev/ttyUSB0"}, {}, file.text,
       "radios.csv, row 2: the port /dev/ttyUSB1 is not among the ports chosen."},
      {{"/dev/ttyUSB0", "/dev/ttyUSB1", "COM3"}, {}, file.text,
       "The port COM3 has no row in radios.csv."},
      {{}, {"dtmf.id=201+"}, file.text, "dtmf.id is given twice."},
      {{}, {}, "port,dtmf.id\na,101\nb,101\n", "Radios 1 and 2 would get the same DTMF ID \"101\"."},
      {{}, {}, "port,dtmf.id\na,101\na,102\n", "radios.csv, row 3: the port a has a row already."},
      {{}, {}, "port,dtmf.id\na,101\n,102\n", "radios.csv, row 3: No port is given."},
      {{}, {}, "dtmf.id\n101\n", "radios.csv has no \"port\" column."},
      {{}, {}, "port,dtmf-id\na,101\n",
       "radios.csv: the column \"dtmf-id\" is not an identity value (port, dtmf.id, "
       "five-tone.self-id, power-on-text)."},
      {{}, {}, "port,dtmf.id\n\"a,101\n",
       "radios.csv is not comma-separated text: a quotation mark is out of place or never "
       "closed."},
      {{}, {}, "port,dtmf.id\n", "No port is given."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Every case reuses the file name radios.csv, which the messages quote.
    const FleetPlan plan = PlanFleet(c.ports, c.sets, PerRadioFile{"radios.csv", c.text}, texts);
    EXPECT_EQ(plan.error, c.error);
  }
}

// The values go where the editors put them, with the codes that carry an ID following it, and
// the image holds them at their offsets.
TEST(FleetIdentityTest, TheIdentityGoesIntoTheConfigurationAsTheEditorsPutIt) {
  const LanguageTexts texts;
  Workspace workspace;
  NewData(workspace, {});
  RadioData& data = workspace.Data;
  SetFixed(data.Dtmf.DtmfId, "100");
  SetDtmfCode(data.Dtmf.StoredCodes[0], "555*100");  // an ANI code carrying the old ID
  SetDtmfCode(data.Dtmf.StoredCodes[1], "555");
  SetFixed(data.FiveTone.SelfId, "12345");
  data.FiveTone.SelfIdLength = 5;
  SetFixed(data.FiveTone.PttIdBegin.Code, "E212345");  // a PTT ID carrying the self ID
  data.FiveTone.PttIdBegin.CodeLength = 7;

  RadioIdentityValues identity;
  identity[IdentityKey::DtmfId] = "101";
  identity[IdentityKey::FiveToneSelfId] = "30481";
  identity[IdentityKey::PowerOnText] = "UNIT01";
  // ApplyIdentity also rewrites codes that carry the old ID. The ANI code 555*100 reads back as
  // 555E101, while 555, which holds no ID, is untouched. The PTT ID E212345 follows the self ID to
  // E230481.
  ApplyIdentity(identity, data, texts);

  EXPECT_EQ(TrimFixed(data.Dtmf.DtmfId), "101");
  EXPECT_EQ(DtmfCodeDigits(data.Dtmf.StoredCodes[0]), "555E101");
  EXPECT_EQ(DtmfCodeDigits(data.Dtmf.StoredCodes[1]), "555");
  EXPECT_EQ(TrimFixed(data.FiveTone.SelfId), "30481");
  EXPECT_EQ(TrimFixed(data.FiveTone.PttIdBegin.Code), "E230481");
  EXPECT_EQ(TrimFixed(data.Options.PowerOnText), "UNIT01");

  RadioImage image{};
  testing::ScriptedPrompt prompt;
  // The encode must succeed with a prompt that answers nothing. Both IDs then lie in the image one
  // digit per byte, and the power-on text lies in 7 bytes padded with a blank.
  ASSERT_TRUE(EncodeWorkspaceImage(workspace, image, prompt));
  EXPECT_EQ((std::vector<int>{image[6870], image[6871], image[6872]}), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ((std::vector<int>{image[7237], image[7238], image[7239], image[7240], image[7241]}),
            (std::vector<int>{3, 0, 4, 8, 1}));
  EXPECT_EQ(std::string(image.bytes.begin() + 6528, image.bytes.begin() + 6535), "UNIT01 ");
}

}  // namespace
}  // namespace zrk71
