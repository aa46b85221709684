#pragma once
// Reading a whole small file into memory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace zrk71 {

// The file's bytes, or nothing when it cannot be opened or read, or is larger than maxSize.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::size_t maxSize);

}  // namespace zrk71
