#pragma once
// The signals that end the emulator in order: it saves its memory and removes its link first.

namespace zrk71::sim {

// Ctrl+C, SIGTERM and a closed terminal (SIGHUP) ask the emulator to stop; a reader that went
// away (SIGPIPE) does not end it.
void StopOnSignals();
bool StopRequested();

}  // namespace zrk71::sim
