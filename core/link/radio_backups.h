#pragma once
// Backups of the radio: what a read took from it, kept before every write (and after every
// read) as a data file with the raw memory image beside it, in one folder, named by date, time,
// model and band so that they sort by age. The newest kBackupsKept are kept.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/texts.h"
#include "base/file_system.h"
#include "image/radio_image.h"
#include "link/link_frames.h"

namespace zrk71 {

inline constexpr std::size_t kBackupsKept = 50;
inline constexpr const char* kBackupDataExtension = ".dat";
inline constexpr const char* kBackupImageExtension = ".bin";

// "2026-12-13_05-01-22_ZRK71TA_band0"
std::string BackupName(const std::tm& localTime, const RadioIdentity& radio);

// Writes NAME.dat and NAME.bin into `folder` (created when missing) and drops the oldest beyond
// kBackupsKept. False when either file cannot be written.
bool SaveBackup(const std::filesystem::path& folder, const std::string& name,
                const RadioImage& image, const RadioIdentity& radio, const TextSource& texts,
                FileSystem& files = RealFileSystem());

// The data files of the backups, newest first.
std::vector<std::filesystem::path> ListBackups(const std::filesystem::path& folder,
                                               const FileSystem& files = RealFileSystem());

// A backup as File > Restore Backup... lists it.
struct BackupEntry {
  std::filesystem::path dataFile;
  std::string date;   // "2026-12-13"; empty for a data file not named as a backup
  std::string time;   // "05:01:22"
  std::string radio;  // the model and the bands the file holds, "ZRK71TA: 136 - 174 MHz, ..."
  // The channels the file holds, or -1 when it cannot be opened (damaged, another model).
  int channels = -1;
  bool operator==(const BackupEntry&) const = default;
};

// The backups in `folder`, newest first, each opened for its bands and channel count.
std::vector<BackupEntry> ListBackupEntries(const std::filesystem::path& folder,
                                           const TextSource& texts,
                                           FileSystem& files = RealFileSystem());

}  // namespace zrk71
