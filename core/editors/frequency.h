#pragma once
// Frequency texts of the channel and broadcast lists: conversions between what the user types
// ("438.50000" MHz) and what a record keeps ("043850000", units of 10 Hz), band checks with
// their corrections, and the offset arithmetic of repeater channels.
#include <string>
#include <string_view>

#include "image/band.h"
#include "image/channel_record.h"

namespace zrk71 {

class UserPrompt;
class TextSource;

inline constexpr std::string_view kNoRxFrequency = "FFFFFFFFF";
inline constexpr std::string_view kNoOffset = "000000000";
inline constexpr std::string_view kNoBroadcastFrequency = "FFFFFFFF";
inline constexpr double kBroadcastRangeLow = 76.0;    // BroadcastRangeLow, MHz
inline constexpr double kBroadcastRangeHigh = 108.0;  // BroadcastRangeHigh, MHz
inline constexpr double kMaxOffset = 80.0;            // MHz
inline constexpr int kOutOfBandTextId = 2001;  // warning for an out-of-band or non-numeric entry
inline constexpr std::string_view kNotNumeric = "Not IsNumeric";

// What the band checks need: the current limits, and where to warn.
struct FrequencyChecks {
  const BandTable& bands;
  UserPrompt& prompt;
  const TextSource& texts;
};

// "438.5" -> "043850000"; "438" -> "043800000"; "" -> "". A text that is no number, negative, or
// too large for 9 digits gives "" as well.
std::string FrequencyToStored(std::string_view mhzText);
// "043850000" -> "438.50000"; "" or "FFFFFFFFF" -> "". Anything but digits shows
// "Not IsNumeric" and reads as "".
std::string StoredToFrequency(std::string_view storedText, UserPrompt& prompt);

// A receive (or separate transmit) frequency in one of the two receive ranges, as "000.00000".
// Out of band or not numeric: warning 2001, then the previous value (when it was not 0), else the
// nearest band edge (not numeric: band 0's receive low edge).
std::string ValidateRxFrequency(std::string_view mhzText, std::string_view previousStored,
                                const FrequencyChecks& checks);
// `tx` within the transmit range of the band whose receive range holds `rx`; otherwise warning
// 2001 and the nearer transmit edge. `rx` in no band: the result is `rx`.
double ValidateTxFrequency(double tx, double rx, const FrequencyChecks& checks);

// The offset text "#0.00000" for a receive frequency and a direction (0 none, 1 plus, 2 minus).
// The transmit frequency is kept in its band, which may turn the direction; the offset is
// limited to 80 MHz.
std::string ComputeOffset(std::string_view offsetText, std::string_view rxText,
                          std::int16_t& direction, const FrequencyChecks& checks);

// True when rx and tx lie in the receive and transmit ranges of the same band.
bool SameBand(std::string_view rxText, std::string_view txText, const BandTable& bands);

// The transmit frequency of a record as the channel list shows it.
std::string TxDisplayText(const ChannelRecord& record, UserPrompt& prompt);

// Broadcast receiver: "87.5" -> "00875000" (units of 100 Hz); "" -> ""; not numeric ->
// "FFFFFFFF".
std::string BroadcastToStored(std::string_view mhzText);
// "00875000" -> "87.50"; "" or "FFFFFFFF" -> ""; not numeric: "Not IsNumeric" and "76.0000".
std::string StoredToBroadcast(std::string_view storedText, UserPrompt& prompt);
// Within 76 to 108 MHz on the 50 kHz raster, as "#0.0000"; warning 2001 when out of range or not
// numeric.
std::string ValidateBroadcastFrequency(std::string_view mhzText, UserPrompt& prompt,
                                       const TextSource& texts);
// The nearest 50 kHz step (87.53 gives 87.55, 87.52 gives 87.50).
double RoundToBroadcastStep(double mhz);

}  // namespace zrk71
