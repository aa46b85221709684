// The configuration as text: exact round trips of whole data files, the names and units of the
// values, short hand-written texts, and refusals with their line and field.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text/configuration_text.h"
#include "base/language_texts.h"
#include "base/fixed_text.h"
#include "document/data_file.h"
#include "editors/channel_list.h"
#include "image/commu_book_codec.h"
#include "image/dtmf_codec.h"
#include "records/frequency_text.h"
#include "records/channel_texts.h"
#include "document/image_file.h"
#include "document/new_data.h"
#include "link/demo_configuration.h"
#include "link/virtual_radio.h"
#include "link/workspace_transfer.h"
#include "support/scripted_prompt.h"

namespace zrk71 {
namespace {

const LanguageTexts& English() {
  static const LanguageTexts texts;
  return texts;
}

DataFileBytes Bytes(const DataFileContent& content) {
  DataFileBytes bytes{};
  EncodeDataFile(content, bytes);
  return bytes;
}

// The bytes of a file after export and import; fails the test on a refusal.
DataFileBytes ThroughText(const DataFileContent& content) {
  const std::string text = ExportConfigurationText(content);
  const ConfigurationTextImport import = ImportConfigurationText(text, English());
  EXPECT_TRUE(import.ok) << import.message << "\n" << text.substr(0, 2000);
  return Bytes(import.content);
}

ChannelRecord& Channel(DataFileContent& content, int number) {
  ChannelTable& table = content.Data.Channels;
  const int position = FindChannel(table, number);
  if (position >= 0) return table.records[std::size_t(position)];
  table.records[std::size_t(table.ChannelCount)] = NewChannelRecord(number, "435.00000");
  return table.records[std::size_t(table.ChannelCount++)];
}

// Every area holds something other than new data, the way the editors store it.
DataFileContent Filled() {
  DataFileContent c = DefaultConfiguration(0);
  for (int n = 1; n <= kNormalChannelCount; ++n) {
    ChannelRecord& r = Channel(c, n);
    SetFixed(r.RxFreq, FrequencyToStored(n % 2 ? "435.12500" : "145.50000"));
    r.OffsetDir = std::int16_t(n % 3);
    SetFixed(r.TxFreq, FrequencyToStored(n % 3 ? "0.60000" : "0.00000"));
    r.Power = std::int16_t(n % 3);
    r.Bandwidth = std::int16_t(n % 3);
    r.TxToneType = std::int16_t(n % 3);
    r.TxCtcss = std::int16_t(n % 51);
    r.RxToneType = std::int16_t((n + 1) % 3);
    r.RxDcs = std::int16_t(n % 1024);
    r.OptSignal = std::int16_t(n % 4);
    r.DtmfCode = std::int16_t(n % 16);
    r.ScanAdd = std::int16_t(n % 2);
    SetFixed(r.Name, "CH" + std::to_string(n % 100));
  }
  Channel(c, kTrfNumber).OffsetDir = 3;  // a separate transmit frequency in the other band
  SetFixed(Channel(c, kTrfNumber).TxFreq, FrequencyToStored("145.00000"));
  OptionSettings& o = c.Data.Options;
  o.SquelchLevelA = 5;
  o.SpeakerVolume = 20;
  o.KeyModeKeys[3] = 3;
  o.ShortcutKeys[0] = 2;
  o.ChannelIndexA = 99;
  SetFixed(o.PowerOnText, "HELLO");
  DtmfSettings& d = c.Data.Dtmf;
  SetDtmfCode(d.StoredCodes[0], "123*#");
  SetFixed(d.DtmfId, "456");
  d.IdLength = 3;
  d.PttIdMode = 2;
  SetSettingsTone(d.TwoTone, 0, 1200);
  SetCodeTone(d.TwoTone.Codes[4], 0, 800);
  SetCodeTone(d.TwoTone.Codes[4], 1, 1500);
  SetFixed(d.TwoTone.Codes[4].Name, "GATE");
  FiveToneSettings& f = c.Data.FiveTone;
  SetSelfId(f, "12345");
  f.Calls[6].Empty = 0;
  SetFixed(f.Calls[6].Code, "1E2E3");
  f.Calls[6].CodeLength = 5;
  SetFixed(f.Calls[6].Name, "BASE");
  f.InfoCodes[2].Function = 1;
  CommitBookCallId(c.Data.Book.Entries[9], "101");
  CommitBookName(c.Data.Book.Entries[9], "BOB");
  c.Data.Scan.ScanEntryBeep = 1;
  c.Data.Alert.AlarmMode = 2;
  c.Data.RogerBeep.Sets[2].RecycleTimes = 3;
  c.Data.RogerBeep.Sets[2].Tones[0] = {120, 15};
  SetFixed(c.Data.Broadcast[4].Frequency, BroadcastToStored("88.5"));
  c.Data.Broadcast[4].Used = 1;
  return c;
}

TEST(ConfigurationText, GivesBackTheSameBytes) {
  for (const int band : {0, 1}) {
    const DataFileContent defaults = DefaultConfiguration(band);
    EXPECT_EQ(ThroughText(defaults), Bytes(defaults)) << "band " << band;
  }
  const DataFileContent filled = Filled();
  EXPECT_EQ(ThroughText(filled), Bytes(filled));
  // What the editors store needs no stored bytes: every value has its name.
  const std::string text = ExportConfigurationText(filled);
  EXPECT_EQ(text.find("stored"), std::string::npos) << text.substr(text.rfind("\n", text.find("stored")) - 600, 800);
}

TEST(ConfigurationText, GivesBackBytesNoNameHolds) {
  std::mt19937 random(26);
  for (int round = 0; round < 5; ++round) {
    DataFileBytes bytes{};
    for (std::uint8_t& b : bytes) b = std::uint8_t(random());
    DataFileContent content;
    DecodeDataFile(bytes, content);
    // What the whole check asks stays as a configuration holds it: the header, channels on
    // frequencies of the band (their other bytes random), a roger-beep set, kill and stun
    // codes and 5-tone information codes the editors take.
    const DataFileContent defaults = DefaultConfiguration(0);
    content.Header = defaults.Header;
    ChannelTable& table = content.Data.Channels;
    table.ChannelCount = std::int16_t(4 + round * 49);
    for (int i = 0; i < table.ChannelCount; ++i) {
      ChannelRecord& r = table.records[std::size_t(i)];
      r.Number = std::int16_t(i == 0 ? kVfo1Number : i == 1 ? kVfo2Number : i == 2 ? kTrfNumber : i);
      SetFixed(r.RxFreq, FrequencyToStored(i % 2 ? "435.12500" : "145.50000"));
      r.OffsetDir = std::int16_t(random() % 2);
      SetFixed(r.TxFreq, FrequencyToStored("0.5"));
    }
    content.Data.RogerBeep.Sets[0] = defaults.Data.RogerBeep.Sets[0];
    content.Data.Dtmf.KillCode = defaults.Data.Dtmf.KillCode;
    for (InfoCodeRecord& code : content.Data.FiveTone.InfoCodes) code.Function = 0;
    EXPECT_EQ(ThroughText(content), Bytes(content)) << "round " << round;
  }
}

// The values a user reads, under the editors' names.
TEST(ConfigurationText, NamesValuesAsTheEditorsShowThem) {
  DataFileContent c = DefaultConfiguration(0);
  ChannelRecord& r = Channel(c, 12);
  SetFixed(r.RxFreq, FrequencyToStored("435.12500"));
  r.OffsetDir = 2;
  SetFixed(r.TxFreq, FrequencyToStored("5"));
  r.TxToneType = 1;
  r.TxCtcss = 9;
  r.RxToneType = 2;
  r.RxDcs = 19;
  r.Power = 2;
  r.Bandwidth = 2;
  c.Data.Options.KeyModeKeys[0] = 3;
  const std::string text = ExportConfigurationText(c);
  EXPECT_EQ(text.rfind("# ZR-K71TAX configuration, written by the ZR-K71TAX Programming Software ", 0), 0u);
  for (const char* expected :
       {"\n  12:\n    rx: 435.12500\n    tx: 430.12500\n    shift: \"-\"\n    offset: 5.00000\n",
        "\n    power: High\n", "\n    bandwidth: 25KHz\n", "\n    decode: D023N\n",
        "\n    encode: 88.5\n", "\n  mode_1_p1: SQL\n", "\n  squelch_level_a: Off\n"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text.substr(0, 3000);
  }
}

TEST(ConfigurationText, AShortTextKeepsTheRestOfNewData) {
  const ConfigurationTextImport import = ImportConfigurationText(
      "band: 1\n"
      "channels:\n"
      "  VFO1: {rx: 145.5}\n"
      "  12: {rx: 145.6, tx: 145.65, encode: 100.0, name: club}\n"
      "function_settings: {squelch_level_a: 5}\n",
      English());
  ASSERT_TRUE(import.ok) << import.message;
  DataFileContent expected = DefaultConfiguration(0);
  // The channels given, after VFO2 and TRF of new data, which the text leaves out.
  const ChannelTable& table = import.content.Data.Channels;
  ASSERT_EQ(table.ChannelCount, 4);
  EXPECT_EQ(table.records[0], expected.Data.Channels.records[1]);  // VFO2
  EXPECT_EQ(table.records[1], expected.Data.Channels.records[2]);  // TRF
  EXPECT_EQ(table.records[2].Number, kVfo1Number);
  EXPECT_EQ(TrimFixed(table.records[2].RxFreq), "014550000");
  const ChannelRecord& channel = table.records[3];
  EXPECT_EQ(channel.Number, 12);
  EXPECT_EQ(channel.Used, 1);
  EXPECT_EQ(TrimFixed(channel.RxFreq), "014560000");
  EXPECT_EQ(channel.OffsetDir, 1);
  EXPECT_EQ(TrimFixed(channel.TxFreq), "000005000");
  EXPECT_EQ(channel.TxToneType, 1);
  EXPECT_EQ(channel.TxCtcss, 13);
  EXPECT_EQ(TrimFixed(channel.Name), "CLUB");
  EXPECT_EQ(import.content.Data.Options.SquelchLevelA, 5);
  EXPECT_EQ(import.content.Header.BandCode, 0);
  EXPECT_EQ(import.content.Data.Dtmf, expected.Data.Dtmf);
  EXPECT_EQ(import.content.Data.FiveTone, expected.Data.FiveTone);
}

// Document markers around the one document are YAML's own and do not make a second document.
TEST(ConfigurationText, TakesOneDocumentWithItsMarkers) {
  for (const char* text : {"---\nband: 2\n...\n", "%YAML 1.2\n---\nband: 2\n", "# only a comment\n\n---\nband: 2\n"}) {
    const ConfigurationTextImport import = ImportConfigurationText(text, English());
    ASSERT_TRUE(import.ok) << text << ": " << import.message;
    EXPECT_EQ(import.content.Header.BandCode, 1) << text;  // the text counts bands from 1
  }
}

TEST(ConfigurationText, RefusesABadValueWithItsLineAndField) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {
           Case{"channels:\n  12:\n    rx: 435.5\n    tx: 520.000\n",
                "line 4, column 9, channels.12.tx: 520.000 MHz lies outside the bands "
                "430 - 440 MHz, 144 - 148 MHz"},
           Case{"channels:\n  12: {rx: 435.5, colour: red}\n",
                "line 2, column 19, channels.12.colour: unknown key"},
           Case{"channels:\n  201: {rx: 435.5}\n",
                "line 2, column 3, channels.201: not a channel: give 1 to 200, VFO1, VFO2 or TRF"},
           Case{"function_settings:\n  squelch_level_a: 12\n",
                "line 2, column 20, function_settings.squelch_level_a: \"12\" is not one of: "
                "Off, 1, 2, 3, 4, 5, 6, 7, 8, 9"},
           Case{"dtmf: {id: 12a45}\n",
                "line 1, column 12, dtmf.id: \"12a45\" is not a DTMF ID: give up to five digits "
                "(0 to 9)"},
           Case{"scan: {scan_mode: 300}\n",
                "line 1, column 19, scan.scan_mode: \"300\" is not a number from 0 to 255"},
           Case{"channels:\n  3: {name: [A, B]}\n",
                "line 2, column 13, channels.3.name: a single value is expected here"},
           Case{"colour: red\n", "line 1, column 1, colour: unknown key"},
           Case{"channels: [1, 2\n", "line 2, column 1: the text is not YAML: end of sequence flow not found"},
       }) {
    const ConfigurationTextImport import = ImportConfigurationText(c.text, English());
    EXPECT_FALSE(import.ok) << c.text;
    EXPECT_EQ(import.message, c.message) << c.text;
  }
}

// What every other door refuses, the text refuses too, with the line of the value that made
// it: frequencies made by shift and offset, the header, the rules that span records, and what
// YAML itself would let pass (keys given twice, a second document, a tag no field takes).
TEST(ConfigurationText, RefusesWhatTheOtherDoorsRefuse) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {
           Case{"band: 1\nchannels:\n  1: {rx: 145.6, shift: \"-\", offset: 200}\n",
                "line 3, column 38, channels.1.offset: the transmit frequency -54.40000 MHz lies "
                "outside the transmit range 144 - 148 MHz of its band"},
           Case{"channels:\n  1: {rx: 145.6, shift: +, offset: 50}\n",
                "line 2, column 36, channels.1.offset: the transmit frequency 195.60000 MHz lies "
                "outside the transmit range 144 - 148 MHz of its band"},
           Case{"channels:\n  1: {rx: 145.6, shift: TX, offset: 50}\n",
                "line 2, column 37, channels.1.offset: the transmit frequency 50.00000 MHz lies "
                "outside the transmit range 430 - 440 MHz, 144 - 148 MHz of its band"},
           Case{"model: FOO\n", "line 1, column 8, model: the model is \"FOO\", not ZRK71TA"},
           Case{"version: V101\n", "line 1, column 10, version: the version is \"V101\", not V100"},
           Case{"band: 1\nversion: \"\"\n", "line 2, column 10, version: the version is \"\", not V100"},
           Case{"channels: {}\n",
                "line 1, column 11, channels: Channels: no normal channel (1 to 200) is left; the "
                "radio needs at least one"},
           Case{"dtmf: {remote_kill: \"123\", remote_stun: \"123\"}\n",
                "line 1, column 21, dtmf.remote_kill: The remote kill code and the remote stun code "
                "must not be the same!"},
           Case{"roger_beep:\n  1: {recycle_times: 0}\n",
                "line 2, column 3, roger_beep: Roger Beep: no set is defined; at least one set must "
                "be played and hold a tone of some length"},
           Case{"five_tone:\n  info_codes:\n    1: {type: Remote Kill}\n",
                "line 3, column 5, five_tone.info_codes: A remote kill or stun code needs a wake-up "
                "code!"},
           Case{"band: 1\nband: 2\n", "line 2, column 1, band: given twice"},
           Case{"channels:\n  1: {rx: 145.6, rx: 146.0}\n", "line 2, column 18, channels.1.rx: given twice"},
           Case{"band: 1\n---\nband: 2\n", "line 2, column 1: a second document: a configuration text holds one"},
           Case{"band: 1\n---\n", "line 2, column 1: a second document: a configuration text holds one"},
           Case{"band: 1\n--- [\n", "line 3, column 1: the text is not YAML: end of sequence flow not found"},
           // yaml-cpp hands out empty documents from this text without end; loading them all
           // once exhausted the memory.
           Case{",band: \"\xfc" "channel[: {\xe7\xe7\xe7\xe7}\n",
                "line 1, column 1: the text is not YAML: nothing can be read from here on"},
           Case{"dtmf: {id: \"123456\"}\n",
                "line 1, column 12, dtmf.id: \"123456\" is not a DTMF ID: give up to five digits "
                "(0 to 9)"},
           Case{"five_tone: {self_id: \"12\"}\n",
                "line 1, column 22, five_tone.self_id: Please enter an ID of 5 digits!"},
           Case{"communication_book:\n  1: {name: ABCDEFG}\n",
                "line 2, column 13, communication_book.1.name: \"ABCDEFG\" is not a text this field "
                "takes (at most 6 of its characters)"},
           Case{"communication_book:\n  1: {name: \"A<B\"}\n",
                "line 2, column 13, communication_book.1.name: \"A<B\" is not a text this field "
                "takes (at most 6 of its characters)"},
           Case{"communication_book:\n  1: {name: \"A\\tB\"}\n",
                "line 2, column 13, communication_book.1.name: \"A\tB\" is not a text this field "
                "takes (at most 6 of its characters)"},
           Case{"communication_book:\n  1: {name: \"A\\eB\"}\n",
                "line 2, column 13, communication_book.1.name: \"A\x1b" "B\" is not a text this "
                "field takes (at most 6 of its characters)"},
           Case{"channels:\n  VFO1: {rx: 435.5, scan_add: On}\n  1: {rx: 435.5}\n",
                "line 2, column 31, channels.VFO1.scan_add: the channel editor offers this only for "
                "channels 1 to 200"},
           Case{"five_tone:\n  info_codes:\n    1: {type: Remote Kill, code: \"123\"}\n"
                "    2: {type: Wake Up, code: \"123\"}\n",
                "line 3, column 5, five_tone.info_codes: Kill, stun and wake-up codes must differ "
                "from the other info codes!"},
           Case{"channels:\n  1: {rx: !foo 145.6}\n",
                "line 2, column 11, channels.1.rx: the tag \"!foo\" is not one this text takes (only !raw is)"},
       }) {
    const ConfigurationTextImport import = ImportConfigurationText(c.text, English());
    EXPECT_FALSE(import.ok) << c.text;
    EXPECT_EQ(import.message, c.message) << c.text;
  }
}

