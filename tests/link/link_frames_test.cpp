/*
 * Checks the frame bytes the link sends, how identity replies and password blocks are parsed, how
 * RadioMemory maps addresses into its areas, and how SkipRanges merge, trim to whole blocks, skip
 * and count; one test checks BlocksOutside against a count made by walking every block.
 */
#include "link/link_frames.h"

#include <gtest/gtest.h>

#include "link/skip_ranges.h"

namespace zrk71 {
namespace {

TEST(LinkFrames, ReadFrameNamesTheAddressHighByteFirst) {
  // A read frame is a command byte, the address high byte then low byte, and the length 0x10.
  EXPECT_EQ(ReadFrame(kPasswordBlockAddress), (Bytes{0x52, 0x3B, 0x10, 0x10}));
  EXPECT_EQ(HandshakeFrame(), (Bytes{0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D}));
  EXPECT_EQ(EndFrame(), (Bytes{0x45, 0x4E, 0x44}));
  EXPECT_EQ(IdentifyFrame(), (Bytes{0x02}));
}

TEST(LinkFrames, WriteFrameCarriesDataChecksumAndAck) {
  Bytes data(kBlockSize);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(0xF0 + i);
  const Bytes frame = BlockDataFrame(0x3280, data);
  // Command, two address bytes, length, 16 data bytes, checksum and acknowledgement make 22.
  ASSERT_EQ(frame.size(), 22u);
  EXPECT_EQ(frame[0], 'W');
  EXPECT_EQ(frame[1], 0x32);
  EXPECT_EQ(frame[2], 0x80);
  EXPECT_EQ(frame[3], 0x10);
  EXPECT_EQ(frame[4], 0xF0);
  EXPECT_EQ(frame[19], 0xFF);
  // 0x32 + 0x80 + 0x10 + (0xF0 + ... + 0xFF) = 0xC2 + 0xF78 = 0x103A
  EXPECT_EQ(frame[20], 0x3A);
  EXPECT_EQ(frame[21], 0x06);
}

TEST(LinkFrames, IdentityReplyTextsEndAtZeroOrFF) {
  // The model text stops at the 0x00 and the version at the 0xFF, so the '0' after it is not part
  // of "V1".
  const Bytes reply{'I',  'Z', 'R', 'K',  '7', '1',  0x00, 'A',
                    0x01, 'V', '1', 0xFF, '0', 0x12, 0x34, 0x06};
  const auto identity = ParseIdentityReply(reply);
  ASSERT_TRUE(identity);
  EXPECT_EQ(identity->model, "ZRK71");
  EXPECT_EQ(identity->bandCode, 1);
  EXPECT_EQ(identity->version, "V1");

  // Replacing the final acknowledgement, or dropping the last byte, makes the reply unusable.
  Bytes noAck = reply;
  noAck.back() = 0x15;
  EXPECT_FALSE(ParseIdentityReply(noAck));
  EXPECT_FALSE(ParseIdentityReply(std::span(reply).first(15)));
  EXPECT_EQ(ParseIdentityReply(IdentityReply({"ZRK71TA", 1, "V100"})),
            (RadioIdentity{"ZRK71TA", 1, "V100"}));
}

TEST(LinkFrames, PasswordIsDataBytesEightToElevenTrimmed) {
  Bytes block(kBlockSize, 0xFF);
  EXPECT_EQ(PasswordFromBlock(block), "");
  block[8] = '1';
  block[9] = '2';
  block[10] = ' ';
  block[11] = ' ';
  EXPECT_EQ(PasswordFromBlock(block), "12");
  // A zero at byte 11 ends the text, so bytes 8 to 10 count.
  block[11] = 0;
  block[10] = '3';
  EXPECT_EQ(PasswordFromBlock(block), "123");
}

TEST(LinkFrames, MemoryAddressesMapToImageInfoAndTestBlock) {
  RadioImage image;
  InfoBuffer info{};
  TestBlock test{};
  RadioMemory memory{image, info, test};
  // A range is returned only when it lies wholly inside one area, which At(12952, 16) does not.
  EXPECT_EQ(memory.At(12944, 16).data(), image.bytes.data() + 12944);
  // The info buffer begins at 15344 - 240 = 15104, and the test block below at 16304 - 48 = 16256.
  EXPECT_EQ(memory.At(15344, 16).data(), info.data() + 240);
  EXPECT_EQ(memory.At(16304, 16).data(), test.data() + 48);
  EXPECT_TRUE(memory.At(12952, 16).empty());  // runs past the image's end
  EXPECT_TRUE(memory.At(13000, 16).empty());
  EXPECT_TRUE(memory.At(16320, 16).empty());
}

TEST(SkipRangesTest, ConsecutiveRangesMergeThenShrinkToWholeBlocks) {
  struct Case {
    std::vector<AddressRange> added;
    std::vector<AddressRange> normalised;
  };
  const std::vector<Case> cases{
      {{{32, 63}, {64, 95}}, {{32, 95}}},            // consecutive slots become one range
      {{{64, 95}, {32, 63}}, {{64, 95}, {32, 63}}},  // only in the order they were added
      {{{5, 40}}, {{16, 31}}},                       // start rounded up, end down
      {{{5, 20}}, {}},                               // nothing whole is left
      {{{12528, 12799}}, {{12528, 12799}}},
  };
  for (const Case& c : cases) {
    SkipRanges ranges;
    for (const AddressRange& r : c.added) ranges.Add(r);
    // {5, 40} becomes 16 to 31, because block 32 to 47 reaches past 40.
    ranges.Normalise(16);
    EXPECT_EQ(ranges.ranges(), c.normalised);
  }
}

TEST(SkipRangesTest, SkipMovesPastRangesAndCountsBlocksOutside) {
  SkipRanges ranges;
  ranges.Add({64, 95});
  ranges.Add({32, 63});  // not merged: added after its neighbour
  ranges.Normalise(16);
  // Skip passes every range it runs into: from 32 it goes over {32, 63} and then {64, 95}, though
  // they are stored the other way round.
  EXPECT_EQ(ranges.Skip(16), 16);
  EXPECT_EQ(ranges.Skip(32), 96);
  EXPECT_EQ(ranges.Skip(80), 96);
  // Blocks 0 to 12944 number 12944 / 16 + 1 = 810, and the four at 32, 48, 64 and 80 are inside.
  EXPECT_EQ(ranges.BlocksOutside(12944, 16), 810 - 4);
}

// Counted by walking every block, as the transfer meets them.
int BlocksOutsideByWalking(const SkipRanges& ranges, std::int32_t last, std::int32_t block) {
  int count = 0;
  for (std::int32_t address = 0; address <= last; address += block) {
    bool inside = false;
    // Repeated or overlapping ranges still count a block once.
    for (const AddressRange& range : ranges.ranges()) inside = inside || range.Contains(address);
    if (!inside) ++count;
  }
  return count;
}

TEST(SkipRangesTest, BlocksOutsideCountsOverlappingUnsortedAndClippedRangesOnce) {
  const std::vector<std::vector<AddressRange>> cases{
      {},
      {{0, 12959}},
      {{4800, 5119}, {0, 31}, {16, 47}},     // out of order, overlapping
      {{32, 63}, {32, 63}, {40, 47}},        // repeated and nested
      {{12928, 20000}, {-16, 15}},           // past the last block, before address 0
      {{5, 20}, {100, 100}, {12944, 12944}},  // not on block starts
  };
  for (const auto& added : cases) {
    SkipRanges ranges;
    for (const AddressRange& range : added) ranges.Add(range);
    // Last -1 leaves no block, 15 only block 0, and 16 two blocks.
    for (const std::int32_t last : {-1, 0, 15, 16, 12944}) {
      EXPECT_EQ(ranges.BlocksOutside(last, 16), BlocksOutsideByWalking(ranges, last, 16))
          << added.size() << " ranges, last block " << last;
    }
  }
}

TEST(SkipRangesTest, ReadFirstRangesMapUpAndReportExhaustion) {
  const std::vector<AddressRange> first{{6464, 6527}};
  // An address before the range maps up to 6464, one inside stays, and one past its end is
  // exhausted.
  EXPECT_EQ(MapIntoRanges(first, 0), 6464);
  EXPECT_EQ(MapIntoRanges(first, 6480), 6480);
  EXPECT_EQ(MapIntoRanges(first, 6528), kRangesExhausted);
}

}  // namespace
}  // namespace zrk71
