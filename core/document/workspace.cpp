#include "document/workspace.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/fixed_messages.h"
#include "base/atomic_file.h"
#include "document/data_file.h"
#include "base/file_bytes.h"

namespace zrk71 {

namespace {

constexpr const char* kFileDataError = "File Data Error!";
constexpr const char* kModelError = "Model Error!";
constexpr const char* kVersionError = "Version Error!";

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

void ShowError(UserPrompt& prompt, const std::string& text) {
  prompt.Ask(text, {}, PromptButtons::Ok, PromptIcon::Critical);
}

std::optional<DataFileBytes> ReadDataFile(const std::string& path) {
  const auto bytes = ReadFileBytes(path, kDataFileSize);
  if (!bytes || bytes->size() != kDataFileSize) return std::nullopt;
  DataFileBytes fixed;
  std::copy(bytes->begin(), bytes->end(), fixed.begin());
  return fixed;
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
  if (copy.Header != CurrentHeader(workspace)) return true;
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

bool SaveDataFile(Workspace& workspace, UserPrompt& prompt, Language language) {
  const DataFileContent before = workspace.FileCopy;
  PrepareFileCopy(workspace);
  DataFileBytes bytes{};
  EncodeDataFile(workspace.FileCopy, bytes);
  if (!WriteFileAtomically(workspace.CurrentFilePath, bytes)) {
    // Unsaved changes must still count as changes.
    workspace.FileCopy = before;
    ShowError(prompt, FixedText(FixedTextId::FileError, language));
    return false;
  }
  workspace.Untitled = false;
  return true;
}

OpenResult OpenDataFile(Workspace& workspace, UserPrompt& prompt, Language language) {
  const std::string& path = workspace.CurrentFilePath;
  std::error_code error;
  const bool isFile = std::filesystem::is_regular_file(path, error);
  const std::uintmax_t size = isFile ? std::filesystem::file_size(path, error) : 0;
  if (!isFile || error) {
    ShowError(prompt, FixedText(FixedTextId::FileError, language));
    return OpenResult::FileError;
  }
  if (size != kDataFileSize) {
    ShowError(prompt, kFileDataError);
    return OpenResult::FileDataError;
  }
  const std::optional<DataFileBytes> bytes = ReadDataFile(path);
  if (!bytes) {
    ShowError(prompt, FixedText(FixedTextId::FileError, language));
    return OpenResult::FileError;
  }
  const DataFileHeader header = DecodeDataFileHeader(*bytes);
  if (TrimFixed(header.FileModelId) != kModelId) {
    ShowError(prompt, kModelError);
    return OpenResult::ModelError;
  }
  if (TrimFixed(header.FileVersion) != kVersionText) {
    ShowError(prompt, kVersionError);
    return OpenResult::VersionError;
  }
  DataFileContent content = workspace.FileCopy;
  DecodeDataFile(*bytes, content);
  // A count beyond the 203 records the file holds is damage, not data.
  if (content.Data.Channels.ChannelCount < 0 ||
      content.Data.Channels.ChannelCount > kChannelTableSize) {
    ShowError(prompt, kFileDataError);
    return OpenResult::FileDataError;
  }
  workspace.FileCopy = content;
  ApplyFileCopy(workspace);
  workspace.Untitled = false;
  ClearHistory(workspace);
  return OpenResult::Opened;
}

bool LoadDefaultFile(Workspace& workspace, const std::string& path, bool forceHeader) {
  const std::optional<DataFileBytes> bytes = ReadDataFile(path);
  if (!bytes) {
    PrepareFileCopy(workspace);
    return false;
  }
  DecodeDataFile(*bytes, workspace.FileCopy);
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
