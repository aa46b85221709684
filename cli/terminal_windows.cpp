/*
 * Stderr's terminal check on Windows; here a path counts as stdout only by its name.
 */
#include <io.h>

#include <cstdio>

#include "cli_support.h"

namespace zrk71::cli {

bool StderrIsTerminal() {
  return _isatty(_fileno(stderr)) != 0;
}

bool IsStdout(const std::string& path) { return path == kStdoutName; }

}  // namespace zrk71::cli
