/*
 * Gives the targets one scratch folder per process, made on first use and removed at exit by the
 * static Scratch's destructor, and writes byte files into it.
 */
#include "fuzz_support.h"

#include <fstream>
#include <system_error>
#include <unistd.h>

namespace zrk71::fuzz {

namespace {

struct Scratch {
  std::filesystem::path path;
  Scratch() {
    // /dev/shm keeps millions of small writes off the disk where it exists.
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, error)) base = std::filesystem::temp_directory_path();
    // The process id keeps parallel fuzzing processes out of each other's files.
    path = base / ("zrk71-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    std::error_code error;
    // The error_code form keeps a failed removal at exit from throwing.
    std::filesystem::remove_all(path, error);
  }
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
  static const Scratch scratch;
  return scratch.path;
}

std::filesystem::path WriteScratchFile(const std::filesystem::path& name,
                                       std::span<const std::uint8_t> bytes) {
  const std::filesystem::path path = ScratchFolder() / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checked after close, so a failed flush is reported too.
  if (!out) Broken("the scratch file could not be written", __FILE__, __LINE__);
  return path;
}

}  // namespace zrk71::fuzz
