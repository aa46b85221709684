// zrk71-sim: a virtual ZR-K71TAX radio on a pseudo-terminal. The first line of output is the
// path to open as the serial port.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "base/language_texts.h"
#include "command_line.h"
#include "records/channel_record.h"
#include "link/console_prompt.h"
#include "link/demo_configuration.h"
#include "document/image_file.h"
#include "link/paced_line.h"
#include "app/program_folders.h"
#include "base/program_folder.h"
#include "link/virtual_radio.h"
#include "pseudo_terminal.h"
#include "stop_signals.h"

namespace {

using namespace zrk71;
using Clock = PacedLine::Clock;

// How long before the last byte of a reply the emulator stops sleeping.
constexpr std::chrono::microseconds kFinalByteWatch{300};

// Pieces of a split reply leave this far apart, so the program sees them one by one.
constexpr std::chrono::milliseconds kPieceGap{2};

// Name printed before each error and session report on stderr, and given to the command-line setup
// and the checked output.
constexpr const char* kTool = "zrk71-sim";

// Help text shown by the command-line parser; the paragraph on signals matches the exit path in
// Run, which saves each memory and removes each link after the loop stops.
constexpr const char* kAbout =
    "A virtual ZR-K71TAX radio on a pseudo-terminal. The first line printed is the path of the\n"
    "serial port to give the programming software (zrk71-cli --port PATH). It echoes every byte\n"
    "as the programming cable does and answers as the radio would. Stop it with Ctrl+C; it also\n"
    "stops on SIGTERM and SIGHUP, saving its memory (--save) and removing its link (--link).";

// Upper bounds handed to the WholeNumber checks in DefineOptions, so a value out of range is
// refused while parsing, before any radio is built.
constexpr int kMaxBaud = 4000000;
constexpr int kMaxLatencyMs = 60000;
constexpr int kMaxFaultCount = 1000000;
constexpr int kMaxSplitPieces = 64;
constexpr int kMaxRadios = 64;

// Every setting the command line can give, with the value kept when the option is absent; Run
// copies it once per radio to give each its own save path. silentAfter and storeWrong start at -1,
// a value their parsed ranges (0 upward) never produce, and they go to RadioFaults unchanged.
struct Options {
  std::string model = kThisRadio.model;
  std::optional<int> band;
  std::string version = kThisRadio.version;
  std::string password;
  std::optional<std::string> image;
  std::optional<std::string> data;
  std::optional<int> channels;
  std::optional<std::string> save;
  std::optional<std::string> link;
  int radios = 1;
  std::optional<std::string> linkPrefix;
  int baud = 9600;
  int latencyMs = 0;
  int dropEvery = 0;
  int corruptEvery = 0;
  int split = 1;
  int silentAfter = -1;
  int storeWrong = -1;
  std::optional<std::string> trace;
};

// Registers each option against a field of `options`, so the parse in Run writes straight into
// that struct; options are grouped under Radio, Line and Faults in the help.
void DefineOptions(CLI::App& app, Options& options) {
  using cmdline::TextOfAtMost;
  using cmdline::WholeNumber;
  // Numeric options get the type name N and a WholeNumber(min, max) check, so --band 2 or --split
  // 0 fails the parse instead of reaching SetUpRadio.
  const auto number = [&](const char* name, auto& value, const char* text, long long min,
                          long long max) {
    return app.add_option(name, value, text)->type_name("N")->check(WholeNumber(min, max));
  };
  // Text options are limited to `length` characters, the widths the radio's identity and password
  // hold.
  const auto text = [&](const char* name, auto& value, const char* help, std::size_t length) {
    return app.add_option(name, value, help)->type_name("TEXT")->check(TextOfAtMost(length));
  };
  // File options carry no check here; SetUpRadio and OpenOutputs test them once parsing is done.
  const auto file = [&](const char* name, auto& value, const char* help) {
    return app.add_option(name, value, help)->type_name("FILE");
  };
  text("--model", options.model, "model identifier in the identity reply (default ZRK71TA)",
       kIdentityModelLength)
      ->group("Radio");
  number("--band", options.band, "band code, 0 or 1 (default 0, or the band of --data)", 0, 1)
      ->group("Radio");
  text("--version", options.version, "data version (default V100)", kIdentityVersionLength)
      ->group("Radio");
  text("--password", options.password, "radio password, up to 4 characters (default none)",
       kPasswordLength)
      ->group("Radio");
  file("--image", options.image, "start with this 12960-byte memory image")->group("Radio");
  file("--data", options.data, "start with this data file, encoded as before a write")
      ->group("Radio");
  number("--channels", options.channels,
         "start with a demonstration configuration of channels 1 to N (0 to 200)", 0,
         kNormalChannelCount)
      ->group("Radio");
  file("--save", options.save,
       "save the memory image here after each session, at exit and on a signal")
      ->group("Radio");
  // Added directly rather than through `file`, so it shows PATH instead of FILE; MakeLink enforces
  // the rule that only a symbolic link is replaced.
  app.add_option("--link", options.link,
                 "also make a symbolic link PATH to the pseudo-terminal (it replaces only a "
                 "symbolic link)")
      ->type_name("PATH")
      ->group("Line");
  number("--radios", options.radios,
         "serve N radios, each on its own pseudo-terminal with its own memory (1 to 64); the "
         "first N lines printed are their paths, and --save FILE saves radio k to FILE-k",
         1, kMaxRadios)
      ->group("Line");
  app.add_option("--link-prefix", options.linkPrefix,
                 "also make a symbolic link PATHk to the pseudo-terminal of radio k (1 to N)")
      ->type_name("PATH")
      ->group("Line");
  number("--baud", options.baud, "line speed (default 9600; 0 = unpaced; at most 4000000)", 0,
         kMaxBaud)
      ->group("Line");
  number("--latency", options.latencyMs, "wait before each reply (default 0, at most 60000)", 0,
         kMaxLatencyMs)
      ->type_name("MS")
      ->group("Line");
  number("--drop-every", options.dropEvery, "lose every Nth reply", 0, kMaxFaultCount)
      ->group("Faults");
  number("--corrupt-every", options.corruptEvery,
         "damage every Nth reply (a block's data, or another reply's ACK)", 0, kMaxFaultCount)
      ->group("Faults");
  number("--split", options.split, "send each reply in N pieces (1 to 64)", 1, kMaxSplitPieces)
      ->group("Faults");
  number("--silent-after", options.silentAfter,
         "answer nothing more once N block frames are answered", 0, kMaxFaultCount)
      ->group("Faults");
  // The range ends at kImageEndAddress, the highest block address the help text gives as 12944.
  number("--store-wrong", options.storeWrong,
         "acknowledge a write of the block at ADDR but store it wrong (0 to 12944)", 0,
         kImageEndAddress)
      ->type_name("ADDR")
      ->group("Faults");
  file("--trace", options.trace,
       "append every requested block address (decimal) to FILE, \"-\" for stderr")
      ->group("Faults");
}

// Builds the radio from the options; false with `error` set.
bool SetUpRadio(const Options& options, const std::filesystem::path& programFolder,
                VirtualRadio& radio, std::string& error) {
  // Both input files are tested for readability first, so an unreadable path reports the system's
  // reason and not only a failed decode.
  for (const std::optional<std::string>& file : {options.image, options.data}) {
    if (!file) continue;
    if (const std::string reason = cmdline::CannotRead(*file); !reason.empty()) {
      error = "cannot read " + *file + ": " + reason;
      return false;
    }
  }
  // The image, the data file and the demonstration channels are applied in this order, each
  // writing radio.memory, so when several are given the last one applied decides the memory.
  if (options.image) {
    const auto image = ReadImageFile(*options.image);
    if (!image) {
      error = "cannot read " + *options.image + " as a 12960-byte memory image";
      return false;
    }
    radio.memory = *image;
  }
  if (options.data) {
    Workspace workspace;
    ConsolePrompt prompt(std::cerr);
    if (!OpenDataFileAt(workspace, *options.data, prompt, LanguageTexts())) {
      error = "cannot use the data file " + *options.data;
      return false;
    }
    if (!EncodeWorkspaceImage(workspace, radio.memory, prompt)) {
      error = "the data file " + *options.data + " does not encode";
      return false;
    }
    radio.identity.bandCode = workspace.Band.BandCode;
  }
  if (options.channels) {
    Workspace workspace;
    ConsolePrompt prompt(std::cerr);
    BuildDemoConfiguration(workspace, *options.channels, programFolder);
    if (!EncodeWorkspaceImage(workspace, radio.memory, prompt)) {
      error = "the demonstration configuration does not encode";
      return false;
    }
  }
  radio.identity.model = options.model;
  radio.identity.version = options.version;
  radio.identity.bandCode = options.band.value_or(radio.identity.bandCode);
  // Runs after model, version and band are settled, and before the password and faults are set.
  radio.ResetInfoBlock();
  radio.SetPassword(options.password);
  RadioFaults faults;
  faults.dropEvery = options.dropEvery;
  faults.corruptEvery = options.corruptEvery;
  faults.splitPieces = options.split;
  faults.silentAfterBlocks = options.silentAfter;
  faults.storeWrongAt = options.storeWrong;
  radio.SetFaults(faults);
  return true;
}

// The files the emulator writes while it runs, checked before it starts: the trace is opened
// and the save's folder must take the file. False with `error` set.
bool OpenOutputs(const Options& options, std::ofstream& traceFile, std::string& error) {
  // Only a check that the save path is writable: nothing is written until a session ends or the
  // program exits.
  if (options.save) {
    if (const std::string reason = cmdline::CannotWrite(*options.save); !reason.empty()) {
      error = "cannot save the memory to " + *options.save + ": " + reason;
      return false;
    }
  }
  // "-" means stderr, so no file is opened for it; Run points the trace stream at std::cerr in
  // that case.
  if (options.trace && *options.trace != "-") {
    if (const std::string reason = cmdline::CannotWrite(*options.trace); !reason.empty()) {
      error = "cannot write the trace " + *options.trace + ": " + reason;
      return false;
    }
    traceFile.open(*options.trace, std::ios::app);
    if (!traceFile) {
      error = "cannot write the trace " + *options.trace;
      return false;
    }
  }
  return true;
}

// One radio's side of the link: it paces bytes through a PacedLine at the chosen baud, queues the
// cable's echo and the radio's replies with their send times, and reports and saves when a
// programming session ends.
class Emulator {
 public:
  Emulator(const Options& options, VirtualRadio& radio, sim::PseudoTerminal& terminal,
           std::ostream* trace, std::optional<std::filesystem::path> save, std::string name)
      : save_(std::move(save)),
        name_(std::move(name)),
        radio_(radio),
        terminal_(terminal),
        line_(options.baud),
        latency_(options.latencyMs),
        trace_(trace) {}

