#include "base/program_folder.h"

#include <system_error>

namespace zrk71 {

std::filesystem::path ProgramFolder(const char* argv0) {
  std::error_code error;
  // Linux names the running program here; elsewhere the path it was started by serves.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv0, error);
  return self.parent_path();
}

}  // namespace zrk71
