/*
 * Tests the channel codec, which turns a channel table into the radio image and back. Each channel
 * has a 32-byte slot of packed fields, with used and scan bits in two bitmaps. The two VFOs and
 * the TRF (numbers 201 to 203) have slots of their own. The tests also cover the checks that stop
 * an encode and how erased or unreadable bytes decode. The helpers build plain and fully set
 * records, encode with a prompt that records every message, and cut image bytes out for
 * comparison.
 */
#include "image/channel_codec.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "records/radio_data.h"
#include "service/export_log.h"
#include "support/scripted_prompt.h"

namespace zrk71 {
namespace {

using testing::ScriptedPrompt;

// The receive frequency is nine digits of text, by default 435.125 MHz, and the transmit offset is
// zero.
ChannelRecord Channel(int number, std::string_view rx = "043512500") {
  ChannelRecord record;
  record.Number = static_cast<std::int16_t>(number);
  record.Used = 1;
  record.RxFreq = MakeFixed<9>(rx);
  record.TxFreq = MakeFixed<9>("000000000");
  record.Name = MakeFixed<5>(std::string_view("\0", 1));
  return record;
}

// A record that sets every slot field to a distinct value.
ChannelRecord FullChannel(int number) {
  ChannelRecord record = Channel(number);
  record.ScanAdd = 1;
  record.TxFreq = MakeFixed<9>("000500000");
  record.OffsetDir = 1;
  record.Power = 2;
  record.Scramble = 1;
  record.Reverse = 1;
  record.TxForbid = 1;
  record.TalkAround = 0;
  record.Bandwidth = 2;
  record.TxToneType = 1;
  record.RxToneType = 2;
  record.DtmfCode = 5;
  record.RxCtcss = 12;
  record.TxCtcss = 51;
  record.RxDcs = 531;
  record.TxDcs = 17;
  record.BusyLock = 2;
  record.DtmfPttId = 3;
  record.FiveTonePttId = 2;
  record.SquelchMode = 4;
  record.OptSignal = 3;
  record.TwoToneCode = 7;
  record.FiveToneCode = 99;
  record.Name = MakeFixed<5>(std::string_view("AB\0", 3));
  // 2511 is 0x09CF, which the slot stores low byte first as CF 09.
  record.CustomCtcss = 2511;
  return record;
}

// The table keeps the order given, and the codec places each record by its Number, not by its
// position.
ChannelTable TableOf(const std::vector<ChannelRecord>& records) {
  ChannelTable table;
  for (const ChannelRecord& record : records) table.records[table.ChannelCount++] = record;
  return table;
}

std::vector<std::uint8_t> Bytes(const RadioImage& image, std::size_t at, std::size_t count) {
  return {image.bytes.begin() + at, image.bytes.begin() + at + count};
}

struct Encoded {
  RadioImage image;
  ScriptedPrompt prompt;
  bool ok = false;
};

// The context carries the prompt for messages and the optional export log, and out.ok keeps the
// codec's result.
void Encode(const ChannelTable& table, Encoded& out, ExportLog* log = nullptr) {
  CodecContext context{out.prompt, log};
  out.ok = SetCommDataByFrequency(table, out.image, context);
}

TEST(ChannelCodec, EncodesEveryFieldAtItsKnownByte) {
  Encoded out;
  Encode(TableOf({FullChannel(1)}), out);
  ASSERT_TRUE(out.ok);
  // Byte 9 is 1 + (2 << 2) + (1 << 4) + (1 << 7) = 1 + 8 + 16 + 128 = 0x99. Byte 11 is 1 + (2 <<
  // 2) + (5 << 4) = 0x59. The PTT ID byte holds DtmfPttId 3 in its low nibble and FiveTonePttId 2
  // in its high nibble, giving 0x23. RxDcs 531 is 0x0213.
  const std::vector<std::uint8_t> expected{
      0x43, 0x51, 0x25, 0x00,           // RxFreq 435.12500 as BCD
      0x00, 0x50, 0x00, 0x00,           // TxFreq (offset 5 MHz)
      0x00,                             // not used
      0x99,                             // OffsetDir 1 + Power 2 << 2 + Scramble << 4 + Reverse << 7
      0x09,                             // TxForbid + Bandwidth 2 << 2
      0x59,                             // TxToneType 1 + RxToneType 2 << 2 + DtmfCode 5 << 4
      12,   51,                         // RxCtcss, TxCtcss
      0x13, 0x02, 0x11, 0x00,           // RxDcs 531, TxDcs 17, low byte first
      2,    0x23, 4,    3,    7,   99,  // BusyLock, PTT IDs, SquelchMode, OptSignal, 2/5-tone codes
      0x00,                             // not used
      'A',  'B',  ' ',  ' ',  ' ',      // name, blank-padded
      0xCF, 0x09,                       // CustomCtcss 2511
  };
  EXPECT_EQ(Bytes(out.image, 0, 32), expected);
  // Channel 1 sets bit 0 of the used bitmap at 6464 and of the scan bitmap at 6496.
  EXPECT_EQ(out.image[6464], 0x01);
  EXPECT_EQ(out.image[6496], 0x01);
  EXPECT_TRUE(out.prompt.shown.empty());
}

// ESC and BEL in a name from a file are dropped, as the name rules drop other characters.
TEST(ChannelCodec, ControlCharactersOfANameNeverReachTheRadio) {
  ChannelRecord channel = FullChannel(1);
  // The control bytes are dropped, the remaining letters move up, the name is padded with blanks,
  // and no message is shown.
  SetFixed(channel.Name, std::string_view("A\x1b" "B\x07" "C", 5));
  Encoded out;
  Encode(TableOf({channel}), out);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(Bytes(out.image, 25, 5), (std::vector<std::uint8_t>{'A', 'B', 'C', ' ', ' '}));
  EXPECT_TRUE(out.prompt.shown.empty());
}

// Channel n's slot starts at (n - 1) * 32, so channel 200 starts at 6368, VFO1 at 6400 and VFO2 at
// 6432, while the TRF slot lies apart at 12928. For channel 200, 199 / 8 = 24 puts its bit in byte
// 6464 + 24 = 6488, and 199 % 8 = 7 makes it 0x80. The scan bitmap repeats this at 6520.
TEST(ChannelCodec, SlotOffsetsAndBitmapBitsOfChannel200AndTheSpecialChannels) {
  ChannelRecord last = Channel(200, "014612500");
  last.ScanAdd = 1;
  Encoded out;
  Encode(TableOf({Channel(201, "043550000"), Channel(202, "014650000"), Channel(203), last}), out);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(Bytes(out.image, 6368, 4), (std::vector<std::uint8_t>{0x14, 0x61, 0x25, 0x00}));
  EXPECT_EQ(Bytes(out.image, 6400, 4), (std::vector<std::uint8_t>{0x43, 0x55, 0x00, 0x00}));
  EXPECT_EQ(Bytes(out.image, 6432, 4), (std::vector<std::uint8_t>{0x14, 0x65, 0x00, 0x00}));
  EXPECT_EQ(Bytes(out.image, 12928, 4), (std::vector<std::uint8_t>{0x43, 0x51, 0x25, 0x00}));
  EXPECT_EQ(out.image[6488], 0x80);
  EXPECT_EQ(out.image[6520], 0x80);
  // Only channel 200 has bitmap bits.
  for (std::size_t at = 6464; at < 6528; ++at) {
    if (at != 6488 && at != 6520) {
      EXPECT_EQ(out.image[at], 0) << at;
    }
  }
}

// The same bytes read back as no frequency, which is how an absent VFO is written.
TEST(ChannelCodec, EmptyReceiveFrequencyIsStoredAsFFFFFFF0) {
  Encoded out;
  Encode(TableOf({Channel(3, "")}), out);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(Bytes(out.image, 64, 4), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xF0}));
}

