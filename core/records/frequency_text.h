#pragma once
// Frequencies as a record keeps them and as the user reads them: channel frequencies are nine
// digits counting 10 Hz ("043850000" is 438.5 MHz), broadcast frequencies eight digits counting
// 100 Hz ("00875000" is 87.5 MHz). Numbers are always written with a "." whatever the locale.
#include <string>
#include <string_view>

#include "records/channel_record.h"

namespace zrk71 {

class UserPrompt;

inline constexpr std::string_view kNoRxFrequency = "FFFFFFFFF";
inline constexpr std::string_view kNoOffset = "000000000";
inline constexpr std::string_view kNoBroadcastFrequency = "FFFFFFFF";
inline constexpr double kBroadcastRangeLow = 76.0;    // BroadcastRangeLow, MHz
inline constexpr double kBroadcastRangeHigh = 108.0;  // BroadcastRangeHigh, MHz
inline constexpr std::string_view kNotNumeric = "Not IsNumeric";

// 438.5 -> "438.50000" and "000.00000" (the padded form of the edit boxes).
std::string FormatMhz(double mhz);
std::string FormatPaddedMhz(double mhz);

// "438.5" -> "043850000"; "438" -> "043800000"; "" -> "". A text that is no number, negative, or
// too large for 9 digits gives "" as well.
std::string FrequencyToStored(std::string_view mhzText);
// "043850000" -> "438.50000"; "" or "FFFFFFFFF" -> "". Anything but digits shows
// "Not IsNumeric" and reads as "".
std::string StoredToFrequency(std::string_view storedText, UserPrompt& prompt);

// The transmit frequency of a record as the channel list shows it.
std::string TxDisplayText(const ChannelRecord& record, UserPrompt& prompt);

// Broadcast receiver: "87.5" -> "00875000" (units of 100 Hz); "" -> ""; not numeric ->
// "FFFFFFFF".
std::string BroadcastToStored(std::string_view mhzText);
// "00875000" -> "87.50"; "" or "FFFFFFFF" -> ""; not numeric: "Not IsNumeric" and "76.0000".
std::string StoredToBroadcast(std::string_view storedText, UserPrompt& prompt);

}  // namespace zrk71
