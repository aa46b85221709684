#include "link/radio_backups.h"

#include <algorithm>
#include <cstdio>

#include "document/workspace.h"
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

}  // namespace zrk71
