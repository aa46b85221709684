/*
 * Checks the files named on a command line before any work is done, validates whole numbers and
 * short texts for CLI11 options, and parses every tool's command line in the same way. CannotRead
 * and CannotWrite find their answer by really opening the file (never truncating it) or by
 * creating and removing a throwaway file, so each reason is the system's own. CheckedStdout takes
 * over std::cout's buffer for its lifetime and keeps the errno of the first failed write. Finish
 * must run after everything has been printed, so that a lost write becomes exit status 1.
 */
#include "command_line.h"

#include <CLI/CLI.hpp>

#include "base/fixed_text.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <random>

namespace zrk71::cmdline {

namespace fs = std::filesystem;

namespace {

// The C library's text for an errno value, so that every check words its reason the same way.
std::string SystemReason(int error) {
  return std::strerror(error);
}

// Whether a new file can be made in `folder`: a file of an unpredictable name is made
// exclusively and removed again.
std::string CannotCreateIn(const fs::path& folder) {
  std::random_device random;
  // "wbx" creates the file exclusively and fails with EEXIST when the name is taken, so an
  // existing file is never opened. Eight random names are tried before giving up.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const fs::path probe = folder / (".zrk71-" + std::to_string(random()) + ".probe");
    errno = 0;
    if (std::FILE* file = std::fopen(probe.string().c_str(), "wbx")) {
      std::fclose(file);
      std::error_code ignored;
      fs::remove(probe, ignored);
      return {};
    }
    // Any other failure, such as a denied permission or a read-only file system, is the folder's
    // real problem and is returned at once.
    if (errno != EEXIST) return SystemReason(errno);
  }
  return {};  // only names that happen to exist: let the save itself decide
}

}  // namespace

std::string CannotRead(const fs::path& path) {
  std::error_code error;
  // A folder is reported as EISDIR before fopen runs, because opening a directory for reading can
  // succeed on some systems.
  if (fs::is_directory(path, error)) return SystemReason(EISDIR);
  errno = 0;
  std::FILE* file = std::fopen(path.string().c_str(), "rb");
  if (file == nullptr) return SystemReason(errno);
  std::fclose(file);
  return {};
}

std::string CannotWrite(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // A status error other than "not found" (for example, no permission on a parent folder) is
  // returned as the system words it.
  if (error && error != std::errc::no_such_file_or_directory) return error.message();
  if (fs::exists(status)) {
    if (fs::is_directory(status)) return SystemReason(EISDIR);
    if (!fs::is_regular_file(status)) return "it is not a regular file";
    errno = 0;
    // An existing file is opened for update, so the check proves it is writable without losing its
    // content.
    std::FILE* file = std::fopen(path.string().c_str(), "r+b");  // opened, not truncated
    if (file == nullptr) return SystemReason(errno);
    std::fclose(file);
    return {};
  }
  // A bare name such as "out.dat" has an empty parent and is checked against the current folder.
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  const fs::file_status folderStatus = fs::status(folder, error);
  if (error && error != std::errc::no_such_file_or_directory) return error.message();
  if (!fs::exists(folderStatus)) return SystemReason(ENOENT);
  if (!fs::is_directory(folderStatus)) return SystemReason(ENOTDIR);
  return CannotCreateIn(folder);
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // equivalent sets an error when either path does not exist, so a new output never counts as the
  // input.
  return fs::equivalent(a, b, error) && !error;
}

CLI::Validator WholeNumber(long long min, long long max) {
  // CLI11 reads integers in any base ("010" as eight): the text is handed on in decimal.
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        long long value = 0;
        const char* end = text.data() + text.size();
        // from_chars reads decimal only and accepts no leading blank or '+'. "010" gives 10, while
        // "0x10" stops at 'x', so stop != end and it is refused.
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (text.empty() || stop != end || error != std::errc{} || value < min || value > max) {
          return "\"" + text + "\" is not a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max);
        }
        // The text is rewritten in canonical decimal ("010" becomes "10"), so CLI11's own
        // conversion can no longer read it in another base.
        text = std::to_string(value);
        return {};
      },
      "");
}

CLI::Validator TextOfAtMost(std::size_t length) {
  return CLI::Validator(
      [length](std::string& text) -> std::string {
        if (text.empty()) return "must not be empty";
        // size() counts the bytes of the std::string, so a multibyte UTF-8 letter uses up more
        // than one of `length`.
        if (text.size() > length) {
          return "\"" + text + "\" is longer than " + std::to_string(length) + " characters";
        }
        return {};
      },
      "");
}

void SetUp(CLI::App& app, const std::string& tool) {
  app.name(tool);
  // By default an option given twice is a parse error. The options that may repeat set TakeAll
  // themselves.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::Throw);
  app.get_formatter()->column_width(26);
}

std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success&) {  // --help
    std::cout << app.help();
    return kExitOk;
  } catch (const CLI::ParseError& error) {
    std::cerr << app.get_name() << ": " << zrk71::TerminalText(error.what()) << " (try --help)\n";
    return kExitUsage;
  }
  return std::nullopt;
}

CheckedStdout::CheckedStdout(std::string tool)
    : tool_(std::move(tool)), previous_(std::cout.rdbuf(this)) {
  // Output gathers in buffer_ and goes to stdout only when the buffer fills, on flush, or in
  // Finish.
  setp(buffer_, buffer_ + sizeof buffer_);
}

CheckedStdout::~CheckedStdout() {
  // Whatever is still buffered is flushed before std::cout gets its old buffer back.
  sync();
  std::cout.rdbuf(previous_);
}

int CheckedStdout::overflow(int c) {
  // Called when the buffer is full: it is emptied first, and then the pending character goes into
  // the freed space.
  if (sync() != 0) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int CheckedStdout::sync() {
  const auto size = static_cast<std::size_t>(pptr() - pbase());
  // After the first failure nothing more is written. The buffer is still reset, so later output is
  // dropped instead of piling up.
  if (size > 0 && failure_ == 0) {
    errno = 0;
    if (std::fwrite(pbase(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
      // A short write that sets no errno is still recorded, as EIO, so that failure_ cannot stay
      // 0.
      failure_ = errno != 0 ? errno : EIO;
    }
  }
  setp(buffer_, buffer_ + sizeof buffer_);
  return failure_ == 0 ? 0 : -1;
}

int CheckedStdout::Finish(int status) {
  sync();
  // The command's own status holds only when every byte reached stdout.
  if (failure_ == 0) return status;
  std::cerr << tool_ << ": cannot write the output: " << std::strerror(failure_) << '\n';
  return kExitFailed;
}

}  // namespace zrk71::cmdline
