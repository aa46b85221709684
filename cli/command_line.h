#pragma once
// What the command lines of zrk71-cli and zrk71-sim share: CLI11 set up alike, whole numbers
// checked against their range, the files named checked before any work, and a failed write to
// stdout reported.
#include <filesystem>
#include <optional>
#include <streambuf>
#include <string>

// CLI11 is heavy to compile: only the files that define a command line include it.
namespace CLI {
class App;
class Validator;
}  // namespace CLI

namespace zrk71::cmdline {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
// A tool ended by signal N exits with 128 + N, as the shell reports it.
inline constexpr int kExitSignalBase = 128;

// A whole number from `min` to `max`, in decimal ("010" is ten, not eight); the message names
// the range.
CLI::Validator WholeNumber(long long min, long long max);

// A text of at most `length` characters that is not empty.
CLI::Validator TextOfAtMost(std::size_t length);

// The tool's name in messages, help on --help and -h, and no option given twice.
void SetUp(CLI::App& app, const std::string& tool);

// Parses the command line; nullopt to go on, else the exit status: help printed on stdout, or
// a command line that is not understood reported on stderr.
std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv);

// Why `path` cannot be read as a file, in the system's words; empty when it can.
std::string CannotRead(const std::filesystem::path& path);
// Why a file cannot be written at `path` (found without writing it); empty when it can.
std::string CannotWrite(const std::filesystem::path& path);
// True when both paths name one existing file.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// std::cout for the life of the object, keeping the system's reason when a write fails.
class CheckedStdout : public std::streambuf {
 public:
  explicit CheckedStdout(std::string tool);
  ~CheckedStdout() override;
  CheckedStdout(const CheckedStdout&) = delete;
  CheckedStdout& operator=(const CheckedStdout&) = delete;

  // `status`, unless what the tool printed could not be written: then 1, with the reason on
  // stderr.
  int Finish(int status);

 protected:
  int overflow(int c) override;
  int sync() override;

 private:
  std::string tool_;
  std::streambuf* previous_;
  char buffer_[4096];
  int failure_ = 0;  // errno of the first failed write
};

}  // namespace zrk71::cmdline
