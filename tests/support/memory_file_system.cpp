/*
 * Keeps files, folders and device nodes in one map keyed by normalised path, and answers the
 * FileSystem calls from it. Reads and writes check their conditions in a fixed order and report
 * the first failure as an error code. A failed write changes nothing, which is how the fault
 * switches imitate a failed save. Chunked writes first join their chunks through Gather, then take
 * the same path as whole writes. Successful file writes are counted and the largest chunk is
 * remembered for the tests to inspect.
 */
#include "support/memory_file_system.h"

#include <algorithm>

namespace zrk71::testing {

namespace {
// The write bits for owner, group and others; a mode with none of them is read-only.
constexpr unsigned kWriteBits = 0222;
}

// Normalising makes "a/./b" and "a/b" one key, and the generic form always uses '/'.
std::string MemoryFileSystem::Key(const std::filesystem::path& path) {
  return path.lexically_normal().generic_string();
}

bool MemoryFileSystem::FolderExists(const std::filesystem::path& path) const {
  // A bare file name has an empty parent, so a file at the top level can always be written.
  if (path.empty() || path == path.root_path()) return true;
  const Entry* entry = Find(path);
  return entry && entry->Kind == FileKind::Directory;
}

void MemoryFileSystem::AddFolder(const std::filesystem::path& path) {
  // Assigning replaces whatever entry held the path before, whatever its kind.
  entries_[Key(path)] = Entry{FileKind::Directory, {}, 0755};
}

void MemoryFileSystem::AddFile(const std::filesystem::path& path, std::vector<std::uint8_t> bytes,
                               unsigned mode) {
  entries_[Key(path)] = Entry{FileKind::Regular, std::move(bytes), mode};
}

void MemoryFileSystem::AddDevice(const std::filesystem::path& path) {
  entries_[Key(path)] = Entry{FileKind::Other, {}, 0666};
}

const MemoryFileSystem::Entry* MemoryFileSystem::Find(const std::filesystem::path& path) const {
  const auto found = entries_.find(Key(path));
  return found == entries_.end() ? nullptr : &found->second;
}

FileKind MemoryFileSystem::Kind(const std::filesystem::path& path) const {
  if (path.empty() || path == path.root_path()) return FileKind::Directory;
  const Entry* entry = Find(path);
  return entry ? entry->Kind : FileKind::Missing;
}

// Checks run in order, so a missing path reports missing before anything else, and an oversized
// file is refused before ShortRead is consulted. Only a read with no error gets a copy of the
// bytes.
FileContent MemoryFileSystem::ReadFile(const std::filesystem::path& path,
                                       std::size_t maxSize) const {
  FileContent content;
  const Entry* entry = Find(path);
  if (!entry) {
    content.Error = std::make_error_code(std::errc::no_such_file_or_directory);
  } else if (entry->Kind == FileKind::Directory) {
    content.Error = std::make_error_code(std::errc::is_a_directory);
  } else if (entry->Kind != FileKind::Regular) {
    content.Error = make_error_code(FileErrc::NotARegularFile);
  } else if (entry->Bytes.size() > maxSize) {
    content.Error = make_error_code(FileErrc::TooLarge);
  } else if (ShortRead) {
    content.Error = make_error_code(FileErrc::ChangedWhileReading);
  } else {
    content.Bytes = entry->Bytes;
  }
  return content;
}

// All checks run before anything changes, so on any error the old entry stays exactly as it was.
// FreeSpace is compared with the whole new size, not with the growth over the old file. An
// overwritten file keeps its mode; a new one gets 0644.
FileStatus MemoryFileSystem::WriteFileAtomically(const std::filesystem::path& path,
                                                 std::span<const std::uint8_t> bytes) {
  FileStatus status;
  const Entry* existing = Find(path);
  if (!FolderExists(path.parent_path())) {
    status.Error = std::make_error_code(std::errc::no_such_file_or_directory);
  } else if (existing && existing->Kind == FileKind::Directory) {
    status.Error = std::make_error_code(std::errc::is_a_directory);
  } else if (existing && existing->Kind != FileKind::Regular) {
    status.Error = make_error_code(FileErrc::NotARegularFile);
  } else if (existing && (existing->Mode & kWriteBits) == 0) {
    status.Error = std::make_error_code(std::errc::permission_denied);
  } else if (FreeSpace && bytes.size() > *FreeSpace) {
    status.Error = std::make_error_code(std::errc::no_space_on_device);
  } else if (FailRename) {
    status.Error = std::make_error_code(std::errc::io_error);
  }
  if (status.Error) return status;
  // Only successful writes count.
  ++writes_;
  AddFile(path, {bytes.begin(), bytes.end()}, existing ? existing->Mode : 0644);
  return status;
}

// The chunk source is called until it returns an empty span. For example, chunks of 4096 and 10
// bytes leave LargestChunk at 4096.
std::vector<std::uint8_t> MemoryFileSystem::Gather(const FileChunks& chunks) {
  std::vector<std::uint8_t> bytes;
  for (std::span<const std::uint8_t> chunk = chunks(); !chunk.empty(); chunk = chunks()) {
    largestChunk_ = std::max(largestChunk_, chunk.size());
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
  }
  return bytes;
}

FileStatus MemoryFileSystem::WriteFileAtomicallyInChunks(const std::filesystem::path& path,
                                                         const FileChunks& chunks) {
  return WriteFileAtomically(path, Gather(chunks));
}

FileStatus MemoryFileSystem::WriteStreamInChunks(const std::filesystem::path& path,
                                                 const FileChunks& chunks) {
  return WriteStream(path, Gather(chunks));
}

// Used by CreateNewFile: only a missing folder or too little space can fail here.
std::error_code MemoryFileSystem::WriteFault(const std::filesystem::path& path,
                                             std::size_t size) const {
  if (!FolderExists(path.parent_path())) {
    return std::make_error_code(std::errc::no_such_file_or_directory);
  }
  if (FreeSpace && size > *FreeSpace) return std::make_error_code(std::errc::no_space_on_device);
  return {};
}

// Any entry at the path, even a folder, counts as already existing. The new file gets the default
// mode.
FileStatus MemoryFileSystem::CreateNewFile(const std::filesystem::path& path,
                                           std::span<const std::uint8_t> bytes) {
  FileStatus status;
  if (Find(path)) {
    status.Error = std::make_error_code(std::errc::file_exists);
  } else {
    status.Error = WriteFault(path, bytes.size());
  }
  if (status.Error) return status;
  ++writes_;
  AddFile(path, {bytes.begin(), bytes.end()});
  return status;
}

bool MemoryFileSystem::IsStream(const std::filesystem::path& path) const {
  const Entry* entry = Find(path);
  return entry && entry->Kind == FileKind::Other;
}

// Appends to a device node, so successive writes build up in StreamWritten. There is no space
// check, and WriteCount is unchanged.
FileStatus MemoryFileSystem::WriteStream(const std::filesystem::path& path,
                                         std::span<const std::uint8_t> bytes) {
  FileStatus status;
  const auto found = entries_.find(Key(path));
  if (found == entries_.end()) {
    status.Error = std::make_error_code(std::errc::no_such_file_or_directory);
  } else if (found->second.Kind != FileKind::Other) {
    status.Error = make_error_code(FileErrc::NotAStream);
  } else {
    found->second.Bytes.insert(found->second.Bytes.end(), bytes.begin(), bytes.end());
  }
  return status;
}

std::vector<std::uint8_t> MemoryFileSystem::StreamWritten(const std::filesystem::path& path) const {
  const Entry* entry = Find(path);
  return entry && entry->Kind == FileKind::Other ? entry->Bytes : std::vector<std::uint8_t>{};
}

// Walks the normalised path one part at a time. For example, "/a/b" visits "/", "/a" and "/a/b";
// the root is skipped and each missing part is added as a folder. A part that is a file stops the
// walk with not_a_directory, and any folders already added stay.
FileStatus MemoryFileSystem::CreateDirectories(const std::filesystem::path& path) {
  FileStatus status;
  std::filesystem::path partial;
  for (const auto& part : path.lexically_normal()) {
    partial /= part;
    if (partial == partial.root_path()) continue;
    const FileKind kind = Kind(partial);
    if (kind == FileKind::Missing) {
      AddFolder(partial);
    } else if (kind != FileKind::Directory) {
      status.Error = std::make_error_code(std::errc::not_a_directory);
      return status;
    }
  }
  return status;
}

// Lists only regular files directly in the folder, not in its subfolders, in the map's sorted key
// order.
std::vector<std::filesystem::path> MemoryFileSystem::ListFiles(
    const std::filesystem::path& folder) const {
  std::vector<std::filesystem::path> files;
  for (const auto& [key, entry] : entries_) {
    const std::filesystem::path path(key);
    if (entry.Kind == FileKind::Regular && path.parent_path() == folder.lexically_normal()) {
      files.push_back(path);
    }
  }
  return files;
}

// Removing a path that is not there succeeds without change. Folders are refused; files and device
// nodes are erased.
FileStatus MemoryFileSystem::RemoveFile(const std::filesystem::path& path) {
  FileStatus status;
  const auto found = entries_.find(Key(path));
  if (found == entries_.end()) return status;
  if (found->second.Kind == FileKind::Directory) {
    status.Error = std::make_error_code(std::errc::is_a_directory);
  } else {
    entries_.erase(found);
  }
  return status;
}

}  // namespace zrk71::testing
