#pragma once
// The main window's file commands with their questions in order: New, Initialise, Open, Save,
// Save as, and the question before the window closes. The window supplies the redraw; data
// files, new data and the texts come from the core.
#include <functional>
#include <string>
#include <string_view>

#include "base/file_chooser.h"
#include "base/file_system.h"
#include "base/fixed_messages.h"
#include "base/texts.h"
#include "base/user_prompt.h"
#include "document/workspace.h"

namespace zrk71 {

inline constexpr std::string_view kDataFilePattern = "*.dat";
inline constexpr std::string_view kDataFileExtension = ".dat";

// A name chosen to save data under, with ".dat" added when its file name has no extension
// ("radio" becomes "radio.dat"; "radio.bak" stays as it is).
std::string WithDataFileExtension(const std::string& path);

struct FileCommandHooks {
  // Builds the default data (NewData) and clears the grids' clipboards.
  std::function<void()> resetData;
  // Redraws the lists and the caption (ShowListByData).
  std::function<void()> redraw;
  // The file name changed without new data (after Save as): the caption follows.
  std::function<void()> fileNameChanged;
  // A data file was opened or written under its own name (File > Open Recent lists it).
  std::function<void(const std::string& path)> fileUsed;
};

class FileCommands {
 public:
  FileCommands(Workspace& workspace, UserPrompt& prompt, FileChooser& files,
               const TextSource& texts, FileCommandHooks hooks,
               FileSystem& disk = RealFileSystem());

  // Changed data: the "9001" question (Yes saves; every answer goes on). Then, unless
  // initialising, "All data will be reset." (OK goes on). Then new data and a redraw.
  void New();
  // New without the reset question.
  void Initialise();
  // Changed data: "File has been modify,save it now?" (Yes saves, Cancel ends). Then the open
  // dialog and the load; a file that cannot be loaded keeps the data and the file name.
  void Open();
  // As Open, with the path given (command line, a file dropped on the window).
  void OpenPath(const std::string& path);
  // As OpenPath for a backup of the radio: the data opens untitled, so that Save asks for a
  // name and the backup stays as the radio held it.
  void OpenBackup(const std::string& path);
  // Untitled data: Save as. Otherwise the overwrite question, then the write. True when written.
  bool Save();
  // The save dialog preset to the current file name, then the write (a name without extension
  // gets ".dat"). True when written.
  bool SaveAs();
  // Before the window closes: changed data asks whether to save. Yes saves (and closes only
  // when the data was written), No closes, Cancel keeps the window.
  bool ConfirmClose();
  // Before a read from the radio: changed data asks the "9001" question; Yes saves. Any answer
  // goes on.
  void AskSaveBeforeRead();

 private:
  std::string Fixed(FixedTextId id) const;
  bool AskSaveChangedData();  // false: cancelled
  void Load(const std::string& path, bool untitled = false);
  bool Write();
  // The whole configuration's check before a save; false after showing its refusal.
  bool Checked();
  void ShowFailure(const std::string& message);

  Workspace& workspace_;
  UserPrompt& prompt_;
  FileChooser& files_;
  const TextSource& texts_;
  FileCommandHooks hooks_;
  FileSystem& disk_;
  bool initialising_ = false;
};

}  // namespace zrk71
