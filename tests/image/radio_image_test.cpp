/*
 * Tests the image layout and its helpers. kAreaMap must tile the image from 0 to kRadioImageSize
 * in address order, and AreaOffset must give the fixed offsets the codecs use. ClearRadioImage
 * must zero both the image and an attached export log, ExportLog::BytesEncoded must mark each
 * block a byte range touches, and TrimFixed must cut fixed text fields as the decoders need.
 */
#include "image/radio_image.h"

#include <gtest/gtest.h>

#include "base/fixed_text.h"
#include "records/radio_data.h"
#include "service/export_log.h"
#include "support/scripted_prompt.h"

namespace zrk71 {
namespace {

TEST(AreaMap, CoversTheWholeImageInAddressOrderWithoutGaps) {
  std::size_t next = 0;
  for (const AreaSpan& span : kAreaMap) {
    EXPECT_EQ(span.offset, next) << span.name;
    // Each span must begin where the previous one ended, so a gap or overlap fails at the span
    // after it.
    next = span.end();
  }
  EXPECT_EQ(next, kRadioImageSize);
  EXPECT_EQ(kImageBlockCount, 810u);
}

TEST(AreaMap, KnownOffsets) {
  EXPECT_EQ(AreaOffset(ImageArea::Vfo1Slot), 6400u);
  EXPECT_EQ(AreaOffset(ImageArea::ChannelUsedMap), 6464u);
  EXPECT_EQ(AreaOffset(ImageArea::ScanAddMap), 6496u);
  EXPECT_EQ(AreaOffset(ImageArea::Dtmf), 6544u);
  EXPECT_EQ(AreaOffset(ImageArea::FiveToneCodeList), 7264u);
  EXPECT_EQ(AreaOffset(ImageArea::CommuBook), 10464u);
  EXPECT_EQ(AreaOffset(ImageArea::FiveToneCodeMap), 12512u);
  EXPECT_EQ(AreaOffset(ImageArea::OptionSecondPart), 12800u);
  EXPECT_EQ(AreaOffset(ImageArea::TrfSlot), 12928u);
}

TEST(RadioImage, ClearZeroesTheImageAndTheExportLog) {
  RadioImage image;
  image.bytes.fill(0xAB);
  ExportLog log;
  // Marks blocks 0 and 1 so the clear has something to undo.
  log.BytesEncoded(0, 32);
  ClearRadioImage(image, &log);
  EXPECT_EQ(image, RadioImage{});
  EXPECT_EQ(log.blockMarks[0], 0);
  EXPECT_TRUE(log.channelRows.empty());
}

// With 16-byte blocks a range marks every block from that of its first byte to that of its last:
// 6464 to 6527 gives 404 to 407, and 17 to 18 gives block 1 only.
TEST(ExportLog, MarksEveryBlockTheRangeTouches) {
  ExportLog log;
  log.BytesEncoded(6464, 64);  // the two bitmaps: blocks 404 to 407
  log.BytesEncoded(17, 2);     // inside block 1
  for (std::size_t b = 0; b < kImageBlockCount; ++b) {
    const bool expected = b == 1 || (b >= 404 && b <= 407);
    EXPECT_EQ(log.blockMarks[b], expected ? 1 : 0) << b;
  }
}

TEST(TrimFixed, RemovesTrailingBlanksThenCutsAtNul) {
  EXPECT_EQ(TrimFixed(std::string_view("AB   ")), "AB");
  // Trailing blanks go first, leaving "AB \0"; the cut at the NUL then keeps the blank that stood
  // before it, giving "AB ".
  EXPECT_EQ(TrimFixed(std::string_view("AB \0  ", 6)), "AB ");
  EXPECT_EQ(TrimFixed(std::string_view("\0ABC", 4)), "");
  EXPECT_EQ(TrimFixed(std::string_view("     ")), "");
  EXPECT_EQ(TrimFixed(MakeFixed<8>("ZRK71TA")), "ZRK71TA");
}

}  // namespace
}  // namespace zrk71
