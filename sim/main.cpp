// zrk71-sim: a virtual ZR-K71TAX radio on a pseudo-terminal. The first line of output is the
// path to open as the serial port.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "link/console_prompt.h"
#include "link/demo_configuration.h"
#include "link/image_file.h"
#include "link/paced_line.h"
#include "link/program_folder.h"
#include "link/virtual_radio.h"
#include "pseudo_terminal.h"

namespace {

using namespace zrk71;
using Clock = PacedLine::Clock;

// How long before the last byte of a reply the emulator stops sleeping.
constexpr std::chrono::microseconds kFinalByteWatch{300};

// Pieces of a split reply leave this far apart, so the program sees them one by one.
constexpr std::chrono::milliseconds kPieceGap{2};

volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) {
  stopRequested = 1;
}

constexpr const char* kUsage = R"(Usage: zrk71-sim [options]
A virtual ZR-K71TAX radio on a pseudo-terminal. The first line printed is the path of the
serial port to give the programming software (zrk71-cli --port PATH). It echoes every byte as
the programming cable does and answers as the radio would. Stop it with Ctrl+C.

Radio:
  --model TEXT        model identifier in the identity reply (default ZRK71TA)
  --band N            band code, 0 or 1 (default 0, or the band of --data)
  --version TEXT      data version (default V100)
  --password TEXT     radio password, up to 4 characters (default none)
  --image FILE        start with this 12960-byte memory image
  --data FILE.dat     start with this data file, encoded as before a write
  --channels N        start with a demonstration configuration of channels 1 to N
  --save FILE         save the memory image here after each session, at exit and on a signal
Line:
  --link PATH         also make a symbolic link PATH to the pseudo-terminal
  --baud N            line speed, paced on an absolute clock (default 9600; 0 = unpaced)
  --latency MS        wait before each reply (default 0)
Faults:
  --drop-every N      lose every Nth reply
  --corrupt-every N   damage every Nth reply (a block's data, or another reply's ACK)
  --split N           send each reply in N pieces
  --silent-after N    answer nothing more once N block frames are answered
  --trace FILE        append every requested block address (decimal) to FILE, "-" for stderr
)";

struct Options {
  std::map<std::string, std::string> values;
  bool Has(const std::string& name) const { return values.count(name) > 0; }
  std::string Text(const std::string& name, const std::string& fallback = {}) const {
    auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
  }
  int Number(const std::string& name, int fallback) const {
    return Has(name) ? std::stoi(Text(name)) : fallback;
  }
};

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  static const char* const kKnown[] = {
      "--model", "--band",         "--version", "--password", "--image",      "--data",
      "--save",  "--link",         "--baud",    "--latency",  "--drop-every", "--corrupt-every",
      "--split", "--silent-after", "--trace",   "--channels"};
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    bool known = false;
    for (const char* k : kKnown) known = known || name == k;
    if (!known) {
      error = "unknown option \"" + name + "\" (try --help)";
      return false;
    }
    if (i + 1 >= argc) {
      error = "option " + name + " needs a value";
      return false;
    }
    options.values[name] = argv[++i];
  }
  for (const char* number : {"--band", "--baud", "--latency", "--drop-every", "--corrupt-every",
                             "--split", "--silent-after", "--channels"}) {
    if (!options.Has(number)) continue;
    const std::string text = options.Text(number);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
      error = std::string("option ") + number + " needs a whole number, not \"" + text + "\"";
      return false;
    }
  }
  return true;
}

// Builds the radio from the options; false with `error` set.
bool SetUpRadio(const Options& options, const std::filesystem::path& programFolder,
                VirtualRadio& radio, std::string& error) {
  if (options.Has("--image")) {
    const auto image = ReadImageFile(options.Text("--image"));
    if (!image) {
      error = "cannot read " + options.Text("--image") + " as a 12960-byte memory image";
      return false;
    }
    radio.memory = *image;
  }
  if (options.Has("--data")) {
    Workspace workspace;
    ConsolePrompt prompt(std::cerr);
    if (!OpenDataFileAt(workspace, options.Text("--data"), prompt)) {
      error = "cannot use the data file " + options.Text("--data");
      return false;
    }
    if (!EncodeWorkspaceImage(workspace, radio.memory, prompt)) {
      error = "the data file " + options.Text("--data") + " does not encode";
      return false;
    }
    radio.identity.bandCode = workspace.Band.BandCode;
  }
  if (options.Has("--channels")) {
    Workspace workspace;
    ConsolePrompt prompt(std::cerr);
    BuildDemoConfiguration(workspace, options.Number("--channels", 0), programFolder);
    if (!EncodeWorkspaceImage(workspace, radio.memory, prompt)) {
      error = "the demonstration configuration does not encode";
      return false;
    }
  }
  radio.identity.model = options.Text("--model", radio.identity.model);
  radio.identity.version = options.Text("--version", radio.identity.version);
  radio.identity.bandCode = options.Number("--band", radio.identity.bandCode);
  radio.ResetInfoBlock();
  if (options.Text("--password").size() > kPasswordLength) {
    error = "the radio password has at most 4 characters";
    return false;
  }
  radio.SetPassword(options.Text("--password"));
  RadioFaults faults;
  faults.dropEvery = options.Number("--drop-every", 0);
  faults.corruptEvery = options.Number("--corrupt-every", 0);
  faults.splitPieces = options.Number("--split", 1);
  faults.silentAfterBlocks = options.Number("--silent-after", -1);
  radio.SetFaults(faults);
  return true;
}

