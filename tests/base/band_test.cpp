/*
 * Checks the band texts for codes 0 and 1, ParseBandText turning such a text into receive and
 * transmit limits for each band, and BandState, which keeps its code, text and limits in step.
 */
#include "base/band.h"

#include <gtest/gtest.h>

namespace zrk71 {
namespace {

// Exact comparison suits these limits: values such as 136.5 and 146.25 are exact in binary.
void ExpectLimits(const BandLimits& band, double rxLow, double rxHigh, double txLow,
                  double txHigh) {
  EXPECT_EQ(band.RxLow, rxLow);
  EXPECT_EQ(band.RxHigh, rxHigh);
  EXPECT_EQ(band.TxLow, txLow);
  EXPECT_EQ(band.TxHigh, txHigh);
}

// The code text puts UHF before VHF on one line; the display text puts VHF first, then CRLF and
// UHF; any code other than 0 or 1 gives an empty text.
TEST(Band, TextsOfTheTwoCodes) {
  EXPECT_EQ(BandTextForCode(0),
            "UHF{Rx(430 - 440 MHz) Tx(430 - 440 MHz)} VHF{Rx(144 - 148 MHz) Tx(144 - 148 MHz)}");
  EXPECT_EQ(BandTextForCode(1),
            "UHF{Rx(400 - 490 MHz) Tx(400 - 490 MHz)} VHF{Rx(136 - 174 MHz) Tx(136 - 174 MHz)}");
  EXPECT_EQ(BandTextForCode(2), "");
  EXPECT_EQ(BandTextForCode(-1), "");
  EXPECT_EQ(BandDisplayText(0),
            "VHF{Rx(144 - 148 MHz) Tx(144 - 148 MHz)}\r\nUHF{Rx(430 - 440 MHz) Tx(430 - 440 MHz)}");
  EXPECT_EQ(BandDisplayText(1),
            "VHF{Rx(136 - 174 MHz) Tx(136 - 174 MHz)}\r\nUHF{Rx(400 - 490 MHz) Tx(400 - 490 MHz)}");
  EXPECT_EQ(BandDisplayText(5), "");
}

TEST(Band, ParseGivesRangesOfBothBands) {
  BandTable limits{};
  ParseBandText(BandTextForCode(1), limits);
  // The range text is what stood inside the parentheses, without the Rx or Tx before them.
  EXPECT_EQ(limits[kUhfBand].RxRangeText, "400 - 490 MHz");
  EXPECT_EQ(limits[kUhfBand].TxRangeText, "400 - 490 MHz");
  ExpectLimits(limits[kUhfBand], 400, 490, 400, 490);
  ExpectLimits(limits[kVhfBand], 136, 174, 136, 174);
}

TEST(Band, ParseReadsReceiveAndTransmitSeparatelyWithDecimals) {
  BandTable limits{};
  // VHF comes first here, so the parse goes by band name, not by position in the text.
  ParseBandText(
      "VHF{Rx(136.5 - 174 MHz) Tx(144 - 146.25 MHz)} UHF{Rx(400 - 470 MHz) Tx(430 - 440 MHz)}",
      limits);
  ExpectLimits(limits[kUhfBand], 400, 470, 430, 440);
  ExpectLimits(limits[kVhfBand], 136.5, 174, 144, 146.25);
}

TEST(Band, ABandMissingFromTheTextKeepsItsLimits) {
  BandTable limits{};
  ParseBandText(BandTextForCode(0), limits);
  // Only UHF is named, so VHF keeps code 0's 144 to 148 MHz; an empty text then changes nothing.
  ParseBandText("UHF{Rx(400 - 490 MHz) Tx(410 - 480 MHz)}", limits);
  ExpectLimits(limits[kUhfBand], 400, 490, 410, 480);
  ExpectLimits(limits[kVhfBand], 144, 148, 144, 148);
  ParseBandText("", limits);
  ExpectLimits(limits[kUhfBand], 400, 490, 410, 480);
}

TEST(Band, StateStartsAtCodeZeroAndFollowsASelection) {
  BandState state;
  EXPECT_EQ(state.BandCode, 0);
  EXPECT_EQ(state.BandText, BandTextForCode(0));
  ExpectLimits(state.limits[kUhfBand], 430, 440, 430, 440);
  ExpectLimits(state.limits[kVhfBand], 144, 148, 144, 148);
  // Select replaces the code, the text and the limits of both bands together.
  state.Select(1);
  EXPECT_EQ(state.BandCode, 1);
  EXPECT_EQ(state.BandText, BandTextForCode(1));
  ExpectLimits(state.limits[kUhfBand], 400, 490, 400, 490);
  ExpectLimits(state.limits[kVhfBand], 136, 174, 136, 174);
}

}  // namespace
}  // namespace zrk71
