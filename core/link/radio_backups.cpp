#include "link/radio_backups.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <set>

#include "base/band.h"
#include "base/fixed_text.h"
#include "base/model_identity.h"
#include "document/data_file.h"
#include "document/workspace.h"

namespace zrk71 {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsModelCharacter(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}

// Whether `text` starts with `pattern`, where '#' stands for a digit; the rest of `text` is
// left in it.
bool TakePattern(std::string_view& text, std::string_view pattern) {
  if (text.size() < pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '#' ? !IsDigit(text[i]) : text[i] != pattern[i]) return false;
  }
  text.remove_prefix(pattern.size());
  return true;
}

// A whole number of one to three digits, not starting with 0, taking all of `text`.
std::optional<int> SmallNumber(std::string_view text) {
  if (text.empty() || text.size() > 3 || text[0] == '0') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Whether the backup can be opened as a data file: a file of the name pattern that does not
// open is not a backup this program made, and stays.
bool Opens(const std::filesystem::path& dataFile, const TextSource& texts, FileSystem& files) {
  Workspace backup;
  backup.CurrentFilePath = dataFile.string();
  return static_cast<bool>(OpenDataFile(backup, texts, files));
}

// Drops the backups beyond kBackupsKept, oldest first; a file that cannot be removed stays.
// A backup is a pair this program made: a regular data file of the strict name pattern (a real
// date, this model, a band the radio has) that opens, and a regular image file of the same name.
// Anything else named like one (a lone data file, an image that is a folder or a FIFO, another
// model's name) is neither counted nor removed.
void PruneBackups(const std::filesystem::path& folder, const TextSource& texts,
                  FileSystem& files) {
  std::vector<std::filesystem::path> named = ListBackups(folder, files);
  if (named.size() <= kBackupsKept) return;
  // ListFiles lists regular files alone, no link, folder or FIFO.
  std::set<std::filesystem::path> regular;
  for (const std::filesystem::path& path : files.ListFiles(folder)) regular.insert(path);
  std::size_t kept = 0;
  for (const std::filesystem::path& dataFile : named) {
    std::filesystem::path imageFile = dataFile;
    imageFile.replace_extension(kBackupImageExtension);
    if (!regular.contains(dataFile) || !regular.contains(imageFile)) continue;
    if (!Opens(dataFile, texts, files)) continue;
    if (++kept <= kBackupsKept) continue;
    // The pair goes together: the image first, so that a data file is never left without the
    // image it was made with unless the image could not be removed at all.
    if (files.RemoveFile(imageFile).Error) continue;
    (void)files.RemoveFile(dataFile);
  }
}

// Whether the date and time of a backup's name can be a moment: a month 13 or a 31 April is
// not a name this program made.
bool RealMoment(int year, int month, int day, int hour, int minute, int second) {
  constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return false;
  return hour < 24 && minute < 60 && second <= 60;  // 60: a leap second
}

int Digits(std::string_view text) {
  int value = 0;
  (void)std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

BackupStamp BackupStampNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  BackupStamp stamp;
  if (const std::tm* converted = std::localtime(&seconds)) stamp.local = *converted;
  const auto sinceEpoch = now.time_since_epoch();
  stamp.millisecond = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(
          sinceEpoch - std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch))
          .count());
  stamp.millisecond = std::clamp(stamp.millisecond, 0, 999);
  return stamp;
}

std::string BackupName(const BackupStamp& stamp, const RadioIdentity& radio) {
  const std::tm& local = stamp.local;
  char text[96];  // room for any int the fields may hold, so the text is never cut
  std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d-%03d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                std::clamp(stamp.millisecond, 0, 999));
  std::string model;
  for (const char c : radio.model) model += IsModelCharacter(c) ? c : '-';
  return std::string(text) + "_" + model + "_band" + std::to_string(radio.bandCode);
}

