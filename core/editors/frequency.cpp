#include "editors/frequency.h"

#include <array>
#include <cmath>
#include <optional>

#include "app/texts.h"
#include "app/user_prompt.h"
#include "image/decimal_text.h"
#include "image/fixed_text.h"

namespace zrk71 {

namespace {

constexpr double kStoredUnitsPerMhz = 100000;    // channel texts count 10 Hz
constexpr double kBroadcastUnitsPerMhz = 10000;  // broadcast texts count 100 Hz
constexpr int kStoredWidth = kFrequencyTextWidth;
constexpr int kBroadcastWidth = 8;
constexpr std::size_t kStoredPointAfter = 4;  // "0438" "50000"
constexpr int kMhzDecimals = 5;
constexpr int kBroadcastDecimals = 4;
constexpr int kBroadcastStoredDecimals = 2;
constexpr int kBroadcastStepsPerMhz = 100;  // the raster is counted in 10 kHz ...
constexpr long long kBroadcastStep = 5;     // ... of which a step is 5

std::string FormatMhz(double mhz) {
  return FormatDecimal(mhz, 1, kMhzDecimals);
}  // "#0.00000"
std::string FormatPaddedMhz(double mhz) {  // "000.00000"
  return FormatDecimal(mhz, 3, kMhzDecimals);
}

void WarnOutOfBand(UserPrompt& prompt, const TextSource& texts) {
  prompt.Show(texts.LookupText(kOutOfBandTextId), {}, PromptIcon::Warning);
}

void ShowNotNumeric(UserPrompt& prompt) {
  prompt.Show(std::string(kNotNumeric));
}

// A digit text with a point put after its fourth character ("043850000" -> 438.5).
double ValueWithPointAfterFourth(std::string_view digits) {
  std::string text(digits.substr(0, kStoredPointAfter));
  text += '.';
  if (digits.size() > kStoredPointAfter) text += digits.substr(kStoredPointAfter);
  return ParseDecimal(text).value_or(0);
}

// `value` as a zero-padded whole number of `width` digits, empty when it does not fit.
std::string StoredDigits(double value, double unitsPerMhz, int width) {
  const double units = std::round(value * unitsPerMhz);
  if (units < 0 || units >= std::pow(10.0, width)) return {};
  return FormatDecimal(units, width, 0);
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
    if (std::fabs(mhz - edge) < std::fabs(mhz - nearest)) nearest = edge;
  }
  return nearest;
}

}  // namespace

std::string FrequencyToStored(std::string_view mhzText) {
  // Whole megahertz ("438") and texts of 4 or more characters without a point ("4385") are
  // read like any other number of megahertz.
  const std::string text = TrimFixed(mhzText);
  if (text.empty()) return {};
  const std::optional<double> mhz = ParseDecimal(text);
  if (!mhz) return {};
  return StoredDigits(*mhz, kStoredUnitsPerMhz, kStoredWidth);
}

std::string StoredToFrequency(std::string_view storedText, UserPrompt& prompt) {
  const std::string stored = TrimFixed(storedText);
  if (stored.empty() || stored == kNoRxFrequency) return {};
  if (!IsAllDigits(stored)) {
    ShowNotNumeric(prompt);
    return {};
  }
  return FormatMhz(ValueWithPointAfterFourth(stored));
}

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
  if (corrected == 0) {
    corrected = mhz ? NearestReceiveEdge(*mhz, checks.bands) : checks.bands[kUhfBand].RxLow;
  }
  return FormatPaddedMhz(corrected);
}

double ValidateTxFrequency(double tx, double rx, const FrequencyChecks& checks) {
  const int band = ReceiveBandOf(rx, checks.bands);
  if (band < 0) return rx;
  const BandLimits& limits = checks.bands[band];
  if (InRange(tx, limits.TxLow, limits.TxHigh)) return tx;
  WarnOutOfBand(checks.prompt, checks.texts);
  return std::fabs(tx - limits.TxLow) <= std::fabs(tx - limits.TxHigh) ? limits.TxLow
                                                                       : limits.TxHigh;
}

std::string ComputeOffset(std::string_view offsetText, std::string_view rxText,
                          std::int16_t& direction, const FrequencyChecks& checks) {
  const std::optional<double> offset = ParseDecimal(offsetText);
  const std::optional<double> rx = ParseDecimal(rxText);
  if (!offset || !rx) return FormatMhz(0);

  double result = *offset;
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
  return rxBand >= 0 && rxBand == TransmitBandOf(*tx, bands);
}

std::string TxDisplayText(const ChannelRecord& record, UserPrompt& prompt) {
  const std::string rx = StoredToFrequency(FixedView(record.RxFreq), prompt);
  switch (record.OffsetDir) {
    case 1:
    case 2: {
      if (rx.empty()) return {};
      const std::string offset = StoredToFrequency(FixedView(record.TxFreq), prompt);
      if (offset.empty()) return offset;
      const double rxMhz = ParseDecimal(rx).value_or(0);
      const double offsetMhz = ParseDecimal(offset).value_or(0);
      return FormatPaddedMhz(record.OffsetDir == 1 ? rxMhz + offsetMhz : rxMhz - offsetMhz);
    }
    case 3:
      return StoredToFrequency(FixedView(record.TxFreq), prompt);
    default:
      return rx;
  }
}

std::string BroadcastToStored(std::string_view mhzText) {
  const std::string text = TrimFixed(mhzText);
  if (text.empty()) return {};
  const std::optional<double> mhz = ParseDecimal(text);
  if (!mhz) return std::string(kNoBroadcastFrequency);
  const std::string stored = StoredDigits(*mhz, kBroadcastUnitsPerMhz, kBroadcastWidth);
  return stored.empty() ? std::string(kNoBroadcastFrequency) : stored;
}

std::string StoredToBroadcast(std::string_view storedText, UserPrompt& prompt) {
  const std::string stored = TrimFixed(storedText);
  if (stored.empty() || stored == kNoBroadcastFrequency) return {};
  const std::optional<double> value = ParseDecimal(stored);
  if (!value) {
    ShowNotNumeric(prompt);
    return FormatDecimal(kBroadcastRangeLow, 1, kBroadcastDecimals);
  }
  const bool storedForm = stored.size() == static_cast<std::size_t>(kBroadcastWidth) &&
                          stored.find('.') == std::string::npos;
  const double mhz = storedForm ? ValueWithPointAfterFourth(stored) : *value;
  return FormatDecimal(mhz, 1, kBroadcastStoredDecimals);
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
  const long long rest = ((n % kBroadcastStep) + kBroadcastStep) % kBroadcastStep;
  if (rest == 1 || rest == 2) n -= rest;
  if (rest == 3 || rest == 4) n += kBroadcastStep - rest;
  return static_cast<double>(n) / kBroadcastStepsPerMhz;
}

}  // namespace zrk71
