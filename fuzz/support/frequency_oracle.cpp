/*
 * Reckons whether each channel of a configuration lies in the bands of its header's band variant,
 * apart from the whole-configuration check. Mhz turns a stored frequency text into megahertz,
 * Within compares it to a range with a small tolerance, and EveryFrequencyInBand walks the
 * channels: it takes the first receive range that holds the receive frequency, then judges
 * transmit by the offset direction.
 */
#include "frequency_oracle.h"

#include <cmath>
#include <optional>
#include <string>

#include "base/band.h"

namespace zrk71::fuzz {

namespace {

// MHz of a record's frequency text: digits, in units of 10 Hz, blanks or NULs after them.
std::optional<double> Mhz(const auto& stored) {
  std::string digits;
  bool ended = false;
  for (const char c : stored) {
    // A blank or NUL ends the digits, so a digit after one refuses the text.
    if (c == ' ' || c == '\0') {
      ended = true;
    } else if (c >= '0' && c <= '9' && !ended) {
      digits.push_back(c);
    } else {
      return std::nullopt;
    }
  }
  if (digits.empty()) return std::nullopt;
  // Units of 10 Hz: "14652500" reads as 14652500 / 100000 = 146.525 MHz.
  return std::stod(digits) / 100000.0;
}

bool Within(double mhz, double low, double high) {
  // The ranges are whole kilohertz; a hundredth of 10 Hz settles rounding of the division.
  return mhz >= low - 1e-7 && mhz <= high + 1e-7;
}

}  // namespace

bool EveryFrequencyInBand(const DataFileContent& content) {
  if (!IsKnownBandCode(content.Header.BandCode)) return false;
  BandState band;
  band.Select(content.Header.BandCode);
  const ChannelTable& table = content.Data.Channels;
  // A count outside the table would index past its records.
  if (table.ChannelCount < 0 || table.ChannelCount > kChannelTableSize) return false;
  for (int i = 0; i < table.ChannelCount; ++i) {
    const ChannelRecord& r = table.records[static_cast<std::size_t>(i)];
    const std::optional<double> rx = Mhz(r.RxFreq);
    if (!rx) return false;
    const BandLimits* rxBand = nullptr;
    for (const BandLimits& limits : band.limits) {
      // Only the first matching range is kept; its transmit range judges any offset.
      if (!rxBand && Within(*rx, limits.RxLow, limits.RxHigh)) rxBand = &limits;
    }
    if (!rxBand) return false;
    if (r.OffsetDir == 0) continue;
    const std::optional<double> second = Mhz(r.TxFreq);
    if (!second) return false;
    if (r.OffsetDir == 3) {
      bool inOne = false;
      for (const BandLimits& limits : band.limits) inOne = inOne || Within(*second, limits.TxLow, limits.TxHigh);
      if (!inOne) return false;
    } else if (r.OffsetDir == 1 || r.OffsetDir == 2) {
      // Direction 1 adds the offset and 2 subtracts it: 146.0 MHz less 0.6 gives 145.4 MHz.
      const double tx = r.OffsetDir == 1 ? *rx + *second : *rx - *second;
      if (!Within(tx, rxBand->TxLow, rxBand->TxHigh) || *second > 80 + 1e-7) return false;
    }
  }
  return true;
}

}  // namespace zrk71::fuzz