// A radio's configuration as a read gives it (names and frequencies in the radio's own form)
// exports every name and frequency as the editors show it, and the text gives back the same
// text and bytes.
TEST(ConfigurationText, ARadioReadIsWrittenAsTheEditorsShowIt) {
  Workspace radio;
  BuildDemoConfiguration(radio, 120, "/nonexistent-program-folder");
  SetSelfId(radio.Data.FiveTone, "12345");
  RadioImage image{};
  testing::ScriptedPrompt silent;
  ASSERT_TRUE(EncodeWorkspaceImage(radio, image, silent));
  Workspace read;
  NewData(read, "/nonexistent-program-folder");
  WorkspaceTransfer(read).AcceptRead(image, kThisRadio);
  const std::string text = ExportConfigurationText(read.FileCopy);
  // Every name and frequency as the editors show it, the 5-tone PTT ID frames' names (in no
  // editor) as a read leaves them, and keys without a function as "".
  for (const char* key : {"name: !raw", "rx: !raw", "tx: !raw", "offset: !raw", "stored:",
                          "self_id: !raw", "_p1: !raw", "_pa: !raw"}) {
    EXPECT_EQ(text.find(key), std::string::npos) << key << "\n"
                                                 << text.substr(text.find(key) - 300, 400);
  }
  EXPECT_NE(text.find("\n    name: CH12\n"), std::string::npos);
  EXPECT_NE(text.find("\n  self_id: 12345\n"), std::string::npos);
  const ConfigurationTextImport import = ImportConfigurationText(text, English());
  ASSERT_TRUE(import.ok) << import.message;
  EXPECT_EQ(Bytes(import.content), Bytes(read.FileCopy));
  EXPECT_EQ(ExportConfigurationText(import.content), text);
}