// "0438" is padded to "043800000" before it is packed as 43 80 00 00.
TEST(ChannelCodec, ShortReceiveTextIsPaddedWithZerosOnTheRight) {
  Encoded out;
  Encode(TableOf({Channel(1, "0438")}), out);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(Bytes(out.image, 0, 4), (std::vector<std::uint8_t>{0x43, 0x80, 0x00, 0x00}));
}

// Each bad record sits between two good ones. The encode stops at it with one message, so the
// record before is written and channel 3's slot stays zero. Each case steps just outside its
// field's range: Used or ScanAdd outside 0 and 1, a Number of 0 or 204, a non-hex or blank
// frequency, or values such as OffsetDir 4, DtmfCode 16 or BusyLock 256.
TEST(ChannelCodec, UnencodableRecordStopsTheEncodeWithTheMessage) {
  const auto set = [](auto change) {
    ChannelRecord record = Channel(2);
    change(record);
    return record;
  };
  const std::vector<std::pair<std::string, ChannelRecord>> cases{
      {"Used -1", set([](ChannelRecord& r) { r.Used = -1; })},
      {"Used 2", set([](ChannelRecord& r) { r.Used = 2; })},
      {"ScanAdd 2", set([](ChannelRecord& r) { r.ScanAdd = 2; })},
      {"Number 0", set([](ChannelRecord& r) { r.Number = 0; })},
      {"Number 204", set([](ChannelRecord& r) { r.Number = 204; })},
      {"RxFreq not hexadecimal",
       set([](ChannelRecord& r) { r.RxFreq = MakeFixed<9>("04351250G"); })},
      {"TxFreq blank", set([](ChannelRecord& r) { r.TxFreq = MakeFixed<9>(""); })},
      {"OffsetDir 4", set([](ChannelRecord& r) { r.OffsetDir = 4; })},
      {"Power -1", set([](ChannelRecord& r) { r.Power = -1; })},
      {"Bandwidth 4", set([](ChannelRecord& r) { r.Bandwidth = 4; })},
      {"DtmfCode 16", set([](ChannelRecord& r) { r.DtmfCode = 16; })},
      {"BusyLock 256", set([](ChannelRecord& r) { r.BusyLock = 256; })},
      {"FiveToneCode -1", set([](ChannelRecord& r) { r.FiveToneCode = -1; })},
  };
  for (const auto& [name, bad] : cases) {
    SCOPED_TRACE(name);
    Encoded out;
    Encode(TableOf({Channel(1), bad, Channel(3)}), out);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.prompt.Texts(), std::vector<std::string>{"SetCommDataByFrequencyError"});
    EXPECT_EQ(out.image[0], 0x43);   // the record before stays encoded
    EXPECT_EQ(out.image[64], 0x00);  // the loop stopped before channel 3
  }
}

