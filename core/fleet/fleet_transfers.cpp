/*
 * Runs one transfer per radio, all on the caller's event loop. The constructor builds a Unit for
 * each radio, with its own copy of the configuration and, except for a read, the radio's identity
 * applied to it. Start creates each Unit's port, timer and transfer and begins it. The Unit
 * answers the transfer's prompts, progress and password requests itself, so prompt texts become
 * notes on that radio. Ended, or Stop for the radios still running, fills in each radio's final
 * state. It also counts down `running_`, and LogRows turns the ended states into log rows.
 */
#include "fleet/fleet_transfers.h"

#include "editors/configuration_check.h"

#include <algorithm>

#include "base/decimal_text.h"
#include "document/image_file.h"
#include "editors/configuration_check.h"
#include "link/image_compare.h"
#include "link/workspace_transfer.h"

namespace zrk71 {

namespace {

using Clock = std::chrono::steady_clock;

std::tm LocalNow() {
  return BackupStampNow().local;
}

// A message box's text as one of the radio's message lines.
std::string MessageLine(std::string text) {
  // Drops every CR and then trailing LFs, so "Port busy\r\n" becomes "Port busy"; inner LFs stay.
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') continue;
    line += text[i];
  }
  while (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

}  // namespace

// One radio's transfer with everything it owns.
struct FleetTransfers::Unit : UserPrompt, TransferProgress, PasswordDialog {
  Unit(FleetTransfers& fleet, const FleetRadio& radio, const Workspace& configuration,
       bool compares)
      : fleet(fleet), workspace(configuration),
        read(compares ? std::make_unique<Workspace>(configuration) : nullptr) {
    state.radio = radio;
  }

  // UserPrompt: nobody is asked.
  PromptAnswer Ask(const std::string& text, const std::string&, PromptButtons buttons,
                   PromptIcon icon) override {
    // Each answer is chosen from the buttons alone, so no transfer ever waits on a user.
    switch (buttons) {
      case PromptButtons::RetryCancel:
        Note(text);
        // Post-decrement: with `retries` = 2 the first two RetryCancel prompts return Retry and
        // the third returns Cancel; each prompt's text is kept as a note.
        if (retriesLeft-- > 0) return PromptAnswer::Retry;
        return PromptAnswer::Cancel;
      case PromptButtons::YesNo:
      case PromptButtons::YesNoCancel:
        return PromptAnswer::No;  // nothing of the fleet's own is unsaved
      case PromptButtons::OkCancel:
        return PromptAnswer::Ok;  // the confirmation was given when the fleet was started
      case PromptButtons::Ok:
        // Only critical and warning boxes become notes; informational Ok boxes are answered
        // without a trace.
        if (icon == PromptIcon::Critical || icon == PromptIcon::Warning) Note(text);
        return PromptAnswer::Ok;
    }
    return PromptAnswer::Ok;
  }
  void Note(const std::string& text) {
    const std::string line = MessageLine(text);
    if (line.empty()) return;
    notes.push_back(line);
  }

  // TransferProgress: the radio's line.
  void Open(const std::string&, const std::string&, const std::function<void()>& start) override {
    start();
  }
  void SetProgressValue(int percent) override {
    // Repeated reports of the same percent do not trigger onChanged again.
    if (percent == state.percent) return;
    state.percent = percent;
    fleet.Changed(*this);
  }
  void SetPhase(const std::string& phase) override {
    state.phase = phase;
    // A new phase restarts the bar, so percent always belongs to the current phase.
    state.percent = 0;
    fleet.Changed(*this);
  }
  void Close() override {}

  // PasswordDialog: the password given for the fleet.
  std::optional<std::string> AskPassword(const std::string&) override {
    // Recorded so that Ended can put a password note first on a failed radio.
    passwordAsked = true;
    // An unset fleet password returns nullopt, which the transfer sees as no password given.
    return fleet.options_.password;
  }

