/*
 * Checks frequencies typed in the editor against the band table, derives the transmit offset, and
 * rounds broadcast frequencies to their raster. Band lookups take the first band whose limits,
 * both included, hold the value. Every correction shows the same out-of-band warning.
 */
#include "editors/frequency.h"

#include <array>
#include <cmath>
#include <optional>

#include "base/texts.h"
#include "base/user_prompt.h"
#include "base/decimal_text.h"
#include "base/fixed_text.h"

namespace zrk71 {

namespace {

constexpr int kBroadcastDecimals = 4;
constexpr int kBroadcastStepsPerMhz = 100;  // the raster is counted in 10 kHz ...
// 5 × 10 kHz gives a 50 kHz raster.
constexpr long long kBroadcastStep = 5;     // ... of which a step is 5

void WarnOutOfBand(UserPrompt& prompt, const TextSource& texts) {
  prompt.Show(texts.LookupText(kOutOfBandTextId), {}, PromptIcon::Warning);
}

bool InRange(double value, double low, double high) {
  return value >= low && value <= high;
}

// The first band whose receive range holds `mhz`, or -1.
int ReceiveBandOf(double mhz, const BandTable& bands) {
  for (int band = 0; band < kBandCount; ++band) {
    if (InRange(mhz, bands[band].RxLow, bands[band].RxHigh)) return band;
  }
  return -1;
}

int TransmitBandOf(double mhz, const BandTable& bands) {
  for (int band = 0; band < kBandCount; ++band) {
    if (InRange(mhz, bands[band].TxLow, bands[band].TxHigh)) return band;
  }
  return -1;
}

// The receive edge nearest to `mhz`; the first of equally near edges wins.
double NearestReceiveEdge(double mhz, const BandTable& bands) {
  const std::array<double, 4> edges{bands[kUhfBand].RxLow, bands[kUhfBand].RxHigh,
                                    bands[kVhfBand].RxLow, bands[kVhfBand].RxHigh};
  double nearest = edges[0];
  for (const double edge : edges) {
    // Only the UHF and VHF edges are searched; the strict comparison lets ties go to the earlier
    // edge.
    if (std::fabs(mhz - edge) < std::fabs(mhz - nearest)) nearest = edge;
  }
  return nearest;
}

}  // namespace

std::string ValidateRxFrequency(std::string_view mhzText, std::string_view previousStored,
                                const FrequencyChecks& checks) {
  double previous = 0;
  const std::string previousText = TrimFixed(previousStored);
  if (!previousText.empty()) {
    previous = ParseDecimal(StoredToFrequency(previousText, checks.prompt)).value_or(0);
  }
  const std::optional<double> mhz = ParseDecimal(mhzText);
  if (mhz && ReceiveBandOf(*mhz, checks.bands) >= 0) return FormatPaddedMhz(*mhz);

  WarnOutOfBand(checks.prompt, checks.texts);
  double corrected = previous;
  // Out of band, the previous frequency is kept; an empty or unreadable one counts as 0. With
  // none, the receive edge nearest the typed value is used, or the UHF low edge when the text did
  // not parse.
  if (corrected == 0) {
    corrected = mhz ? NearestReceiveEdge(*mhz, checks.bands) : checks.bands[kUhfBand].RxLow;
  }
  return FormatPaddedMhz(corrected);
}

double ValidateTxFrequency(double tx, double rx, const FrequencyChecks& checks) {
  const int band = ReceiveBandOf(rx, checks.bands);
  // A receive frequency in no band makes transmit equal to receive, without a warning.
  if (band < 0) return rx;
  const BandLimits& limits = checks.bands[band];
  if (InRange(tx, limits.TxLow, limits.TxHigh)) return tx;
  WarnOutOfBand(checks.prompt, checks.texts);
  // Clamps to the nearer transmit edge of the receive band; a tie goes to the low edge.
  return std::fabs(tx - limits.TxLow) <= std::fabs(tx - limits.TxHigh) ? limits.TxLow
                                                                       : limits.TxHigh;
}

std::string ComputeOffset(std::string_view offsetText, std::string_view rxText,
                          std::int16_t& direction, const FrequencyChecks& checks) {
  const std::optional<double> offset = ParseDecimal(offsetText);
  const std::optional<double> rx = ParseDecimal(rxText);
  if (!offset || !rx) return FormatMhz(0);

  double result = *offset;
  // Direction 1 adds the offset and 2 subtracts it; other values keep the typed offset. With
  // receive 145, offset 5, direction 1 and transmit limits 144 to 146, transmit clamps to 146 and
  // the offset becomes 1. If transmit equals receive, the direction stays as it was.
  if (direction == 1 || direction == 2) {
    const double wanted = direction == 1 ? *rx + *offset : *rx - *offset;
    const double tx = ValidateTxFrequency(wanted, *rx, checks);
    if (tx > *rx) direction = 1;
    if (tx < *rx) direction = 2;
    result = std::fabs(tx - *rx);
  }
  if (RoundHalfEven(result) > kMaxOffset) result = kMaxOffset;
  return FormatMhz(result);
}

bool SameBand(std::string_view rxText, std::string_view txText, const BandTable& bands) {
  const std::optional<double> rx = ParseDecimal(rxText);
  const std::optional<double> tx = ParseDecimal(txText);
  if (!rx || !tx) return false;
  const int rxBand = ReceiveBandOf(*rx, bands);
  // A receive frequency outside every band never counts as the same band.
  return rxBand >= 0 && rxBand == TransmitBandOf(*tx, bands);
}

std::string ValidateBroadcastFrequency(std::string_view mhzText, UserPrompt& prompt,
                                       const TextSource& texts) {
  const std::optional<double> mhz = ParseDecimal(mhzText);
  double result = 0;
  if (!mhz || *mhz < kBroadcastRangeLow) {
    WarnOutOfBand(prompt, texts);
    result = kBroadcastRangeLow;
  } else if (*mhz > kBroadcastRangeHigh) {
    WarnOutOfBand(prompt, texts);
    result = kBroadcastRangeHigh;
  } else {
    result = RoundToBroadcastStep(*mhz);
  }
  return FormatDecimal(result, 1, kBroadcastDecimals);
}

double RoundToBroadcastStep(double mhz) {
  long long n = static_cast<long long>(RoundHalfEven(mhz * kBroadcastStepsPerMhz));
  // The remainder is made non-negative first; 1 and 2 round down, 3 and 4 round up. For example,
  // 88.12 gives 8812, remainder 2, so 88.10; 88.13 gives 8813, remainder 3, so 88.15.
  const long long rest = ((n % kBroadcastStep) + kBroadcastStep) % kBroadcastStep;
  if (rest == 1 || rest == 2) n -= rest;
  if (rest == 3 || rest == 4) n += kBroadcastStep - rest;
  return static_cast<double>(n) / kBroadcastStepsPerMhz;
}

}  // namespace zrk71
