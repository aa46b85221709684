/*
 * Command-line helpers that turn file checks, prompts and encode failures into one-line messages
 * on stderr with the failure exit code, and that open, check, encode and save a workspace.
 * OutputFiles passes each file operation on to files_, but treats kStdoutName as standard output
 * so that data and printed text stay in order; Outputs() hands out the one shared instance that
 * saving and the write check use. StderrProgress writes progress either as one rewritten terminal
 * line or as log lines at each tenth, and counts its updates. OptionPassword reads that count to
 * tell whether progress moved after it gave out the password.
 */
#include "cli_support.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "document/image_file.h"
#include "editors/configuration_check.h"
#include "records/channel_texts.h"

namespace zrk71::cli {

namespace fs = std::filesystem;

// An empty result means no objection: an error from the status call, a character device, or
// anything that is neither a folder nor a regular file (such as a missing path) all return empty.
std::string NotASerialPort(const std::string& port) {
  std::error_code error;
  const fs::file_status status = fs::status(port, error);
  if (error || fs::is_character_file(status)) return {};
  if (fs::is_directory(status)) return port + " is a folder, not a serial port";
  if (fs::is_regular_file(status)) return port + " is a file, not a serial port";
  return {};
}

int Fail(const std::string& message) {
  // Callers can write `return Fail(...)`, because the failure exit code comes back with the
  // printed message.
  std::cerr << kTool << ": " << TerminalText(message) << '\n';
  return kExitFailed;
}

namespace {
// What a prompt said, on one line.
std::string OneLine(const std::string& said) {
  std::string line = said;
  while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}
}  // namespace

bool OpenInputFile(Workspace& workspace, const std::string& path) {
  // An unreadable path is reported with its reason before any open is tried; the prompt's text is
  // gathered in said and printed as one line only if the open fails.
  if (const std::string reason = CannotRead(path); !reason.empty()) {
    Fail("cannot read " + path + ": " + reason);
    return false;
  }
  std::ostringstream said;
  ConsolePrompt prompt(said);
  // The messages are the built-in English ones: the command line speaks English.
  if (OpenDataFileAt(workspace, path, prompt, LanguageTexts())) return true;
  Fail(path + ": " + OneLine(said.str()));
  return false;
}

FileKind OutputFiles::Kind(const fs::path& path) const { return files_.Kind(path); }

FileContent OutputFiles::ReadFile(const fs::path& path, std::size_t maxSize) const {
  return files_.ReadFile(path, maxSize);
}

FileStatus OutputFiles::WriteFileAtomically(const fs::path& path,
                                            std::span<const std::uint8_t> bytes) {
  return WriteFileAtomicallyInChunks(path, SingleChunk(bytes));
}

FileStatus OutputFiles::WriteFileAtomicallyInChunks(const fs::path& path,
                                                    const FileChunks& chunks) {
  // Data for kStdoutName goes through std::cout chunk by chunk until an empty chunk ends it.
  if (path == kStdoutName) {
    // Through std::cout, in order with what the tool prints; a stdout that cannot be written is
    // reported when the tool ends.
    for (std::span<const std::uint8_t> chunk = chunks(); !chunk.empty(); chunk = chunks()) {
      std::cout.write(reinterpret_cast<const char*>(chunk.data()),
                      static_cast<std::streamsize>(chunk.size()));
    }
    std::cout.flush();
    return {};
  }
  if (files_.IsStream(path)) {
    // Another stream: text already printed is flushed first so that it comes out before the data.
    std::cout.flush();  // what was printed before comes first
    return files_.WriteStreamInChunks(path, chunks);
  }
  return files_.WriteFileAtomicallyInChunks(path, chunks);
}

FileStatus OutputFiles::CreateNewFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
  return files_.CreateNewFile(path, bytes);
}

// Standard output counts as a stream too, which lets CannotWriteOutput skip its write check for
// it.
bool OutputFiles::IsStream(const fs::path& path) const {
  return path == kStdoutName || files_.IsStream(path);
}

FileStatus OutputFiles::WriteStream(const fs::path& path, std::span<const std::uint8_t> bytes) {
  return path == kStdoutName ? WriteFileAtomically(path, bytes) : files_.WriteStream(path, bytes);
}

FileStatus OutputFiles::WriteStreamInChunks(const fs::path& path, const FileChunks& chunks) {
  return path == kStdoutName ? WriteFileAtomicallyInChunks(path, chunks)
                             : files_.WriteStreamInChunks(path, chunks);
}

FileStatus OutputFiles::CreateDirectories(const fs::path& path) {
  return files_.CreateDirectories(path);
}