// The name takes 5 bytes at offset 25 of the slot, so 57 for the slot at 32. A longer name is cut
// with one message, and an empty name is padded with blanks without another.
TEST(ChannelCodec, LongNameIsCutWithAMessageAndTheEncodeGoesOn) {
  RadioImage image;
  ScriptedPrompt prompt;
  EncodeChannelName("ABCDEFG", 32, image, prompt);
  EXPECT_EQ(Bytes(image, 57, 5), (std::vector<std::uint8_t>{'A', 'B', 'C', 'D', 'E'}));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"Name is too long!"});

  EncodeChannelName("", 32, image, prompt);
  EXPECT_EQ(Bytes(image, 57, 5), (std::vector<std::uint8_t>(5, ' ')));
  EXPECT_EQ(prompt.shown.size(), 1u);
}

// Records come back with the normal channels in number order first, then the special ones, each
// equal to the record encoded.
TEST(ChannelCodec, RoundTripKeepsEveryField) {
  const ChannelTable original = TableOf({FullChannel(7), FullChannel(200), FullChannel(201)});
  Encoded out;
  Encode(original, out);
  ASSERT_TRUE(out.ok);
  ChannelTable decoded;
  GetCommDataByFrequency(out.image, decoded);
  ASSERT_EQ(decoded.ChannelCount, 3);  // VFO2 and TRF are absent, and stay so
  EXPECT_EQ(decoded.records[0], original.records[0]);
  EXPECT_EQ(decoded.records[1], original.records[1]);
  ChannelRecord vfo = original.records[2];
  vfo.ScanAdd = 0;  // the VFO channels have no scan bit
  EXPECT_EQ(decoded.records[2], vfo);
}