  FleetTransfers& fleet;
  FleetRadioState state;
  // A write's and a verify's configuration with the radio's identity; what a read takes from
  // the radio.
  Workspace workspace;
  // What a verify takes from the radio (only a verify has both): a radio costs one
  // configuration, not two.
  std::unique_ptr<Workspace> read;
  RadioImage image{};
  std::unique_ptr<WorkspaceTransfer> data;
  std::unique_ptr<LinkPort> port;
  std::unique_ptr<LinkTimer> timer;
  std::unique_ptr<RadioTransfers> transfers;
  std::vector<std::string> notes;
  // Set from options_.retries in Start and consumed by Ask.
  int retriesLeft = 0;
  bool passwordAsked = false;
  Clock::time_point started{};
  // The radio's position in `units_`, passed to onChanged and shown to the user as `index + 1`.
  std::size_t index = 0;
};

void FleetTransfers::Changed(Unit& unit) {
  if (onChanged) onChanged(unit.index);
}

std::string_view FleetResultKey(FleetResult result) {
  constexpr std::string_view kKeys[] = {"waiting", "running", "written", "unchanged",
                                        "read",    "holds",   "differs", "failed", "stopped"};
  // The array is indexed by the enum's value, so its nine words must stay in FleetResult order.
  return kKeys[static_cast<std::size_t>(result)];
}

std::string FleetResultText(FleetResult result, const TextSource& texts) {
  // The result texts are consecutive ids from kTextFleetResultWaiting, so Stopped is that id plus
  // 8.
  return texts.LookupText(kTextFleetResultWaiting + static_cast<int>(result));
}

bool FleetResultSucceeded(FleetResult result) {
  return result == FleetResult::Written || result == FleetResult::Unchanged ||
         result == FleetResult::Read || result == FleetResult::Holds;
}

std::string FleetSecondsText(std::chrono::milliseconds took, const TextSource& texts) {
  // Milliseconds become seconds with one decimal, so 62400 ms gives "62.4".
  return FillText(texts.LookupText(kTextFleetSeconds),
                  {FormatDecimal(static_cast<double>(took.count()) / 1000.0, 1, 1)});
}

std::string FleetRadioText(const FleetRadioState& state, const TextSource& texts) {
  if (!state.identity) return {};
  return FillText(texts.LookupText(kTextFleetRadioBand),
                  {state.identity->model, std::to_string(state.identity->bandCode)});
}

FleetTransfers::FleetTransfers(const Workspace& configuration,
                               const std::vector<FleetRadio>& radios, FleetOptions options,
                               FleetLinks& links, const TextSource& texts)
    : options_(std::move(options)), links_(links), texts_(texts) {
  for (const FleetRadio& radio : radios) {
    auto unit = std::make_unique<Unit>(*this, radio, configuration,
                                       options_.command == FleetCommand::Verify);
    unit->index = units_.size();
    if (options_.command != FleetCommand::Read) {
      // A read keeps the configuration as its starting data; writes and verifies carry the radio's
      // own identity values.
      ApplyIdentity(radio.identity, unit->workspace.Data, texts_);
    }
    units_.push_back(std::move(unit));
  }
}

FleetTransfers::~FleetTransfers() = default;

std::string FleetTransfers::CheckConfigurations() {
  if (options_.command == FleetCommand::Read) return {};
  for (const auto& unit : units_) {
    const std::string refusal =
        ConfigurationRefusal(CheckWorkspace(unit->workspace, texts_, CheckFor::Radio), texts_);
    if (!refusal.empty()) {
      return FillText(texts_.LookupText(kTextFleetRadioCannotEncode),
                      {std::to_string(unit->index + 1), unit->state.radio.port, refusal});
    }
    // The encode works on a copy, so the unit's workspace is the same afterwards as before the
    // check.
    Workspace copy = unit->workspace;
    RadioImage image{};
    Unit& said = *unit;
    // Notes added during this encode are joined into the returned message and then cut off with
    // resize, so they never reach the radio's later message.
    const std::size_t before = said.notes.size();
    if (EncodeWorkspaceImage(copy, image, said)) continue;
    std::string message;
    for (std::size_t i = before; i < said.notes.size(); ++i) {
      message += (message.empty() ? "" : " ") + said.notes[i];
    }
    said.notes.resize(before);
    return FillText(texts_.LookupText(kTextFleetRadioCannotEncode),
                    {std::to_string(unit->index + 1), unit->state.radio.port, message});
  }
  return {};
}

void FleetTransfers::Start() {
  // While set, Ended does not call onFinished, so transfers that fail at once inside this loop
  // cannot end the fleet before later radios are started.
  starting_ = true;
  for (const auto& owned : units_) {
    Unit& unit = *owned;
    unit.port = links_.MakePort(unit.state.radio.port);
    unit.timer = links_.MakeTimer();
    // A verify reads into `read`, leaving `workspace` as the expected data that Ended encodes for
    // the comparison.
    unit.data = std::make_unique<WorkspaceTransfer>(unit.read ? *unit.read : unit.workspace);
    unit.transfers = std::make_unique<RadioTransfers>(
        *unit.port, *unit.timer, unit.image, *unit.data,
        TransferFaces{unit, texts_, unit, unit});
    RadioTransfers& transfers = *unit.transfers;
    transfers.SetPortName(unit.state.radio.port);
    transfers.noAnswerOnPortText = kTextNoAnswerOnFleetPort;
    transfers.safety = options_.safety;
    // A verify only reads, so there is nothing to back up.
    if (options_.command == FleetCommand::Verify) transfers.safety.backup = false;
    if (restoreCommand) {
      transfers.restoreCommand = [this, port = unit.state.radio.port](
                                     const std::filesystem::path& backup) {
        return restoreCommand(port, backup);
      };
    }
    // `unit` is a reference to a heap-held Unit, so it stays valid while `units_` is unchanged.
    transfers.onEnded = [this, &unit](LinkMode, bool ok) { Ended(unit, ok); };
    unit.retriesLeft = options_.retries;
    unit.state.result = FleetResult::Running;
    unit.started = Clock::now();
    ++running_;
    Changed(unit);
    if (options_.command == FleetCommand::Write) {
      transfers.WriteToRadio();
    } else {
      transfers.ReadFromRadio();
    }
    // A transfer that could not begin (its port would not open) has ended already, or never
    // began at all and said why.
    if (!transfers.busy() && unit.state.result == FleetResult::Running) Ended(unit, false);
  }
  starting_ = false;
  // Covers the case where every transfer ended inside the loop, since Ended skipped onFinished
  // while starting_ was set.
  if (running_ == 0 && onFinished) onFinished();
}

void FleetTransfers::Ended(Unit& unit, bool ok) {
  // A radio already ended or Stopped is ignored, so running_ is decremented only once per radio.
  if (unit.state.result != FleetResult::Running) return;
  FleetRadioState& state = unit.state;
  const RadioTransfers& transfers = *unit.transfers;
  state.took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - unit.started);
  state.endedAt = LocalNow();
  if (const auto& identity = unit.transfers->protocol().radioIdentity()) state.identity = identity;
  state.backup = transfers.lastBackup();
  state.phase.clear();
  if (unit.passwordAsked && !ok) {
    unit.notes.insert(unit.notes.begin(),
                      texts_.LookupText(options_.password ? kTextFleetPasswordRefused
                                                          : kTextFleetNeedsPassword));
  }
  switch (options_.command) {
    case FleetCommand::Read:
      state.result = ok ? FleetResult::Read : FleetResult::Failed;
      break;
    case FleetCommand::Verify:
      // Failed stays when the read failed or the expected image could not be encoded.
      state.result = FleetResult::Failed;
      if (ok) {
        // The radio against the configuration as a write of it would send it.
        Workspace expectedData = unit.workspace;
        RadioImage expected{};
        if (EncodeWorkspaceImage(expectedData, expected, unit)) {
          RadioImage scratch{};
          // A protocol on a scratch image exists only to obtain the skip ranges a write would use,
          // so blocks a write would skip are not counted as differences.
          LinkProtocol sent(scratch);
          sent.SetSkipForWrite(ChannelsPresent(expectedData.Data.Channels));
          const std::vector<AreaDifference> areas =
              DifferencesByArea(DifferingBlocks(expected, unit.image, sent.skipRanges()));
          // Differing blocks are grouped by image area; two areas give a note such as "Channels;
          // Settings" in the kTextFleetDiffersIn text.
          state.result = areas.empty() ? FleetResult::Holds : FleetResult::Differs;
          std::string names;
          for (const AreaDifference& area : areas) {
            names += (names.empty() ? "" : "; ") + std::string(area.area);
          }
          if (!areas.empty()) {
            unit.notes.push_back(FillText(texts_.LookupText(kTextFleetDiffersIn), {names}));
          }
        }
      }
      break;
    case FleetCommand::Write: {
      const WriteReport& report = transfers.lastWrite();
      if (ok && report.outcome == WriteOutcome::Written) {
        state.result = FleetResult::Written;
        // Only a completed write reports blocksSent; an Unchanged result leaves blocksWritten at
        // 0, and a failed one counts what the transfer had written.
        state.blocksWritten = report.blocksSent;
      } else if (ok && report.outcome == WriteOutcome::Unchanged) {
        state.result = FleetResult::Unchanged;
      } else {
        state.result = FleetResult::Failed;
        state.blocksWritten = transfers.BlocksWritten();
      }
      break;
    }
  }
  state.message.clear();
  for (const std::string& note : unit.notes) {
    // Notes are joined with "\n", in the order they were added after any password note.
    state.message += (state.message.empty() ? "" : "\n") + note;
  }
  --running_;
  Changed(unit);
  // The decrement happens after the result is set, so onChanged and onFinished see the final
  // state.
  if (running_ == 0 && !starting_ && onFinished) onFinished();
}

void FleetTransfers::Stop(const std::string& why) {
  for (const auto& owned : units_) {
    Unit& unit = *owned;
    FleetRadioState& state = unit.state;
    // Radios already ended keep their results; a later Ended for a Stopped radio returns at once.
    if (state.result != FleetResult::Running) continue;
    state.result = FleetResult::Stopped;
    state.took =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - unit.started);
    state.endedAt = LocalNow();
    state.phase.clear();
    state.message = why;
    // The `transfers` check covers a Stop before Start has reached this radio.
    if (unit.transfers) {
      RadioTransfers& transfers = *unit.transfers;
      if (const auto& identity = transfers.protocol().radioIdentity()) state.identity = identity;
      state.backup = transfers.lastBackup();
      if (options_.command == FleetCommand::Write) {
        state.blocksWritten = transfers.BlocksWritten();
        // After `why` comes either how to recover from the partial write or the text saying the
        // radio was not changed.
        state.message += "\n" + (transfers.WriteReachedRadio()
                                     ? MessageLine(transfers.PartialWriteText())
                                     : texts_.LookupText(kTextFleetNotChanged));
      }
    }
    // Stop never calls onFinished, even when running_ reaches zero here.
    --running_;
    Changed(unit);
  }
}

