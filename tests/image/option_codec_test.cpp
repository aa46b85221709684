/*
 * Checks the option codec: EncodeOptions writes OptionSettings and the DTMF send time into a
 * RadioImage through a CodecContext holding a prompt and an optional export log, and DecodeOptions
 * reads them back. DistinctOptions and kDistinctBytes describe one configuration twice, as
 * settings and as image bytes, so one table serves the encode test, the decode test and the
 * round-trip checks. A failing encode is observed through the ScriptedPrompt, which records each
 * shown message with its buttons. SetCommData and GetCommData are the whole-image paths that
 * include the option codec.
 */
#include "image/option_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <set>

#include "records/radio_data.h"
#include "service/export_log.h"
#include "image/dtmf_codec.h"
#include "support/scripted_prompt.h"

namespace zrk71 {
namespace {

// Every option with a value of its own, so that a byte at the wrong offset shows.
OptionSettings DistinctOptions() {
  OptionSettings o;
  SetFixed(o.PowerOnText, "AB");
  o.KeyBeep = 1;
  o.FrequencyStep = 2;
  o.DisplayModeA = 3;
  o.SquelchLevelA = 4;
  o.SquelchLevelB = 5;
  o.SpeakerVolume = 36;
  o.PowerOnPasswordEnabled = 7;
  o.ScanMode = 8;
  o.ScanResumeTime = 9;
  o.AutoPowerOn = 10;
  o.MainSubDirection = 11;
  o.ChannelMode = 12;
  o.BacklightLevel = 13;
  o.TimeOutTimer = 30;
  o.AutoPowerOff = 15;
  o.ToneBurst = 16;
  o.ScreenDirection = 17;
  o.MicKeyBrightness = 31;
  o.SpeakerSwitch = 19;
  o.ShortcutKeys = {2, 3, 15, 16};
  o.TailEliminationMode = 24;
  o.TailEliminationFrequency = 25;
  // KnobMode, PowerOnResetAllowed and ChannelLock are three of the six one-bit fields packed into
  // byte 12827; with the other three at 0 the table expects 0x15 there, bits 0, 2 and 4.
  o.KnobMode = 1;
  o.PowerOnResetAllowed = 1;
  o.ChannelLock = 1;
  SetFixed(o.PowerOnPassword, "1234");
  // The twelve key entries land in order at 12880 to 12891.
  o.KeyModeKeys = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17};
  o.ChannelIndexA = 199;
  o.MemoryModeA = 1;
  o.ChannelIndexB = 42;
  // 0xFF is the top of the byte range and is accepted; the failure cases show that -1 for this
  // field is not.
  o.MemoryModeB = 0xFF;
  return o;
}

// Only SendTime differs from a default DtmfSettings; it is the DTMF value these tests compare,
// stored at 12826.
DtmfSettings DtmfWithSendTime(std::int16_t sendTime) {
  DtmfSettings dtmf;
  dtmf.SendTime = sendTime;
  return dtmf;
}

// One expected image byte: where it lies and what it must hold.
struct KnownByte {
  std::size_t offset;
  std::uint8_t value;
};

// The image bytes of DistinctOptions with SendTime 4.
const std::vector<KnownByte> kDistinctBytes{
    {6528, 'A'},  {6529, 'B'},   {6530, ' '}, {6531, ' '},   {6532, ' '},  {6533, ' '},
    {6534, ' '},  {12800, 1},    {12801, 2},  {12802, 3},    {12804, 4},   {12805, 5},
    {12806, 36},  {12807, 7},    {12808, 8},  {12809, 9},    {12810, 10},  {12811, 11},
    {12812, 12},  {12813, 13},   {12814, 30}, {12815, 15},   {12816, 16},  {12817, 17},
    {12818, 31},  {12819, 19},   {12820, 2},  {12821, 3},    {12822, 15},  {12823, 16},
    {12824, 24},  {12825, 25},   {12826, 4},  {12827, 0x15}, {12864, '1'}, {12865, '2'},
    {12866, '3'}, {12867, '4'},  {12868, 0},  {12869, 0},    {12880, 1},   {12881, 2},
    {12882, 3},   {12883, 4},    {12884, 5},  {12885, 6},    {12886, 7},   {12887, 8},
    {12888, 9},   {12889, 10},   {12890, 11}, {12891, 17},   {12896, 199}, {12897, 1},
    {12903, 42},  {12904, 0xFF},
};

TEST(EncodeOptions, WritesEveryOptionAtItsOffsetAndNoOtherByte) {
  RadioImage image;
  // Filling with 0xEE, a value absent from the table, makes any byte the encode touches outside
  // the table show as a change.
  image.bytes.fill(0xEE);
  testing::ScriptedPrompt prompt;
  CodecContext context{prompt};

  ASSERT_TRUE(EncodeOptions(DistinctOptions(), DtmfWithSendTime(4), image, context));

  // Gaps in the table, such as 12803 and 12828 to 12863, must keep 0xEE; the blanks after "AB" and
  // the NULs after "1234" are listed because the encode writes them as padding.
  std::set<std::size_t> written;
  for (const KnownByte& known : kDistinctBytes) {
    EXPECT_EQ(image[known.offset], known.value) << "offset " << known.offset;
    written.insert(known.offset);
  }
  for (std::size_t offset = 0; offset < kRadioImageSize; ++offset) {
    if (!written.contains(offset)) {
      EXPECT_EQ(image[offset], 0xEE) << "offset " << offset;
    }
  }
  // A successful encode shows no message at all.
  EXPECT_TRUE(prompt.shown.empty());
}

TEST(DecodeOptions, ReadsEveryOptionFromItsOffset) {
  RadioImage image;
  for (const KnownByte& known : kDistinctBytes) image[known.offset] = known.value;
  OptionSettings options;
  DtmfSettings dtmf;

  DecodeOptions(image, options, dtmf);

  // Comparing the whole OptionSettings means the decode reproduces DistinctOptions exactly, the
  // "AB" text and its padding included.
  EXPECT_EQ(options, DistinctOptions());
  EXPECT_EQ(dtmf.SendTime, 4);
}

TEST(DecodeOptions, SplitsTheSwitchByte) {
  RadioImage image;
  // 0x15 is binary 010101, so bits 0, 2 and 4 are set and the other three fields read 0.
  image[12827] = 0x15;
  OptionSettings o;
  DtmfSettings dtmf;
  DecodeOptions(image, o, dtmf);
  EXPECT_EQ(o.KnobMode, 1);
  EXPECT_EQ(o.TrfEnable, 0);
  EXPECT_EQ(o.PowerOnResetAllowed, 1);
  EXPECT_EQ(o.ChannelStorage, 0);
  EXPECT_EQ(o.ChannelLock, 1);
  EXPECT_EQ(o.SqlKeyFunction, 0);

  image[12827] = 0xEA;  // bits 1, 3, 5 and the two unused bits 6 and 7
  DecodeOptions(image, o, dtmf);
  // Bits 6 and 7 belong to no field, so the result is the exact mirror of the first case.
  EXPECT_EQ(o.KnobMode, 0);
  EXPECT_EQ(o.TrfEnable, 1);
  EXPECT_EQ(o.PowerOnResetAllowed, 0);
  EXPECT_EQ(o.ChannelStorage, 1);
  EXPECT_EQ(o.ChannelLock, 0);
  EXPECT_EQ(o.SqlKeyFunction, 1);
}

TEST(DecodeOptions, PowerOnTextKeepsOnlyItsCharacterSet) {
  struct Case {
    std::array<std::uint8_t, 7> bytes;
    std::string text;
  };
  // The decode keeps digits, upper-case letters, '-' and blanks; lower case and NUL read as
  // blanks, and TrimFixed then drops trailing blanks, so an all-0xFF field ends up empty.
  const Case cases[] = {
      {{'A', 'B', ' ', ' ', ' ', ' ', ' '}, "AB"},
      {{'0', '9', 'Z', '-', 'a', 'K', 0}, "09Z- K"},  // lower case and NUL read as blanks
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ""},
      {{'H', 'E', 'L', 'L', 'O', '-', '7'}, "HELLO-7"},
  };
  for (const Case& c : cases) {
    RadioImage image;
    for (std::size_t i = 0; i < c.bytes.size(); ++i) image[6528 + i] = c.bytes[i];
    // 6535 lies past the seven-byte field, so this 'X' must never reach the text.
    image[6535] = 'X';  // beyond the text
    OptionSettings o;
    DtmfSettings dtmf;
    DecodeOptions(image, o, dtmf);
    EXPECT_EQ(TrimFixed(o.PowerOnText), c.text);
  }
}

