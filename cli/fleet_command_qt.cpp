// read, write and verify of several radios at once, one on each port, on one Qt event loop: a
// progress line per port on stderr, a summary table on stdout, a row per radio in the log.
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

#include "fleet/fleet_transfers.h"
#include "cli_support.h"
#include "document/new_data.h"
#include "link/demo_radio.h"
#include "serial/backup_folder.h"
#include "serial/fleet_links.h"

namespace zrk71::cli {

namespace {

namespace fs = std::filesystem;

// The data file a read of several radios writes for a port: its name (ttyUSB0.dat, COM3.dat),
// "pts-3.dat" for /dev/pts/3.
std::string ReadFileName(const std::string& port) {
  const fs::path path(port);
  std::string name = path.filename().string();
  if (path.parent_path() == "/dev/pts") name = "pts-" + name;
  if (name.empty()) name = port;
  return name + ".dat";
}

// A radio's message on one line of its own, prefixed with its port.
void PrintMessage(const std::string& port, const std::string& message) {
  std::string line;
  for (const char c : message) line += c == '\n' ? ' ' : c;
  std::cerr << TerminalText(port + ": " + line) << '\n';
}

// The progress of every radio on stderr: on a terminal a line per port, redrawn in place; in a
// log a line when a radio's phase changes, at each tenth of the way, and when it ends.
class FleetConsole {
 public:
  FleetConsole(const FleetTransfers& fleet, const TextSource& texts, bool terminal)
      : fleet_(fleet), texts_(texts), terminal_(terminal), tenths_(fleet.size(), -1),
        phases_(fleet.size()) {}

  void Begin() {
    if (!terminal_) return;
    for (std::size_t i = 0; i < fleet_.size(); ++i) std::cerr << Line(i) << '\n';
    std::cerr << std::flush;
  }

  void Changed(std::size_t radio) {
    if (terminal_) {
      // Up to the first line, then each line again.
      std::cerr << "\x1b[" << fleet_.size() << 'F';
      for (std::size_t i = 0; i < fleet_.size(); ++i) std::cerr << "\x1b[2K" << Line(i) << '\n';
      std::cerr << std::flush;
      return;
    }
    const FleetRadioState& state = fleet_.state(radio);
    if (state.result != FleetResult::Running) {
      std::cerr << Line(radio) << '\n';
      return;
    }
    if (state.phase != phases_[radio]) {
      phases_[radio] = state.phase;
      tenths_[radio] = -1;
    }
    const int tenth = state.percent / 10;
    if (tenth <= tenths_[radio]) return;
    tenths_[radio] = tenth;
    std::cerr << Line(radio) << '\n';
  }

 private:
  std::string Line(std::size_t radio) const {
    const FleetRadioState& state = fleet_.state(radio);
    std::string line = TerminalText(state.radio.port) + ": ";
    if (state.result != FleetResult::Running) return line + FleetResultText(state.result, texts_);
    if (!state.phase.empty()) line += state.phase + " ";
    return line + std::to_string(state.percent) + "%";
  }

  const FleetTransfers& fleet_;
  const TextSource& texts_;
  bool terminal_;
  std::vector<int> tenths_;
  std::vector<std::string> phases_;
};

// The summary on stdout: port, radio, result, blocks written, backup, time; columns aligned.
void PrintSummary(const FleetTransfers& fleet, const TextSource& texts) {
  std::vector<std::vector<std::string>> rows{
      {texts.LookupText(kTextFleetPortHeading), texts.LookupText(kTextFleetRadioHeading),
       texts.LookupText(kTextFleetResultHeading), texts.LookupText(kTextFleetBlocksHeading),
       texts.LookupText(kTextFleetBackupHeading), texts.LookupText(kTextFleetTimeHeading)}};
  for (std::size_t i = 0; i < fleet.size(); ++i) {
    const FleetRadioState& state = fleet.state(i);
    rows.push_back({TerminalText(state.radio.port), FleetRadioText(state, texts),
                    FleetResultText(state.result, texts), std::to_string(state.blocksWritten),
                    TerminalText(state.backup.string()), FleetSecondsText(state.took, texts)});
  }
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      if (c + 1 < row.size()) line += std::string(widths[c] - row[c].size() + 2, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::cout << line << '\n';
  }
}

}  // namespace

int RunFleetCommand(const RadioCommand& command, const fs::path& programFolder) {
  const CliTexts texts(programFolder);
  const bool read = command.name == "read";
  const auto refuse = [&command](const std::string& message) {
    Fail(message);
    return command.FailedStatus();
  };
  // Everything is checked before any port is opened: the radios and their identities, the
  // ports, the log, the data file or the read's folder.
  std::optional<PerRadioFile> perRadio;
  if (command.perRadio) {
    std::string error;
    perRadio = ReadPerRadioFile(*command.perRadio, texts, error, Outputs());
    if (!perRadio) return refuse(error);
  }
  const FleetPlan plan = PlanFleet(command.ports, command.sets, perRadio, texts);
  if (!plan) return refuse(plan.error);
  for (const FleetRadio& radio : plan.radios) {
    if (radio.port == kVirtualPortName) continue;
    if (const std::string problem = NotASerialPort(radio.port); !problem.empty()) {
      return refuse(problem);
    }
  }
  if (command.log) {
    if (const std::string problem = FleetLogProblem(*command.log, texts, Outputs());
        !problem.empty()) {
      return refuse(problem);
    }
    // A log that cannot be written would be found out only after the radios were programmed.
    if (const std::string reason = CannotWriteOutput(*command.log); !reason.empty()) {
      return refuse(FillText(texts.LookupText(kTextFleetLogCannotWrite), {*command.log, reason}));
    }
  }
  Workspace configuration;
  std::vector<fs::path> readFiles;
  if (read) {
    // One radio reads into the file named; several into a folder, a file per port.
    const bool folder = plan.radios.size() > 1 || fs::is_directory(command.dataFile);
    for (const FleetRadio& radio : plan.radios) {
      readFiles.push_back(folder ? fs::path(command.dataFile) / ReadFileName(radio.port)
                                 : fs::path(command.dataFile));
    }
    if (folder && !fs::is_directory(command.dataFile)) {
      return refuse("-o " + command.dataFile +
                  " must be a folder when several radios are read: each radio's data file is "
                  "written there, named after its port");
    }
    for (std::size_t i = 0; i < readFiles.size(); ++i) {
      if (std::count(readFiles.begin(), readFiles.end(), readFiles[i]) > 1) {
        return refuse("two ports would write " + readFiles[i].string() +
                    ": give ports of different names");
      }
      if (const std::string reason = CannotWriteOutput(readFiles[i].string()); !reason.empty()) {
        return refuse("cannot write " + readFiles[i].string() + ": " + reason);
      }
    }
    NewData(configuration, programFolder);
  } else {
    if (!OpenInputFile(configuration, command.dataFile)) return command.FailedStatus();
    Workspace encoded = configuration;
    RadioImage unused;
    if (!EncodeInputFile(encoded, command.dataFile, unused)) return command.FailedStatus();
  }

  int argc = 1;
  char name[] = "zrk71-cli";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);