  // How long the emulator may wait for bytes before it has bytes of its own to send.
  std::chrono::microseconds WaitFrom(Clock::time_point now) {
    // Nothing is queued, so the emulator only waits for input; Run takes the smallest wait over
    // every emulator.
    constexpr std::chrono::milliseconds kIdleWait{200};
    if (line_.empty()) return kIdleWait;
    // The last byte of a reply decides when the program can go on: sleep until just before it
    // and wait out the rest awake, as waking from sleep comes late by a good part of a byte's
    // time.
    const bool lastByte = line_.next() == line_.freeAt();
    // Example: the last byte is due at t+1000 µs and now is t, so wakeAt is t+700 µs and the wait
    // is 700 µs; a call at t+750 µs gets a negative gap, clamped to zero, and spins until t+1000
    // µs.
    const Clock::time_point wakeAt = lastByte ? line_.next() - kFinalByteWatch : line_.next();
    const auto wait = std::chrono::ceil<std::chrono::microseconds>(
        std::max(Clock::duration::zero(), wakeAt - now));
    // Busy-waiting only for the final byte keeps its send time exact; earlier bytes can wake late
    // because the next byte's timing corrects for it.
    if (lastByte && wait.count() == 0) {
      while (Clock::now() < line_.next()) {
      }
    }
    return wait;
  }

