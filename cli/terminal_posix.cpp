/*
 * Tells whether stderr is a terminal, and whether a path names standard output, either by the
 * stdout name or by the same device and inode.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "cli_support.h"

namespace zrk71::cli {

bool StderrIsTerminal() {
  return isatty(STDERR_FILENO) != 0;
}

bool IsStdout(const std::string& path) {
  if (path == kStdoutName) return true;
  struct stat output {};
  struct stat out {};
  return ::stat(path.c_str(), &output) == 0 && ::fstat(STDOUT_FILENO, &out) == 0 &&
         output.st_dev == out.st_dev && output.st_ino == out.st_ino;
}

}  // namespace zrk71::cli
