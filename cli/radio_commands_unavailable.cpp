// Built without Qt: the file commands work, the radio commands say why they do not.
#include "cli_support.h"

namespace zrk71::cli {

namespace {
int Unavailable() {
  std::cerr << "zrk71-cli: this build has no serial port support (it was built without Qt)\n";
  return kExitFailed;
}
}  // namespace

int RunRadioCommand(const RadioCommand&, const std::filesystem::path&) {
  return Unavailable();
}
int RunFleetCommand(const RadioCommand&, const std::filesystem::path&) {
  return Unavailable();
}
int ListPorts(const std::optional<std::string>&) {
  return Unavailable();
}

}  // namespace zrk71::cli
