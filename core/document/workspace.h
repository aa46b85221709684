#pragma once
// The configuration the program holds for its run: the working records, the band variant, and
// the file copy (what the data file holds, or will hold once saved), with the file state. The
// window, the command-line tool and the link each hold one Workspace.
#include <cstdint>
#include <string>

#include "base/model_identity.h"
#include "base/texts.h"
#include "base/user_prompt.h"
#include "base/band.h"
#include "document/edit_history.h"
#include "records/data_file_layout.h"
#include "records/radio_data.h"

namespace zrk71 {

inline constexpr const char* kUntitledFileName = "new.dat";
inline constexpr const char* kDefaultCommBookFileName = "new.cb";

struct Workspace {
  RadioData Data;  // the working records the editors change
  BandState Band;
  std::string ModelId = std::string(kModelId);
  // The file copy: the data record as last saved, opened or prepared, and the 203 channel
  // records of the file (positions from ChannelCount on keep what they held).
  DataFileContent FileCopy;
  std::string CurrentFilePath = kUntitledFileName;
  std::string CommBookFilePath = kDefaultCommBookFileName;
  bool Untitled = true;  // the data has no file of its own yet
  EditHistory History;   // the steps Undo and Redo walk through
};

// Header from this program's values; the working records and the first ChannelCount channels
// into the file copy.
void PrepareFileCopy(Workspace& workspace);
// The reverse: the file copy into the working records, ModelId and the band from the header.
void ApplyFileCopy(Workspace& workspace);
// Whether the working data differs from the file copy.
bool DataChanged(const Workspace& workspace);

enum class OpenResult { Opened, FileDataError, ModelError, VersionError, FileError };

// Writes the data to CurrentFilePath, replacing an existing file only by a complete new one.
// A failure shows "file error." and changes nothing (the file copy, Untitled and the file on
// disk stay as they were).
bool SaveDataFile(Workspace& workspace, UserPrompt& prompt, Language language);
// Checks and loads CurrentFilePath (the caller then redraws). Every failure shows its message
// and leaves the data as it was: "File Data Error!", "Model Error!", "Version Error!", or
// "file error." for a file that cannot be read.
OpenResult OpenDataFile(Workspace& workspace, UserPrompt& prompt, Language language);
// Loads a default data file without checks; with forceHeader its header becomes this
// program's. A file that cannot be loaded leaves the working data in force (PrepareFileCopy).
bool LoadDefaultFile(Workspace& workspace, const std::string& path, bool forceHeader);

}  // namespace zrk71
