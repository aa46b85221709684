#pragma once
// File > Open Recent: the data files opened or saved last, newest first, kept in the setup file
// ("language/mysetup.ini", section "language", keys "Recent1" to "Recent8").
#include <filesystem>
#include <string>
#include <vector>

#include "base/file_system.h"

namespace zrk71 {

inline constexpr std::size_t kMaxRecentFiles = 8;

// The stored list; empty keys and repeated paths are left out.
std::vector<std::string> ReadRecentFiles(const std::filesystem::path& settings_dir,
                                         const FileSystem& files = RealFileSystem());
// `path` first, then the others of `list` without it, at most kMaxRecentFiles. A path the setup
// file cannot hold (a line break in it, or longer than its values may be) is not added.
std::vector<std::string> WithRecentFile(const std::vector<std::string>& list,
                                        const std::string& path);
// `list` without `path` (a file that could not be opened any more).
std::vector<std::string> WithoutRecentFile(const std::vector<std::string>& list,
                                           const std::string& path);
// False when the setup file cannot be written (the list then lasts for the run).
bool StoreRecentFiles(const std::filesystem::path& settings_dir,
                      const std::vector<std::string>& list, FileSystem& files = RealFileSystem());

}  // namespace zrk71