  // Takes what arrived (when `readable`) and sends what is due; false after a terminal failure.
  bool Service(bool readable) {
    unsigned char buffer[4096];
    if (readable) {
      // A negative count is a failure of the pseudo-terminal, which ends the whole loop in Run;
      // zero bytes is not an error.
      const long count = terminal_.Read(buffer, sizeof buffer);
      if (count < 0) {
        std::cerr << "zrk71-sim: reading the pseudo-terminal failed\n";
        return false;
      }
      if (count > 0) Take(Bytes(buffer, buffer + count));
    }
    // Only bytes whose send time has come are written; the rest stay queued for a later call.
    const Bytes due = line_.Due(Clock::now());
    if (!due.empty() && !terminal_.Write(due.data(), due.size())) {
      std::cerr << "zrk71-sim: writing the pseudo-terminal failed\n";
      return false;
    }
    return true;
  }

  sim::PseudoTerminal& terminal() { return terminal_; }

  // The replies lost or damaged since the last report, when there were any (tools/soak counts
  // them as faults injected).
  void ReportDamage() {
    // Counts the difference from the last report, so each lost or damaged reply is reported once,
    // either at a session's end or at exit.
    const int damaged = radio_.repliesDamaged() - damagedBefore_;
    damagedBefore_ = radio_.repliesDamaged();
    if (damaged > 0) std::cerr << "zrk71-sim: " << name_ << damaged << " replies lost or damaged\n";
  }