class Emulator {
 public:
  Emulator(const Options& options, VirtualRadio& radio, sim::PseudoTerminal& terminal)
      : options_(options),
        radio_(radio),
        terminal_(terminal),
        line_(options.Number("--baud", 9600)),
        latency_(options.Number("--latency", 0)) {
    const std::string trace = options.Text("--trace");
    if (trace == "-") {
      trace_ = &std::cerr;
    } else if (!trace.empty()) {
      traceFile_.open(trace, std::ios::app);
      trace_ = &traceFile_;
    }
  }

  // Serves the radio until a signal asks to stop; false after a terminal failure.
  bool Run() {
    constexpr std::chrono::milliseconds kIdleWait{200};
    unsigned char buffer[4096];
    while (stopRequested == 0) {
      const Clock::time_point now = Clock::now();
      std::chrono::microseconds wait = kIdleWait;
      if (!line_.empty()) {
        // The last byte of a reply decides when the program can go on: sleep until just before
        // it and wait out the rest awake, as waking from sleep comes late by a good part of a
        // byte's time.
        const bool lastByte = line_.next() == line_.freeAt();
        const Clock::time_point wakeAt = lastByte ? line_.next() - kFinalByteWatch : line_.next();
        wait = std::chrono::ceil<std::chrono::microseconds>(
            std::max(Clock::duration::zero(), wakeAt - now));
        if (lastByte && wait.count() == 0) {
          while (Clock::now() < line_.next()) {
          }
        }
      }
      if (wait.count() > 0 && terminal_.Wait(wait)) {
        const long count = terminal_.Read(buffer, sizeof buffer);
        if (count < 0) {
          std::cerr << "zrk71-sim: reading the pseudo-terminal failed\n";
          return false;
        }
        if (count > 0) Take(Bytes(buffer, buffer + count));
      }
      const Bytes due = line_.Due(Clock::now());
      if (!due.empty() && !terminal_.Write(due.data(), due.size())) {
        std::cerr << "zrk71-sim: writing the pseudo-terminal failed\n";
        return false;
      }
    }
    return true;
  }

  bool SaveMemory() const {
    if (!options_.Has("--save")) return true;
    if (WriteImageFile(options_.Text("--save"), radio_.memory)) return true;
    std::cerr << "zrk71-sim: cannot save the memory to " << options_.Text("--save") << '\n';
    return false;
  }

 private:
  void Take(const Bytes& bytes) {
    const Clock::time_point now = Clock::now();
    line_.Queue(bytes, now);  // the cable's echo
    const bool wasProgramming = radio_.programming();
    const int blocksBefore = radio_.blockFrames();
    const std::size_t traced = radio_.trace.size();
    Clock::time_point replyAt = line_.freeAt() + latency_;
    for (const Bytes& piece : radio_.Receive(bytes)) {
      line_.Queue(piece, replyAt);
      replyAt = line_.freeAt() + (radio_.faults.splitPieces > 1 ? kPieceGap : Clock::duration{});
    }
    if (trace_ != nullptr) {
      for (std::size_t i = traced; i < radio_.trace.size(); ++i) *trace_ << radio_.trace[i] << '\n';
      trace_->flush();
    }
    if (!wasProgramming && radio_.programming()) {
      sessionStart_ = now;
      sessionBlocks_ = 0;
    }
    sessionBlocks_ += radio_.blockFrames() - blocksBefore;
    if (wasProgramming && !radio_.programming()) EndSession();
  }

  // A session (handshake to end frame) is over: report its time on the line and save the memory.
  void EndSession() {
    const std::chrono::duration<double> took = line_.freeAt() - sessionStart_;
    std::cerr << "zrk71-sim: session of " << sessionBlocks_ << " block frames took " << took.count()
              << " s\n";
    SaveMemory();
  }

  const Options& options_;
  VirtualRadio& radio_;
  sim::PseudoTerminal& terminal_;
  PacedLine line_;
  std::chrono::milliseconds latency_;
  Clock::time_point sessionStart_{};
  int sessionBlocks_ = 0;
  std::ofstream traceFile_;
  std::ostream* trace_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  Options options;
  std::string error;
  VirtualRadio radio;
  if (!ParseOptions(argc, argv, options, error) ||
      !SetUpRadio(options, ProgramFolder(argv[0]), radio, error)) {
    std::cerr << "zrk71-sim: " << error << '\n';
    return 2;
  }
  std::unique_ptr<sim::PseudoTerminal> terminal = sim::PseudoTerminal::Open(error);
  if (!terminal) {
    std::cerr << "zrk71-sim: " << error << '\n';
    return 1;
  }
  const std::string link = options.Text("--link");
  if (!link.empty()) {
    std::error_code ignored;
    std::filesystem::remove(link, ignored);
    std::error_code failed;
    std::filesystem::create_symlink(terminal->path(), link, failed);
    if (failed) {
      std::cerr << "zrk71-sim: cannot make the link " << link << ": " << failed.message() << '\n';
      return 1;
    }
  }
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  std::cout << terminal->path() << std::endl;

  Emulator emulator(options, radio, *terminal);
  const bool served = emulator.Run();
  const bool saved = emulator.SaveMemory();
  if (!link.empty()) {
    std::error_code ignored;
    std::filesystem::remove(link, ignored);
  }
  return served && saved ? 0 : 1;
}
