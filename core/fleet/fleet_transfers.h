#pragma once
// Several radios on several ports at once: one transfer per port, each with its own protocol,
// port, timer, image and copy of the configuration (with the radio's identity put in), all on
// one event loop. The protocol does no I/O, so nothing runs on another thread. No transfer asks
// the user anything: confirmations are taken as given, a radio that does not answer is asked
// again `retries` times, and what a transfer would show in a message box becomes that radio's
// message. A radio that fails fails alone.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fleet/fleet_identity.h"
#include "fleet/fleet_log.h"
#include "document/workspace.h"
#include "link/link_port.h"
#include "link/radio_transfers.h"

namespace zrk71 {

enum class FleetCommand { Read, Write, Verify };

enum class FleetResult {
  Waiting,
  Running,
  Written,    // written (and checked, when asked)
  Unchanged,  // the radio already held the configuration: nothing written
  Read,
  Holds,    // verify: the radio holds the configuration
  Differs,  // verify: it does not
  Failed,
  Stopped,  // the fleet was stopped (a signal) before this radio's transfer ended
};
// The log's word for a result ("written").
std::string_view FleetResultKey(FleetResult result);
// The result in the user's language.
std::string FleetResultText(FleetResult result, const TextSource& texts);
bool FleetResultSucceeded(FleetResult result);

struct FleetOptions {
  FleetCommand command = FleetCommand::Write;
  WriteSafety safety;  // backup, check, full, the backups' folder
  std::optional<std::string> password;
  int retries = 2;  // how often a radio that does not answer is asked again
};

// A radio's transfer as it stands.
struct FleetRadioState {
  FleetRadio radio;
  FleetResult result = FleetResult::Waiting;
  std::string phase;  // the phase of a write running ("Writing"); empty for a read
  int percent = 0;
  std::optional<RadioIdentity> identity;  // as the radio gave it
  int blocksWritten = 0;
  std::filesystem::path backup;  // the backup kept of it (empty: none)
  std::chrono::milliseconds took{0};
  std::string message;  // why it failed, or where it differs; lines joined by "\n"
  std::tm endedAt{};    // local time
};

// The ports and timers of the transfers, from the layer that has them.
class FleetLinks {
 public:
  virtual ~FleetLinks() = default;
  virtual std::unique_ptr<LinkPort> MakePort(const std::string& port) = 0;
  virtual std::unique_ptr<LinkTimer> MakeTimer() = 0;
};

class FleetTransfers {
 public:
  // `configuration`: for a write and a verify the data to write or compare (each radio gets a
  // copy with its identity); for a read the data a read starts from.
  FleetTransfers(const Workspace& configuration, const std::vector<FleetRadio>& radios,
                 FleetOptions options, FleetLinks& links, const TextSource& texts);
  ~FleetTransfers();
  FleetTransfers(const FleetTransfers&) = delete;
  FleetTransfers& operator=(const FleetTransfers&) = delete;

  // Encodes each radio's copy as a write would, before any port is opened: empty when every
  // copy encodes, otherwise the first failure in the user's words, naming the radio.
  std::string CheckConfigurations();
  // Starts every transfer; they run on the event loop.
  void Start();
  bool Running() const;
  // Ends the fleet early (the tool was stopped by a signal): every radio still running is
  // Stopped, with `why` and what became of it (the blocks a write has sent, the partial write's
  // backup and how to put it back, or that the radio was not changed), so that the summary and
  // the log have a row for every radio. Nothing is sent to any radio afterwards.
  void Stop(const std::string& why);

  std::size_t size() const { return units_.size(); }
  const FleetRadioState& state(std::size_t radio) const;
  // A radio's data: what a read took from it, or the configuration with its identity that a
  // write sends or a verify compares.
  const Workspace& workspace(std::size_t radio) const;
  // Whether a radio's write has begun to change it, and what to tell about it then.
  bool WriteReachedRadio(std::size_t radio) const;
  std::string PartialWriteText(std::size_t radio) const;

  // A radio's state changed (progress, phase, result).
  std::function<void(std::size_t radio)> onChanged;
  // Every transfer has ended.
  std::function<void()> onFinished;
  // How a backup is put back, as a failed write tells it (the command line's command); unset:
  // the window's way.
  std::function<std::string(const std::string& port, const std::filesystem::path& backup)>
      restoreCommand;

  bool AllSucceeded() const;
  // The log's rows, one per radio that has ended.
  std::vector<FleetLogRow> LogRows() const;

 private:
  struct Unit;
  void Changed(Unit& unit);
  void Ended(Unit& unit, bool ok);

  FleetOptions options_;
  FleetLinks& links_;
  const TextSource& texts_;
  std::vector<std::unique_ptr<Unit>> units_;
  bool starting_ = false;
  int running_ = 0;
};

// Texts of the results, the summary's headings and the transfers' own messages (section
// "OTHER").
inline constexpr int kTextFleetResultWaiting = 7660;  // then the results in FleetResult order
inline constexpr int kTextFleetPortHeading = 7670;
inline constexpr int kTextFleetRadioHeading = 7671;
inline constexpr int kTextFleetResultHeading = 7672;
inline constexpr int kTextFleetBlocksHeading = 7673;
inline constexpr int kTextFleetBackupHeading = 7674;
inline constexpr int kTextFleetTimeHeading = 7675;
inline constexpr int kTextFleetRadioBand = 7676;         // %1 model, %2 band code
inline constexpr int kTextFleetRadioCannotEncode = 7677;  // %1 radio, %2 port, %3 the message
inline constexpr int kTextFleetNeedsPassword = 7678;
inline constexpr int kTextFleetPasswordRefused = 7679;
inline constexpr int kTextFleetDiffersIn = 7680;  // %1 the areas
inline constexpr int kTextFleetSeconds = 7681;    // %1 seconds
inline constexpr int kTextFleetNotChanged = 7682;

// The summary's time: "62.4 s".
std::string FleetSecondsText(std::chrono::milliseconds took, const TextSource& texts);
// The summary's radio: "ZRK71TA, band 0"; empty when it never answered.
std::string FleetRadioText(const FleetRadioState& state, const TextSource& texts);

}  // namespace zrk71
