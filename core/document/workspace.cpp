#include "document/workspace.h"

#include <algorithm>
#include <bitset>

#include "base/fixed_messages.h"
#include "base/file_system.h"
#include "document/data_file.h"

namespace zrk71 {

namespace {

int UsedChannelCount(std::int16_t count) {
  return std::clamp<int>(count, 0, kChannelTableSize);
}

// The working records other than the channel table, in one list for copying and comparing
// (a record added to RadioData belongs here too).
template <class Records, class Action>
void ForEachSettingsRecord(Records& a, Records& b, Action action) {
  action(a.Options, b.Options);
  action(a.FiveTone, b.FiveTone);
  action(a.Dtmf, b.Dtmf);
  action(a.Book, b.Book);
  action(a.Scan, b.Scan);
  action(a.Alert, b.Alert);
  action(a.RogerBeep, b.RogerBeep);
  action(a.Broadcast, b.Broadcast);
  action(a.Value6962, b.Value6962);
}

DataFileHeader CurrentHeader(const Workspace& workspace) {
  DataFileHeader header;
  SetFixed(header.FileModelId, workspace.ModelId);
  header.BandCode = workspace.Band.BandCode;
  SetFixed(header.FileVersion, kVersionText);
  return header;
}

// Headers compared as texts: a file may pad its model with NULs where this program writes
// blanks, and opening it changes nothing.
bool SameHeaderText(const DataFileHeader& a, const DataFileHeader& b) {
  return TrimFixed(a.FileModelId) == TrimFixed(b.FileModelId) && a.BandCode == b.BandCode &&
         TrimFixed(a.FileVersion) == TrimFixed(b.FileVersion);
}

DataFileResult Failure(DataFileStatus status, std::string message, std::error_code error = {}) {
  return {status, std::move(message), error};
}

// The bytes of a file of exactly the data file's length; a longer one is not read.
struct DataFileRead {
  std::optional<DataFileBytes> Bytes;
  std::error_code Error;  // the file could not be read at all
};

DataFileRead ReadDataFile(const std::string& path, FileSystem& files) {
  FileContent content = files.ReadFile(path, kDataFileSize);
  if (content.Error == make_error_code(FileErrc::TooLarge)) return {};
  if (!content) return {std::nullopt, content.Error};
  if (content.Bytes.size() != kDataFileSize) return {};
  DataFileBytes fixed;
  std::copy(content.Bytes.begin(), content.Bytes.end(), fixed.begin());
  return {fixed, {}};
}

// Every record of the list is a channel (1 to 200), VFO1, VFO2 or TRF, and none comes twice: a
// number beyond those has no place in the radio, and a second record of one would never be seen.
bool ChannelNumbersValid(const ChannelTable& table) {
  std::bitset<kChannelTableSize + 1> seen;
  for (int i = 0; i < UsedChannelCount(table.ChannelCount); ++i) {
    const int number = table.records[static_cast<std::size_t>(i)].Number;
    if (number < 1 || number > kChannelTableSize || seen[static_cast<std::size_t>(number)]) {
      return false;
    }
    seen[static_cast<std::size_t>(number)] = true;
  }
  return true;
}

}  // namespace

void PrepareFileCopy(Workspace& workspace) {
  DataFileContent& copy = workspace.FileCopy;
  copy.Header = CurrentHeader(workspace);
  ForEachSettingsRecord(workspace.Data, copy.Data, [](auto& from, auto& to) { to = from; });
  const ChannelTable& table = workspace.Data.Channels;
  const int count = UsedChannelCount(table.ChannelCount);
  copy.Data.Channels.ChannelCount = static_cast<std::int16_t>(count);
  std::copy_n(table.records.begin(), count, copy.Data.Channels.records.begin());
}

void ApplyFileCopy(Workspace& workspace) {
  DataFileContent& copy = workspace.FileCopy;
  ForEachSettingsRecord(copy.Data, workspace.Data, [](auto& from, auto& to) { to = from; });
  workspace.ModelId = TrimFixed(copy.Header.FileModelId);
  workspace.Band.Select(copy.Header.BandCode);
  const int count = UsedChannelCount(copy.Data.Channels.ChannelCount);
  workspace.Data.Channels.ChannelCount = static_cast<std::int16_t>(count);
  std::copy_n(copy.Data.Channels.records.begin(), count, workspace.Data.Channels.records.begin());
}

bool DataChanged(const Workspace& workspace) {
  const DataFileContent& copy = workspace.FileCopy;
  if (!SameHeaderText(copy.Header, CurrentHeader(workspace))) return true;
  bool changed = false;
  ForEachSettingsRecord(workspace.Data, copy.Data,
                        [&](const auto& working, const auto& kept) { changed |= working != kept; });
  if (changed) return true;
  const ChannelTable& table = workspace.Data.Channels;
  if (table.ChannelCount != copy.Data.Channels.ChannelCount) return true;
  const int count = UsedChannelCount(table.ChannelCount);
  return !std::equal(table.records.begin(), table.records.begin() + count,
                     copy.Data.Channels.records.begin());
}

DataFileResult SaveDataFile(Workspace& workspace, const TextSource& texts, FileSystem& files) {
  const DataFileContent before = workspace.FileCopy;
  PrepareFileCopy(workspace);
  DataFileBytes bytes{};
  EncodeDataFile(workspace.FileCopy, bytes);
  const FileStatus written = files.WriteFileAtomically(workspace.CurrentFilePath, bytes);
  if (!written) {
    // Unsaved changes must still count as changes.
    workspace.FileCopy = before;
    return Failure(DataFileStatus::FileError, FixedText(texts, FixedTextId::FileError),
                   written.Error);
  }
  workspace.Untitled = false;
  return {};
}

DataFileResult OpenDataFile(Workspace& workspace, const TextSource& texts, FileSystem& files) {
  const DataFileRead read = ReadDataFile(workspace.CurrentFilePath, files);
  if (read.Error) {
    // "file error." alone would not say which file or why.
    return Failure(DataFileStatus::FileError,
                   FixedText(texts, FixedTextId::FileError) + "\n" +
                       FillText(texts.LookupText(kTextCannotReadDataFile),
                                {workspace.CurrentFilePath, read.Error.message()}),
                   read.Error);
  }
  if (!read.Bytes) return Failure(DataFileStatus::FileDataError, FixedText(texts, FixedTextId::FileDataError));
  const DataFileBytes& bytes = *read.Bytes;
  const DataFileHeader header = DecodeDataFileHeader(bytes);
  if (TrimFixed(header.FileModelId) != kModelId || !IsKnownBandCode(header.BandCode)) {
    return Failure(DataFileStatus::ModelError, FixedText(texts, FixedTextId::ModelError));
  }
  if (TrimFixed(header.FileVersion) != kVersionText) {
    return Failure(DataFileStatus::VersionError, FixedText(texts, FixedTextId::VersionError));
  }
  DataFileContent content = workspace.FileCopy;
  DecodeDataFile(bytes, content);
  // A count beyond the 203 records the file holds is damage, not data.
  if (content.Data.Channels.ChannelCount < 0 ||
      content.Data.Channels.ChannelCount > kChannelTableSize ||
      !ChannelNumbersValid(content.Data.Channels)) {
    return Failure(DataFileStatus::FileDataError, FixedText(texts, FixedTextId::FileDataError));
  }
  workspace.FileCopy = content;
  ApplyFileCopy(workspace);
  workspace.Untitled = false;
  ClearHistory(workspace);
  return {};
}

bool LoadDefaultFile(Workspace& workspace, const std::string& path, bool forceHeader,
                     FileSystem& files) {
  const DataFileRead read = ReadDataFile(path, files);
  if (!read.Bytes) {
    PrepareFileCopy(workspace);
    return false;
  }
  DataFileContent content = workspace.FileCopy;
  DecodeDataFile(*read.Bytes, content);
  // A band this program does not know would leave every frequency without limits.
  if (!forceHeader && !IsKnownBandCode(content.Header.BandCode)) {
    PrepareFileCopy(workspace);
    return false;
  }
  workspace.FileCopy = content;
  if (forceHeader) {
    SetFixed(workspace.FileCopy.Header.FileModelId, kModelId);
    workspace.FileCopy.Header.BandCode = workspace.Band.BandCode;
    SetFixed(workspace.FileCopy.Header.FileVersion, kVersionText);
  }
  ApplyFileCopy(workspace);
  if (forceHeader) PrepareFileCopy(workspace);
  return true;
}

}  // namespace zrk71
