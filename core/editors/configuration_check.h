#pragma once
// The rules of a whole configuration, those that no single field's box can hold because they
// span fields or records: every channel's receive and transmit frequencies inside the band's
// ranges however they were made (offset and direction, a separate transmit frequency, bytes
// stored by any door), at least one normal channel, one roger-beep set defined, distinct DTMF
// kill and stun codes, the 5-tone information codes' kill, stun and wake-up rules, and the
// header's model, band and version. Every save, image encode and write asks it first and stops,
// touching nothing, at the first problem, whatever door made the data.
#include <string>
#include <vector>

#include "base/texts.h"
#include "records/data_file_layout.h"

namespace zrk71 {

struct Workspace;

// The area a problem lies in (the compare's areas, and the header).
enum class CheckArea { Header, Channels, Dtmf, FiveTone, RogerBeep };

struct ConfigurationProblem {
  CheckArea area = CheckArea::Header;
  int channel = 0;  // the channel's number, 0 when the problem is not a channel's
  int entry = 0;    // 1-based information code or roger-beep set, 0 when none
  // Where a text names the value: the text form's keys ("channels.12.tx", "dtmf.remote_kill",
  // "five_tone.info_codes", "model"), the parent first when the key is not there.
  std::string path;
  // Area, channel or field and rule, in the user's language: "Channel 12: transmit frequency
  // 195.60000 MHz lies outside the transmit range 144 - 148 MHz of its band".
  std::string message;
  // The rule alone, for a message that names the place itself ("the transmit frequency ...").
  std::string rule;
  bool operator==(const ConfigurationProblem&) const = default;
};

// What the configuration is checked for: a file (every rule), or the radio (an image encode or
// a write, which leave out what the radio does not hold: the roger-beep sets live in data files
// only, and a backup read from a radio has none, yet must go back to it).
enum class CheckFor { File, Radio };

// Every problem of the configuration, in the order of the areas; none for a good one.
std::vector<ConfigurationProblem> CheckConfiguration(const DataFileContent& content,
                                                     const TextSource& texts,
                                                     CheckFor purpose = CheckFor::File);
// The workspace's working records under the header a save gives them (this program's model and
// version, the workspace's band).
std::vector<ConfigurationProblem> CheckWorkspace(const Workspace& workspace,
                                                 const TextSource& texts,
                                                 CheckFor purpose = CheckFor::File);

// The message of a refused save, encode or write: the first problem, and how many more there
// are; empty when there is none.
std::string ConfigurationRefusal(const std::vector<ConfigurationProblem>& problems,
                                 const TextSource& texts);

// Language texts ("OTHER").
inline constexpr int kCheckModelId = 7900;           // the model "%1" is not %2
inline constexpr int kCheckVersionId = 7901;         // the version "%1" is not %2
inline constexpr int kCheckBandId = 7902;            // band code %1 is no band of this radio
inline constexpr int kCheckHeaderId = 7903;          // Header: %1
inline constexpr int kCheckChannelId = 7904;         // Channel %1: %2
inline constexpr int kCheckRxOutsideId = 7905;       // receive frequency %1 MHz lies outside ...
inline constexpr int kCheckTxOutsideId = 7906;       // transmit frequency %1 MHz lies outside ...
inline constexpr int kCheckNotFrequencyId = 7907;    // the %1 frequency holds "%2", no frequency
inline constexpr int kCheckOffsetTooLargeId = 7908;  // the offset %1 MHz is more than 80 MHz
inline constexpr int kCheckNoNormalChannelId = 7909; // Channels: no normal channel (1 to 200)
inline constexpr int kCheckRogerBeepId = 7910;       // Roger Beep: no set is defined ...
inline constexpr int kCheckDtmfId = 7911;            // DTMF: %1
inline constexpr int kCheckFiveToneId = 7912;        // 5Tone: %1
inline constexpr int kCheckMoreId = 7913;            // %1 (and %2 more problems)
inline constexpr int kCheckChannelNumberId = 7914;   // a channel numbered %1, twice or unknown
inline constexpr int kCheckChannelCountId = 7915;    // the channel count %1 is not 0 to 203
inline constexpr int kCheckReceive = 7916;           // "receive"
inline constexpr int kCheckTransmit = 7917;          // "transmit"

}  // namespace zrk71