TEST(DecodeOptions, PasswordEndsAtTheFirstByteThatIsNoDigit) {
  struct Case {
    std::array<std::uint8_t, 7> bytes;  // 12864 to 12870
    std::string password;
  };
  // Digits are taken up to the first byte that is no digit and at most six: 0xFF after "12" ends
  // it, a leading 'A' gives an empty password, and the seventh digit at 12870 is dropped.
  const Case cases[] = {
      {{'1', '2', 0xFF, '3', '4', '5', '6'}, "12"},
      {{'1', '2', '3', '4', 0, 0, 0}, "1234"},
      {{'9', '8', '7', '6', '5', '4', '3'}, "987654"},  // at most six
      {{'A', '1', '2', '3', '4', '5', '6'}, ""},
  };
  for (const Case& c : cases) {
    RadioImage image;
    for (std::size_t i = 0; i < c.bytes.size(); ++i) image[12864 + i] = c.bytes[i];
    OptionSettings o;
    DtmfSettings dtmf;
    DecodeOptions(image, o, dtmf);
    EXPECT_EQ(TrimFixed(o.PowerOnPassword), c.password);
  }
}

TEST(EncodeOptions, TextsAreCutToTheirFieldsAndPadded) {
  OptionSettings o;
  SetFixed(o.PowerOnText, "ABCDEFGH");  // the radio keeps seven characters
  SetFixed(o.PowerOnPassword, "12");
  RadioImage image;
  image.bytes.fill(0xEE);
  testing::ScriptedPrompt prompt;
  CodecContext context{prompt};
  ASSERT_TRUE(EncodeOptions(o, DtmfSettings{}, image, context));
  // Of eight characters only seven are kept, at 6528 to 6534, and 6535 and 6536 keep 0xEE; "12" is
  // padded with NULs to 12869 while 12870 stays untouched.
  const std::array<std::uint8_t, 9> text{'A', 'B', 'C', 'D', 'E', 'F', 'G', 0xEE, 0xEE};
  const std::array<std::uint8_t, 7> password{'1', '2', 0, 0, 0, 0, 0xEE};
  for (std::size_t i = 0; i < text.size(); ++i) EXPECT_EQ(image[6528 + i], text[i]) << i;
  for (std::size_t i = 0; i < password.size(); ++i) {
    EXPECT_EQ(image[12864 + i], password[i]) << i;
  }
}

