// The compare of two configurations: the exact lines of an edit in each area, in the editors'
// words, and none for equal configurations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/language_texts.h"
#include "base/fixed_text.h"
#include "document/new_data.h"
#include "document/workspace.h"
#include "editors/channel_list.h"
#include "editors/configuration_diff.h"
#include "editors/keys.h"
#include "editors/two_tone_form.h"
#include "records/channel_texts.h"
#include "records/frequency_text.h"
#include "support/fake_texts.h"

namespace zrk71 {
namespace {

// One default-constructed LanguageTexts is built once and shared by every compare in these tests.
const LanguageTexts& English() {
  static const LanguageTexts texts;  // the built-in english.ini
  return texts;
}

// The default data of band 0 (no default file: the built-in records), with channels 1 and 2 in
// the middle of the bands.
const RadioData& Defaults() {
  // The lambda runs once. Each test copies the result, so edits never reach the shared defaults.
  static const RadioData data = [] {
    Workspace workspace;
    NewData(workspace, "/nonexistent-program-folder");
    return workspace.Data;
  }();
  return data;
}

// Indexes the records with FindChannel's result, so only numbers the defaults hold can be passed
// here.
ChannelRecord& Channel(RadioData& data, int number) {
  return data.Channels.records[std::size_t(FindChannel(data.Channels, number))];
}

// Keeps only each line's text, so whole expected vectors can be compared as strings.
std::vector<std::string> Texts(const std::vector<DiffLine>& lines) {
  std::vector<std::string> texts;
  for (const DiffLine& line : lines) texts.push_back(line.text);
  return texts;
}

// One case: the edit is applied to the after side only, and the expected lines are compared in
// order. Base prepares both sides first, so the edit starts from a state the defaults lack.
struct Edit {
  const char* what;
  std::function<void(RadioData&)> edit;
  std::vector<std::string> lines;
  std::function<void(RadioData&)> base = {};  // applied to both sides first
};

TEST(ConfigurationDiff, AnEditInEachAreaGivesItsLines) {
  const std::vector<Edit> edits{
      {"channel fields, joined on the channel's line",
       [](RadioData& d) {
         // Direction 1 with a 0.05 offset shows as TX Freq 435.50000 → 435.55000. The parts of the
         // line come in the compare's own order, not the order of the edits.
         ChannelRecord& c = Channel(d, 1);  // 435.50000 MHz, no offset, no tones
         c.OffsetDir = 1;
         SetFixed(c.TxFreq, FrequencyToStored("0.05"));
         c.TxToneType = 1;
         c.TxCtcss = 13;
         SetFixed(c.Name, "CLUB ");
       },
       {"Channel 1: TX Freq 435.50000 → 435.55000 MHz, Name (empty) → CLUB, "
        "CTCSS/DCS encode Off → 100.0"}},
      {"tones of one type name it; a code list carries the label before it",
       [](RadioData& d) {
         // Base has set CTCSS encode and DCS decode, so the labels name the tone type. RxDcs with
         // the inverted flag shows as D023I, and DtmfCode 3 shows as M4.
         ChannelRecord& c = Channel(d, 1);
         c.TxCtcss = 13;
         c.RxDcs = 19 | kDcsInverted;
         c.DtmfCode = 3;
       },
       {"Channel 1: Opt Signal M1 → M4, DCS decode D021N → D023I, CTCSS encode 62.5 → 100.0"},
       [](RadioData& d) {
         ChannelRecord& c = Channel(d, 1);
         c.TxToneType = 1;
         c.RxToneType = 2;
         c.OptSignal = 1;
       }},
      {"a channel added and one deleted",
       [](RadioData& d) {
         // A deletion and an addition each give their own line in the Channels area.
         DeleteChannel(d.Channels, 2);
         d.Channels.records[std::size_t(d.Channels.ChannelCount++)] =
             NewChannelRecord(40, "145.00000");
       },
       {"Channel 2: deleted", "Channel 40: new"}},
      {"function settings, one line each",
       [](RadioData& d) {
         // Two changed options give two lines, and Backlight comes before Squelch although Squelch
         // was edited first.
         d.Options.SquelchLevelA = 5;
         d.Options.BacklightLevel = 2;
       },
       {"Function Settings: Backlight 0 → 2", "Function Settings: Squelch Level A Off → 5"}},
      {"keys of both key modes and a shortcut",
       [](RadioData& d) {
         // Index 0 shows as Key Mode 1 P1 and index 7 as Key Mode 2 P2; value 3 shows as SQL.
         d.Options.KeyModeKeys[0] = 3;
         d.Options.KeyModeKeys[7] = 3;
         d.Options.ShortcutKeys[1] = 3;
       },
       {"Programmable Keys: Key Mode 1 P1 NULL → SQL", "Programmable Keys: Key Mode 2 P2 NULL → SQL",
        "Programmable Keys: Shortcut Keys PB (empty) → SQL"}},
      {"DTMF",
       [](RadioData& d) {
         // The stored code "12E" is shown as "12*", and the ID line follows the stored-code line.
         SetFixed(d.Dtmf.DtmfId, "102");
         d.Dtmf.StoredCodes[2].Code = MakeFixed<kDtmfLongCodeChars>("12E");
         d.Dtmf.StoredCodes[2].CodeLength = 3;
       },
       {"DTMF: M3 (empty) → 12*", "DTMF: ID Code 000 → 102"}},
      {"5-tone settings, an information code and a call",
       [](RadioData& d) {
         // Standard 2 shows as ZVEI3, function 3 as Remote Kill, and calls are numbered from 1.
         d.FiveTone.PttIdBegin.Standard = 2;
         d.FiveTone.InfoCodes[1].Function = 3;
         d.FiveTone.Calls[2].Empty = 0;
         SetFixed(d.FiveTone.Calls[2].Code, "12345");
         d.FiveTone.Calls[2].CodeLength = 5;
         SetFixed(d.FiveTone.Calls[2].Name, "BASE");
       },
       {"5Tone: PTT ID Begin Standard ZVEI1 → ZVEI3", "5Tone: Info Code 2: Type None → Remote Kill",
        "5Tone: Call 3: Code (empty) → 12345, Name (empty) → BASE"}},
      {"the communication book",
       [](RadioData& d) {
         // Entry index 4 is reported as No. 5.
         SetFixed(d.Book.Entries[4].CallId, "101");
         SetFixed(d.Book.Entries[4].Name, "BOB");
       },
       {"Communication Book: No. 5: Call ID (empty) → 101, Name (empty) → BOB"}},
      {"a broadcast channel",
       [](RadioData& d) {
         // Stored "00880000" shows as 88.00 MHz, and Scan 0 shows as Del.
         SetFixed(d.Broadcast[4].Frequency, "00880000");
         d.Broadcast[4].Scan = 0;
       },
       {"FM Radio: 5: RX Freq 0.00 → 88.00 MHz, Scan Add → Del"}},
      {"scan, alerts and roger beep in their editors' words",
       [](RadioData& d) {
         d.Scan.ScanEntryBeep = 1;
         d.Scan.Priority2Group3 = 149;  // channel 150, which neither side has
         // AlarmTime and the channel are shown as stored plus one for the channel. InterTime 5
         // shows as 50 ms and tone frequency 100 as 1000 Hz.
         d.Alert.AlarmTime = 30;
         d.Alert.AlarmChannel = 120;
         d.RogerBeep.Sets[2].InterTime = 5;
         d.RogerBeep.Sets[2].Tones[1].Frequency = 100;
       },
       {"Scan Settings: Scan Entry Beep Off → On",
        "Scan Settings: Group 3 Priority Channel 2 1 → 150", "Emergency Alarm: Alarm Time[s] 10 → 30",
        "Emergency Alarm: Alarm Channel 1 → 120",
        "Roger Beep: RB Tone 3: Inter Time[ms] 0 → 50, Second Tone Frequency[Hz] None → 1000"}},
      {"2-tone settings and a code",
       [](RadioData& d) {
         // The 2-tone values go through the dialog's load, cell commits on code 3 (shown as No. 4)
         // and store, as a user edit would.
         TwoToneForm form = LoadTwoToneForm(d.Dtmf);
         CommitTwoToneCell(form, 3, TwoToneColumn::FirstTone, "1000");
         CommitTwoToneCell(form, 3, TwoToneColumn::Name, "FIRE");
         form.firstTone = "1500";
         StoreTwoToneForm(form, d);
       },
       {"2Tone: First Tone[Hz] 0 → 1500",
        "2Tone: No. 4: First Tone[Hz] (empty) → 1000.0, Name (empty) → FIRE"}},
      {"values no field shows still give a line",
       [](RadioData& d) {
         Channel(d, 1).RxCtcss = 20;  // no decode tone: the CTCSS list is hidden
         d.Options.Reserved[3] = 1;
         d.Scan.Reserved7 = 1;
         d.Dtmf.TwoTone.Codes[0].Values[6] ^= 1;
         d.Value6962 = 7;
       },
       {"Channel 1: other stored values differ", "Function Settings: other stored values differ",
        "2Tone: other stored values differ", "Scan Settings: other stored values differ",
        "Other: other stored values differ"}},
  };
  // Both sides use band 0, so no Model line appears in these cases.
  for (const Edit& e : edits) {
    RadioData before = Defaults();
    if (e.base) e.base(before);
    RadioData after = before;
    e.edit(after);
    EXPECT_EQ(Texts(CompareConfigurations(before, 0, after, 0, English())), e.lines) << e.what;
  }
}

TEST(ConfigurationDiff, EqualConfigurationsGiveNoLine) {
  EXPECT_TRUE(CompareConfigurations(Defaults(), 0, Defaults(), 0, English()).empty());
  // The same channels in another order are the same configuration.
  RadioData reordered = Defaults();
  // Swapping the first two records must still give no line: channels are matched by number, not by
  // position.
  std::swap(reordered.Channels.records[0], reordered.Channels.records[1]);
  EXPECT_TRUE(CompareConfigurations(Defaults(), 0, reordered, 0, English()).empty());
}

TEST(ConfigurationDiff, LinesKnowTheirAreaAndChannel) {
  RadioData after = Defaults();
  Channel(after, 2).Power = 2;
  after.Options.SquelchLevelB = 1;
  // Band 0 against band 1 puts a Model line first. Lines outside the Channels area carry channel
  // 0.
  const std::vector<DiffLine> lines = CompareConfigurations(Defaults(), 0, after, 1, English());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "Model: Band 1 → 2");
  EXPECT_EQ(lines[0].area, DiffArea::Model);
  EXPECT_EQ(lines[1].area, DiffArea::Channels);
  EXPECT_EQ(lines[1].channel, 2);
  EXPECT_EQ(lines[2].area, DiffArea::FunctionSettings);
  EXPECT_EQ(lines[2].channel, 0);
}

TEST(ConfigurationDiff, WordsComeFromTheLanguageTexts) {
  // IdTexts gives its own wording for the ids 7300 to 7302 and formats every other text through
  // the pattern, so the expected line shows which text each part came from.
  testing::IdTexts ids;
  RadioData after = Defaults();
  Channel(after, 1).TxForbid = 1;
  ids.textPattern = "<%2>";
  ids.wording = {{7300, "%1 | %2"}, {7301, "%1: %2 -> %3"}, {7302, "CH%1"}};
  EXPECT_EQ(Texts(CompareConfigurations(Defaults(), 0, after, 0, ids)),
            std::vector<std::string>{"CH1 | <1105>: <1755> -> <1756>"});
}

}  // namespace
}  // namespace zrk71
