#pragma once
// The configuration the program holds for its run: the working records, the band variant, and
// the file copy (what the data file holds, or will hold once saved), with the file state. The
// window, the command-line tool and the link each hold one Workspace.
#include <cstdint>
#include <string>
#include <system_error>

#include "base/model_identity.h"
#include "base/texts.h"
#include "base/user_prompt.h"
#include "base/band.h"
#include "base/file_system.h"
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

enum class DataFileStatus { Done, FileDataError, ModelError, VersionError, FileError };

// What became of a save or an open. The caller shows the message of a failure.
struct [[nodiscard]] DataFileResult {
  DataFileStatus Status = DataFileStatus::Done;
  std::string Message;    // empty when done
  std::error_code Error;  // the system's reason behind a FileError
  explicit operator bool() const { return Status == DataFileStatus::Done; }
};

// Writes the data to CurrentFilePath through the safe save. A failure ("file error.") changes
// nothing: the file copy, Untitled and the file on disk stay as they were.
DataFileResult SaveDataFile(Workspace& workspace, const TextSource& texts,
                            FileSystem& files = RealFileSystem());
// Language-file id ("OTHER") of the line an open adds to "file error.": the path and the
// system's reason.
inline constexpr int kTextCannotReadDataFile = 7400;

// Checks and loads CurrentFilePath (the caller then redraws). Every failure leaves the data as
// it was: "File Data Error!" (wrong length, a channel count beyond the table, a channel record
// numbered outside 1 to 203 or a number given twice), "Model Error!"
// (another model, or a band code this program does not know), "Version Error!", or
// "file error." for a file that cannot be read, followed by its path and the system's reason.
DataFileResult OpenDataFile(Workspace& workspace, const TextSource& texts,
                            FileSystem& files = RealFileSystem());
// Loads a default data file without checks; with forceHeader its header becomes this
// program's. A file that cannot be loaded leaves the working data in force (PrepareFileCopy).
bool LoadDefaultFile(Workspace& workspace, const std::string& path, bool forceHeader,
                     FileSystem& files = RealFileSystem());

}  // namespace zrk71
