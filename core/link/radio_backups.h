#pragma once
// Backups of the radio: what a read took from it, kept before every write (and after every
// read) as a data file with the raw memory image beside it, in one folder, named by date, time
// to the millisecond, model and band so that they sort by age. A backup never takes the place
// of a file: both files are created exclusively, and a name already taken gets a counter. The
// newest kBackupsKept are kept; pruning counts and removes only pairs that this program made
// (regular files of the strict name pattern, a data file that opens and its image) and nothing
// else in the folder.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/texts.h"
#include "base/file_system.h"
#include "image/radio_image.h"
#include "link/link_frames.h"

namespace zrk71 {

inline constexpr std::size_t kBackupsKept = 50;
inline constexpr const char* kBackupDataExtension = ".dat";
inline constexpr const char* kBackupImageExtension = ".bin";
// The counters a name already taken may get ("..._band0_2" to "..._band0_99").
inline constexpr int kBackupNameAttempts = 99;

// When a backup was made, in local time.
struct BackupStamp {
  std::tm local{};
  int millisecond = 0;
};
BackupStamp BackupStampNow();

// "2026-12-13_05-01-22-123_ZRK71TA_band0"
std::string BackupName(const BackupStamp& stamp, const RadioIdentity& radio);

// A file name (without its extension) as BackupName makes it, with or without the counter
// SaveBackup adds; the older names without milliseconds count too. Strict: a date and time
// that can be (no month 13), this model, band 0 or 1.
struct BackupNameParts {
  std::string date;  // "2026-12-13"
  std::string time;  // "05:01:22"
  int millisecond = 0;
  int counter = 1;
  // Older first.
  auto operator<=>(const BackupNameParts&) const = default;
};
std::optional<BackupNameParts> ParseBackupName(std::string_view stem);

// The outcome of SaveBackup: the data file made, or why none was.
struct [[nodiscard]] SavedBackup {
  std::filesystem::path dataFile;
  std::error_code Error;
  explicit operator bool() const { return !Error; }
};

// Makes NAME.bin and NAME.dat in `folder` (created when missing), NAME being `name` or, when a
// file of either name is there, `name` with the first free counter; then prunes the backups
// beyond kBackupsKept. A failure leaves no file of its own behind.
SavedBackup SaveBackup(const std::filesystem::path& folder, const std::string& name,
                       const RadioImage& image, const RadioIdentity& radio,
                       const TextSource& texts, FileSystem& files = RealFileSystem());

// The data files in `folder` named as backups, newest first (whether they open is not asked).
std::vector<std::filesystem::path> ListBackups(const std::filesystem::path& folder,
                                               const FileSystem& files = RealFileSystem());

// A backup as File > Restore Backup... lists it.
struct BackupEntry {
  std::filesystem::path dataFile;
  std::string date;   // "2026-12-13"
  std::string time;   // "05:01:22"
  std::string radio;  // the model and the bands the file holds, "ZRK71TA: 136 - 174 MHz, ..."
  // The channels 1 to 200 the file holds (not VFO1, VFO2 and TRF), or -1 when it cannot be
  // opened (damaged, another model).
  int channels = -1;
  bool operator==(const BackupEntry&) const = default;
};

// The backups in `folder`, newest first, each opened for its bands and channel count.
std::vector<BackupEntry> ListBackupEntries(const std::filesystem::path& folder,
                                           const TextSource& texts,
                                           FileSystem& files = RealFileSystem());

}  // namespace zrk71