// A book cell takes what its editor takes, as its editor stores it: lower case made upper case,
// a shorter name followed by a NUL.
TEST(ConfigurationText, BookCellsAreStoredAsTheirGridStoresThem) {
  const ConfigurationTextImport import =
      ImportConfigurationText("communication_book:\n  1: {call_id: \"101\", name: base 2}\n", English());
  ASSERT_TRUE(import.ok) << import.message;
  CommuBookEntry expected;
  CommitBookCallId(expected, "101");
  CommitBookName(expected, "BASE 2");
  EXPECT_EQ(import.content.Data.Book.Entries[0].CallId, expected.CallId);
  EXPECT_EQ(import.content.Data.Book.Entries[0].Name, expected.Name);
}

// A name as the radio gives it back and a name an older editor filled with blanks both show
// their characters, and each comes back as it was.
TEST(ConfigurationText, NamesInBothFormsComeBackAsTheyWere) {
  DataFileContent c = DefaultConfiguration(0);
  SetChannelName(Channel(c, 1).Name, "CALL");
  SetFixed(Channel(c, 2).Name, "RPT");  // "RPT  "
  SetChannelName(Channel(c, 3).Name, "");
  const std::string text = ExportConfigurationText(c);
  EXPECT_NE(text.find("\n    name: CALL\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n    name: \"RPT  \"\n"), std::string::npos);
  EXPECT_NE(text.find("\n    name: \"\"\n"), std::string::npos);
  EXPECT_EQ(ThroughText(c), Bytes(c));
}

}  // namespace
}  // namespace zrk71
