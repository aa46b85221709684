#include <unistd.h>

#include "cli_support.h"

namespace zrk71::cli {

bool StderrIsTerminal() {
  return isatty(STDERR_FILENO) != 0;
}

}  // namespace zrk71::cli
