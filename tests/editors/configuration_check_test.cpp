// The check of a whole configuration: new data passes in both bands; each rule that spans
// fields or records refuses with its area, channel or field and rule, whatever made the bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/language_texts.h"
#include "document/new_data.h"
#include "document/workspace.h"
#include "editors/channel_list.h"
#include "editors/configuration_check.h"
#include "image/dtmf_codec.h"
#include "records/frequency_text.h"

namespace zrk71 {
namespace {

// One default-constructed LanguageTexts is built once and shared by every check in these tests.
const LanguageTexts& English() {
  static const LanguageTexts texts;  // the built-in english.ini
  return texts;
}

// Builds new data for the chosen band from a program folder that does not exist, then prepares the
// file copy. The check is run on FileCopy, which holds the header as well as the data.
DataFileContent Defaults(int band) {
  Workspace workspace;
  workspace.Band.Select(std::int16_t(band));
  NewData(workspace, "/nonexistent-program-folder");
  PrepareFileCopy(workspace);
  return workspace.FileCopy;
}

// Looks the channel up by number. If it is absent, it appends a new record at 145.60000 MHz and
// increments ChannelCount, so edits can name channels the defaults lack.
ChannelRecord& Channel(RadioData& data, int number) {
  const int at = FindChannel(data.Channels, number);
  if (at >= 0) return data.Channels.records[std::size_t(at)];
  ChannelTable& table = data.Channels;
  table.records[std::size_t(table.ChannelCount)] = NewChannelRecord(number, "145.60000");
  return table.records[std::size_t(table.ChannelCount++)];
}

// A channel as a door may have left it: receive frequency, direction and the second text.
void SetChannel(DataFileContent& c, int number, const char* rx, int direction, const char* second) {
  // The second text goes into TxFreq. With direction 1 or 2 it is read as an offset up or down,
  // for example 145.6 with 200 down gives -54.4, and with direction 3 it is a separate transmit
  // frequency.
  ChannelRecord& r = Channel(c.Data, number);
  SetFixed(r.RxFreq, FrequencyToStored(rx));
  r.OffsetDir = std::int16_t(direction);
  SetFixed(r.TxFreq, FrequencyToStored(second));
}

TEST(ConfigurationCheck, NewDataPasses) {
  for (const int band : {0, 1}) {
    EXPECT_EQ(CheckConfiguration(Defaults(band), English()), std::vector<ConfigurationProblem>{})
        << "band " << band;
  }
}

// Each case edits fresh defaults of its band and checks only the first problem's path and message,
// so later problems may exist.
TEST(ConfigurationCheck, RefusesEachRuleWithItsPlaceAndRule) {
  struct Case {
    const char* what;
    int band;
    std::function<void(DataFileContent&)> edit;
    std::string path;
    std::string message;
  };
  const std::vector<Case> cases{
      {"an offset down below the band", 0, [](auto& c) { SetChannel(c, 1, "145.6", 2, "200"); },
       "channels.1.tx",
       "Channel 1: the transmit frequency -54.40000 MHz lies outside the transmit range "
       "144 - 148 MHz of its band"},
      {"an offset up beyond the band", 0, [](auto& c) { SetChannel(c, 1, "145.6", 1, "50"); },
       "channels.1.tx",
       "Channel 1: the transmit frequency 195.60000 MHz lies outside the transmit range "
       "144 - 148 MHz of its band"},
      {"a separate transmit frequency in no band", 0,
       [](auto& c) { SetChannel(c, 7, "145.6", 3, "50"); }, "channels.7.tx",
       "Channel 7: the transmit frequency 50.00000 MHz lies outside the transmit range "
       "430 - 440 MHz, 144 - 148 MHz of its band"},
      {"the receive frequency of a VFO", 0, [](auto& c) { SetChannel(c, kVfo2Number, "150", 0, "0"); },
       "channels.VFO2.rx",
       "Channel VFO2: the receive frequency 150.00000 MHz lies outside the receive ranges "
       "430 - 440 MHz, 144 - 148 MHz"},
      {"receive bytes that are no frequency", 0,
       [](auto& c) { SetFixed(Channel(c.Data, 2).RxFreq, "01456A000"); }, "channels.2.rx",
       "Channel 2: the receive frequency holds \"01456A000\", which is no frequency"},
      {"transmit digits after a NUL, which the encoder would send", 0,
       [](auto& c) {
         // The valid offset is set first, then its bytes are overwritten with digits that follow a
         // NUL.
         SetChannel(c, 4, "145.6", 1, "0.6");
         // The literal is split so that the escaped NUL is not read together with the next digits.
         // Sizeof minus one copies its nine characters without the terminator.
         const char stored[] = "0000\0" "0000";
         std::copy_n(stored, sizeof stored - 1, Channel(c.Data, 4).TxFreq.begin());
       },
       "channels.4.tx", "Channel 4: the transmit frequency holds \"0000\\x000000\", which is no frequency"},
      {"an offset of more than 80 MHz inside the band", 1,
       [](auto& c) { SetChannel(c, 3, "400", 1, "85"); }, "channels.3.offset",
       "Channel 3: the offset 85.00000 MHz is more than 80 MHz"},
      {"no normal channel", 0,
       [](auto& c) {
         // Deleting channels 1 and 2 must leave no channel numbered 1 to 200, as the expected
         // message says.
         DeleteChannel(c.Data.Channels, 1);
         DeleteChannel(c.Data.Channels, 2);
       },
       "channels", "Channels: no normal channel (1 to 200) is left; the radio needs at least one"},
      {"no roger-beep set", 0, [](auto& c) { c.Data.RogerBeep.Sets[0].RecycleTimes = 0; },
       "roger_beep",
       "Roger Beep: no set is defined; at least one set must be played and hold a tone of some "
       "length"},
      {"kill equal to stun", 0,
       [](auto& c) {
         // The same code in both places trips the rule that kill and stun must differ.
         SetDtmfCode(c.Data.Dtmf.KillCode, "123");
         SetDtmfCode(c.Data.Dtmf.StunCode, "123");
       },
       "dtmf.remote_kill", "DTMF: The remote kill code and the remote stun code must not be the same!"},
      {"a remote kill without wake-up code", 0,
       [](auto& c) { c.Data.FiveTone.InfoCodes[0].Function = 3; }, "five_tone.info_codes",
       "5Tone: A remote kill or stun code needs a wake-up code!"},
      {"another model", 0, [](auto& c) { SetFixed(c.Header.FileModelId, "FOO"); }, "model",
       "Header: the model is \"FOO\", not ZRK71TA"},
      {"another version", 0, [](auto& c) { SetFixed(c.Header.FileVersion, ""); }, "version",
       "Header: the version is \"\", not V100"},
      {"an unknown band", 0, [](auto& c) { c.Header.BandCode = 7; }, "band",
       "Header: the band code 7 names no band of this radio"},
  };
  // A case that yields no problem stops at the assert, with its description in the output.
  for (const Case& c : cases) {
    DataFileContent content = Defaults(c.band);
    c.edit(content);
    const std::vector<ConfigurationProblem> problems = CheckConfiguration(content, English());
    ASSERT_FALSE(problems.empty()) << c.what;
    EXPECT_EQ(problems[0].path, c.path) << c.what;
    EXPECT_EQ(problems[0].message, c.message) << c.what;
  }
}

TEST(ConfigurationCheck, FrequenciesOnTheEdgesPassAndTheFirstProblemIsNamedWithTheCount) {
  DataFileContent c = Defaults(0);
  // 144 plus 4 is exactly 148, the top of the transmit range, and 440 minus 10 is exactly 430. The
  // separate 144 lies in the other band, and all three must pass.
  SetChannel(c, 1, "144", 1, "4");      // 148.00000: the top of the transmit range
  SetChannel(c, 2, "440", 2, "10");     // 430.00000
  SetChannel(c, 3, "435", 3, "144");    // a separate one in the other band
  EXPECT_TRUE(CheckConfiguration(c, English()).empty());
  // One step of 0.00001 MHz past each edge gives 148.00001 and 429.99999, so two problems arise.
  SetChannel(c, 1, "144", 1, "4.00001");
  SetChannel(c, 2, "440", 2, "10.00001");
  const std::vector<ConfigurationProblem> problems = CheckConfiguration(c, English());
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].channel, 1);
  // The refusal text is the first problem's message followed by the count of the remaining ones.
  EXPECT_EQ(ConfigurationRefusal(problems, English()),
            "Channel 1: the transmit frequency 148.00001 MHz lies outside the transmit range "
            "144 - 148 MHz of its band (and 1 more)");
}

