#include <io.h>

#include <cstdio>

#include "cli_support.h"

namespace zrk71::cli {

bool StderrIsTerminal() {
  return _isatty(_fileno(stderr)) != 0;
}

}  // namespace zrk71::cli
