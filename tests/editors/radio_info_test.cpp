/*
 * Tests DecodeRadioInfo, which turns the radio information block into display strings. It reads
 * fixed-width text fields at set offsets, each ending at its width or at a 0 or 0xFF byte. The
 * version is four characters with a dot after the first two, firmware bytes show as hexadecimal,
 * and the band byte maps to a list entry. A block shorter than kRadioInfoBlockSize reads as if
 * padded with zeros.
 */
#include "editors/radio_info.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace zrk71 {
namespace {

using Block = std::vector<std::uint8_t>;

// Copies the raw bytes of text with no terminator added; the caller keeps offset plus length
// within the block.
void Put(Block& block, std::size_t offset, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    block[offset + i] = static_cast<std::uint8_t>(text[i]);
}

TEST(DecodeRadioInfo, ReadsEveryFieldFromItsOffsets) {
  // Filled with 0xFF, so each text below ends at its field's width, not at a terminator.
  Block block(kRadioInfoBlockSize, 0xFF);
  Put(block, 0, "ZRK71TA");
  Put(block, 7, "0102");
  // Bytes 11 and 12 are the RF firmware major and minor, shown as "V1.23".
  block[11] = 0x01;
  block[12] = 0x23;
  // Bytes 13 and 14 are the LCD firmware, shown in hexadecimal as "V1A.05".
  block[13] = 0x1A;
  block[14] = 0x05;
  block[15] = 1;
  Put(block, 16, "XXXX");  // 16 to 19 are not shown
  Put(block, 20, "U123");
  // Only "AR" comes back: the trailing spaces inside the 4-byte field are dropped.
  Put(block, 28, "AR  ");
  Put(block, 32, "SN0123456789ABCD");
  Put(block, 48, "2026-01-02");
  Put(block, 64, "MC07");
  Put(block, 80, "2026-03-04");
  Put(block, 96, "DEALER-9");
  Put(block, 112, "2026-05-06");
  Put(block, 128, "2026-07-08");
  Put(block, 144, "Seller Name");
  // The description fills all 96 bytes from 160 with no terminator and is read in full.
  Put(block, 160, std::string(95, 'd') + "e");

  const RadioInfo info = DecodeRadioInfo(block);

  EXPECT_EQ(info.InfoModel, "ZRK71TA");
  EXPECT_EQ(info.InfoVersion, "01.02");
  EXPECT_EQ(info.InfoRfFirmware, "V1.23");
  EXPECT_EQ(info.InfoLcdFirmware, "V1A.05");
  EXPECT_EQ(info.InfoBand, 1);
  EXPECT_EQ(InfoBandEntry(info), 1u);
  EXPECT_EQ(info.InfoUserCode, "U123");
  EXPECT_EQ(info.InfoAreaCode, "AR");
  EXPECT_EQ(info.InfoSerialNumber, "SN0123456789ABCD");
  EXPECT_EQ(info.InfoProductionDate, "2026-01-02");
  EXPECT_EQ(info.InfoManufactureCode, "MC07");
  EXPECT_EQ(info.InfoMaintenanceDate, "2026-03-04");
  EXPECT_EQ(info.InfoDealerCode, "DEALER-9");
  EXPECT_EQ(info.InfoStockDate, "2026-05-06");
  EXPECT_EQ(info.InfoSellDate, "2026-07-08");
  EXPECT_EQ(info.InfoSeller, "Seller Name");
  EXPECT_EQ(info.InfoDescription, std::string(95, 'd') + "e");
}

TEST(DecodeRadioInfo, TextsEndAtTheirWidthOrAtZeroOr255) {
  Block block(kRadioInfoBlockSize, 0);
  Put(block, 20, "ABCD");
  // The user code is 4 bytes wide at 20, so "EFGH" at 24 is not part of it.
  Put(block, 24, "EFGH");  // the next bytes do not run into the user code
  // "SER 1  " fills 32 to 38, and the zero at 39 ends the serial number before "HIDDEN".
  Put(block, 32, "SER 1  ");
  block[39] = 0;
  Put(block, 40, "HIDDEN");
  Put(block, 48, "DATE");
  // 0xFF ends a text the same way zero does, so "HIDDEN" at 53 is cut off.
  block[52] = 0xFF;
  Put(block, 53, "HIDDEN");
  Put(block, 144, "\xB5\xE7\xCC\xA8");  // a double-byte text passes as its bytes

  const RadioInfo info = DecodeRadioInfo(block);

  EXPECT_EQ(info.InfoUserCode, "ABCD");
  EXPECT_EQ(info.InfoSerialNumber, "SER 1");
  EXPECT_EQ(info.InfoProductionDate, "DATE");
  EXPECT_EQ(info.InfoSeller, "\xB5\xE7\xCC\xA8");
  // The maintenance field at 80 is all zero and so reads as empty.
  EXPECT_EQ(info.InfoMaintenanceDate, "");
}

TEST(DecodeRadioInfo, VersionNeedsTwoCharacters) {
  struct Case {
    std::array<std::uint8_t, 4> bytes;
    const char* shown;
  };
  // The dot always follows the first two characters, as "V1." shows, and 0xFF ends the text. Fewer
  // than two usable characters gives "Error Version": a leading 0xFF, a zero in second place, or
  // all spaces.
  const Case cases[] = {
      {{'0', '1', '0', '2'}, "01.02"},       {{'V', '1', 0, 0}, "V1."},
      {{'1', '2', '3', 0xFF}, "12.3"},       {{0xFF, 0xFF, '1', '2'}, "Error Version"},
      {{'1', 0, '2', '3'}, "Error Version"}, {{' ', ' ', ' ', ' '}, "Error Version"},
  };
  for (const Case& c : cases) {
    Block block(kRadioInfoBlockSize, 0);
    for (std::size_t i = 0; i < 4; ++i) block[7 + i] = c.bytes[i];
    EXPECT_EQ(DecodeRadioInfo(block).InfoVersion, c.shown);
  }
}

TEST(DecodeRadioInfo, FirmwareShowsHexWithATwoDigitMinor) {
  struct Case {
    std::uint8_t major, minor;
    const char* shown;
  };
  // The major is printed without padding ("V1", not "V01"), while the minor always has two
  // uppercase hex digits ("05", "0C").
  const Case cases[] = {{0x01, 0x23, "V1.23"},
                        {0x02, 0x05, "V2.05"},
                        {0x00, 0x00, "V0.00"},
                        {0xAB, 0x0C, "VAB.0C"},
                        {0xFF, 0xFF, "VFF.FF"}};
  for (const Case& c : cases) EXPECT_EQ(FirmwareText(c.major, c.minor), c.shown);
}

TEST(DecodeRadioInfo, AnErasedBlockShowsEmptyBoxes) {
  const RadioInfo info = DecodeRadioInfo(Block(kRadioInfoBlockSize, 0xFF));
  EXPECT_EQ(info.InfoModel, "");
  EXPECT_EQ(info.InfoVersion, "Error Version");
  EXPECT_EQ(info.InfoSerialNumber, "");
  EXPECT_EQ(info.InfoDescription, "");
  EXPECT_EQ(info.InfoBand, 255);
  // Band 255 matches no entry, so the entry falls back to 0.
  EXPECT_EQ(InfoBandEntry(info), 0u);  // no such band: the list shows its first entry
}

// A 40-byte block still holds the serial's first 8 bytes, and fields past the end read as zeros.
// An empty block decodes like a full block of zeros.
TEST(DecodeRadioInfo, AShortBlockReadsAsIfPaddedWithZeros) {
  Block block(40, 0);
  Put(block, 0, "ZRK71TA");
  Put(block, 32, "12345678");
  const RadioInfo info = DecodeRadioInfo(block);
  EXPECT_EQ(info.InfoModel, "ZRK71TA");
  EXPECT_EQ(info.InfoSerialNumber, "12345678");
  EXPECT_EQ(info.InfoDescription, "");
  EXPECT_EQ(DecodeRadioInfo({}), DecodeRadioInfo(Block(kRadioInfoBlockSize, 0)));
}

}  // namespace
}  // namespace zrk71