  // True when no --save was given; on failure the reason from CannotWrite is appended only when it
  // gives one.
  bool SaveMemory() const {
    if (!save_) return true;
    if (WriteImageFile(*save_, radio_.memory)) return true;
    const std::string reason = cmdline::CannotWrite(*save_);
    std::cerr << kTool << ": cannot save the memory to " << save_->string()
              << (reason.empty() ? "" : ": " + reason) << '\n';
    return false;
  }

 private:
  void Take(const Bytes& bytes) {
    const Clock::time_point now = Clock::now();
    // The echo is queued at `now`, so it leaves first and replies queue behind it.
    line_.Queue(bytes, now);  // the cable's echo
    const bool wasProgramming = radio_.programming();
    const int blocksBefore = radio_.blockFrames();
    const std::size_t traced = radio_.trace.size();
    // Replies start once the line is free after the echo, plus the --latency wait; with --split
    // above 1 each later piece leaves kPieceGap after the previous one ends, so the program reads
    // them separately.
    Clock::time_point replyAt = line_.freeAt() + latency_;
    for (const Bytes& piece : radio_.Receive(bytes)) {
      line_.Queue(piece, replyAt);
      replyAt = line_.freeAt() + (radio_.faults.splitPieces > 1 ? kPieceGap : Clock::duration{});
    }
    if (trace_ != nullptr) {
      // Only the entries the radio added during this Receive are written, from the size taken
      // before it, and the stream is flushed so a reader sees each address at once.
      for (std::size_t i = traced; i < radio_.trace.size(); ++i) *trace_ << radio_.trace[i] << '\n';
      trace_->flush();
    }
    // A session starts when the radio enters programming and ends when it leaves it;
    // sessionBlocks_ accumulates block frames across the calls in between.
    if (!wasProgramming && radio_.programming()) {
      sessionStart_ = now;
      sessionBlocks_ = 0;
    }
    sessionBlocks_ += radio_.blockFrames() - blocksBefore;
    if (wasProgramming && !radio_.programming()) EndSession();
  }