bool FleetTransfers::Running() const {
  return running_ > 0;
}

const FleetRadioState& FleetTransfers::state(std::size_t radio) const {
  // `at` throws std::out_of_range for an index not below size().
  return units_.at(radio)->state;
}

const Workspace& FleetTransfers::workspace(std::size_t radio) const {
  const Unit& unit = *units_.at(radio);
  return unit.workspace;
}

bool FleetTransfers::WriteReachedRadio(std::size_t radio) const {
  const Unit& unit = *units_.at(radio);
  return unit.transfers && unit.transfers->WriteReachedRadio();
}

std::string FleetTransfers::PartialWriteText(std::size_t radio) const {
  const Unit& unit = *units_.at(radio);
  return unit.transfers ? unit.transfers->PartialWriteText() : std::string();
}

bool FleetTransfers::AllSucceeded() const {
  // An empty fleet counts as all succeeded, since std::all_of is true over no elements.
  return std::all_of(units_.begin(), units_.end(), [](const std::unique_ptr<Unit>& unit) {
    return FleetResultSucceeded(unit->state.result);
  });
}

std::vector<FleetLogRow> FleetTransfers::LogRows() const {
  std::vector<FleetLogRow> rows;
  for (const auto& unit : units_) {
    const FleetRadioState& state = unit->state;
    // Only radios that have ended, including Stopped ones, give a row.
    if (state.result == FleetResult::Waiting || state.result == FleetResult::Running) continue;
    FleetLogRow row;
    row.when = state.endedAt;
    row.port = state.radio.port;
    if (state.identity) {
      row.model = state.identity->model;
      row.bandCode = state.identity->bandCode;
    }
    // A write's identity is what it put into the radio; a read's is what it found there.
    row.identity = state.radio.identity;
    row.result = std::string(FleetResultKey(state.result));
    row.blocks = state.blocksWritten;
    row.backup = state.backup.string();
    row.message = state.message;  // one line, so that a row is one line of the file
    std::replace(row.message.begin(), row.message.end(), '\n', ' ');
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace zrk71
