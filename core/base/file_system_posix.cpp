// The safe save on POSIX systems (Linux, macOS).
#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <random>
#include <string>
#include <string_view>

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

std::error_code WriteChunks(int descriptor, const FileChunks& chunks) {
  for (std::span<const std::uint8_t> chunk = chunks(); !chunk.empty(); chunk = chunks()) {
    if (const std::error_code error = WriteAll(descriptor, chunk)) return error;
  }
  return {};
}

void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);  // best effort: some file systems cannot sync a folder
  ::close(descriptor);
}

// N of "/dev/fd/N", "/proc/self/fd/N" or "/proc/<our id>/fd/N", and the standard streams'
// own names.
std::optional<int> DescriptorOfName(const std::string& name) {
  if (name == "/dev/stdin") return 0;
  if (name == "/dev/stdout") return 1;
  if (name == "/dev/stderr") return 2;
  const std::string prefixes[] = {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/",
                                  "/proc/" + std::to_string(::getpid()) + "/fd/"};
  for (const std::string& prefix : prefixes) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string_view digits(name.data() + prefix.size(), name.size() - prefix.size());
    int descriptor = -1;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), descriptor);
    if (error == std::errc{} && end == digits.data() + digits.size()) return descriptor;
  }
  return std::nullopt;
}

// The open descriptor of this program that a path names, itself or through symbolic links
// (/dev/stdout is a link to /proc/self/fd/1, which is a link to the file the shell opened).
std::optional<int> DescriptorNamed(const std::filesystem::path& path) {
  constexpr int kMaxLinks = 16;
  std::error_code absoluteError;
  std::filesystem::path current = std::filesystem::absolute(path, absoluteError).lexically_normal();
  if (absoluteError) return std::nullopt;
  for (int link = 0; link < kMaxLinks; ++link) {
    if (const std::optional<int> descriptor = DescriptorOfName(current.string())) {
      return descriptor;
    }
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return std::nullopt;
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(current, error);
    if (error) return std::nullopt;
    current = (next.is_absolute() ? next : current.parent_path() / next).lexically_normal();
  }
  return std::nullopt;
}

}  // namespace

bool IsStream(const std::filesystem::path& path) {
  if (DescriptorNamed(path)) return true;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode));
}

FileStatus WriteStream(const std::filesystem::path& path, const FileChunks& chunks) {
  FileStatus status;
  if (const std::optional<int> descriptor = DescriptorNamed(path)) {
    // Written where the descriptor stands: opening the file again would start at its beginning.
    status.Error = WriteChunks(*descriptor, chunks);
    return status;
  }
  // Nothing is created or truncated; a FIFO waits for its reader as any writer does.
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    status.Error = LastError();
    return status;
  }
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) {
    status.Error = LastError();
  } else if (!S_ISCHR(info.st_mode) && !S_ISFIFO(info.st_mode)) {
    status.Error = make_error_code(FileErrc::NotAStream);
  } else {
    status.Error = WriteChunks(descriptor, chunks);
  }
  if (::close(descriptor) != 0 && !status.Error) status.Error = LastError();
  return status;
}

FileStatus CreateNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  FileStatus status;
  std::error_code& error = status.Error;
  // O_EXCL with O_CREAT fails on anything at the name, a dangling link included.
  const int descriptor =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    error = LastError();
    return status;
  }
  error = WriteAll(descriptor, bytes);
  if (!error && ::fsync(descriptor) != 0) error = LastError();
  if (::close(descriptor) != 0 && !error) error = LastError();
  if (error) {
    ::unlink(path.c_str());  // made exclusively above: ours
    return status;
  }
  SyncFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
  return status;
}

FileStatus ReplaceFileSafely(const std::filesystem::path& path, const FileChunks& chunks) {
  FileStatus status;
  std::error_code& error = status.Error;
  // /dev/stdout names the caller's output: renaming over the file behind it would replace what
  // the shell meant to be appended to or kept.
  if (DescriptorNamed(path)) {
    error = make_error_code(FileErrc::NotARegularFile);
    return status;
  }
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

  error = WriteChunks(descriptor, chunks);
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

bool SameFileObject(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat first {};
  struct stat second {};
  if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace zrk71::platform

#endif
