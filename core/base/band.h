#pragma once
// The two band variants of the radio and the frequency limits of their UHF and VHF bands.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zrk71 {

inline constexpr int kUhfBand = 0;
inline constexpr int kVhfBand = 1;
inline constexpr int kBandCount = 2;
inline constexpr std::int16_t kDefaultBandCode = 0;
inline constexpr int kBandVariantCount = 2;  // band codes 0 and 1

// Whether a band code from a radio or a file names one of the radio's variants.
constexpr bool IsKnownBandCode(int bandCode) {
  return bandCode >= 0 && bandCode < kBandVariantCount;
}

// Limits of one band, in MHz, all bounds inclusive.
struct BandLimits {
  std::string RxRangeText;  // "430 - 440 MHz"
  std::string TxRangeText;
  double RxLow = 0;
  double RxHigh = 0;
  double TxLow = 0;
  double TxHigh = 0;
  bool operator==(const BandLimits&) const = default;
};

// Index kUhfBand and kVhfBand.
using BandTable = std::array<BandLimits, kBandCount>;

// "UHF{Rx(430 - 440 MHz) Tx(430 - 440 MHz)} VHF{...}" for codes 0 and 1, empty for others.
std::string BandTextForCode(int bandCode);
// The VHF part, CR LF, the UHF part (as the model dialog shows it); empty for unknown codes.
std::string BandDisplayText(int bandCode);

// Parses the "UHF{...}" and "VHF{...}" parts of a band text into limits[kUhfBand] and
// limits[kVhfBand]. A band missing from the text keeps its limits.
void ParseBandText(std::string_view bandText, BandTable& limits);

// The current band variant with its parsed limits; starts as code 0.
struct BandState {
  std::int16_t BandCode = kDefaultBandCode;
  std::string BandText = BandTextForCode(kDefaultBandCode);
  BandTable limits = ParsedLimits(BandText);

  // BandCode, BandText and limits for another variant.
  void Select(std::int16_t bandCode);

 private:
  static BandTable ParsedLimits(std::string_view bandText);
};

}  // namespace zrk71
