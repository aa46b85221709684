/*
 * Tests the five-tone section of a radio image: EncodeFiveTone writes a FiveToneSettings into a
 * RadioImage and DecodeFiveTone reads one back. Fixed offsets pin the layout: eight 32-byte info
 * code records from 6880, the PTT ID begin and end records at 7136 and 7168, a header at 7232,
 * call records of 32 bytes from 7264 up to call 100, and a usage bitmap with one bit per call at
 * 12512. Encoding may rewrite out-of-range tone times in the settings it is given. It stops at the
 * first invalid field after showing one prompt message, and it marks 16-byte blocks in an optional
 * ExportLog. Decoding sets a free call's Empty flag but leaves its other fields as they were in
 * memory.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "base/fixed_text.h"
#include "service/export_log.h"
#include "image/five_tone_codec.h"
#include "support/scripted_prompt.h"

namespace zrk71 {
namespace {

// First byte of call record 1; later call records follow every 32 bytes.
constexpr std::size_t kCall1 = 7264;
// PTT ID records share the call record layout, except that their name bytes are not written.
constexpr std::size_t kPttBegin = 7136;
constexpr std::size_t kPttEnd = 7168;
// First of the eight info code records, each 32 bytes long.
constexpr std::size_t kInfo1 = 6880;
// Usage bitmap: call n is bit (n-1)%8 of byte kBitmap+(n-1)/8, so call 9 is bit 0 of 12513.
constexpr std::size_t kBitmap = 12512;
constexpr std::uint8_t kUntouched = 0xA5;

// n is 1-based: CallAt(5) = 7264 + 4*32 = 7392, the record of Calls[4], and CallAt(100) = 10432.
constexpr std::size_t CallAt(int n) {
  return kCall1 + static_cast<std::size_t>(n - 1) * 32;
}
// i is 1-based: InfoAt(8) = 6880 + 7*32 = 7104, so the last info record ends at 7135, right before
// kPttBegin.
constexpr std::size_t InfoAt(int i) {
  return kInfo1 + static_cast<std::size_t>(i - 1) * 32;
}

// Copies count bytes starting at offset at; the caller keeps at + count within the image.
std::vector<std::uint8_t> Bytes(const RadioImage& image, std::size_t at, std::size_t count) {
  return {image.bytes.begin() + static_cast<std::ptrdiff_t>(at),
          image.bytes.begin() + static_cast<std::ptrdiff_t>(at + count)};
}

// Builds a call marked used, with a stated length that need not match the code, so tests can pad
// or cut digits; other fields keep their defaults.
CallRecord UsedCall(std::string_view code, std::uint8_t length, std::string_view name = "") {
  CallRecord call;
  call.Empty = 0;
  call.CodeLength = length;
  SetFixed(call.Code, code);
  SetFixed(call.Name, name);
  return call;
}

// Encodes into an image whose every byte is kUntouched, so that bytes the codec must not
// write stand out.
struct Encoded {
  RadioImage image;
  testing::ScriptedPrompt prompt;
  // False when encoding stopped after showing its message through prompt.
  bool ok = false;

  // EncodeFiveTone takes the settings by non-const reference and may rewrite tone times, so
  // callers check settings again after construction.
  explicit Encoded(FiveToneSettings& settings, ExportLog* log = nullptr) {
    image.bytes.fill(kUntouched);
    // The first bitmap byte starts at 0 so that the bit of calls 1 to 8 can be compared exactly;
    // the other bitmap bytes keep kUntouched.
    image.bytes[kBitmap] = 0;
    CodecContext context{prompt, log};
    ok = EncodeFiveTone(settings, image, context);
  }
};

// Call record bytes: 0 left alone, 1 standard, 2 code length, 3 tone time, 4..23 code nibbles high
// first, 24..30 name padded with blanks to seven, 31 left alone; digits 12345 pack as 0x12 0x34
// 0x5E, with E in the spare nibble.
TEST(FiveToneEncode, CallRecordKnownBytes) {
  FiveToneSettings settings;
  settings.Calls[0] = UsedCall("12345", 5, "ABC");
  settings.Calls[0].Standard = 3;
  settings.Calls[0].ToneTime = 100;
  const Encoded e(settings);
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(Bytes(e.image, CallAt(1), 32),
            (std::vector<std::uint8_t>{
                kUntouched, 3,          5,          100,        0x12,       0x34,       0x5E,
                kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched,
                kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched,
                kUntouched, kUntouched, kUntouched, 'A',        'B',        'C',        ' ',
                ' ',        ' ',        ' ',        kUntouched}));
  EXPECT_EQ(e.image[kBitmap], 0x01);
  // A successful encode shows no prompt.
  EXPECT_TRUE(e.prompt.shown.empty());
}

TEST(FiveToneEncode, CallCodeDigitsPaddedAndCut) {
  struct Case {
    const char* code;
    std::uint8_t length;
    std::vector<std::uint8_t> bytes;  // from record byte 4 on; then an untouched byte
  };
  // The stated length, not the code, sets the number of nibbles: 12 with length 7 fills four bytes
  // with E, 123456 with length 3 stops at 0x3E, lowercase hex is accepted, length 0 writes no code
  // byte, and 40 digits fill all 20 bytes.
  const Case cases[] = {
      {"12345", 5, {0x12, 0x34, 0x5E}},
      {"12", 7, {0x12, 0xEE, 0xEE, 0xEE}},
      {"123456", 3, {0x12, 0x3E}},
      {"1a2B", 4, {0x1A, 0x2B}},
      {"12", 0, {}},
      {"1234567890ABCDEF1234567890ABCDEF12345678", 40, {0x12, 0x34, 0x56, 0x78, 0x90, 0xAB, 0xCD,
                                                        0xEF, 0x12, 0x34, 0x56, 0x78, 0x90, 0xAB,
                                                        0xCD, 0xEF, 0x12, 0x34, 0x56, 0x78}},
  };
  for (const Case& c : cases) {
    FiveToneSettings settings;
    settings.Calls[4] = UsedCall(c.code, c.length);
    const Encoded e(settings);
    ASSERT_TRUE(e.ok) << c.code;
    std::vector<std::uint8_t> expected = c.bytes;
    // Forty digits fill the whole code area, and the byte after it starts the name, which is
    // written, so no untouched byte is checked there.
    if (expected.size() < 20) expected.push_back(kUntouched);
    EXPECT_EQ(Bytes(e.image, CallAt(5) + 4, expected.size()), expected) << c.code;
    EXPECT_EQ(e.image[CallAt(5) + 2], c.length);
  }
}

// An empty name is written as seven zero bytes; any other name is padded with blanks to seven.
TEST(FiveToneEncode, NamesAreBlankPaddedOrSevenZeros) {
  FiveToneSettings settings;
  settings.Calls[0] = UsedCall("1", 1, "");
  settings.Calls[1] = UsedCall("1", 1, "ABCDEFG");
  settings.Calls[2] = UsedCall("1", 1, "AB  ");
  const Encoded e(settings);
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(Bytes(e.image, CallAt(1) + 24, 7), std::vector<std::uint8_t>(7, 0));
  EXPECT_EQ(Bytes(e.image, CallAt(2) + 24, 7),
            (std::vector<std::uint8_t>{'A', 'B', 'C', 'D', 'E', 'F', 'G'}));
  EXPECT_EQ(Bytes(e.image, CallAt(3) + 24, 7),
            (std::vector<std::uint8_t>{'A', 'B', ' ', ' ', ' ', ' ', ' '}));
}

// The begin record is written with its code but without its name. The end record is written
// despite Empty = 1, and its tone time byte comes out as 70.
TEST(FiveToneEncode, PttIdCodesWithoutNames) {
  FiveToneSettings settings;
  settings.PttIdBegin = UsedCall("E612345", 7, "NAME");
  settings.PttIdBegin.Standard = 6;
  settings.PttIdBegin.ToneTime = 40;
  settings.PttIdEnd.CodeLength = 2;
  SetFixed(settings.PttIdEnd.Code, "9");
  settings.PttIdEnd.Empty = 1;  // the flag belongs to the call list; PTT IDs are always sent
  const Encoded e(settings);
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(Bytes(e.image, kPttBegin, 9),
            (std::vector<std::uint8_t>{kUntouched, 6, 7, 40, 0xE6, 0x12, 0x34, 0x5E, kUntouched}));
  EXPECT_EQ(Bytes(e.image, kPttBegin + 24, 7), std::vector<std::uint8_t>(7, kUntouched));
  // End record: standard 0, length 2, tone time 70, and the code 9 padded with E to 0x9E.
  EXPECT_EQ(Bytes(e.image, kPttEnd + 1, 5),
            (std::vector<std::uint8_t>{0, 2, 70, 0x9E, kUntouched}));
}

// Info code bytes: 0 function, 1 answer, 2 length, 3..14 one hex digit per byte with 14 filling up
// to the length, 15 left alone, 16..22 name.
TEST(FiveToneEncode, InfoCodeOneDigitPerByte) {
  FiveToneSettings settings;
  InfoCodeRecord& info = settings.InfoCodes[2];
  info.Function = 3;
  info.Answer = 2;
  info.CodeLength = 5;
  SetFixed(info.Code, "1A3");
  SetFixed(info.Name, "KILL");
  const Encoded e(settings);
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(Bytes(e.image, InfoAt(3), 9),
            (std::vector<std::uint8_t>{3, 2, 5, 1, 10, 3, 14, 14, kUntouched}));
  EXPECT_EQ(Bytes(e.image, InfoAt(3) + 15, 9),
            (std::vector<std::uint8_t>{kUntouched, 'K', 'I', 'L', 'L', ' ', ' ', ' ', kUntouched}));
  // An unused info code: three zero head bytes and a name of seven zeros.
  EXPECT_EQ(Bytes(e.image, InfoAt(1), 4), (std::vector<std::uint8_t>{0, 0, 0, kUntouched}));
  EXPECT_EQ(Bytes(e.image, InfoAt(1) + 16, 7), std::vector<std::uint8_t>(7, 0));
}

// Header from 7232: reserved, answer mode, system standard, self ID length, tone duration, five
// self ID digits one per byte, an untouched byte at 7242, then settings A to D, first-digit delay,
// side tone, reserved, pause digit and pause time ending at 7251.
TEST(FiveToneEncode, HeaderKnownBytes) {
  FiveToneSettings settings;
  settings.Reserved0 = 0x77;
  settings.AnswerMode = 2;
  settings.SystemStandard = 13;
  settings.SelfIdLength = 5;
  settings.ToneDuration = 45;
  SetFixed(settings.SelfId, "1234");
  settings.SettingA = 1;
  settings.SettingB = 255;
  settings.SettingC = 75;
  settings.SettingD = 250;
  settings.FirstDigitDelay = 9;
  settings.SideTone = 1;
  settings.Reserved1 = 0x66;
  settings.PauseDigit = 15;
  settings.PauseTime = 200;
  const Encoded e(settings);
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(
      Bytes(e.image, 7232, 21),
      (std::vector<std::uint8_t>{0x77, 2,   13, 5,   45, 1, 2,    3,  4,   0,         kUntouched,
                                 1,    255, 75, 250, 9,  1, 0x66, 15, 200, kUntouched}));
  // The 32 bytes before the header are never written.
  EXPECT_EQ(Bytes(e.image, 7200, 32), std::vector<std::uint8_t>(32, kUntouched));
}

// The five digit bytes at 7237 are always written: places past the length or past the ID's end
// become 0, and a length over five still writes only five.
TEST(FiveToneEncode, SelfIdPositionsFromItsLength) {
  struct Case {
    std::string_view id;
    std::uint8_t length;
    std::vector<std::uint8_t> bytes;
  };
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"54321", 5, {5, 4, 3, 2, 1}},
      {"54321", 3, {5, 4, 3, 0, 0}},
      {"1234", 5, {1, 2, 3, 4, 0}},
      {"12", 5, {1, 2, 0, 0, 0}},  // one "0" appended, the missing digits sent as 0
      {"12\0"
       "99"sv,
       5,
       {1, 2, 0, 0, 0}},
      {"", 0, {0, 0, 0, 0, 0}},
      {"123456", 255, {1, 2, 3, 4, 5}},  // the sixth character and byte 7242 never written
  };
  for (const Case& c : cases) {
    FiveToneSettings settings;
    SetFixed(settings.SelfId, c.id);
    settings.SelfIdLength = c.length;
    const Encoded e(settings);
    ASSERT_TRUE(e.ok) << c.id;
    EXPECT_EQ(Bytes(e.image, 7237, 5), c.bytes) << c.id;
    EXPECT_EQ(e.image[7242], kUntouched);
  }
}

// Tone times outside 30..120 are written as 70 and stored back into the settings; the second loop
// shows both bounds are kept.
TEST(FiveToneEncode, ToneTimeOutsideRangeIsWrittenAs70) {
  for (const std::uint8_t toneTime : {25, 29, 121, 130, 0, 255}) {
    FiveToneSettings settings;
    settings.Calls[0] = UsedCall("1", 1);
    settings.Calls[0].ToneTime = toneTime;
    settings.PttIdBegin.ToneTime = toneTime;
    settings.Calls[1].ToneTime = toneTime;  // a free call is not written, nor repaired
    const Encoded e(settings);
    EXPECT_EQ(e.image[CallAt(1) + 3], 70) << int{toneTime};
    EXPECT_EQ(e.image[kPttBegin + 3], 70) << int{toneTime};
    EXPECT_EQ(settings.Calls[0].ToneTime, 70);
    EXPECT_EQ(settings.PttIdBegin.ToneTime, 70);
    EXPECT_EQ(settings.Calls[1].ToneTime, toneTime);
  }
  for (const std::uint8_t toneTime : {30, 120}) {
    FiveToneSettings settings;
    settings.PttIdBegin.ToneTime = toneTime;
    EXPECT_EQ(Encoded(settings).image[kPttBegin + 3], toneTime);
  }
}

// Encoding ORs in the bit of each used call and does not clear bits, so a call used in the image
// but free in memory keeps its bit and record.
TEST(FiveToneEncode, FreeCallKeepsItsBytesAndBit) {
  FiveToneSettings settings;
  settings.Calls[8] = UsedCall("77", 2);  // call 9: bit 0 of byte 12513
  RadioImage image;
  image.bytes.fill(kUntouched);
  image[kBitmap] = 0x02;       // call 2 used in the image, free in memory
  image[kBitmap + 12] = 0xF0;  // bits that belong to no call
  const RadioImage before = image;
  testing::ScriptedPrompt prompt;
  CodecContext context{prompt};
  ASSERT_TRUE(EncodeFiveTone(settings, image, context));
  EXPECT_EQ(image[kBitmap], 0x02);
  // Bit 0 is ORed into the existing 0xA5, and its other bits remain.
  EXPECT_EQ(image[kBitmap + 1], kUntouched | 0x01);
  EXPECT_EQ(image[kBitmap + 12], 0xF0);
  EXPECT_EQ(Bytes(image, CallAt(2), 32), Bytes(before, CallAt(2), 32));

  FiveToneSettings read;
  DecodeFiveTone(image, read);
  EXPECT_EQ(read.Calls[1].Empty, 0);  // the call shows again
  EXPECT_EQ(read.Calls[8].Empty, 0);
  EXPECT_EQ(TrimFixed(read.Calls[8].Code), "77");
}

// Each spoiled field makes encoding return false after showing one message. The offsets show that
// fields are written in order and nothing after the fault is written: the header before PTT begin,
// PTT begin before PTT end, and a faulty call's own length byte before its digits are rejected.
TEST(FiveToneEncode, FailureShowsItsMessageAndStops) {
  struct Case {
    const char* what;
    void (*spoil)(FiveToneSettings&);
    std::size_t writtenBefore;   // an offset the encoder wrote before the fault
    std::size_t untouchedAfter;  // one it had not reached
  };
  const Case cases[] = {
      {"non-hex call digit", [](FiveToneSettings& s) { s.Calls[3] = UsedCall("12G4", 4); },
       CallAt(4) + 2, CallAt(6) + 2},
      {"non-hex info digit",
       [](FiveToneSettings& s) {
         s.InfoCodes[1].CodeLength = 2;
         SetFixed(s.InfoCodes[1].Code, "1X");
       },
       InfoAt(1) + 2, InfoAt(3) + 2},
      {"non-hex PTT ID digit",
       [](FiveToneSettings& s) {
         s.PttIdBegin.CodeLength = 2;
         SetFixed(s.PttIdBegin.Code, "S1");
       },
       7251, kPttEnd + 2},
      {"self ID letter",
       [](FiveToneSettings& s) {
         s.SelfIdLength = 5;
         SetFixed(s.SelfId, "12A45");
       },
       7236, 7243},
      {"first-digit delay 256", [](FiveToneSettings& s) { s.FirstDigitDelay = 256; }, 7246, 7248},
      {"pause time -1", [](FiveToneSettings& s) { s.PauseTime = -1; }, 7250, kPttBegin + 2},
      {"side tone 300", [](FiveToneSettings& s) { s.SideTone = 300; }, 7247, 7249},
  };
  for (const Case& c : cases) {
    FiveToneSettings settings;
    // Calls 1 and 6 are used, so a fault at call 4 must leave call 6's record unwritten.
    settings.Calls[0] = UsedCall("11", 2);
    settings.Calls[5] = UsedCall("22", 2);
    c.spoil(settings);
    const Encoded e(settings);
    EXPECT_FALSE(e.ok) << c.what;
    EXPECT_EQ(e.prompt.Texts(), std::vector<std::string>{"SetCommDataBy5ToneError"}) << c.what;
    EXPECT_NE(e.image[c.writtenBefore], kUntouched) << c.what;
    EXPECT_EQ(e.image[c.untouchedAfter], kUntouched) << c.what;
  }
}

// With the five-tone area checked, the blocks from 6880 to 7263 are marked, along with two blocks
// for each used call and bitmap block 782; call 100 at 10432 marks blocks 652 and 653, and free
// calls mark none.
TEST(FiveToneEncode, ExportMarksSettingsBitmapAndUsedCalls) {
  FiveToneSettings settings;
  settings.Calls[0] = UsedCall("1", 1);
  settings.Calls[99] = UsedCall("2", 1);
  ExportLog log;
  log.checked[static_cast<int>(ExportArea::FiveTone)] = true;
  ASSERT_TRUE(Encoded(settings, &log).ok);
  for (std::size_t block = 0; block < kImageBlockCount; ++block) {
    const bool expected = (block >= 6880 / 16 && block <= 7263 / 16) || block == CallAt(1) / 16 ||
                          block == CallAt(1) / 16 + 1 || block == CallAt(100) / 16 ||
                          block == CallAt(100) / 16 + 1 || block == 12512 / 16;
    EXPECT_EQ(log.blockMarks[block], expected ? 1 : 0) << block;
  }

  // With only the five-tone area unchecked, nothing is marked even though every other area is
  // checked.
  ExportLog unchecked;
  unchecked.checked.fill(true);
  unchecked.checked[static_cast<int>(ExportArea::FiveTone)] = false;
  ASSERT_TRUE(Encoded(settings, &unchecked).ok);
  EXPECT_EQ(unchecked.blockMarks, ExportLog{}.blockMarks);
}

// The 0x99 at 7242 is not read. Self ID digits become characters followed by a NUL in the sixth
// place.
TEST(FiveToneDecode, KnownBytesIntoFields) {
  RadioImage image;
  const std::uint8_t header[] = {0x77, 2, 13,  5,  45,  5, 4, 3,    2,  1,
                                 0x99, 1, 255, 75, 250, 9, 1, 0x66, 15, 200};
  std::copy(std::begin(header), std::end(header), image.bytes.begin() + 7232);
  const std::uint8_t call3[] = {0, 6, 7, 100, 0xE6, 0x12, 0x34, 0x5E};
  std::copy(std::begin(call3), std::end(call3), image.bytes.begin() + CallAt(3));
  // The name read stops at the first zero, so D is dropped.
  const std::uint8_t name[] = {'A', 'B', 'C', 0, 'D'};
  std::copy(std::begin(name), std::end(name), image.bytes.begin() + CallAt(3) + 24);
  // Bit 2 marks call 3 used; call 1's clear bit reads as Empty = 1.
  image[kBitmap] = 0x04;
  const std::uint8_t info[] = {4, 1, 3, 1, 10, 3, 14};
  std::copy(std::begin(info), std::end(info), image.bytes.begin() + InfoAt(8));
  // 0xFF also ends a name.
  const std::uint8_t infoName[] = {'W', 'X', 0xFF, 'Y'};
  std::copy(std::begin(infoName), std::end(infoName), image.bytes.begin() + InfoAt(8) + 16);

  FiveToneSettings s;
  DecodeFiveTone(image, s);
  EXPECT_EQ(s.Reserved0, 0x77);
  EXPECT_EQ(s.AnswerMode, 2);
  EXPECT_EQ(s.SystemStandard, 13);
  EXPECT_EQ(s.SelfIdLength, 5);
  EXPECT_EQ(s.ToneDuration, 45);
  EXPECT_EQ(FixedView(s.SelfId), std::string_view("54321\0", 6));
  EXPECT_EQ(s.SettingA, 1);
  EXPECT_EQ(s.SettingB, 255);
  EXPECT_EQ(s.SettingC, 75);
  EXPECT_EQ(s.SettingD, 250);
  EXPECT_EQ(s.FirstDigitDelay, 9);
  EXPECT_EQ(s.SideTone, 1);
  EXPECT_EQ(s.Reserved1, 0x66);
  EXPECT_EQ(s.PauseDigit, 15);
  EXPECT_EQ(s.PauseTime, 200);

  const CallRecord& call = s.Calls[2];
  EXPECT_EQ(call.Empty, 0);
  EXPECT_EQ(call.Standard, 6);
  EXPECT_EQ(call.CodeLength, 7);
  EXPECT_EQ(call.ToneTime, 100);
  EXPECT_EQ(TrimFixed(call.Code), "E612345");
  EXPECT_EQ(TrimFixed(call.Name), "ABC");
  EXPECT_EQ(s.Calls[0].Empty, 1);

  const InfoCodeRecord& code = s.InfoCodes[7];
  EXPECT_EQ(code.Function, 4);
  EXPECT_EQ(code.Answer, 1);
  EXPECT_EQ(code.CodeLength, 3);
  EXPECT_EQ(TrimFixed(code.Code), "1A3");
  EXPECT_EQ(TrimFixed(code.Name), "WX");
}

// An all-0xFF image with only call 1 used: 255 in info fields reads as zero, tone times become 70,
// length 2 over 0xFF gives the code FF, and names that start with 0xFF read as empty.
TEST(FiveToneDecode, Repairs) {
  RadioImage image;
  image.bytes.fill(0xFF);
  std::fill_n(image.bytes.begin() + kBitmap, 13, 0);
  image[kBitmap] = 0x01;
  image[CallAt(1) + 2] = 2;
  image[kPttBegin + 2] = 0;
  FiveToneSettings s;
  s.Calls[1].CodeLength = 9;  // free in the image: left as it was in memory
  SetFixed(s.Calls[1].Name, "KEEP");
  DecodeFiveTone(image, s);
  for (const InfoCodeRecord& info : s.InfoCodes) {
    EXPECT_EQ(info.Function, 0);  // 255 reads as 0
    EXPECT_EQ(info.Answer, 0);
    EXPECT_EQ(info.CodeLength, 0);
    EXPECT_EQ(TrimFixed(info.Code), "");
    EXPECT_EQ(TrimFixed(info.Name), "");
  }
  EXPECT_EQ(s.Calls[0].ToneTime, 70);  // 255 is outside 30..120
  EXPECT_EQ(TrimFixed(s.Calls[0].Code), "FF");
  EXPECT_EQ(TrimFixed(s.Calls[0].Name), "");
  EXPECT_EQ(s.PttIdBegin.ToneTime, 70);
  EXPECT_EQ(s.PttIdBegin.Standard, 255);  // carried as read
  EXPECT_EQ(s.Calls[1].Empty, 1);
  EXPECT_EQ(s.Calls[1].CodeLength, 9);
  EXPECT_EQ(TrimFixed(s.Calls[1].Name), "KEEP");
  EXPECT_EQ(s.Calls[99].Empty, 1);
  // The self ID length is kept as read, even past five.
  EXPECT_EQ(s.SelfIdLength, 255);
  EXPECT_EQ(TrimFixed(s.SelfId), "255255");  // five bytes at most, cut to the field
}

// A length byte of 255 must neither read nor write beyond the record's own bytes.
TEST(FiveToneLengthBeyondRecord, DecodeReadsOnlyTheRecord) {
  RadioImage image;
  image[kBitmap] = 0x01;
  image[CallAt(1) + 2] = 255;
  for (std::size_t k = 0; k < 20; ++k) image[CallAt(1) + 4 + k] = 0x12;
  image[CallAt(1) + 24] = 'N';
  image[InfoAt(1) + 2] = 254;
  for (std::size_t k = 0; k < 12; ++k) image[InfoAt(1) + 3 + k] = 7;
  image[InfoAt(1) + 15] = 9;  // outside the code digits
  image[7235] = 255;
  for (std::size_t p = 0; p < 5; ++p) image[7237 + p] = 1;
  image[7242] = 8;

  FiveToneSettings s;
  DecodeFiveTone(image, s);
  EXPECT_EQ(s.Calls[0].CodeLength, 255);
  std::string forty;
  for (int i = 0; i < 20; ++i) forty += "12";
  EXPECT_EQ(TrimFixed(s.Calls[0].Code), forty);
  EXPECT_EQ(TrimFixed(s.Calls[0].Name), "N");
  EXPECT_EQ(s.InfoCodes[0].CodeLength, 254);
  EXPECT_EQ(TrimFixed(s.InfoCodes[0].Code), std::string(12, '7'));
  EXPECT_EQ(FixedView(s.SelfId), std::string_view("11111\0", 6));
}

// Length 255 fills call and PTT codes with E up to all 20 bytes, fills info codes with 14 up to
// all 12, and writes five self ID digits, leaving the byte after each area untouched.
TEST(FiveToneLengthBeyondRecord, EncodeWritesOnlyTheRecord) {
  FiveToneSettings settings;
  settings.Calls[0] = UsedCall("123", 255, "");
  settings.PttIdEnd.CodeLength = 255;
  settings.InfoCodes[7].CodeLength = 255;
  SetFixed(settings.InfoCodes[7].Code, "ABC");
  settings.SelfIdLength = 255;
  SetFixed(settings.SelfId, "123456");
  const Encoded e(settings);
  ASSERT_TRUE(e.ok);
  std::vector<std::uint8_t> code{0x12, 0x3E};
  code.resize(20, 0xEE);
  EXPECT_EQ(Bytes(e.image, CallAt(1) + 4, 20), code);
  EXPECT_EQ(e.image[CallAt(1) + 2], 255);
  EXPECT_EQ(Bytes(e.image, CallAt(1) + 24, 7), std::vector<std::uint8_t>(7, 0));
  // Call 2 is free, so its record is not written.
  EXPECT_EQ(e.image[CallAt(2) + 1], kUntouched);
  EXPECT_EQ(Bytes(e.image, kPttEnd + 4, 21), [] {
    std::vector<std::uint8_t> b(20, 0xEE);
    b.push_back(kUntouched);
    return b;
  }());
  std::vector<std::uint8_t> info{0xA, 0xB, 0xC};
  info.resize(12, 0xE);
  info.push_back(kUntouched);
  EXPECT_EQ(Bytes(e.image, InfoAt(8) + 3, 13), info);
  EXPECT_EQ(Bytes(e.image, InfoAt(8) + 16, 7), std::vector<std::uint8_t>(7, 0));
  // Info 8 ends at 7135, and the first byte of PTT begin after it stays untouched.
  EXPECT_EQ(e.image[kPttBegin], kUntouched);
  EXPECT_EQ(Bytes(e.image, 7237, 6), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, kUntouched}));
}

// What was read from a radio can always be written back, and one round settles the image.
TEST(FiveToneRoundTrip, RandomImagesEncodeAgainAndSettle) {
  std::mt19937 random(71);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    RadioImage image;
    for (std::uint8_t& b : image.bytes) b = static_cast<std::uint8_t>(byte(random));
    if (round % 2 == 0) {  // also lengths the records can hold
      // Even rounds cut lengths to 0..40 call digits, 0..12 info digits and 0..5 self ID digits;
      // odd rounds keep lengths past those limits.
      for (int n = 1; n <= 100; ++n) image[CallAt(n) + 2] %= 41;
      for (int i = 1; i <= 8; ++i) image[InfoAt(i) + 2] %= 13;
      image[7235] %= 6;
    }
    testing::ScriptedPrompt prompt;
    CodecContext context{prompt};
    FiveToneSettings first;
    DecodeFiveTone(image, first);
    // Encoding over a copy of the read image keeps every byte the codec never writes, so the two
    // images can be compared whole.
    RadioImage once = image;
    ASSERT_TRUE(EncodeFiveTone(first, once, context)) << round;
    FiveToneSettings second;
    DecodeFiveTone(once, second);
    RadioImage twice = once;
    ASSERT_TRUE(EncodeFiveTone(second, twice, context)) << round;
    EXPECT_EQ(twice, once) << round;
    EXPECT_TRUE(prompt.shown.empty());
  }
}

}  // namespace
}  // namespace zrk71
