#pragma once
// What the machine's file system does differently on POSIX systems and on Windows: one source
// file per platform defines it.
#include <cstdint>
#include <filesystem>
#include <span>

#include "base/file_system.h"

namespace zrk71::platform {

FileStatus ReplaceFileSafely(const std::filesystem::path& path, const FileChunks& chunks);
FileStatus CreateNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool IsStream(const std::filesystem::path& path);
bool SameFileObject(const std::filesystem::path& a, const std::filesystem::path& b);
FileStatus WriteStream(const std::filesystem::path& path, const FileChunks& chunks);

}  // namespace zrk71::platform