// What the radio does not hold is not asked of a write: a backup read from a radio has no
// roger-beep set, and goes back to the radio.
TEST(ConfigurationCheck, AWriteLeavesOutTheRogerBeep) {
  DataFileContent c = Defaults(0);
  // Clearing the roger-beep sets fails a file check with one problem, but a check for the radio
  // leaves that rule out.
  c.Data.RogerBeep = {};
  EXPECT_EQ(CheckConfiguration(c, English()).size(), 1u);
  EXPECT_TRUE(CheckConfiguration(c, English(), CheckFor::Radio).empty());
}

// The workspace is checked as a save would write it: this program's header and its band.
TEST(ConfigurationCheck, AWorkspaceIsCheckedUnderItsBand) {
  Workspace workspace;
  workspace.Band.Select(1);
  NewData(workspace, "/nonexistent-program-folder");
  EXPECT_TRUE(CheckWorkspace(workspace, English()).empty());
  // Channel 1 at 170 MHz is accepted while the workspace is on band 1.
  SetFixed(Channel(workspace.Data, 1).RxFreq, FrequencyToStored("170"));  // band 2 only
  EXPECT_TRUE(CheckWorkspace(workspace, English()).empty());
  workspace.Band.Select(0);  // none of band 2's new channels lies in band 1
  // After switching to band 0, five problems are expected.
  EXPECT_EQ(CheckWorkspace(workspace, English()).size(), 5u);
}

}  // namespace
}  // namespace zrk71
