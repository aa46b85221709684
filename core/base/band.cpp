#include "base/band.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace zrk71 {

namespace {

// The UHF and VHF parts of the band text of each band code.
struct BandParts {
  std::string_view uhf;
  std::string_view vhf;
};
constexpr std::array<BandParts, 2> kBandTexts{{
    {"UHF{Rx(430 - 440 MHz) Tx(430 - 440 MHz)}", "VHF{Rx(144 - 148 MHz) Tx(144 - 148 MHz)}"},
    {"UHF{Rx(400 - 490 MHz) Tx(400 - 490 MHz)}", "VHF{Rx(136 - 174 MHz) Tx(136 - 174 MHz)}"},
}};
constexpr std::array<std::string_view, kBandCount> kBandMarkers{"UHF", "VHF"};
constexpr std::string_view kLineBreak = "\r\n";

// The text after `open` up to the next `close`; empty when `open` is missing, to the end of the
// text when `close` is.
std::string_view Enclosed(std::string_view text, std::string_view open, char close) {
  const std::size_t start = text.find(open);
  if (start == std::string_view::npos) return {};
  const std::string_view rest = text.substr(start + open.size());
  return rest.substr(0, rest.find(close));
}

// The number at the start of `text` ("430" of "430"), 0 when there is none.
double LeadingNumber(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return value;
}

// "430 - 440 MHz": the low edge before the first blank, the high edge between the second and
// the third.
void ParseRange(std::string_view range, double& low, double& high) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (true) {
    const std::size_t blank = range.find(' ', start);
    words.push_back(range.substr(start, blank == std::string_view::npos ? blank : blank - start));
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  low = LeadingNumber(words[0]);
  high = words.size() > 2 ? LeadingNumber(words[2]) : 0;
}

}  // namespace

std::string BandTextForCode(int bandCode) {
  if (bandCode < 0 || bandCode >= static_cast<int>(kBandTexts.size())) return {};
  const BandParts& parts = kBandTexts[bandCode];
  return std::string(parts.uhf) + " " + std::string(parts.vhf);
}

std::string BandDisplayText(int bandCode) {
  if (bandCode < 0 || bandCode >= static_cast<int>(kBandTexts.size())) return {};
  const BandParts& parts = kBandTexts[bandCode];
  return std::string(parts.vhf) + std::string(kLineBreak) + std::string(parts.uhf);
}

void ParseBandText(std::string_view bandText, BandTable& limits) {
  for (int band = 0; band < kBandCount; ++band) {
    const std::string_view marker = kBandMarkers[band];
    const std::size_t at = bandText.find(marker);
    if (at == std::string_view::npos) continue;
    // The inside of the braces: from 4 characters after the marker ("UHF{") to "}".
    std::string_view part = bandText.substr(std::min(bandText.size(), at + marker.size() + 1));
    part = part.substr(0, part.find('}'));
    BandLimits& bandLimits = limits[band];
    bandLimits.RxRangeText = std::string(Enclosed(part, "Rx(", ')'));
    bandLimits.TxRangeText = std::string(Enclosed(part, "Tx(", ')'));
    ParseRange(bandLimits.RxRangeText, bandLimits.RxLow, bandLimits.RxHigh);
    ParseRange(bandLimits.TxRangeText, bandLimits.TxLow, bandLimits.TxHigh);
  }
}

void BandState::Select(std::int16_t bandCode) {
  BandCode = bandCode;
  BandText = BandTextForCode(bandCode);
  ParseBandText(BandText, limits);
}

BandTable BandState::ParsedLimits(std::string_view bandText) {
  BandTable limits{};
  ParseBandText(bandText, limits);
  return limits;
}

}  // namespace zrk71
