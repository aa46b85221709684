#pragma once
// Frequency checks of the channel and broadcast lists: band checks with their corrections and the
// offset arithmetic of repeater channels. The conversions between typed and kept texts are in
// records/frequency_text.h.
#include <string>
#include <string_view>

#include "base/band.h"
#include "records/channel_record.h"
#include "records/frequency_text.h"

namespace zrk71 {

class UserPrompt;
class TextSource;

inline constexpr double kMaxOffset = 80.0;  // MHz
inline constexpr int kOutOfBandTextId = 2001;  // warning for an out-of-band or non-numeric entry

// What the band checks need: the current limits, and where to warn.
struct FrequencyChecks {
  const BandTable& bands;
  UserPrompt& prompt;
  const TextSource& texts;
};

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

// Within 76 to 108 MHz on the 50 kHz raster, as "#0.0000"; warning 2001 when out of range or not
// numeric.
std::string ValidateBroadcastFrequency(std::string_view mhzText, UserPrompt& prompt,
                                       const TextSource& texts);
// The nearest 50 kHz step (87.53 gives 87.55, 87.52 gives 87.50).
double RoundToBroadcastStep(double mhz);

}  // namespace zrk71
