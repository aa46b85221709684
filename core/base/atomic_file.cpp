#include "base/atomic_file.h"

#include <fstream>
#include <system_error>

namespace zrk71 {

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  bool written = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) {
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
      out.flush();
      out.close();
      written = !out.fail();
    }
  }
  std::error_code error;
  if (written) {
    std::filesystem::rename(temporary, path, error);
    if (!error) return true;
  }
  // Only a regular file can be our own leftover; never remove anything else of that name.
  if (std::filesystem::is_regular_file(temporary, error)) std::filesystem::remove(temporary, error);
  return false;
}

}  // namespace zrk71
