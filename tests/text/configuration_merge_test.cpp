// Values taken from another configuration: everything, channels by number, single fields, and
// what the rules of this configuration's band refuse.
#include <gtest/gtest.h>

#include <string>

#include "base/language_texts.h"
#include "document/data_file.h"
#include "editors/channel_list.h"
#include "editors/configuration_diff.h"
#include "text/configuration_merge.h"
#include "text/configuration_text.h"

namespace zrk71 {
namespace {

// Built once, on the first call, and shared by every test in the file.
const LanguageTexts& English() {
  static const LanguageTexts texts;
  return texts;
}

// The EXPECT does not stop the test on a refusal, so the content is returned either way and the
// later checks still run and report on it.
DataFileContent FromText(const std::string& text) {
  const ConfigurationTextImport read = ImportConfigurationText(text, English());
  EXPECT_TRUE(read.ok) << read.message;
  return read.content;
}

// Starts from a zeroed buffer, so comparing two results compares every encoded byte, header
// included, and not just the fields a test names.
DataFileBytes Bytes(const DataFileContent& content) {
  DataFileBytes bytes{};
  EncodeDataFile(content, bytes);
  return bytes;
}

// Any parse error fails the test but still returns the units, so a test goes on with whatever was
// parsed.
std::vector<TakeUnit> Units(const std::vector<std::string>& specs) {
  const TakeSpecs parsed = ParseTakeSpecs(specs, English());
  EXPECT_EQ(parsed.error, "");
  return parsed.units;
}

// Looks a channel up by its number, not its position; nullptr when FindChannel gives a negative
// position, which is how tests check that a channel was emptied.
const ChannelRecord* Channel(const DataFileContent& content, int number) {
  const int position = FindChannel(content.Data.Channels, number);
  return position < 0 ? nullptr : &content.Data.Channels.records[std::size_t(position)];
}

// The office's plan and a radio's own configuration, both band 1 (136-174, 400-490 MHz).
const std::string kInto =
    "band: 2\n"
    "channels:\n"
    "  1: {rx: 145.60000, name: HOME}\n"
    "  2: {rx: 435.10000}\n"
    "  7: {rx: 150.00000}\n"
    "dtmf: {id: \"321\"}\n"
    "communication_book:\n"
    "  1: {call_id: 101, name: BASE}\n";
// Differs from kInto in channel 1 (name and power), lacks channel 2, adds channel 3, moves channel
// 7, sets a squelch level, has another DTMF ID and holds book entry 2 instead of 1.
const std::string kFrom =
    "band: 2\n"
    "channels:\n"
    "  1: {rx: 146.00000, name: CLUB, power: Low}\n"
    "  3: {rx: 446.00625, encode: 88.5}\n"
    "  7: {rx: 151.00000}\n"
    "function_settings: {squelch_level_a: 5}\n"
    "dtmf: {id: \"555\"}\n"
    "communication_book:\n"
    "  2: {call_id: 202, name: MOBILE}\n";

TEST(ConfigurationMergeTest, TakingEverythingLeavesNothingToCompare) {
  const DataFileContent into = FromText(kInto);
  const DataFileContent from = FromText(kFrom);
  // An empty unit list means take everything.
  const TakeResult taken = TakeFromConfiguration(into, from, {}, English());
  ASSERT_TRUE(taken.ok) << taken.message;
  EXPECT_TRUE(taken.refused.empty());
  // Each remaining difference becomes one line, so an empty string means the result matches FROM
  // in every compared value.
  const std::vector<DiffLine> left = CompareConfigurations(
      taken.content.Data, taken.content.Header.BandCode, from.Data, from.Header.BandCode, English());
  std::string shown;
  for (const DiffLine& line : left) shown += line.text + "\n";
  EXPECT_EQ(shown, "");
  // Channel 2, unused in FROM, is emptied here.
  EXPECT_EQ(Channel(taken.content, 2), nullptr);
}

TEST(ConfigurationMergeTest, TakingFromItselfChangesNoByte) {
  const DataFileContent into = FromText(kInto);
  // Byte equality with INTO shows a take rewrites nothing it copies onto itself.
  const TakeResult taken = TakeFromConfiguration(into, into, {}, English());
  ASSERT_TRUE(taken.ok) << taken.message;
  EXPECT_EQ(Bytes(taken.content), Bytes(into));
}

TEST(ConfigurationMergeTest, ChannelsMoveByNumberAndNothingElseChanges) {
  const DataFileContent into = FromText(kInto);
  const DataFileContent from = FromText(kFrom);
  const TakeResult taken = TakeFromConfiguration(into, from, Units({"channels:1-2"}), English());
  ASSERT_TRUE(taken.ok) << taken.message;
  EXPECT_TRUE(taken.refused.empty());
  // Channel 1 is FROM's, channel 2 (unused there) is emptied, channel 7 and the rest stay.
  ASSERT_NE(Channel(taken.content, 1), nullptr);
  EXPECT_EQ(*Channel(taken.content, 1), *Channel(from, 1));
  EXPECT_EQ(Channel(taken.content, 2), nullptr);
  EXPECT_EQ(*Channel(taken.content, 7), *Channel(into, 7));
  // INTO with only the channel table replaced: equal bytes prove no area outside the channels was
  // touched.
  DataFileContent expected = into;
  expected.Data.Channels = taken.content.Data.Channels;
  EXPECT_EQ(Bytes(taken.content), Bytes(expected));
  // None of these numbers lies in the range 1-2 that was taken, so each record must still equal
  // INTO's.
  for (int number : {201, 202, 203, 7}) {
    EXPECT_EQ(*Channel(taken.content, number), *Channel(into, number)) << number;
  }
}

TEST(ConfigurationMergeTest, OneFieldIsTakenAlone) {
  const DataFileContent into = FromText(kInto);
  const DataFileContent from = FromText(kFrom);
  // Only channel 1's name comes across, so the expected text keeps INTO's rx 145.60000 and not
  // FROM's power Low.
  const TakeResult taken =
      TakeFromConfiguration(into, from, Units({"dtmf.id", "channels:1.name"}), English());
  ASSERT_TRUE(taken.ok) << taken.message;
  EXPECT_TRUE(taken.refused.empty());
  DataFileContent expected = FromText(
      "band: 2\n"
      "channels:\n"
      "  1: {rx: 145.60000, name: CLUB}\n"
      "  2: {rx: 435.10000}\n"
      "  7: {rx: 150.00000}\n"
      "dtmf: {id: \"555\"}\n"
      "communication_book:\n"
      "  1: {call_id: 101, name: BASE}\n");
  EXPECT_EQ(Bytes(taken.content), Bytes(expected));
}

TEST(ConfigurationMergeTest, WhatTheBandRefusesIsListedAndTheRestTaken) {
  // INTO is band 0: UHF 430-440, VHF 144-148 MHz; FROM's channel 3 lies outside it.
  const DataFileContent into = FromText("band: 1\nchannels:\n  1: {rx: 145.60000}\n");
  const DataFileContent from = FromText(
      "band: 2\nchannels:\n  1: {rx: 146.00000}\n  3: {rx: 470.00000}\n  4: {rx: 435.00000}\n");
  // Channel 2 is in neither configuration; of 1, 3 and 4, only 3 at 470 MHz lies outside INTO's
  // band, so exactly one refusal is expected.
  const TakeResult taken = TakeFromConfiguration(into, from, Units({"channels:1-4"}), English());
  ASSERT_TRUE(taken.ok) << taken.message;
  ASSERT_EQ(taken.refused.size(), 1u);
  EXPECT_EQ(taken.refused[0].what, "channels:3");
  EXPECT_NE(taken.refused[0].reason.find("470"), std::string::npos) << taken.refused[0].reason;
  EXPECT_EQ(Channel(taken.content, 3), nullptr);
  ASSERT_NE(Channel(taken.content, 4), nullptr);
  EXPECT_EQ(*Channel(taken.content, 1), *Channel(from, 1));
  // The text's "band: 1" counts from 1, so the stored band code stays 0: a take never changes
  // INTO's band.
  EXPECT_EQ(taken.content.Header.BandCode, 0);
}

TEST(ConfigurationMergeTest, SpecsAreCheckedBeforeAnythingIsRead) {
  struct Case {
    std::vector<std::string> specs;
    std::size_t units;  // 0: refused
  };
  // A whole area or a single field is one unit, each channel number is its own unit: "1-40,45"
  // gives 40 + 1 = 41.
  const Case cases[] = {
      {{"dtmf"}, 1},
      {{"channels"}, 1},
      {{"channels:1-40,45"}, 41},
      {{"channels:VFO1", "channels:12.name", "dtmf.id"}, 3},
      {{"communication_book.5.name"}, 1},
      {{"function_settings.squelch_level_a"}, 1},
      {{"five_tone.calls.3"}, 1},
      {{"dtmf.nonsense"}, 0},
      {{"nonsense"}, 0},
      {{"model"}, 0},
      {{"channels:0"}, 0},
      {{"channels:201"}, 0},
      {{"channels:5-3"}, 0},
      {{"channels:"}, 0},
      {{"channels:1,,2"}, 0},
      {{"channels:12.bogus"}, 0},
      {{""}, 0},
  };
  // A spec list is refused as a whole: an error is set exactly when no unit comes back, and the
  // first spec labels the failure.
  for (const Case& c : cases) {
    const TakeSpecs parsed = ParseTakeSpecs(c.specs, English());
    EXPECT_EQ(parsed.units.size(), c.units) << c.specs[0];
    EXPECT_EQ(parsed.error.empty(), c.units != 0) << c.specs[0] << ": " << parsed.error;
  }
}

}  // namespace
}  // namespace zrk71
