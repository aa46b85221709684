#pragma once
// The two check boxes of the write confirmation, remembered in the setup file
// ("language/mysetup.ini", section "language", keys "WriteBackup" and "WriteCheck"): both on
// until the user turns one off.
#include <filesystem>

#include "base/file_system.h"

namespace zrk71 {

struct WriteSafetyChoice {
  bool backup = true;
  bool verify = true;
  bool operator==(const WriteSafetyChoice&) const = default;
};

WriteSafetyChoice ReadWriteSafety(const std::filesystem::path& program_dir,
                                  const FileSystem& files = RealFileSystem());
// False when the setup file cannot be written (the choice then lasts for the run).
bool StoreWriteSafety(const std::filesystem::path& program_dir, const WriteSafetyChoice& choice,
                      FileSystem& files = RealFileSystem());

}  // namespace zrk71
