#pragma once
// A file system in memory for the tests of saving and opening, with faults to inject: a rename
// that fails, a read that stops short, a full disk, files that may not be written.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/file_system.h"

namespace zrk71::testing {

class MemoryFileSystem : public FileSystem {
 public:
  struct Entry {
    FileKind Kind = FileKind::Regular;
    std::vector<std::uint8_t> Bytes;
    unsigned Mode = 0644;  // permission bits as on POSIX; no write bit: read-only
  };

  // Faults, each lasting until it is reset.
  bool FailRename = false;               // the temporary file is written, the rename fails
  bool ShortRead = false;                // a read ends before the end of the file
  std::optional<std::size_t> FreeSpace;  // bytes the disk still takes (unset: no limit)

  void AddFolder(const std::filesystem::path& path);
  void AddFile(const std::filesystem::path& path, std::vector<std::uint8_t> bytes,
               unsigned mode = 0644);
  void AddDevice(const std::filesystem::path& path);  // a device node, not a regular file
  // What was written to a device node as a stream, in order.
  std::vector<std::uint8_t> StreamWritten(const std::filesystem::path& path) const;

  const Entry* Find(const std::filesystem::path& path) const;
  // The files, folders and nodes held, for checking that nothing was left behind.
  std::size_t EntryCount() const { return entries_.size(); }
  int WriteCount() const { return writes_; }
  // The largest chunk a chunked write was given, for checking that a large file is not held whole.
  std::size_t LargestChunk() const { return largestChunk_; }

  FileKind Kind(const std::filesystem::path& path) const override;
  FileContent ReadFile(const std::filesystem::path& path, std::size_t maxSize) const override;
  FileStatus WriteFileAtomically(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes) override;
  FileStatus WriteFileAtomicallyInChunks(const std::filesystem::path& path,
                                         const FileChunks& chunks) override;
  FileStatus CreateNewFile(const std::filesystem::path& path,
                           std::span<const std::uint8_t> bytes) override;
  bool IsStream(const std::filesystem::path& path) const override;
  FileStatus WriteStream(const std::filesystem::path& path,
                         std::span<const std::uint8_t> bytes) override;
  FileStatus WriteStreamInChunks(const std::filesystem::path& path,
                                 const FileChunks& chunks) override;
  FileStatus CreateDirectories(const std::filesystem::path& path) override;
  std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder) const override;
  FileStatus RemoveFile(const std::filesystem::path& path) override;

 private:
  static std::string Key(const std::filesystem::path& path);
  bool FolderExists(const std::filesystem::path& path) const;
  // The fault a write of `size` new bytes into the folder meets, if any.
  std::error_code WriteFault(const std::filesystem::path& path, std::size_t size) const;
  // The chunks joined, as the disk would receive them.
  std::vector<std::uint8_t> Gather(const FileChunks& chunks);

  std::map<std::string, Entry> entries_;
  int writes_ = 0;
  std::size_t largestChunk_ = 0;
};

}  // namespace zrk71::testing
