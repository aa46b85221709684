/*
 * Runs the built tools from the tests through the shell, inside a test's temporary folder, and
 * captures their output. BackgroundSim starts the simulator in the background, learns its process
 * id and the paths it prints to sim.out, and stops it on destruction. Every wait polls every 10 ms
 * and gives up after a 20-second limit.
 */
#include "support/tool_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace zrk71::testing {

namespace fs = std::filesystem;

namespace {
// The most time allowed for the simulator to start, print its paths, or exit after a signal.
constexpr std::chrono::seconds kStartAndStopLimit{20};
}  // namespace

fs::path ToolFolder() {
  return ZRK71_BIN_DIR;
}

// A file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Missing parent folders are created first.
void WriteText(const fs::path& path, const std::string& text) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

ToolResult Cli(const TempDir& dir, const std::string& arguments) {
  return RunTool(dir, "zrk71-cli", arguments);
}

ToolResult RunTool(const TempDir& dir, const std::string& tool, const std::string& arguments,
                   const std::string& launcher) {
  return RunProgram(dir, ToolFolder() / tool, arguments, launcher);
}

// Output and errors go to files named after the program in the test's folder, and are read back
// after it ends.
ToolResult RunProgram(const TempDir& dir, const fs::path& program, const std::string& arguments,
                      const std::string& launcher) {
  const fs::path out = dir / (program.filename().string() + ".out");
  const fs::path err = dir / (program.filename().string() + ".err");
  // The captures come first, so that a redirection in `arguments` wins over them. The user's
  // data folder (where the tool keeps backups of the radio) is the test's own.
  const std::string command = "cd '" + dir.path().string() + "' && XDG_DATA_HOME='" +
                              (dir / "user-data").string() + "' " + launcher + " '" +
                              program.string() + "' > '" + out.string() + "' 2> '" +
                              err.string() + "' " + arguments;
  const int status = std::system(command.c_str());
  // An exit by signal rather than a normal exit gives -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
}

// When running as root the tools are started under another user and group with no extra groups;
// otherwise nothing is put in front of them.
std::string UnprivilegedLauncher() {
  constexpr const char* kNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  return ::geteuid() == 0 ? kNobody : "";
}

// The shell puts the simulator in the background and prints its process id, which is read back.
// The loop then waits until sim.out holds one complete line, the simulator's path. It stops early
// if the simulator has exited or the time limit passes.
BackgroundSim::BackgroundSim(const TempDir& dir, const std::string& options,
                             const std::string& errorFile)
    : dir_(dir) {
  fs::remove(dir / "sim.out");  // so that an earlier emulator's path is never taken
  const std::string command = "cd '" + dir.path().string() + "' && { '" +
                              (ToolFolder() / "zrk71-sim").string() + "' --baud 0 --save sim.bin " +
                              options + " > sim.out 2> '" + errorFile + "' & } ; echo $!";
  FILE* shell = popen(command.c_str(), "r");
  if (shell != nullptr) {
    // Without a readable id, pid_ stays -1, so Running is false and Stop does nothing.
    if (std::fscanf(shell, "%d", &pid_) != 1) pid_ = -1;
    pclose(shell);
  }
  const auto deadline = std::chrono::steady_clock::now() + kStartAndStopLimit;
  while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
    const std::string out = ReadText(dir / "sim.out");
    if (out.find('\n') != std::string::npos) {
      path_ = out.substr(0, out.find('\n'));
      break;
    }
    if (!Running()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Rereads sim.out from the start on each pass. A last line without its newline may still be
// half-written, so it is left out.
std::vector<std::string> BackgroundSim::Paths(std::size_t count) const {
  const auto deadline = std::chrono::steady_clock::now() + kStartAndStopLimit;
  std::vector<std::string> paths;
  while (std::chrono::steady_clock::now() < deadline) {
    std::stringstream out(ReadText(dir_ / "sim.out"));
    paths.clear();
    for (std::string line; paths.size() < count && std::getline(out, line);) {
      if (!out.eof()) paths.push_back(line);
    }
    // A simulator that has exited prints no more, so waiting longer is pointless.
    if (paths.size() == count || !Running()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return paths;
}

BackgroundSim::~BackgroundSim() {
  Stop();
}

bool BackgroundSim::Running() const {
  // Signal 0 sends nothing; it only asks whether the process still exists.
  return pid_ > 0 && kill(pid_, 0) == 0;
}

// Sends the signal and waits for the process to end, up to the time limit.
void BackgroundSim::Stop(int signal) {
  if (pid_ <= 0) return;
  kill(pid_, signal);
  const auto deadline = std::chrono::steady_clock::now() + kStartAndStopLimit;
  while (Running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Cleared even if the process outlived the limit, so a later Stop or the destructor sends
  // nothing.
  pid_ = -1;
}

}  // namespace zrk71::testing
