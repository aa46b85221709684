/*
 * Reads a whole regular file into memory after checking its size against a limit, and returns
 * nothing rather than a partial or changed file.
 */
#include "base/file_bytes.h"

#include <fstream>
#include <system_error>

namespace zrk71 {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::size_t maxSize) {
  std::error_code error;
  // A missing path, a directory or a device gives nothing, and errors go into a code instead of
  // throwing.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > maxSize) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Fewer bytes than were measured means the file shrank or the read failed.
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
  // A file that grew while we read it is not the file we measured.
  if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
  return bytes;
}

}  // namespace zrk71
