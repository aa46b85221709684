// The safe save on POSIX systems (Linux, macOS).
#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "base/file_system_platform.h"

namespace zrk71::platform {

namespace {

constexpr int kNameAttempts = 64;
constexpr mode_t kPermissionBits = 0777;
constexpr mode_t kWriteBits = 0222;

std::error_code LastError() { return {errno, std::generic_category()}; }

// A name nobody can prepare a file or link for in advance.
std::string UnpredictableSuffix() {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device random;
  std::string suffix;
  for (int i = 0; i < 12; ++i) suffix += kDigits[random() % (sizeof kDigits - 1)];
  return suffix;
}

std::error_code WriteAll(int descriptor, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return {};
}

void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);  // best effort: some file systems cannot sync a folder
  ::close(descriptor);
}

}  // namespace

FileStatus ReplaceFileSafely(const std::filesystem::path& path,
                             std::span<const std::uint8_t> bytes) {
  FileStatus status;
  std::error_code& error = status.Error;
  std::filesystem::path target = path;
  // A symbolic link is written through: the file it names is replaced and the link stays.
  struct stat link {};
  if (::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    target = std::filesystem::weakly_canonical(path, error);
    if (error) return status;
  }
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) {
    error = LastError();
    return status;
  }
  if (exists) {
    if (S_ISDIR(existing.st_mode)) {
      error = std::make_error_code(std::errc::is_a_directory);
      return status;
    }
    if (!S_ISREG(existing.st_mode)) {
      error = make_error_code(FileErrc::NotARegularFile);
      return status;
    }
    // A file marked read-only stays, even for a user the system would let write it (root).
    if (::access(target.c_str(), W_OK) != 0) {
      error = LastError();
      return status;
    }
    if ((existing.st_mode & kWriteBits) == 0) {
      error = std::make_error_code(std::errc::permission_denied);
      return status;
    }
  }

  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  const std::string name = target.filename().string();
  std::filesystem::path temporary;
  int descriptor = -1;
  for (int attempt = 0; attempt < kNameAttempts && descriptor < 0; ++attempt) {
    temporary = folder / ("." + name + "." + UnpredictableSuffix() + ".tmp");
    // O_EXCL with O_CREAT never follows a link and never opens a file that is already there.
    descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0666);
    if (descriptor < 0 && errno != EEXIST) break;
  }
  if (descriptor < 0) {
    error = LastError();
    return status;
  }

  error = WriteAll(descriptor, bytes);
  if (!error && exists) {
    // The new file takes the place of the old one with its owner (where allowed) and mode.
    if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(descriptor, existing.st_uid, existing.st_gid);
    }
    if (::fchmod(descriptor, existing.st_mode & kPermissionBits) != 0) error = LastError();
  }
  if (!error && ::fsync(descriptor) != 0) error = LastError();
  if (::close(descriptor) != 0 && !error) error = LastError();
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = LastError();
  if (error) {
    ::unlink(temporary.c_str());  // our own file: it was created exclusively above
    return status;
  }
  SyncFolder(folder);
  return status;
}

}  // namespace zrk71::platform

#endif
