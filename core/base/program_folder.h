#pragma once
// The folder of the running program, where its installation files lie.
#include <filesystem>

namespace zrk71 {

// The running program's folder; `argv0` serves where the system cannot name the program.
std::filesystem::path ProgramFolder(const char* argv0);

}  // namespace zrk71