std::vector<fs::path> OutputFiles::ListFiles(const fs::path& folder) const {
  return files_.ListFiles(folder);
}

FileStatus OutputFiles::RemoveFile(const fs::path& path) { return files_.RemoveFile(path); }

OutputFiles& Outputs() {
  // A function-local static: one OutputFiles for the whole process, made on first use.
  static OutputFiles outputs;
  return outputs;
}

std::string CannotWriteOutput(const std::string& path) {
  if (Outputs().IsStream(path)) return {};
  return CannotWrite(path);
}

bool EncodeInputFile(Workspace& workspace, const std::string& path, RadioImage& image) {
  // The configuration check for the radio comes first; the prompt's warnings are printed only when
  // the encode goes on to succeed.
  if (!PassesCheck(workspace, path, CheckFor::Radio)) return false;
  std::ostringstream said;
  ConsolePrompt prompt(said);
  EncodeFailure failure;
  const bool encoded = EncodeWorkspaceImage(workspace, image, prompt, &failure);
  if (encoded) {
    std::cerr << TerminalText(said.str());  // the warnings of an encode that went on ("Name is too long!")
    return true;
  }
  // A nonzero failure channel means one channel field could not be encoded, and the message names
  // its field and value; otherwise the prompt's text is reported.
  if (failure.channel != 0) {
    // The field and its value, so that the user knows what to correct.
    Fail(path + ": channel " + ChannelListLabel(failure.channel) +
         " cannot be encoded for the radio: its field " + failure.field + " holds \"" +
         failure.value + "\", which the radio's memory cannot hold; correct that value and "
         "try again");
  } else {
    Fail(path + ": " + OneLine(said.str()));
  }
  return false;
}

bool PassesCheck(const Workspace& workspace, const std::string& path, CheckFor purpose) {
  const LanguageTexts texts;
  const std::string refusal = ConfigurationRefusal(CheckWorkspace(workspace, texts, purpose), texts);
  if (refusal.empty()) return true;
  Fail(path + ": " + refusal);
  return false;
}

int SaveOutputFile(Workspace& workspace, const std::string& path, bool asTheRadioHoldsIt) {
  // A save in the form the radio holds skips the file check; other saves must pass it before
  // anything is written.
  if (!asTheRadioHoldsIt && !PassesCheck(workspace, path, CheckFor::File)) return kExitFailed;
  // The path is set on the workspace before saving, because SaveDataFile is given no path of its
  // own.
  workspace.CurrentFilePath = path;
  const DataFileResult saved = SaveDataFile(workspace, LanguageTexts(), Outputs());
  if (saved) return kExitOk;
  std::string reason = CannotWriteOutput(path);
  // A reason from the write check comes first; failing that, the error code's message if one is
  // set, and otherwise the save's own message.
  if (reason.empty()) reason = saved.Error ? saved.Error.message() : saved.Message;
  return Fail("cannot write " + path + ": " + reason);
}

void StderrProgress::Open(const std::string& title, const std::string&,
                          const std::function<void()>& start) {
  // lastTenth_ is reset and 0% is reported before start runs, so a log always gets its first line.
  title_ = title;
  lastTenth_ = -1;
  SetProgressValue(0);
  start();
}

void StderrProgress::SetProgressValue(int percent) {
  // Every call is counted, terminal or not; OptionPassword compares this count.
  ++updates_;
  if (terminal_) {
    std::cerr << '\r' << title_ << ": " << percent << '%' << std::flush;
    return;
  }
  // A log keeps every line: one at each tenth reached.
  const int tenth = percent / 10;
  if (tenth <= lastTenth_) return;
  lastTenth_ = tenth;
  std::cerr << title_ << ": " << percent << "%\n";
}

void StderrProgress::SetPhase(const std::string& phase) {
  // On a terminal the newline ends the line rewritten with '\r'; the reset lets the next phase log
  // again from its first tenth.
  std::cerr << (terminal_ ? "\n" : "") << phase << '\n';
  lastTenth_ = -1;
}

void StderrProgress::Close() {
  if (terminal_) std::cerr << '\n';
}

std::optional<std::string> OptionPassword::AskPassword(const std::string&) {
  if (!password_) {
    std::cerr << "The radio has a password: give it with --password.\n";
    return std::nullopt;
  }
  // The update count at the moment the password is given out is kept, so Refused can tell if
  // progress moved after it.
  askedAtUpdate_ = progress_.updates();
  return password_;
}

bool OptionPassword::Refused() const {
  // True only when the password was given out and no progress update came after it: asked at 12
  // updates and still at 12.
  return askedAtUpdate_ && *askedAtUpdate_ == progress_.updates();
}

}  // namespace zrk71::cli
