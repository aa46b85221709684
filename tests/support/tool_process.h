#pragma once
// The command-line tools run as processes: zrk71-cli to its end, zrk71-sim in the background.
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace zrk71::testing {

// The folder the tools are built into.
std::filesystem::path ToolFolder();

std::string ReadText(const std::filesystem::path& path);
// Writes the bytes of `text` as the whole file, making its folders.
void WriteText(const std::filesystem::path& path, const std::string& text);

struct ToolResult {
  int status = -1;  // the exit status; -1 when the tool died of a signal
  std::string out;
  std::string err;
};

// Runs `<tool> <arguments>` through the shell with `dir` as its working folder, stdout and
// stderr captured (`arguments` may redirect stdout elsewhere, as "> /dev/full"). `launcher`
// comes before the tool (a command that runs it as another user, say).
ToolResult RunTool(const TempDir& dir, const std::string& tool, const std::string& arguments,
                   const std::string& launcher = "");
// zrk71-cli <arguments> in `dir`.
ToolResult Cli(const TempDir& dir, const std::string& arguments);
// The same for a program at `program` (a copy of a tool elsewhere, say).
ToolResult RunProgram(const TempDir& dir, const std::filesystem::path& program,
                      const std::string& arguments, const std::string& launcher = "");

// A launcher that ends a tool still running after 20 seconds: an emulator that should have
// refused to start does not hold the test up.
inline constexpr const char* kEndIfStillRunning = "timeout 20";

// A launcher under which files of mode 000 cannot be read: none for an ordinary user; for root,
// the unprivileged user "nobody".
std::string UnprivilegedLauncher();

// A zrk71-sim started in the background with `--save sim.bin`; stopped (it then saves its
// memory) at the end of its scope.
class BackgroundSim {
 public:
  // Its stderr goes to `errorFile` in `dir` (a FIFO, say).
  BackgroundSim(const TempDir& dir, const std::string& options,
                const std::string& errorFile = "sim.err");
  ~BackgroundSim();
  BackgroundSim(const BackgroundSim&) = delete;
  BackgroundSim& operator=(const BackgroundSim&) = delete;

  // Sends `signal` and waits until the emulator has ended.
  void Stop(int signal = 15);
  // Whether it still runs.
  bool Running() const;
  // Its port, the first line it printed; empty when it did not start.
  const std::string& path() const { return path_; }
  // The ports of an emulator of several radios (--radios N): its first `count` lines; fewer
  // when it did not print them.
  std::vector<std::string> Paths(std::size_t count) const;
  std::filesystem::path Saved() const { return dir_ / "sim.bin"; }
  std::string Errors() const { return ReadText(dir_ / "sim.err"); }

 private:
  const TempDir& dir_;
  int pid_ = -1;
  std::string path_;
};

}  // namespace zrk71::testing