std::optional<BackupNameParts> ParseBackupName(std::string_view stem) {
  BackupNameParts parts;
  const std::string_view whole = stem;
  if (!TakePattern(stem, "####-##-##_##-##-##")) return std::nullopt;
  if (!RealMoment(Digits(whole.substr(0, 4)), Digits(whole.substr(5, 2)),
                  Digits(whole.substr(8, 2)), Digits(whole.substr(11, 2)),
                  Digits(whole.substr(14, 2)), Digits(whole.substr(17, 2)))) {
    return std::nullopt;
  }
  parts.date = std::string(whole.substr(0, 10));
  parts.time = std::string(whole.substr(11, 8));
  std::replace(parts.time.begin(), parts.time.end(), '-', ':');
  if (std::string_view rest = stem; TakePattern(rest, "-###")) {
    (void)std::from_chars(stem.data() + 1, rest.data(), parts.millisecond);
    stem = rest;
  }
  if (!TakePattern(stem, "_")) return std::nullopt;
  // Backups are made only of radios whose identity was accepted: this model, a known band.
  if (!TakePattern(stem, kModelId) || !TakePattern(stem, "_band")) return std::nullopt;
  const std::size_t bandEnd = std::min(stem.find('_'), stem.size());
  const std::string_view band = stem.substr(0, bandEnd);
  if (band.size() != 1 || !IsDigit(band[0]) || !IsKnownBandCode(band[0] - '0')) {
    return std::nullopt;
  }
  stem.remove_prefix(bandEnd);
  if (!stem.empty()) {
    const std::optional<int> counter = SmallNumber(stem.substr(1));
    if (!counter || *counter < 2) return std::nullopt;
    parts.counter = *counter;
  }
  return parts;
}

SavedBackup SaveBackup(const std::filesystem::path& folder, const std::string& name,
                       const RadioImage& image, const RadioIdentity& radio,
                       const TextSource& texts, FileSystem& files) {
  SavedBackup saved;
  if (const FileStatus made = files.CreateDirectories(folder); !made) {
    saved.Error = made.Error;
    return saved;
  }
  Workspace backup;
  backup.Band.Select(static_cast<std::int16_t>(radio.bandCode));
  backup.ModelId = radio.model;
  RadioImage decoded = image;
  GetCommData(decoded, backup.Data);
  PrepareFileCopy(backup);
  DataFileBytes dataBytes{};
  EncodeDataFile(backup.FileCopy, dataBytes);

  saved.Error = std::make_error_code(std::errc::file_exists);
  for (int counter = 1; counter <= kBackupNameAttempts; ++counter) {
    const std::string stem = counter == 1 ? name : name + "_" + std::to_string(counter);
    const std::filesystem::path imageFile = folder / (stem + kBackupImageExtension);
    const std::filesystem::path dataFile = folder / (stem + kBackupDataExtension);
    // The image first: a data file that lists as a backup always has its image beside it.
    saved.Error = files.CreateNewFile(imageFile, image.span()).Error;
    if (saved.Error == std::errc::file_exists) continue;
    if (saved.Error) return saved;
    saved.Error = files.CreateNewFile(dataFile, dataBytes).Error;
    if (saved.Error) {
      (void)files.RemoveFile(imageFile);  // made above: no image is left without its data file
      if (saved.Error == std::errc::file_exists) continue;
      return saved;
    }
    saved.dataFile = dataFile;
    break;
  }
  if (saved.Error) return saved;
  PruneBackups(folder, texts, files);
  return saved;
}

std::vector<std::filesystem::path> ListBackups(const std::filesystem::path& folder,
                                               const FileSystem& files) {
  std::vector<std::pair<BackupNameParts, std::filesystem::path>> backups;
  for (const std::filesystem::path& path : files.ListFiles(folder)) {
    if (path.extension() != kBackupDataExtension) continue;
    if (std::optional<BackupNameParts> parts = ParseBackupName(path.stem().string())) {
      backups.emplace_back(std::move(*parts), path);
    }
  }
  std::sort(backups.begin(), backups.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;
    return a.second.filename() > b.second.filename();
  });
  std::vector<std::filesystem::path> paths;
  for (auto& backup : backups) paths.push_back(std::move(backup.second));
  return paths;
}

std::vector<BackupEntry> ListBackupEntries(const std::filesystem::path& folder,
                                           const TextSource& texts, FileSystem& files) {
  std::vector<BackupEntry> entries;
  for (const std::filesystem::path& path : ListBackups(folder, files)) {
    BackupEntry entry;
    entry.dataFile = path;
    if (const std::optional<BackupNameParts> parts = ParseBackupName(path.stem().string())) {
      entry.date = parts->date;
      entry.time = parts->time;
    }
    Workspace backup;
    backup.CurrentFilePath = path.string();
    if (OpenDataFile(backup, texts, files)) {
      const ChannelTable& table = backup.Data.Channels;
      entry.channels = static_cast<int>(std::count_if(
          table.records.begin(), table.records.begin() + table.ChannelCount,
          [](const ChannelRecord& record) {
            return record.Number >= 1 && record.Number <= kNormalChannelCount;
          }));
      const BandTable& bands = backup.Band.limits;
      entry.radio = TrimFixed(backup.ModelId) + ": " + bands[kVhfBand].RxRangeText + ", " +
                    bands[kUhfBand].RxRangeText;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace zrk71