// Zero bitmaps leave every normal channel unused. The special slots have no bitmap bit, and their
// zero frequency is readable, so they come back as three records numbered 201 to 203.
TEST(ChannelCodec, AllZeroImageGivesOnlyTheTwoVfosAndTrf) {
  const RadioImage image;
  ChannelTable table;
  GetCommDataByFrequency(image, table);
  ASSERT_EQ(table.ChannelCount, 3);
  for (int i = 0; i < 3; ++i) {
    const ChannelRecord& record = table.records[i];
    EXPECT_EQ(record.Number, 201 + i);
    EXPECT_EQ(record.Used, 1);
    EXPECT_EQ(record.ScanAdd, 0);
    EXPECT_EQ(FixedView(record.RxFreq), "000000000");
    EXPECT_EQ(FixedView(record.TxFreq), "000000000");
    EXPECT_EQ(FixedView(record.Name), std::string_view("\0    ", 5));
  }
  EXPECT_EQ(table.records[0].OffsetDir, 0);
  EXPECT_EQ(table.records[2].OffsetDir, 0);  // TRF: 0 MHz is no transmit frequency of its own
}

// Only slots with their used bit set and a BCD receive frequency are kept. 0x0E sets bits 1 to 3
// (channels 2 to 4), but channel 2 has FF bytes and channel 3 has the digit A, so only channel 4
// remains, and 0x08 marks it scanned. VFO1 holds the empty frequency and is dropped, leaving VFO2
// and TRF.
TEST(ChannelCodec, DecodeSkipsUnusedSlotsAndDropsUnreadableReceiveFrequencies) {
  RadioImage image;
  const auto putRx = [&](std::size_t slot, std::array<std::uint8_t, 4> rx) {
    for (std::size_t j = 0; j < 4; ++j) image[slot + j] = rx[j];
  };
  putRx(0, {0x43, 0x51, 0x25, 0x00});     // channel 1: valid but its used bit is 0
  putRx(32, {0xFF, 0xFF, 0xFF, 0xFF});    // channel 2: no frequency
  putRx(64, {0x43, 0x5A, 0x25, 0x00});    // channel 3: a digit above 9
  putRx(96, {0x14, 0x50, 0x00, 0x00});    // channel 4: valid
  putRx(6400, {0xFF, 0xFF, 0xFF, 0xF0});  // VFO1: the empty frequency as stored
  image[6464] = 0x0E;                     // used bits of channels 2, 3 and 4
  image[6496] = 0x08;                     // channel 4 is scanned
  ChannelTable table;
  GetCommDataByFrequency(image, table);
  ASSERT_EQ(table.ChannelCount, 3);
  EXPECT_EQ(table.records[0].Number, 4);
  EXPECT_EQ(table.records[0].ScanAdd, 1);
  EXPECT_EQ(FixedView(table.records[0].RxFreq), "014500000");
  EXPECT_EQ(table.records[1].Number, 202);
  EXPECT_EQ(table.records[2].Number, 203);
}

