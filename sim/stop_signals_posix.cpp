/*
 * Signal handlers only set a flag that the main loop polls through StopRequested; SIGPIPE is
 * ignored, so a failed write returns an error instead.
 */
#include <csignal>

#include "stop_signals.h"

namespace zrk71::sim {

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) {
  stopRequested = 1;
}
}  // namespace

void StopOnSignals() {
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  std::signal(SIGHUP, RequestStop);
  std::signal(SIGPIPE, SIG_IGN);
}

bool StopRequested() {
  return stopRequested != 0;
}

}  // namespace zrk71::sim