  // A session (handshake to end frame) is over: report its time on the line and save the memory.
  void EndSession() {
    // Measured to when the line is free, the time its last queued byte leaves, not to now, so it
    // is the session's time on the line.
    const std::chrono::duration<double> took = line_.freeAt() - sessionStart_;
    std::cerr << "zrk71-sim: " << name_ << "session of " << sessionBlocks_ << " block frames took " << took.count()
              << " s\n";
    ReportDamage();
    SaveMemory();
  }

  std::optional<std::filesystem::path> save_;
  // Written before "session of" and before the count of damaged replies, with no space added, so
  // it carries its own trailing space.
  std::string name_;  // "radio 2: " in reports when there are several, else empty
  VirtualRadio& radio_;
  sim::PseudoTerminal& terminal_;
  PacedLine line_;
  std::chrono::milliseconds latency_;
  Clock::time_point sessionStart_{};
  int sessionBlocks_ = 0;
  int damagedBefore_ = 0;
  std::ostream* trace_;
};

// Makes the link to the pseudo-terminal, replacing only a symbolic link; false with `error`
// set.
bool MakeLink(const std::filesystem::path& link, const std::string& target, std::string& error) {
  // symlink_status fails when nothing is at the path; clearing the error lets that case go on to
  // create the link.
  std::error_code failed;
  const std::filesystem::file_status status = std::filesystem::symlink_status(link, failed);
  failed.clear();  // nothing there is fine
  if (std::filesystem::is_symlink(status)) {
    std::filesystem::remove(link, failed);
  } else if (std::filesystem::exists(status)) {
    error = "cannot make the link " + link.string() +
            ": something that is not a symbolic link is there (give another --link path)";
    return false;
  }
  // create_symlink runs only if removing an old link did not fail; either failure is reported with
  // the system message.
  if (!failed) std::filesystem::create_symlink(target, link, failed);
  if (failed) {
    error = "cannot make the link " + link.string() + ": " + failed.message();
    return false;
  }
  return true;
}

// Removes the link at exit while it still leads to this emulator's pseudo-terminal.
void RemoveLink(const std::filesystem::path& link, const std::string& target) {
  std::error_code failed;
  // The read_symlink comparison keeps a link that another process has since pointed elsewhere.
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(link, failed)) &&
      std::filesystem::read_symlink(link, failed) == target && !failed) {
    std::filesystem::remove(link, failed);
  }
}

// Radio k's file of --save FILE: FILE itself for one radio, FILE-k (before its extension) for
// several.
std::filesystem::path SaveFileOf(const std::string& save, int radio, int radios) {
  // Example: save "out/mem.img" with three radios gives "out/mem-2.img" for radio 2; with one
  // radio it stays "out/mem.img".
  if (radios == 1) return save;
  const std::filesystem::path path(save);
  return path.parent_path() /
         (path.stem().string() + "-" + std::to_string(radio) + path.extension().string());
}