TEST(ChannelCodec, UnreadableTransmitFrequencyAndTheTrfDirection) {
  RadioImage image;
  image[6400 + 4] = 0xAB;  // VFO1: transmit bytes not BCD
  image[6400 + 9] = 0x02;  // VFO1 OffsetDir 2 is read from the slot
  ChannelTable table;
  GetCommDataByFrequency(image, table);
  EXPECT_EQ(FixedView(table.records[0].TxFreq), "000000000");
  EXPECT_EQ(table.records[0].OffsetDir, 2);

  // The TRF slot: the radio's own hold a transmit frequency whatever the direction bits say;
  // an offset up or down, and no offset at all, read back as this program writes them.
  const struct {
    std::uint8_t directionBits;
    std::array<std::uint8_t, 4> tx;
    std::int16_t offsetDir;
    std::string_view txText;
  } cases[] = {
      {0, {0xAB, 0, 0, 0}, 0, "000000000"},  // no readable transmit bytes
      {3, {0xFF, 0xFF, 0xFF, 0xFF}, 0, "000000000"},
      {0, {0x14, 0x55, 0, 0}, 3, "014550000"},  // the radio's: a frequency of its own
      {3, {0x14, 0x55, 0, 0}, 3, "014550000"},
      {1, {0x00, 0x10, 0, 0}, 1, "000100000"},  // + 1 MHz
      {2, {0x00, 0x60, 0, 0}, 2, "000600000"},  // - 6 MHz
      {0, {0, 0, 0, 0}, 0, "000000000"},        // no offset
  };
  // The same table is decoded into each time, and the zero VFO slots keep the TRF third. The
  // direction depends on the transmit bytes as well as the bits. Unreadable bytes give direction 0
  // and zeros, a full frequency such as 145.5 MHz gives 3 whatever the bits, and an offset keeps
  // its direction bits.
  for (const auto& c : cases) {
    image[12928 + 9] = c.directionBits;
    for (std::size_t j = 0; j < 4; ++j) image[12928 + 4 + j] = c.tx[j];
    GetCommDataByFrequency(image, table);
    ASSERT_EQ(table.records[2].Number, 203);
    EXPECT_EQ(table.records[2].OffsetDir, c.offsetDir) << int{c.directionBits} << " " << c.txText;
    EXPECT_EQ(FixedView(table.records[2].TxFreq), c.txText) << int{c.directionBits};
  }
}

// Each table is decoded into a copy of itself and compared record by record through Number. Fields
// the slot does not hold therefore come from the copy, and an absent VFO or TRF must not come back
// as a record.
TEST(ChannelCodec, SpecialSlotsReadBackAsTheRecordsTheyWereWrittenFrom) {
  ChannelRecord plus = Channel(203, "043550000");  // the default TRF: + 1 MHz
  plus.OffsetDir = 1;
  plus.Power = 2;
  SetFixed(plus.TxFreq, "000100000");
  ChannelRecord minus = plus;
  minus.OffsetDir = 2;
  SetFixed(minus.TxFreq, "000760000");
  ChannelRecord own = plus;
  own.OffsetDir = 3;
  SetFixed(own.TxFreq, "043900000");
  ChannelRecord none = plus;
  none.OffsetDir = 0;
  SetFixed(none.TxFreq, "000000000");
  const struct {
    const char* what;
    std::vector<ChannelRecord> records;
  } cases[] = {
      {"TRF + offset", {Channel(201), Channel(202), plus}},
      {"TRF - offset", {Channel(201), Channel(202), minus}},
      {"TRF own transmit frequency", {Channel(201), Channel(202), own}},
      {"TRF no offset", {Channel(201), Channel(202), none}},
      {"no VFO1", {Channel(5), Channel(202), plus}},
      {"no VFO2, no TRF", {Channel(201)}},
      {"nothing", {}},
  };
  for (const auto& c : cases) {
    ChannelTable original;
    for (const ChannelRecord& record : c.records) {
      ChannelRecord stored = record;
      if (stored.Number > 200) stored.ScanAdd = 0;  // the special slots have no scan bit
      original.records[original.ChannelCount++] = stored;
    }
    Encoded out;
    Encode(original, out);
    ASSERT_TRUE(out.ok) << c.what;
    ChannelTable decoded = original;
    GetCommDataByFrequency(out.image, decoded);
    ASSERT_EQ(decoded.ChannelCount, original.ChannelCount) << c.what;
    for (int i = 0; i < decoded.ChannelCount; ++i) {
      const auto found = std::find_if(
          original.records.begin(), original.records.begin() + original.ChannelCount,
          [&](const ChannelRecord& r) { return r.Number == decoded.records[i].Number; });
      ASSERT_NE(found, original.records.begin() + original.ChannelCount) << c.what;
      EXPECT_EQ(decoded.records[i], *found) << c.what << ", channel " << found->Number;
    }
  }

  // What the radio receives: the TRF's offset with its direction, and an absent VFO with the
  // bytes of an empty receive frequency.
  Encoded out;
  Encode(TableOf({Channel(5), Channel(202), plus}), out);
  EXPECT_EQ(Bytes(out.image, 12928 + 4, 4), (std::vector<std::uint8_t>{0x00, 0x10, 0x00, 0x00}));
  EXPECT_EQ(out.image[12928 + 9], 0x09);  // OffsetDir 1 + Power 2 << 2
  // VFO1 is absent here, so its slot gets the empty-frequency bytes followed by 28 zero bytes.
  EXPECT_EQ(Bytes(out.image, 6400, 4), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xF0}));
  EXPECT_EQ(Bytes(out.image, 6404, 28), std::vector<std::uint8_t>(28, 0));
}

