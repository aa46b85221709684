#pragma once
// The program's one road to the disk: whole files read, files replaced safely, and the few
// questions asked about paths. RealFileSystem() is the machine's; the tests hold an in-memory
// one with faults to inject.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

namespace zrk71 {

enum class FileKind { Missing, Regular, Directory, Other };

// Failures of our own, beside the system's (errno) ones.
enum class FileErrc {
  NotARegularFile = 1,  // a device node, a folder, a socket where a file is expected
  TooLarge,             // larger than the caller's limit
  ChangedWhileReading,  // the file grew or shrank while it was read
  NotAStream,           // a file where a device, a pipe or an open descriptor is expected
};
const std::error_category& FileCategory();
std::error_code make_error_code(FileErrc error);

// The outcome of a file operation: success, or the reason it failed.
struct [[nodiscard]] FileStatus {
  std::error_code Error;
  explicit operator bool() const { return !Error; }
  // The system's text ("Permission denied", "No space left on device", "is not a regular file").
  std::string Reason() const { return Error.message(); }
};

// A whole file's bytes, or the reason they could not be read.
struct [[nodiscard]] FileContent {
  std::vector<std::uint8_t> Bytes;
  std::error_code Error;
  explicit operator bool() const { return !Error; }
};

// A file's bytes made while they are written, for a file too large to hold whole: each call
// gives the next chunk (valid until the next call), an empty chunk after the last.
using FileChunks = std::function<std::span<const std::uint8_t>()>;
// The bytes as one chunk.
FileChunks SingleChunk(std::span<const std::uint8_t> bytes);

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // What is at the path, following symbolic links.
  virtual FileKind Kind(const std::filesystem::path& path) const = 0;
  // The whole of a regular file of at most maxSize bytes (FileErrc::TooLarge for more).
  virtual FileContent ReadFile(const std::filesystem::path& path, std::size_t maxSize) const = 0;
  // The one safe save. The bytes go to a new temporary file, created exclusively under an
  // unpredictable name in the target's folder, flushed to the disk, then renamed over the
  // target; a failure removes the temporary file and leaves the target as it was. A target that
  // exists must be a regular file the user may write (a read-only file is respected, not
  // replaced) and keeps its permissions; a symbolic link is written through, except one to an
  // open descriptor of the program (/dev/stdout, /dev/fd/1): the file behind that is the
  // caller's output, not a file to replace (FileErrc::NotARegularFile).
  virtual FileStatus WriteFileAtomically(const std::filesystem::path& path,
                                         std::span<const std::uint8_t> bytes) = 0;
  // The same safe save, fed chunk by chunk: each chunk goes to the temporary file as it comes,
  // so that only one chunk is held at a time.
  virtual FileStatus WriteFileAtomicallyInChunks(const std::filesystem::path& path,
                                                 const FileChunks& chunks) = 0;
  // A new file that takes nothing's place: created exclusively at the path, without following
  // a symbolic link there (EEXIST when anything, a link included, has the name), flushed to the
  // disk; a failure removes what it made.
  virtual FileStatus CreateNewFile(const std::filesystem::path& path,
                                   std::span<const std::uint8_t> bytes) = 0;
  // Whether the path names a stream to write to rather than a file to replace: a character
  // device, a FIFO, or an open descriptor of the program (/dev/stdout, /dev/fd/1).
  virtual bool IsStream(const std::filesystem::path& path) const = 0;
  // Writes the bytes to such a stream in order, creating, truncating and replacing nothing; an
  // open descriptor is written where it stands (a shell's ">>" keeps appending).
  virtual FileStatus WriteStream(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes) = 0;
  // The same, chunk by chunk, through one opening of the stream (a FIFO's reader sees one
  // writer to the end).
  virtual FileStatus WriteStreamInChunks(const std::filesystem::path& path,
                                         const FileChunks& chunks) = 0;
  // The folder and its missing parents.
  virtual FileStatus CreateDirectories(const std::filesystem::path& path) = 0;
  // The regular files directly in a folder, in no particular order (none for a missing folder);
  // a symbolic link is not listed, even one to a regular file.
  virtual std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder) const = 0;
  // Removes a file; a file that is not there is no error.
  virtual FileStatus RemoveFile(const std::filesystem::path& path) = 0;
};

// The machine's file system.
FileSystem& RealFileSystem();

// Whether two paths name one file or device, however spelled (a symbolic link and its target,
// "/x//a" and "/x/a"): the same device and inode, links followed. False when either is missing.
// Unlike std::filesystem::equivalent it answers for devices too.
bool SameFileObject(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace zrk71

template <>
struct std::is_error_code_enum<zrk71::FileErrc> : std::true_type {};
