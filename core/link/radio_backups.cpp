#include "link/radio_backups.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "document/workspace.h"
#include "base/fixed_text.h"
#include "document/image_file.h"

namespace zrk71 {

std::string BackupName(const std::tm& localTime, const RadioIdentity& radio) {
  char stamp[80];  // room for any int the fields may hold, so the text is never cut
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", localTime.tm_year + 1900,
                localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
                localTime.tm_sec);
  std::string model;
  for (const char c : radio.model) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    model += plain ? c : '-';
  }
  return std::string(stamp) + "_" + model + "_band" + std::to_string(radio.bandCode);
}

bool SaveBackup(const std::filesystem::path& folder, const std::string& name,
                const RadioImage& image, const RadioIdentity& radio, const TextSource& texts,
                FileSystem& files) {
  if (!files.CreateDirectories(folder)) return false;
  Workspace backup;
  backup.Band.Select(static_cast<std::int16_t>(radio.bandCode));
  backup.ModelId = radio.model;
  RadioImage decoded = image;
  GetCommData(decoded, backup.Data);
  backup.CurrentFilePath = (folder / (name + kBackupDataExtension)).string();
  if (!WriteImageFile(folder / (name + kBackupImageExtension), image, files)) return false;
  if (!SaveDataFile(backup, texts, files)) return false;
  const std::vector<std::filesystem::path> kept = ListBackups(folder, files);
  for (std::size_t i = kBackupsKept; i < kept.size(); ++i) {
    // A backup that cannot be removed stays; the new one is saved all the same.
    (void)files.RemoveFile(kept[i]);
    std::filesystem::path imageFile = kept[i];
    (void)files.RemoveFile(imageFile.replace_extension(kBackupImageExtension));
  }
  return true;
}

std::vector<std::filesystem::path> ListBackups(const std::filesystem::path& folder,
                                               const FileSystem& files) {
  std::vector<std::filesystem::path> backups;
  for (const std::filesystem::path& path : files.ListFiles(folder)) {
    if (path.extension() == kBackupDataExtension) backups.push_back(path);
  }
  std::sort(backups.begin(), backups.end(), [](const auto& a, const auto& b) {
    return a.filename().string() > b.filename().string();
  });
  return backups;
}

namespace {

// "2026-12-13_05-01-22_..." gives "2026-12-13" and "05:01:22"; false for another name.
bool SplitBackupStamp(const std::string& name, std::string& date, std::string& time) {
  static constexpr std::string_view kPattern = "dddd-dd-dd_dd-dd-dd_";
  if (name.size() < kPattern.size()) return false;
  for (std::size_t i = 0; i < kPattern.size(); ++i) {
    const bool digit = name[i] >= '0' && name[i] <= '9';
    if (kPattern[i] == 'd' ? !digit : name[i] != kPattern[i]) return false;
  }
  date = name.substr(0, 10);
  time = name.substr(11, 8);
  std::replace(time.begin(), time.end(), '-', ':');
  return true;
}

}  // namespace

std::vector<BackupEntry> ListBackupEntries(const std::filesystem::path& folder,
                                           const TextSource& texts, FileSystem& files) {
  std::vector<BackupEntry> entries;
  for (const std::filesystem::path& path : ListBackups(folder, files)) {
    BackupEntry entry;
    entry.dataFile = path;
    (void)SplitBackupStamp(path.filename().string(), entry.date, entry.time);
    Workspace backup;
    backup.CurrentFilePath = path.string();
    if (OpenDataFile(backup, texts, files)) {
      entry.channels = backup.Data.Channels.ChannelCount;
      const BandTable& bands = backup.Band.limits;
      entry.radio = TrimFixed(backup.ModelId) + ": " + bands[kVhfBand].RxRangeText + ", " +
                    bands[kUhfBand].RxRangeText;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace zrk71