int Run(int argc, char** argv) {
  CLI::App app{kAbout};
  cmdline::SetUp(app, kTool);
  Options options;
  DefineOptions(app, options);
  if (const std::optional<int> status = cmdline::Parse(app, argc, argv)) return *status;
  // One --link path or one trace stream cannot serve several radios; traceFile is a single stream
  // shared by every call to OpenOutputs.
  if (options.radios > 1 && (options.link || options.trace)) {
    std::cerr << kTool << ": --link and --trace follow one radio: give --link-prefix for several\n";
    return cmdline::kExitUsage;
  }

  std::string error;
  std::ofstream traceFile;
  std::vector<std::unique_ptr<VirtualRadio>> radios;
  const std::filesystem::path programFolder = InstallationFolder(ProgramFolder(argv[0]));
  // Every radio is built and its outputs checked before any pseudo-terminal exists, so a bad file
  // exits with a usage status and leaves no terminal or link behind.
  for (int k = 1; k <= options.radios; ++k) {
    auto radio = std::make_unique<VirtualRadio>();
    Options own = options;
    // Each radio's copy of the options gets its own save path, so OpenOutputs checks the file that
    // radio will write.
    if (options.save) own.save = SaveFileOf(*options.save, k, options.radios).string();
    if (!SetUpRadio(own, programFolder, *radio, error) || !OpenOutputs(own, traceFile, error)) {
      std::cerr << kTool << ": " << error << '\n';
      return cmdline::kExitUsage;
    }
    radios.push_back(std::move(radio));
  }
  std::vector<std::unique_ptr<sim::PseudoTerminal>> terminals;
  std::vector<std::pair<std::filesystem::path, std::string>> links;
  const auto removeLinks = [&links] {
    for (const auto& [link, target] : links) RemoveLink(link, target);
  };
  for (int k = 1; k <= options.radios; ++k) {
    std::unique_ptr<sim::PseudoTerminal> terminal = sim::PseudoTerminal::Open(error);
    std::vector<std::filesystem::path> wanted;
    if (options.link) wanted.emplace_back(*options.link);
    if (options.linkPrefix) wanted.emplace_back(*options.linkPrefix + std::to_string(k));
    for (const std::filesystem::path& link : wanted) {
      if (!terminal || !MakeLink(link, terminal->path(), error)) break;
      links.emplace_back(link, terminal->path());
    }
    if (!terminal || !error.empty()) {
      std::cerr << kTool << ": " << error << '\n';
      removeLinks();
      return cmdline::kExitFailed;
    }
    terminals.push_back(std::move(terminal));
  }
  // Signal handling starts only after setup; the paths are then printed and flushed at once, since
  // a program waiting for the first lines needs them before any traffic.
  sim::StopOnSignals();
  for (const auto& terminal : terminals) std::cout << terminal->path() << '\n';
  std::cout << std::flush;

  std::ostream* trace = nullptr;
  // One stream for all radios; Run has already refused --trace with several radios.
  if (options.trace) trace = *options.trace == "-" ? &std::cerr : &traceFile;
  std::vector<std::unique_ptr<Emulator>> emulators;
  std::vector<sim::PseudoTerminal*> watched;
  for (int k = 1; k <= options.radios; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    std::optional<std::filesystem::path> save;
    if (options.save) save = SaveFileOf(*options.save, k, options.radios);
    const std::string name = options.radios > 1 ? "radio " + std::to_string(k) + ": " : "";
    emulators.push_back(
        std::make_unique<Emulator>(options, *radios[i], *terminals[i], trace, save, name));
    watched.push_back(terminals[i].get());
  }
  // Every radio on one loop: wait for bytes from any of them until one has a byte to send.
  bool served = true;
  while (served && !sim::StopRequested()) {
    constexpr std::chrono::milliseconds kIdleWait{200};
    std::chrono::microseconds wait = kIdleWait;
    const Clock::time_point now = Clock::now();
    for (const auto& emulator : emulators) wait = std::min(wait, emulator->WaitFrom(now));
    // The flags come back in the order of `watched`, which was filled alongside `emulators`, so
    // flag i belongs to emulator i.
    const std::vector<bool> readable = sim::PseudoTerminal::WaitAny(watched, wait);
    for (std::size_t i = 0; i < emulators.size() && served; ++i) {
      // The first terminal failure stops the remaining emulators in this pass and ends the loop.
      served = emulators[i]->Service(readable[i]);
    }
  }
  // The loop also ends on a stop signal; every emulator still reports its damage and saves its
  // memory.
  bool saved = true;
  for (const auto& emulator : emulators) {
    emulator->ReportDamage();
    // SaveMemory is called before `&& saved`, so a failed save does not skip the radios after it.
    saved = emulator->SaveMemory() && saved;
  }
  removeLinks();
  return served && saved ? cmdline::kExitOk : cmdline::kExitFailed;
}

}  // namespace

// Run's status passes through output.Finish, which gives the process's exit status.
int main(int argc, char** argv) {
  cmdline::CheckedStdout output(kTool);
  return output.Finish(Run(argc, argv));
}