TEST(EncodeOptions, AValueThatDoesNotFitItsByteFailsWithTheOptionMessage) {
  struct Case {
    const char* what;
    std::function<void(OptionSettings&, DtmfSettings&)> spoil;
  };
  // Each case gives one field a value its storage cannot hold: outside 0 to 255 for whole bytes,
  // outside 0 to 1 for the switch bits KnobMode and SqlKeyFunction.
  const Case cases[] = {
      {"KeyBeep 256", [](OptionSettings& o, DtmfSettings&) { o.KeyBeep = 256; }},
      {"MemoryModeB -1", [](OptionSettings& o, DtmfSettings&) { o.MemoryModeB = -1; }},
      {"ShortcutKeys[3] 300", [](OptionSettings& o, DtmfSettings&) { o.ShortcutKeys[3] = 300; }},
      {"KeyModeKeys[11] -1", [](OptionSettings& o, DtmfSettings&) { o.KeyModeKeys[11] = -1; }},
      {"SendTime 256", [](OptionSettings&, DtmfSettings& d) { d.SendTime = 256; }},
      {"KnobMode 2", [](OptionSettings& o, DtmfSettings&) { o.KnobMode = 2; }},
      {"SqlKeyFunction -1", [](OptionSettings& o, DtmfSettings&) { o.SqlKeyFunction = -1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OptionSettings options = DistinctOptions();
    DtmfSettings dtmf;
    c.spoil(options, dtmf);
    RadioImage image;
    testing::ScriptedPrompt prompt;
    CodecContext context{prompt};

    EXPECT_FALSE(EncodeOptions(options, dtmf, image, context));

    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "SetCommDataByOptionError");
    EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::Ok);
    // The power-on text is written before any of these fields is checked, so a failed encode
    // leaves a partly written image instead of undoing it.
    EXPECT_EQ(image[6528], 'A') << "bytes already written stay written";
  }
}

TEST(EncodeOptions, AFailureStopsTheWholeImageEncodeBeforeTheLaterAreas) {
  RadioData data;
  data.Options.KeyBeep = 300;
  RadioImage image;
  testing::ScriptedPrompt prompt;
  CodecContext context{prompt};
  // SetCommData stops at the failing option encode, so only the option message is shown and no
  // later area adds another.
  EXPECT_FALSE(SetCommData(data, image, context));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"SetCommDataByOptionError"});
}