  VirtualRadio virtualRadio;
  LoadDemoRadio(virtualRadio, programFolder);
  QtFleetLinks links(texts, &virtualRadio);
  FleetOptions options;
  options.command = read ? FleetCommand::Read
                         : (command.name == "verify" ? FleetCommand::Verify : FleetCommand::Write);
  options.safety.backup = !command.noBackup;
  options.safety.verify = !command.noVerify;
  options.safety.full = command.full;
  std::error_code absoluteError;
  options.safety.backupFolder = command.backupDir
                                    ? fs::absolute(*command.backupDir, absoluteError)
                                    : DefaultBackupFolder();
  options.password = command.password;
  options.retries = command.retries;
  FleetTransfers fleet(configuration, plan.radios, options, links, texts);
  if (const std::string problem = fleet.CheckConfigurations(); !problem.empty()) {
    return refuse(problem);
  }
  fleet.restoreCommand = [&command](const std::string& port, const fs::path& backup) {
    std::string line = std::string(kTool) + " write --port " + ShellWord(port);
    if (command.password) line += " --password " + ShellWord(*command.password);
    return line + " " + ShellWord(backup.string());
  };

  FleetConsole console(fleet, texts, StderrIsTerminal());
  fleet.onChanged = [&console](std::size_t radio) { console.Changed(radio); };
  fleet.onFinished = [] { QCoreApplication::quit(); };
  CatchStopSignals();
  QTimer signalWatch;
  QObject::connect(&signalWatch, &QTimer::timeout, [] {
    if (CaughtSignal() != 0) QCoreApplication::quit();
  });
  signalWatch.start(50);
  console.Begin();
  fleet.Start();
  if (fleet.Running() && CaughtSignal() == 0) QCoreApplication::exec();

  std::string logProblem;
  const auto writeLog = [&] {
    if (command.log) logProblem = AppendFleetLog(*command.log, fleet.LogRows(), texts, Outputs());
  };
  // Stopped by a signal: every radio still running is stopped where it stands, and the summary
  // and the log still get a row for every radio.
  const int signal = fleet.Running() ? CaughtSignal() : 0;
  if (signal != 0) {
    std::cerr << kTool << ": stopped by signal " << signal << ".\n";
    fleet.Stop("Stopped by signal " + std::to_string(signal) + ".");
  }

  bool saved = true;
  for (std::size_t i = 0; i < fleet.size() && read; ++i) {
    if (fleet.state(i).result != FleetResult::Read) continue;
    Workspace data = fleet.workspace(i);
    saved = SaveOutputFile(data, readFiles[i].string(), true) == kExitOk && saved;
  }
  PrintSummary(fleet, texts);
  for (std::size_t i = 0; i < fleet.size(); ++i) {
    const FleetRadioState& state = fleet.state(i);
    if (!state.message.empty()) PrintMessage(state.radio.port, state.message);
  }
  writeLog();
  if (signal != 0) {
    if (!logProblem.empty()) Fail(logProblem);
    return kExitSignalBase + signal;
  }
  if (!logProblem.empty()) return refuse(logProblem);
  if (command.Compares()) {
    // verify: 2 when a radio could not be compared, else 1 when one differs.
    bool differs = false;
    for (std::size_t i = 0; i < fleet.size(); ++i) {
      const FleetResult result = fleet.state(i).result;
      if (result == FleetResult::Differs) {
        differs = true;
      } else if (!FleetResultSucceeded(result)) {
        return kExitCompareError;
      }
    }
    return differs ? kExitDiffers : kExitOk;
  }
  return fleet.AllSucceeded() && saved ? kExitOk : kExitFailed;
}

}  // namespace zrk71::cli
