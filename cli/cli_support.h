#pragma once
// What the commands of zrk71-cli share: the radio command's options, the English texts, the
// checks of the files named on the command line and the progress and password faces of a
// transfer.
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/language_texts.h"
#include "document/workspace.h"
#include "editors/configuration_check.h"
#include "command_line.h"
#include "link/console_prompt.h"
#include "app/program_folders.h"
#include "base/program_folder.h"
#include "link/radio_transfers.h"

namespace zrk71::cli {

using cmdline::CannotRead;
using cmdline::CannotWrite;
using cmdline::kExitFailed;
using cmdline::kExitOk;
using cmdline::kExitSignalBase;
using cmdline::kExitUsage;
using cmdline::SameFile;

inline constexpr const char* kTool = "zrk71-cli";

// The commands that compare (verify, write --dry-run, diff) exit 0 when equal, kExitDiffers when
// different and kExitCompareError when they could not compare (no port, another band, a damaged
// file): a script tells "differs" from "failed".
inline constexpr int kExitDiffers = 1;
inline constexpr int kExitCompareError = 2;

// read, write or info, as the command line gave it.
struct RadioCommand {
  std::string name;  // "read", "write", "verify" or "info"
  std::string port;
  std::string dataFile;  // read: the file written; write: the file sent
  std::optional<std::string> password;
  int retries = 2;
  std::optional<std::string> backupDir;  // in place of the user's data folder
  bool noBackup = false;
  bool noVerify = false;
  bool full = false;    // write: every block, not only those that differ from the radio's
  bool dryRun = false;  // write: read the radio, list what a write would change, write nothing
  // diff: what is done with the configuration read (the radio is read as verify reads it).
  std::function<void(const DataFileContent&)> afterRead;
  // read, write and verify: a radio on each port, all at once, each with its identity.
  std::vector<std::string> ports;
  std::vector<std::string> sets;  // KEY=VALUE
  std::optional<std::string> perRadio;
  std::optional<std::string> log;
  // Whether the command compares (verify, write --dry-run, diff).
  bool Compares() const { return name == "verify" || name == "diff" || (name == "write" && dryRun); }
  // The exit status of a failure: kExitCompareError for a command that compares.
  int FailedStatus() const { return Compares() ? kExitCompareError : kExitFailed; }
};

// English language texts from the program folder, or the built-in ones where it has none.
class CliTexts : public LanguageTexts {
 public:
  explicit CliTexts(const std::filesystem::path& programFolder)
      : LanguageTexts(programFolder, Language::English) {}
};

// Why `port` cannot be a serial port although it names something on the disk (a file or a
// folder given by mistake); empty otherwise.
std::string NotASerialPort(const std::string& port);

// Reports on stderr, prefixed with the tool's name; returns kExitFailed.
int Fail(const std::string& message);

// The output "-" is stdout.
inline constexpr const char* kStdoutName = "-";

// The file system of the command's outputs (-o): "-" is stdout, and a character device, a FIFO
// or an open descriptor (/dev/stdout, /dev/fd/3) is written to as a stream, never replaced by a
// file of its own (`-o /dev/stdout >> all.csv` appends); any other output gets the safe save.
// Everything else is the machine's file system.
class OutputFiles : public FileSystem {
 public:
  FileKind Kind(const std::filesystem::path& path) const override;
  FileContent ReadFile(const std::filesystem::path& path, std::size_t maxSize) const override;
  FileStatus WriteFileAtomically(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes) override;
  FileStatus WriteFileAtomicallyInChunks(const std::filesystem::path& path,
                                         const FileChunks& chunks) override;
  FileStatus CreateNewFile(const std::filesystem::path& path,
                           std::span<const std::uint8_t> bytes) override;
  bool IsStream(const std::filesystem::path& path) const override;
  FileStatus WriteStream(const std::filesystem::path& path,
                         std::span<const std::uint8_t> bytes) override;
  FileStatus WriteStreamInChunks(const std::filesystem::path& path,
                                 const FileChunks& chunks) override;
  FileStatus CreateDirectories(const std::filesystem::path& path) override;
  std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder) const override;
  FileStatus RemoveFile(const std::filesystem::path& path) override;

 private:
  FileSystem& files_ = RealFileSystem();
};
OutputFiles& Outputs();

// Loads the data file at `path`; false after saying why, with the path.
bool OpenInputFile(Workspace& workspace, const std::string& path);
// The whole configuration's check (editors/configuration_check.h); false after saying why, with
// the path.
bool PassesCheck(const Workspace& workspace, const std::string& path, CheckFor purpose);
// Encodes the data file loaded from `path` into the image a write sends; false after saying
// why, with the path and the failed check or the channel that cannot be encoded.
bool EncodeInputFile(Workspace& workspace, const std::string& path, RadioImage& image);
// Saves the workspace as the data file at `path` (an output: "-" or a stream is written to):
// kExitOk, or kExitFailed after saying why. The configuration passes the whole check first,
// unless it is saved as the radio holds it (a read keeps what the radio gave).
int SaveOutputFile(Workspace& workspace, const std::string& path, bool asTheRadioHoldsIt = false);
// Why an output cannot be written, found before any work; empty when it can (a stream can).
std::string CannotWriteOutput(const std::string& path);

bool StderrIsTerminal();
// Whether the output `path` is the tool's own stdout ("-", /dev/stdout, or the file stdout was
// sent to): the reports that go to stdout go to stderr then, so that they do not mix with it.
bool IsStdout(const std::string& path);

// Progress on stderr: "Read data from radio: 42%" updated in place on a terminal; elsewhere (a
// log, a script) a line at every tenth of the way.
class StderrProgress : public TransferProgress {
 public:
  explicit StderrProgress(bool terminal) : terminal_(terminal) {}
  void Open(const std::string& title, const std::string& label,
            const std::function<void()>& start) override;
  void SetProgressValue(int percent) override;
  // A write's phase on a line of its own; its progress follows from 0 %.
  void SetPhase(const std::string& phase) override;
  void Close() override;
  // How often the transfer has moved on.
  int updates() const { return updates_; }

 private:
  bool terminal_;
  std::string title_;
  int lastTenth_ = -1;
  int updates_ = 0;
};

// The password dialog answered by --password.
class OptionPassword : public PasswordDialog {
 public:
  OptionPassword(std::optional<std::string> password, const StderrProgress& progress)
      : password_(std::move(password)), progress_(progress) {}
  std::optional<std::string> AskPassword(const std::string&) override;
  // True when the radio asked for a password, was given --password and the transfer did not
  // move on after it: the radio did not take it.
  bool Refused() const;

 private:
  std::optional<std::string> password_;
  const StderrProgress& progress_;
  std::optional<int> askedAtUpdate_;
};

// read, write and info over a serial port; ports lists them (with `extraPath` when given).
int RunRadioCommand(const RadioCommand& command, const std::filesystem::path& programFolder);
// read, write and verify of several radios at once, each with its identity values.
int RunFleetCommand(const RadioCommand& command, const std::filesystem::path& programFolder);

// The text as one word of a shell command line.
std::string ShellWord(const std::string& text);
// Ctrl+C, SIGTERM and a closed terminal are caught so that the tool can say what became of the
// radios before it ends; the signal caught (0: none).
void CatchStopSignals();
int CaughtSignal();
int ListPorts(const std::optional<std::string>& extraPath);

}  // namespace zrk71::cli
