/*
 * Checks how DTMF settings move between the record and the radio image: sixteen stored codes of 16
 * bytes from 6544, four special codes from 6800, twelve parameter bytes from 6864, and occupancy
 * bits at 12910 and 12911. EncodeDtmf repairs some record fields in place, refuses others through
 * a prompt message, and writes the rest. DecodeDtmf fills the record and repairs two image bytes
 * too. Later tests cover the helpers that turn '*' and '#' into the stored digits E and F, the ID
 * padding and rewriting rules, and the dialog's key filters and list limits.
 */
#include "image/dtmf_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "service/export_log.h"
#include "support/scripted_prompt.h"

namespace zrk71 {
namespace {

using testing::ScriptedPrompt;

// Fill byte marking image bytes the encoder must leave alone.
constexpr std::uint8_t kSentinel = 0xAA;

std::vector<std::uint8_t> Bytes(const RadioImage& image, std::size_t offset, std::size_t count) {
  return {image.bytes.begin() + static_cast<std::ptrdiff_t>(offset),
          image.bytes.begin() + static_cast<std::ptrdiff_t>(offset + count)};
}

// A code's 16 image bytes: the digits, then 255.
std::vector<std::uint8_t> CodeBytes(std::vector<std::uint8_t> digits) {
  // Pads to the 16-byte slot with 255, the end mark, so CodeBytes({}) is an empty slot of sixteen
  // 255s.
  digits.resize(16, 255);
  return digits;
}

// Sets the code text and CodeLength directly, without SetDtmfCode, so a test can give a length
// that does not match the text.
template <std::size_t N>
DtmfCodeText<N> Code(std::string_view text, std::int16_t length) {
  DtmfCodeText<N> code;
  SetFixed(code.Code, text);
  code.CodeLength = length;
  return code;
}

// One encoder run: the prompt that collects messages, the target image (all zero unless a test
// fills it) and the result.
struct EncodeRun {
  ScriptedPrompt prompt;
  RadioImage image;
  bool ok = false;
  std::vector<std::string> Messages() const { return prompt.Texts(); }
};

// Settings are passed as non-const because the encoder writes repairs back into them.
void Encode(DtmfSettings& settings, EncodeRun& run, ExportLog* log = nullptr) {
  CodecContext context{run.prompt, log};
  run.ok = EncodeDtmf(settings, run.image, context);
}

// The whole image is compared, so every field must land at its offset and every other byte of the
// zeroed image must stay zero.
TEST(EncodeDtmf, WritesEveryFieldAtItsOffset) {
  DtmfSettings settings;
  SetDtmfCode(settings.StoredCodes[0], "12*#");
  SetDtmfCode(settings.StoredCodes[9], "D");
  SetDtmfCode(settings.PttIdBeginCode, "0123456789ABCD*#");
  SetDtmfCode(settings.PttIdEndCode, "9");
  SetDtmfCode(settings.StunCode, "456");
  SetDtmfCode(settings.KillCode, "123");
  settings.SeparatorDigit = 11;
  settings.GroupDigit = 15;
  settings.DecodeAnswer = 2;
  settings.PreSendDelay = 30;
  settings.FirstDigitDelay = 250;
  settings.ResetTime = 25;
  SetFixed(settings.DtmfId, "507");
  settings.SideTone = 1;
  settings.PostSendDelay = 7;
  settings.PauseTime = 75;

  EncodeRun run;
  Encode(settings, run);
  ASSERT_TRUE(run.ok);
  EXPECT_TRUE(run.Messages().empty());

  RadioImage expected;
  auto put = [&](std::size_t offset, const std::vector<std::uint8_t>& bytes) {
    std::copy(bytes.begin(), bytes.end(), expected.bytes.begin() + static_cast<long>(offset));
  };
  // Slots left unset in the settings are written as empty, all 255.
  for (std::size_t slot = 0; slot < 16; ++slot) put(6544 + 16 * slot, CodeBytes({}));
  // '*' and '#' are stored as 14 and 15, so '12*#' becomes 1, 2, 14, 15.
  put(6544, CodeBytes({1, 2, 14, 15}));
  put(6544 + 16 * 9, CodeBytes({13}));
  put(6800, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  put(6816, CodeBytes({9}));
  put(6832, CodeBytes({4, 5, 6}));
  put(6848, CodeBytes({1, 2, 3}));
  // In order: separator, group digit, decode answer, pre-send delay, first-digit delay, reset
  // time, the ID digits 5 0 7, side tone, post-send delay, pause time.
  put(6864, {11, 15, 2, 30, 250, 25, 5, 0, 7, 1, 7, 75});
  // The occupancy bit for slot s is bit s % 8 of byte 12910 + s / 8, so slot 0 gives 0x01 at 12910
  // and slot 9 gives 0x02 at 12911.
  put(12910, {0x01, 0x02});  // M1 and M10
  EXPECT_EQ(run.image, expected);
}

// These values are replaced, not refused. A separator of 9 or 16 becomes 14, a group digit of 0 or
// 300 becomes 255, a decode answer of 3 becomes 0, and a first-digit delay of 251 becomes 0. The
// new value goes both into the image and back into the record.
TEST(EncodeDtmf, RepairsOutOfRangeParametersInTheRecordToo) {
  struct Case {
    const char* what;
    // Pointer to the int16 member under test, so one loop can set and check each field.
    std::int16_t DtmfSettings::*field;
    std::int16_t value;
    std::size_t offset;
    std::int16_t repaired;
  };
  const Case cases[] = {
      {"separator below A", &DtmfSettings::SeparatorDigit, 9, 6864, 14},
      {"separator above #", &DtmfSettings::SeparatorDigit, 16, 6864, 14},
      {"group digit 0", &DtmfSettings::GroupDigit, 0, 6865, 255},
      {"group digit 300", &DtmfSettings::GroupDigit, 300, 6865, 255},
      {"decode answer 3", &DtmfSettings::DecodeAnswer, 3, 6866, 0},
      {"first-digit delay 251", &DtmfSettings::FirstDigitDelay, 251, 6868, 0},
  };
  for (const Case& c : cases) {
    DtmfSettings settings;
    settings.*c.field = c.value;
    EncodeRun run;
    Encode(settings, run);
    EXPECT_TRUE(run.ok) << c.what;
    EXPECT_EQ(run.image[c.offset], c.repaired) << c.what;
    EXPECT_EQ(settings.*c.field, c.repaired) << c.what;
  }
}

// The ID is written as three digit bytes from 6870. A short all-digit ID is padded with 0, so '12'
// gives 1, 2, 0. If the first three characters are not all digits, the bytes are 0, 0, 0 and the
// record becomes '000'.
TEST(EncodeDtmf, WritesThreeIdDigits) {
  struct Case {
    const char* id;
    std::vector<std::uint8_t> bytes;
    const char* idAfter;
  };
  const Case cases[] = {
      {"12", {1, 2, 0}, "120"},
      {"ABC", {0, 0, 0}, "000"},
      {"", {0, 0, 0}, "000"},
      {"1A", {0, 0, 0}, "000"},
      {"123AB", {1, 2, 3}, "123"},  // only the first three count
      // The radio keeps three digits; the further digits the user typed stay in the record.
      {"98765", {9, 8, 7}, "98765"},
  };
  for (const Case& c : cases) {
    DtmfSettings settings;
    SetFixed(settings.DtmfId, c.id);
    EncodeRun run;
    Encode(settings, run);
    EXPECT_TRUE(run.ok) << c.id;
    EXPECT_EQ(Bytes(run.image, 6870, 3), c.bytes) << c.id;
    EXPECT_EQ(TrimFixed(settings.DtmfId), c.idAfter) << c.id;
  }
}

// CodeLength picks how many characters are stored, capped by the text itself. A length of 17, 255
// or -1 leaves the slot empty and sets no occupancy bit.
TEST(EncodeDtmf, CodeLengthDecidesHowManyDigitsAreStoredButNeverLeavesTheSlot) {
  struct Case {
    const char* what;
    const char* text;
    std::int16_t length;
    std::vector<std::uint8_t> digits;
    bool occupied;
  };
  const Case cases[] = {
      {"length shorter than the text", "123", 2, {1, 2}, true},
      {"length longer than the text", "12", 5, {1, 2}, true},
      {"sixteen digits",
       "1234567890ABCDEF",
       16,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12, 13, 14, 15},
       true},
      {"seventeen digits are not stored", "1234567890ABCDEF1", 17, {}, false},
      {"length byte 255", "123", 255, {}, false},
      {"negative length", "123", -1, {}, false},
      {"lower-case hex digits", "ab", 2, {10, 11}, true},
  };
  for (const Case& c : cases) {
    DtmfSettings settings;
    settings.StoredCodes[4] = Code<24>(c.text, c.length);
    // The kill code holds 14 characters, so its text is cut to fit; it reuses the same length so
    // both code kinds see the same case.
    settings.KillCode = Code<14>(std::string(c.text).substr(0, 14), c.length);
    EncodeRun run;
    run.image.bytes.fill(kSentinel);
    Encode(settings, run);
    ASSERT_TRUE(run.ok) << c.what;
    EXPECT_EQ(Bytes(run.image, 6544 + 16 * 4, 16), CodeBytes(c.digits)) << c.what;
    EXPECT_EQ(Bytes(run.image, 6544 + 16 * 5, 16), CodeBytes({})) << c.what;  // M6, empty
    // Slot 4's bit is 0x10 in byte 12910. The encoder adds it to the byte already there, so the
    // sentinel's other bits survive.
    EXPECT_EQ(run.image[12910], c.occupied ? (kSentinel | 0x10) : kSentinel) << c.what;
    // Nothing outside the DTMF area and its two occupancy bytes.
    for (std::size_t at = 0; at < kRadioImageSize; ++at) {
      const bool own = (at >= 6544 && at < 6876) || at == 12910 || at == 12911;
      if (!own) {
        ASSERT_EQ(run.image[at], kSentinel) << c.what << " at " << at;
      }
    }
    // Bytes 6876 to 6879 share the area's last 16-byte block but hold no DTMF field, so they must
    // keep the sentinel.
    EXPECT_EQ(Bytes(run.image, 6876, 4), std::vector<std::uint8_t>(4, kSentinel)) << c.what;
  }
}

// Emptying a code writes sixteen 255s, but the encoder does not clear M16's 0x80 bit. Decoding the
// slot then gives no digits and length 0.
TEST(EncodeDtmf, AnEmptiedCodeIsErasedButKeepsItsOccupancyBit) {
  DtmfSettings settings;
  SetDtmfCode(settings.StoredCodes[15], "");
  EncodeRun run;
  run.image[6544 + 16 * 15] = 7;
  run.image[12911] = 0x80;  // M16 was in use
  Encode(settings, run);
  ASSERT_TRUE(run.ok);
  EXPECT_EQ(Bytes(run.image, 6544 + 16 * 15, 16), CodeBytes({}));
  EXPECT_EQ(run.image[12911], 0x80);

  DtmfSettings decoded;
  DecodeDtmf(run.image, decoded);
  EXPECT_EQ(DtmfCodeDigits(decoded.StoredCodes[15]), "");
  EXPECT_EQ(decoded.StoredCodes[15].CodeLength, 0);
}

// A value that does not fit a byte fails the whole encode, so does a negative first-digit delay
// (while 251 is repaired), and so does a character outside the stored digit set. Each shows one
// error text and marks no block. '*' fails because codes in the record must already use E and F.
TEST(EncodeDtmf, FailsOnAValueThatIsNoByteOrACharacterThatIsNoDigit) {
  struct Case {
    const char* what;
    void (*spoil)(DtmfSettings&);
  };
  const Case cases[] = {
      {"pre-send delay 300", [](DtmfSettings& s) { s.PreSendDelay = 300; }},
      {"negative side tone", [](DtmfSettings& s) { s.SideTone = -1; }},
      {"negative first-digit delay", [](DtmfSettings& s) { s.FirstDigitDelay = -5; }},
      {"pause time 256", [](DtmfSettings& s) { s.PauseTime = 256; }},
      {"G in a stored code", [](DtmfSettings& s) { s.StoredCodes[2] = Code<24>("12G", 3); }},
      {"* in display form", [](DtmfSettings& s) { s.KillCode = Code<14>("1*", 2); }},
  };
  for (const Case& c : cases) {
    DtmfSettings settings;
    c.spoil(settings);
    EncodeRun run;
    ExportLog log;
    log.checked[static_cast<int>(ExportArea::Dtmf)] = true;
    Encode(settings, run, &log);
    EXPECT_FALSE(run.ok) << c.what;
    EXPECT_EQ(run.Messages(), std::vector<std::string>{"SetCommDataByDTMFError"}) << c.what;
    EXPECT_EQ(log.blockMarks, ExportLog{}.blockMarks) << c.what;
  }
}

// Marks cover the whole area through 6879 plus the occupancy block, and none at all when the
// choice is unchecked.
TEST(EncodeDtmf, MarksItsBlocksWhileAnExportWithTheDtmfChoiceRuns) {
  for (const bool checked : {true, false}) {
    DtmfSettings settings;
    ExportLog log;
    log.checked[static_cast<int>(ExportArea::Dtmf)] = checked;
    EncodeRun run;
    Encode(settings, run, &log);
    ASSERT_TRUE(run.ok);
    for (std::size_t block = 0; block < kImageBlockCount; ++block) {
      // 6544 to 6879 are blocks 409 to 429; 12910 and 12911 lie in block 806.
      const bool expected = checked && ((block >= 409 && block <= 429) || block == 806);
      EXPECT_EQ(log.blockMarks[block], expected ? 1 : 0) << block;
    }
  }
}

// The image is filled with 255, so each code ends at its first 255: the lone byte at 6800 gives
// the code '7', and 14 and 15 read as E and F. IdLength is reset to 3, and SendTime, which lies
// outside this area, is kept.
TEST(DecodeDtmf, ReadsEveryFieldFromItsOffset) {
  RadioImage image;
  image.bytes.fill(255);
  const std::vector<std::uint8_t> parameters = {10, 12, 1, 20, 100, 5, 3, 4, 9, 0, 50, 30};
  std::copy(parameters.begin(), parameters.end(), image.bytes.begin() + 6864);
  const std::vector<std::uint8_t> m3 = {1, 2, 14, 15};
  // Slot M3 starts at 6544 + 2 * 16 = 6576.
  std::copy(m3.begin(), m3.end(), image.bytes.begin() + 6544 + 32);
  image[6800] = 7;
  image[6816] = 8;
  image[6832] = 6;
  image[6848] = 5;
  DtmfSettings settings;
  settings.IdLength = 5;
  settings.SendTime = 4;  // not this area's: left alone
  DecodeDtmf(image, settings);

  EXPECT_EQ(settings.SeparatorDigit, 10);
  EXPECT_EQ(settings.GroupDigit, 12);
  EXPECT_EQ(settings.DecodeAnswer, 1);
  EXPECT_EQ(settings.PreSendDelay, 20);
  EXPECT_EQ(settings.FirstDigitDelay, 100);
  EXPECT_EQ(settings.ResetTime, 5);
  EXPECT_EQ(TrimFixed(settings.DtmfId), "349");
  EXPECT_EQ(settings.IdLength, 3);
  EXPECT_EQ(settings.SideTone, 0);
  EXPECT_EQ(settings.PostSendDelay, 50);
  EXPECT_EQ(settings.PauseTime, 30);
  EXPECT_EQ(settings.SendTime, 4);
  EXPECT_EQ(DtmfCodeDigits(settings.StoredCodes[2]), "12EF");
  EXPECT_EQ(DtmfToDisplay(DtmfCodeDigits(settings.StoredCodes[2])), "12*#");
  EXPECT_EQ(settings.StoredCodes[2].CodeLength, 4);
  EXPECT_EQ(DtmfCodeDigits(settings.StoredCodes[0]), "");
  EXPECT_EQ(DtmfCodeDigits(settings.PttIdBeginCode), "7");
  EXPECT_EQ(DtmfCodeDigits(settings.PttIdEndCode), "8");
  EXPECT_EQ(DtmfCodeDigits(settings.StunCode), "6");
  EXPECT_EQ(DtmfCodeDigits(settings.KillCode), "5");
}

// A decode answer above 2 and a first-digit delay above 250 become 0 in both image and record. A
// separator of 9 or 0 reads as 14, and a group digit of 16 reads as 255, but only in the record; a
// group digit of 255 stays 255.
TEST(DecodeDtmf, RepairsBytes6866And6868InTheImageAndMapsOtherValues) {
  struct Case {
    std::uint8_t decodeAnswer, firstDigitDelay, separator, group;
    std::uint8_t imageDecodeAnswer, imageFirstDigitDelay;
    std::int16_t separatorRead, groupRead;
  };
  const Case cases[] = {
      {2, 250, 15, 10, 2, 250, 15, 10},
      {3, 251, 9, 16, 0, 0, 14, 255},
      {255, 255, 0, 255, 0, 0, 14, 255},
  };
  for (const Case& c : cases) {
    RadioImage image;
    image[6864] = c.separator;
    image[6865] = c.group;
    image[6866] = c.decodeAnswer;
    image[6868] = c.firstDigitDelay;
    DtmfSettings settings;
    DecodeDtmf(image, settings);
    EXPECT_EQ(image[6866], c.imageDecodeAnswer);
    EXPECT_EQ(image[6868], c.imageFirstDigitDelay);
    EXPECT_EQ(settings.DecodeAnswer, c.imageDecodeAnswer);
    EXPECT_EQ(settings.FirstDigitDelay, c.imageFirstDigitDelay);
    EXPECT_EQ(settings.SeparatorDigit, c.separatorRead);
    EXPECT_EQ(settings.GroupDigit, c.groupRead);
    // Separator and group digit are mapped in the record only.
    EXPECT_EQ(image[6864], c.separator);
    EXPECT_EQ(image[6865], c.group);
  }
}

// A single digit byte of 10 at 6871 turns the whole ID into '000', not just that digit.
TEST(DecodeDtmf, IdWithADigitAbove9ReadsAsZeros) {
  RadioImage image;
  image[6870] = 1;
  image[6871] = 10;
  image[6872] = 2;
  DtmfSettings settings;
  DecodeDtmf(image, settings);
  EXPECT_EQ(TrimFixed(settings.DtmfId), "000");
}

TEST(DecodeDtmf, ReadsNoCodeBeyondItsSixteenBytesNorBeyondItsField) {
  RadioImage image;           // all zero: every slot holds sixteen 0 digits without an end mark
  image[6544 + 16 + 2] = 16;  // M2 ends after two digits
  DtmfSettings settings;
  DecodeDtmf(image, settings);
  // With no end mark, all sixteen bytes are read, giving sixteen '0' and length 16.
  EXPECT_EQ(DtmfCodeDigits(settings.StoredCodes[0]), std::string(16, '0'));
  EXPECT_EQ(settings.StoredCodes[0].CodeLength, 16);
  EXPECT_EQ(DtmfCodeDigits(settings.StoredCodes[1]), "00");
  // Kill and stun codes hold 14 characters: the record keeps the first 14 digits.
  EXPECT_EQ(DtmfCodeDigits(settings.KillCode), std::string(14, '0'));
  EXPECT_EQ(settings.KillCode.CodeLength, 14);
  EXPECT_EQ(settings.StunCode.CodeLength, 14);
}

// What was read from a radio can always be written back, and a second pass changes nothing.
TEST(DtmfCodec, EveryDecodedImageEncodesAgainAndSettles) {
  std::mt19937 random(20261212);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> smallByte(0, 17);  // many digits, some end marks
  for (int round = 0; round < 200; ++round) {
    RadioImage source;
    // Code bytes come from 0 to 17; parameter, ID and occupancy bytes come from the full range, so
    // both repaired and in-range values occur.
    for (std::size_t at = 6544; at < 6880; ++at) {
      source[at] = static_cast<std::uint8_t>(at < 6864 ? smallByte(random) : byte(random));
    }
    source[12910] = static_cast<std::uint8_t>(byte(random));
    source[12911] = static_cast<std::uint8_t>(byte(random));

    DtmfSettings first;
    DecodeDtmf(source, first);
    EncodeRun once;
    Encode(first, once);
    ASSERT_TRUE(once.ok) << round;

    DtmfSettings second;
    DecodeDtmf(once.image, second);
    EncodeRun twice;
    Encode(second, twice);
    ASSERT_TRUE(twice.ok) << round;
    EXPECT_EQ(twice.image, once.image) << round;
  }
}

// '*' and '#' map to E and F and back. SetDtmfCode pads the 24-character code with blanks and sets
// CodeLength to the text length, while a short code keeps at most 14 characters. DtmfCodeDigits
// caps CodeLength at the field size, so 255 still yields 14 digits, and DtmfDigitChar gives NUL
// for 255.
TEST(DtmfText, ConvertsBetweenStoredAndDisplayForms) {
  EXPECT_EQ(DtmfToStored("12*#AD"), "12EFAD");
  EXPECT_EQ(DtmfToDisplay("12EFAD"), "12*#AD");
  EXPECT_EQ(DtmfToStored(""), "");

  DtmfLongCode code;
  SetDtmfCode(code, "1*#");
  EXPECT_EQ(FixedView(code.Code), "1EF" + std::string(21, ' '));
  EXPECT_EQ(code.CodeLength, 3);
  DtmfShortCode kill;
  SetDtmfCode(kill, "123456789012345678");
  EXPECT_EQ(kill.CodeLength, 14);
  EXPECT_EQ(DtmfCodeDigits(kill), "12345678901234");
  kill.CodeLength = 255;
  EXPECT_EQ(DtmfCodeDigits(kill), "12345678901234");

  EXPECT_EQ(DtmfDigitChar(10), 'A');
  EXPECT_EQ(DtmfDigitChar(14), '*');
  EXPECT_EQ(DtmfDigitChar(15), '#');
  EXPECT_EQ(DtmfDigitChar(255), '\0');
}

// PadDtmfId fills up to three digits with '0', keeps four, and cuts six to three. DtmfIdForDisplay
// pads with '0' or cuts to the given length, treats trailing blanks and NUL as padding, and
// returns the text unchanged for length 7. It gives all zeros when a character is not a digit.
TEST(DtmfId, PaddingAndDisplay) {
  EXPECT_EQ(PadDtmfId("12"), "120");
  EXPECT_EQ(PadDtmfId(""), "000");
  EXPECT_EQ(PadDtmfId("1234"), "1234");
  EXPECT_EQ(PadDtmfId("123456"), "123");

  EXPECT_EQ(DtmfIdForDisplay("12   ", 5), "12000");
  EXPECT_EQ(DtmfIdForDisplay("12345", 3), "123");
  EXPECT_EQ(DtmfIdForDisplay("123", 7), "123");
  EXPECT_EQ(DtmfIdForDisplay("1X3", 4), "0000");
  EXPECT_EQ(DtmfIdForDisplay(std::string_view("45\0  ", 5), 3), "450");
}

// A code gets its tail replaced by the new ID only if it ends in the separator plus three digits,
// with either nothing or exactly three digits before the separator: '120*345' becomes '120*9876'.
// Any other separator or shape, including six characters, comes back unchanged.
TEST(DtmfId, RewritesTheCodesThatCarryTheOldId) {
  struct Case {
    const char* code;
    const char* rewritten;
  };
  const Case cases[] = {
      {"120*345", "120*9876"},
      {"*345", "*9876"},
      {"120#345", "120#345"},  // another separator
      {"12A*345", "12A*345"},  // not three digits in front
      {"120*34", "120*34"},    // six characters
      {"A345", "A345"},        // not the separator
      {"*34B", "*34B"},        // not three digits after it
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RewriteCodeForNewId(c.code, '*', "9876"), c.rewritten) << c.code;
  }
}

// Trailing blanks are ignored in the comparison, and two empty codes count as different, so
// leaving both empty passes.
TEST(DtmfDialogRules, KillAndStunCodesMustDiffer) {
  EXPECT_FALSE(KillAndStunCodesDiffer("123", "123"));
  EXPECT_FALSE(KillAndStunCodesDiffer("123  ", "123"));
  EXPECT_TRUE(KillAndStunCodesDiffer("", ""));
  EXPECT_TRUE(KillAndStunCodesDiffer("123", "124"));
  EXPECT_TRUE(KillAndStunCodesDiffer("", "123"));
}

// Values outside their lists are reset: answer setting 2, send time -1 and PTT-ID mode 4 become 0,
// and ID length 6 becomes 3. The values 1, 4, 3 and 5 are kept unchanged.
TEST(DtmfDialogRules, OpeningHoldsTheMemoryOnlyChoicesToTheirLists) {
  DtmfSettings settings;
  settings.AnswerSetting = 2;
  settings.SendTime = -1;
  settings.PttIdMode = 4;
  settings.IdLength = 6;
  PrepareDtmfForDialog(settings);
  EXPECT_EQ(settings.AnswerSetting, 0);
  EXPECT_EQ(settings.SendTime, 0);
  EXPECT_EQ(settings.PttIdMode, 0);
  EXPECT_EQ(settings.IdLength, 3);

  settings.AnswerSetting = 1;
  settings.SendTime = 4;
  settings.PttIdMode = 3;
  settings.IdLength = 5;
  const DtmfSettings valid = settings;
  PrepareDtmfForDialog(settings);
  EXPECT_EQ(settings, valid);
}

// Code boxes take digits, A to D (lower case is raised), '*', '#' and backspace; E is refused
// although it is the stored form of '*'. Digit boxes take only digits and backspace. The blank,
// the Ctrl+C, Ctrl+V and Ctrl+X bytes, and bytes above 127 are refused by both.
TEST(DtmfDialogRules, KeysOfTheCodeAndIdBoxes) {
  struct Case {
    char key;
    std::optional<char> code;
    std::optional<char> digit;
  };
  const Case cases[] = {
      {'7', '7', '7'},  {'a', 'A', {}},   {'D', 'D', {}},     {'e', {}, {}},    {'E', {}, {}},
      {'*', '*', {}},   {'#', '#', {}},   {'\b', '\b', '\b'}, {'\x03', {}, {}}, {'\x16', {}, {}},
      {'\x18', {}, {}}, {'\xB0', {}, {}}, {' ', {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilterDtmfCodeKey(c.key), c.code) << static_cast<int>(c.key);
    EXPECT_EQ(FilterDtmfDigitKey(c.key), c.digit) << static_cast<int>(c.key);
  }
}

// The party code is padded with '0' to three digits ('12' gives '120', empty gives '000'). The
// separator and the own ID follow as given.
TEST(DtmfSpecialCall, BuildsPartyCodeSeparatorAndOwnId) {
  EXPECT_EQ(DtmfSpecialCallCode("12", '*', "345"), "120*345");
  EXPECT_EQ(DtmfSpecialCallCode("", '#', "12345"), "000#12345");
  EXPECT_EQ(DtmfSpecialCallCode("987", 'A', "345"), "987A345");
  EXPECT_EQ(PadPartyCode("7"), "700");
}

}  // namespace
}  // namespace zrk71
