#pragma once
// The check boxes of the write confirmation, remembered in the setup file
// ("language/mysetup.ini", section "language", keys "WriteBackup", "WriteCheck" and
// "WriteFull"): backup and check on until the user turns one off, the full write off until the
// user turns it on.
#include <filesystem>

#include "base/file_system.h"

namespace zrk71 {

struct WriteSafetyChoice {
  bool backup = true;
  bool verify = true;
  bool full = false;  // every block, not only those that differ from the backup's read
  bool operator==(const WriteSafetyChoice&) const = default;
};

WriteSafetyChoice ReadWriteSafety(const std::filesystem::path& program_dir,
                                  const FileSystem& files = RealFileSystem());
// False when the setup file cannot be written (the choice then lasts for the run).
bool StoreWriteSafety(const std::filesystem::path& program_dir, const WriteSafetyChoice& choice,
                      FileSystem& files = RealFileSystem());

}  // namespace zrk71
