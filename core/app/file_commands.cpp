/*
 * Runs the window's file commands over one workspace. A command that replaces or discards data
 * first asks about unsaved changes. A save first checks the configuration, and reading and writing
 * go through OpenDataFile and SaveDataFile on the given FileSystem. Failures are shown as critical
 * messages. The window learns of changes through the resetData, redraw, fileUsed and
 * fileNameChanged hooks, each called only when set.
 */
#include "app/file_commands.h"

#include "app/main_window_rules.h"
#include "base/fixed_messages.h"
#include "editors/configuration_check.h"

namespace zrk71 {

// Only the file name is examined, so dots in folders do not count. "radio" and ".hidden" get the
// extension appended, "radio." gets it without its first character, and a name with any other
// extension stays as typed.
std::string WithDataFileExtension(const std::string& path) {
  const std::string name = FileNamePart(path);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return path + std::string(kDataFileExtension);
  // A name ending in a dot ("radio.") is given the extension after that dot.
  if (dot + 1 == name.size()) return path + std::string(kDataFileExtension.substr(1));
  return path;
}

FileCommands::FileCommands(Workspace& workspace, UserPrompt& prompt, FileChooser& files,
                           const TextSource& texts, FileCommandHooks hooks, FileSystem& disk)
    : workspace_(workspace),
      prompt_(prompt),
      files_(files),
      texts_(texts),
      hooks_(std::move(hooks)),
      disk_(disk) {}

std::string FileCommands::Fixed(FixedTextId id) const {
  return FixedText(texts_, id);
}

// Yes saves first; No and Cancel both let the caller go on.
void FileCommands::AskSaveBeforeRead() {
  if (!DataChanged(workspace_)) return;
  const std::string question = texts_.LookupSectionText(kMessageSection, kMsgSaveChangedData);
  if (prompt_.Ask(question, {}, PromptButtons::YesNoCancel, PromptIcon::Warning) ==
      PromptAnswer::Yes) {
    Save();
  }
}

// While initialising_, the reset confirmation is skipped; the save question is still asked when
// data changed.
void FileCommands::New() {
  AskSaveBeforeRead();  // the same question, and every answer goes on
  if (!initialising_ && prompt_.Ask(Fixed(FixedTextId::AllDataReset), {}, PromptButtons::OkCancel,
                                    PromptIcon::Warning) != PromptAnswer::Ok) {
    return;
  }
  if (hooks_.resetData) hooks_.resetData();
  ClearHistory(workspace_);
  if (hooks_.redraw) hooks_.redraw();
}

// Runs New without asking to confirm the reset.
void FileCommands::Initialise() {
  initialising_ = true;
  New();
  initialising_ = false;
}

// Yes saves and goes on and No goes on; any other answer stops the caller.
bool FileCommands::AskSaveChangedData() {
  if (!DataChanged(workspace_)) return true;
  switch (prompt_.Ask(Fixed(FixedTextId::SaveChangedQuestion), {}, PromptButtons::YesNoCancel,
                      PromptIcon::Warning)) {
    case PromptAnswer::Yes:
      Save();
      return true;
    case PromptAnswer::No:
      return true;
    default:
      return false;
  }
}

void FileCommands::Open() {
  if (!AskSaveChangedData()) return;
  const auto path =
      files_.ChooseFileToOpenOf({Fixed(FixedTextId::DataFileFilterName),
                                 std::string(kDataFilePattern), texts_.LookupText(kTextAllFiles)});
  if (path) Load(*path);
}

void FileCommands::OpenPath(const std::string& path) {
  if (AskSaveChangedData()) Load(path);
}

void FileCommands::OpenBackup(const std::string& path) {
  if (AskSaveChangedData()) Load(path, true);
}

// The path is set before OpenDataFile, which reads it from the workspace. A backup opened with
// `untitled` is not reported through fileUsed.
void FileCommands::Load(const std::string& path, bool untitled) {
  const std::string previous = workspace_.CurrentFilePath;
  workspace_.CurrentFilePath = path;
  const DataFileResult opened = OpenDataFile(workspace_, texts_, disk_);
  if (!opened) {
    ShowFailure(opened.Message);
    // The data stayed as it was, so it keeps its own name (a later Save must not write over
    // the file that was refused).
    workspace_.CurrentFilePath = previous;
    return;
  }
  if (untitled) workspace_.Untitled = true;  // before the redraw, which the caption follows
  if (hooks_.redraw) hooks_.redraw();
  if (!untitled && hooks_.fileUsed) hooks_.fileUsed(path);
}

// Untitled data goes to Save As; otherwise writing over the current file must be confirmed with
// Ok.
bool FileCommands::Save() {
  if (!Checked()) return false;
  if (workspace_.Untitled) return SaveAs();
  const std::string question =
      OverwriteQuestion(workspace_.CurrentFilePath, Fixed(FixedTextId::OverwriteQuestion));
  if (prompt_.Ask(question, {}, PromptButtons::OkCancel, PromptIcon::Question) !=
      PromptAnswer::Ok) {
    return false;
  }
  return Write();
}

// The chosen path gets the data file extension. If the write fails, the previous name is restored
// and fileNameChanged is not called.
bool FileCommands::SaveAs() {
  if (!Checked()) return false;
  const auto path = files_.ChooseFileToSaveOf(
      workspace_.CurrentFilePath,
      {Fixed(FixedTextId::DataFileFilterName), std::string(kDataFilePattern), {}});
  if (!path) return false;
  const std::string previous = workspace_.CurrentFilePath;
  workspace_.CurrentFilePath = WithDataFileExtension(*path);
  if (!Write()) {
    workspace_.CurrentFilePath = previous;
    return false;
  }
  if (hooks_.fileNameChanged) hooks_.fileNameChanged();
  return true;
}

// fileUsed is called only after a successful write.
bool FileCommands::Write() {
  const DataFileResult saved = SaveDataFile(workspace_, texts_, disk_);
  if (!saved) ShowFailure(saved.Message);
  if (saved && hooks_.fileUsed) hooks_.fileUsed(workspace_.CurrentFilePath);
  return static_cast<bool>(saved);
}

// An empty refusal means the configuration passed its checks.
bool FileCommands::Checked() {
  const std::string refusal = ConfigurationRefusal(CheckWorkspace(workspace_, texts_), texts_);
  if (refusal.empty()) return true;
  ShowFailure(refusal);
  return false;
}

void FileCommands::ShowFailure(const std::string& message) {
  prompt_.Ask(message, {}, PromptButtons::Ok, PromptIcon::Critical);
}

// After Yes, closing goes on only if the save succeeded and left no unsaved changes.
bool FileCommands::ConfirmClose() {
  if (!DataChanged(workspace_)) return true;
  switch (prompt_.Ask(Fixed(FixedTextId::SaveChangedQuestion), {}, PromptButtons::YesNoCancel,
                      PromptIcon::Warning)) {
    case PromptAnswer::Yes:
      return Save() && !DataChanged(workspace_);
    case PromptAnswer::No:
      return true;
    default:
      return false;
  }
}

}  // namespace zrk71
