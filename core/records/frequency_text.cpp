/*
 * Converts frequencies between the digit texts a record stores and the megahertz texts the user
 * edits. Going in, a text is trimmed, parsed as a decimal, scaled to whole units (10 Hz for
 * channels, 100 Hz for broadcast) and zero-padded to a fixed width. Coming out, a point is put
 * after the fourth stored digit and the value is formatted again. Stored texts that are not digits
 * are reported through the given prompt and read as empty or as a fallback value.
 */
#include "records/frequency_text.h"

#include <cmath>
#include <optional>

#include "base/decimal_text.h"
#include "base/fixed_text.h"
#include "base/user_prompt.h"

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

void ShowNotNumeric(UserPrompt& prompt) {
  prompt.Show(std::string(kNotNumeric));
}

// A digit text with a point put after its fourth character ("043850000" -> 438.5).
double ValueWithPointAfterFourth(std::string_view digits) {
  // "043850000" becomes "0438" + "." + "50000", which parses as 438.5; a text that still does not
  // parse reads as 0.
  std::string text(digits.substr(0, kStoredPointAfter));
  text += '.';
  if (digits.size() > kStoredPointAfter) text += digits.substr(kStoredPointAfter);
  return ParseDecimal(text).value_or(0);
}

// `value` as a zero-padded whole number of `width` digits, empty when it does not fit.
std::string StoredDigits(double value, double unitsPerMhz, int width) {
  // Rounding absorbs binary error before the width check, so 438.5 gives 43850000, below 10^9, and
  // is written as "043850000"; a negative value or one needing more digits gives "" rather than a
  // clipped number.
  const double units = std::round(value * unitsPerMhz);
  if (units < 0 || units >= std::pow(10.0, width)) return {};
  return FormatDecimal(units, width, 0);
}

}  // namespace

std::string FormatMhz(double mhz) {
  return FormatDecimal(mhz, 1, kMhzDecimals);
}

std::string FormatPaddedMhz(double mhz) {
  return FormatDecimal(mhz, 3, kMhzDecimals);
}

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

std::string TxDisplayText(const ChannelRecord& record, UserPrompt& prompt) {
  const std::string rx = StoredToFrequency(FixedView(record.RxFreq), prompt);
  // Directions 1 and 2 treat TxFreq as an offset added to or taken from the receive frequency
  // (438.5 with 7.6 gives "446.10000" for 1). Direction 3 treats TxFreq as the transmit frequency
  // itself. Any other direction transmits on the receive frequency.
  switch (record.OffsetDir) {
    case 1:
    case 2: {
      if (rx.empty()) return {};
      const std::string offset = StoredToFrequency(FixedView(record.TxFreq), prompt);
      // An empty or unreadable offset leaves the transmit text empty rather than showing the
      // receive frequency.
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
  // Unlike the channel form, an unparsable or unfitting broadcast text is stored as the
  // no-frequency marker, not as "".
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
    // An unreadable stored value falls back to the low band edge, shown as "76.0000".
    return FormatDecimal(kBroadcastRangeLow, 1, kBroadcastDecimals);
  }
  // Only an 8-character text without a point is taken as the stored form ("00875000" reads as 87.5
  // and shows as "87.50"). Anything else, such as "87.5", is taken as megahertz as it stands.
  const bool storedForm = stored.size() == static_cast<std::size_t>(kBroadcastWidth) &&
                          stored.find('.') == std::string::npos;
  const double mhz = storedForm ? ValueWithPointAfterFourth(stored) : *value;
  return FormatDecimal(mhz, 1, kBroadcastStoredDecimals);
}

}  // namespace zrk71