// Bytes other than digits, capitals and dashes read as blanks, and the first blank of a blank tail
// becomes NUL. So "AB   " reads as AB, NUL and two blanks, while a leading blank, as in " BCDE",
// stays a blank.
TEST(ChannelCodec, NameBytesOtherThanDigitsCapitalsAndDashReadAsBlanks) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"AB   ", std::string("AB\0  ", 5)},
      {"ab-1Z", "  -1Z"},
      {"A\x01"
       "b  ",
       std::string("A\0   ", 5)},
      {"CH-10", "CH-10"},
      {"\xC4"
       "BCDE",
       " BCDE"},
  };
  for (const auto& [stored, expected] : cases) {
    RadioImage image;
    for (std::size_t i = 0; i < 5; ++i) image[6400 + 25 + i] = static_cast<std::uint8_t>(stored[i]);
    ChannelRecord record = Channel(201);
    DecodeChannelSlot(image, 6400, record);
    EXPECT_EQ(FixedView(record.Name), expected) << stored;
  }
}

TEST(ChannelCodec, SixteenBitValuesTheRecordCannotHold) {
  // A DCS code of 0x8000 or more (erased memory: FF FF) is no code and reads as 0, never as
  // D777I; CustomCtcss is clamped; values that fit are kept as stored.
  const struct {
    std::uint16_t stored;
    std::int16_t dcs;
    std::int16_t customCtcss;
  } cases[] = {
      {0xFFFF, 0, 32767}, {0x8000, 0, 32767}, {0x9034, 0, 32767},
      {0x7F00, 0x7F00, 0x7F00}, {0x03FF, 1023, 1023}, {0x0017, 23, 23},
  };
  for (const auto& c : cases) {
    RadioImage image;
    // The same 16-bit value, low byte first, is written to RxDcs at 14, TxDcs at 16 and
    // CustomCtcss at 30. 0x7F00 = 32512 still fits and is kept.
    for (std::size_t at : {6400u + 14, 6400u + 16, 6400u + 30}) {
      image[at] = static_cast<std::uint8_t>(c.stored & 0xFF);
      image[at + 1] = static_cast<std::uint8_t>(c.stored >> 8);
    }
    ChannelRecord record = Channel(201);
    DecodeChannelSlot(image, 6400, record);
    EXPECT_EQ(record.RxDcs, c.dcs) << std::hex << c.stored;
    EXPECT_EQ(record.TxDcs, c.dcs) << std::hex << c.stored;
    EXPECT_EQ(record.CustomCtcss, c.customCtcss) << std::hex << c.stored;
  }
}

// Each channel found fills the next table position and keeps the fields already there that the
// slot does not hold. So channel 3 goes to position 0 with Step 5. 0x44 sets bits 2 and 6, which
// are channels 3 and 7. An FF first byte makes each special slot's frequency unreadable, so no
// special record is added.
TEST(ChannelCodec, FieldsTheSlotDoesNotHoldComeFromTheRecordAtThatPosition) {
  ChannelTable table;
  table.records[0].Step = 5;
  table.records[0].Reserved[0] = 0x11;
  table.records[1].Step = 7;
  RadioImage image;
  image[6464] = 0x44;  // channels 3 and 7
  image[2 * 32] = 0x43;
  image[6 * 32] = 0x14;
  for (std::size_t slot : {6400u, 6432u, 12928u}) image[slot] = 0xFF;  // no VFO, no TRF
  GetCommDataByFrequency(image, table);
  ASSERT_EQ(table.ChannelCount, 2);
  EXPECT_EQ(table.records[0].Number, 3);
  EXPECT_EQ(table.records[0].Step, 5);
  EXPECT_EQ(table.records[0].Reserved[0], 0x11);
  EXPECT_EQ(table.records[1].Number, 7);
  EXPECT_EQ(table.records[1].Step, 7);
}