TEST(OptionCodec, DecodedOptionsEncodeToTheSameBytes) {
  // The fixed seed makes the 50 random images the same on every run.
  std::mt19937 random(20261212);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 50; ++round) {
    RadioImage image;
    for (std::uint8_t& b : image.bytes) b = static_cast<std::uint8_t>(byte(random));
    OptionSettings options;
    DtmfSettings dtmf;
    DecodeOptions(image, options, dtmf);
    RadioImage encoded;
    testing::ScriptedPrompt prompt;
    CodecContext context{prompt};
    // Whatever the decode reads from random bytes must encode again without an error message.
    ASSERT_TRUE(EncodeOptions(options, dtmf, encoded, context));

    OptionSettings again;
    DtmfSettings dtmfAgain;
    DecodeOptions(encoded, again, dtmfAgain);
    EXPECT_EQ(again, options);
    EXPECT_EQ(dtmfAgain.SendTime, dtmf.SendTime);
    for (const KnownByte& known : kDistinctBytes) {
      // Every named byte but the texts, which drop characters the radio cannot show, and the
      // switch byte, whose bits 6 and 7 are written as 0, comes back as it was read.
      if (known.offset < 6535 || known.offset == 12827 ||
          (known.offset >= 12864 && known.offset < 12870)) {
        continue;
      }
      EXPECT_EQ(encoded[known.offset], image[known.offset]) << "offset " << known.offset;
    }
    // Masking with 0x3F keeps bits 0 to 5: a random 0xC7 must come back as 0x07.
    EXPECT_EQ(encoded[12827], image[12827] & 0x3F);
  }
}

TEST(OptionCodec, ScanResumeTimeAndSendTimeSurviveRepeatedRounds) {
  OptionSettings options;
  options.ScanResumeTime = 2;
  DtmfSettings dtmf = DtmfWithSendTime(3);
  for (int round = 0; round < 3; ++round) {
    RadioImage image;
    testing::ScriptedPrompt prompt;
    CodecContext context{prompt};
    ASSERT_TRUE(EncodeOptions(options, dtmf, image, context));
    // The values must stay raw through every round: ScanResumeTime 2 at 12809 and SendTime 3 at
    // 12826.
    EXPECT_EQ(image[12809], 2);
    EXPECT_EQ(image[12826], 3);
    // The DTMF settings are reset before each decode, so SendTime 3 in the next round can only
    // come from the image.
    dtmf = DtmfSettings{};
    DecodeOptions(image, options, dtmf);
  }
  EXPECT_EQ(options.ScanResumeTime, 2);
  EXPECT_EQ(dtmf.SendTime, 3);
}

TEST(EncodeOptions, MarksItsBlocksOnlyWhenFunctionsAreChecked) {
  for (const bool checked : {false, true}) {
    ExportLog log;
    // Only the Functions flag is set; in the false round no block may be marked at all.
    log.checked[static_cast<int>(ExportArea::Functions)] = checked;
    RadioImage image;
    testing::ScriptedPrompt prompt;
    CodecContext context{prompt, &log};
    ASSERT_TRUE(EncodeOptions(OptionSettings{}, DtmfSettings{}, image, context));
    // Blocks are 16 bytes: 6528 / 16 gives 408, 12800 / 16 gives 800 and 12911 / 16 rounds down to
    // 806.
    for (std::size_t block = 0; block < kImageBlockCount; ++block) {
      // 6528 to 6543 is block 408; 12800 to 12911 are blocks 800 to 806.
      const bool expected = checked && (block == 408 || (block >= 800 && block <= 806));
      EXPECT_EQ(log.blockMarks[block], expected ? 1 : 0) << "block " << block;
    }
  }
}

TEST(OptionCodec, TheWholeImageDecodeKeepsTheSendTimeForTheWriteBack) {
  RadioImage image;
  image[12826] = 3;
  RadioData data;
  // GetCommData must carry the send time into data.Dtmf, or SetCommData would write a different
  // byte at 12826.
  GetCommData(image, data);
  EXPECT_EQ(data.Dtmf.SendTime, 3);

  RadioImage written;
  testing::ScriptedPrompt prompt;
  CodecContext context{prompt};
  ASSERT_TRUE(SetCommData(data, written, context));
  EXPECT_EQ(written[12826], 3);
}

}  // namespace
}  // namespace zrk71
