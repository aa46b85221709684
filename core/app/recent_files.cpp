/*
 * Keeps the recent-files list in the setup file under numbered keys. ReadRecentFiles parses the
 * file and collects the usable, distinct values in key order. WithRecentFile and WithoutRecentFile
 * only build new lists and never touch the disk. StoreRecentFiles writes every slot back through
 * WriteSetupValue, so the caller holds the current list and stores it whenever it changes.
 */
#include "app/recent_files.h"

#include <algorithm>

#include "app/run_settings.h"
#include "base/ini_file.h"

namespace zrk71 {

namespace {

constexpr std::size_t kMaxSetupFileSize = 1 << 20;  // guards only against something huge
// The setup file's values are read into 512 characters, the last one the end.
constexpr std::size_t kMaxValueLength = 511;

// Keys count from 1: index 0 gives "Recent1" and index 7 gives "Recent8".
std::string Key(std::size_t index) {
  return "Recent" + std::to_string(index + 1);
}

// Rejects what the setup file could not hold as written: an empty value (which is also an unused
// slot), one over 511 characters, a line break, or a blank at either end.
bool Storable(const std::string& path) {
  return !path.empty() && path.size() <= kMaxValueLength &&
         path.find_first_of("\r\n") == std::string::npos && path.front() != ' ' &&
         path.back() != ' ';
}

}  // namespace

std::vector<std::string> ReadRecentFiles(const std::filesystem::path& settings_dir,
                                         const FileSystem& files) {
  std::vector<std::string> list;
  const FileContent content = files.ReadFile(settings_dir / SetupFilePath(), kMaxSetupFileSize);
  if (!content) return list;
  const IniFile file = IniFile::Parse(std::string_view(
      reinterpret_cast<const char*>(content.Bytes.data()), content.Bytes.size()));
  for (std::size_t i = 0; i < kMaxRecentFiles; ++i) {
    const std::string path(file.Value(kSetupSection, Key(i)));
    // A repeated path keeps only its first, newest slot: Recent1=a, Recent2=b, Recent3=a gives {a,
    // b}.
    if (Storable(path) && std::find(list.begin(), list.end(), path) == list.end()) {
      list.push_back(path);
    }
  }
  return list;
}

std::vector<std::string> WithRecentFile(const std::vector<std::string>& list,
                                        const std::string& path) {
  if (!Storable(path)) return list;
  std::vector<std::string> result{path};
  for (const std::string& other : list) {
    // For list {a, b, c} and path b the result is {b, a, c}. With eight entries and a new path,
    // the eighth entry drops off.
    if (other != path && result.size() < kMaxRecentFiles) result.push_back(other);
  }
  return result;
}

std::vector<std::string> WithoutRecentFile(const std::vector<std::string>& list,
                                           const std::string& path) {
  std::vector<std::string> result;
  for (const std::string& other : list) {
    if (other != path) result.push_back(other);
  }
  return result;
}

bool StoreRecentFiles(const std::filesystem::path& settings_dir,
                      const std::vector<std::string>& list, FileSystem& files) {
  bool stored = true;
  // All eight slots are written, and the slots past the list's end get empty strings, so a shorter
  // list clears stale keys. The write stands before `&& stored` so that one failure does not skip
  // the later slots.
  for (std::size_t i = 0; i < kMaxRecentFiles; ++i) {
    stored = WriteSetupValue(settings_dir, Key(i), i < list.size() ? list[i] : std::string(),
                             files) &&
             stored;
  }
  return stored;
}

}  // namespace zrk71