// Only normal channels become rows, in table order (5, then 1). With 16-byte blocks, channel 1's
// slot marks blocks 0 and 1 and channel 5's slot at 128 marks blocks 8 and 9. The two bitmaps,
// from 6464 to 6527, mark blocks 404 to 407. A log without the Channels area checked gets neither
// rows nor marks.
TEST(ChannelCodec, ExportLogGetsRowsAndBlocksOfNormalChannelsOnly) {
  const ChannelTable table = TableOf({Channel(5), Channel(201), Channel(1)});
  ExportLog log;
  log.checked[static_cast<int>(ExportArea::Channels)] = true;
  Encoded out;
  Encode(table, out, &log);
  ASSERT_TRUE(out.ok);
  ASSERT_EQ(log.channelRows.size(), 2u);
  EXPECT_EQ(log.channelRows[0].Number, 5);
  EXPECT_EQ(log.channelRows[1].Number, 1);
  for (std::size_t b = 0; b < kImageBlockCount; ++b) {
    const bool expected = b == 0 || b == 1 || b == 8 || b == 9 || (b >= 404 && b <= 407);
    EXPECT_EQ(log.blockMarks[b], expected ? 1 : 0) << b;
  }

  ExportLog unchecked;
  Encoded again;
  Encode(table, again, &unchecked);
  EXPECT_TRUE(unchecked.channelRows.empty());
  EXPECT_EQ(unchecked.blockMarks, ExportLog{}.blockMarks);
}

// Starting from a 0xEE fill, the unused bytes 8 and 24 of each slot stay zero after
// ClearRadioImage and SetCommData. So do the bitmap bytes after channel 200's and the slot of
// channel 2, which is not programmed.
TEST(ChannelCodec, EncodeAllLeavesTheUnusedSlotBytesAndBitmapTailsZero) {
  RadioData data;
  data.Channels = TableOf({FullChannel(1), FullChannel(200), FullChannel(201)});
  RadioImage image;
  image.bytes.fill(0xEE);
  ClearRadioImage(image);
  ScriptedPrompt prompt;
  CodecContext context{prompt, nullptr};
  ASSERT_TRUE(SetCommData(data, image, context));
  for (std::size_t slot : {0u, 6368u, 6400u}) {
    EXPECT_EQ(image[slot + 8], 0) << slot;
    EXPECT_EQ(image[slot + 24], 0) << slot;
  }
  for (std::size_t at = 6489; at < 6496; ++at) EXPECT_EQ(image[at], 0) << at;
  for (std::size_t at = 6521; at < 6528; ++at) EXPECT_EQ(image[at], 0) << at;
  EXPECT_EQ(Bytes(image, 32, 32), std::vector<std::uint8_t>(32, 0));  // channel 2 not programmed
}

// The failing channel gives the same single message and stops the encode before either option area
// is written, so both stay all zero.
TEST(ChannelCodec, FailingChannelStopsTheEncodeAllBeforeTheOptionArea) {
  RadioData data;
  ChannelRecord bad = Channel(4);
  bad.Used = -1;
  data.Channels = TableOf({Channel(1), bad});
  RadioImage image;
  ScriptedPrompt prompt;
  CodecContext context{prompt, nullptr};
  EXPECT_FALSE(SetCommData(data, image, context));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"SetCommDataByFrequencyError"});
  const AreaSpan& options = Area(ImageArea::OptionFirstPart);
  EXPECT_EQ(Bytes(image, options.offset, options.size), std::vector<std::uint8_t>(options.size, 0));
  const AreaSpan& second = Area(ImageArea::OptionSecondPart);
  EXPECT_EQ(Bytes(image, second.offset, second.size), std::vector<std::uint8_t>(second.size, 0));
}

}  // namespace
}  // namespace zrk71
