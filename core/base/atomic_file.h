#pragma once
// Replacing a file only by a complete new one.
#include <cstdint>
#include <filesystem>
#include <span>

namespace zrk71 {

// Writes the bytes to a temporary file beside `path` ("<name>.tmp"), flushes and closes it,
// then renames it over `path`. Returns false when any step fails; the temporary file is then
// removed and an existing file at `path` is left untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace zrk71
