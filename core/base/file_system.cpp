/*
 * Implements FileSystem on the real disk. Reads check the kind and size of the file before
 * reading, and report every failure through a std::error_code. Writes and stream output go to the
 * platform functions, and one shared instance comes from RealFileSystem. A private error category
 * gives FileErrc values their messages so they can travel next to system codes. SingleChunk turns
 * one span into a FileChunks callable that yields it once.
 */
#include "base/file_system.h"

#include <cerrno>
#include <fstream>

#include "base/file_system_platform.h"

namespace zrk71 {

namespace {

class FileErrorCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "zrk71 file"; }
  std::string message(int value) const override {
    // A value outside the enum matches no case and falls through to the generic text below.
    switch (static_cast<FileErrc>(value)) {
      case FileErrc::NotARegularFile:
        return "is not a regular file";
      case FileErrc::TooLarge:
        return "is larger than expected";
      case FileErrc::ChangedWhileReading:
        return "changed while it was read";
      case FileErrc::NotAStream:
        return "is not a device, a pipe or an open descriptor";
    }
    return "unknown file error";
  }
};

class DiskFileSystem : public FileSystem {
 public:
  FileKind Kind(const std::filesystem::path& path) const override {
    std::error_code error;
    // The error is ignored because a failed status reports not_found or none, and both count as
    // Missing.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    switch (status.type()) {
      case std::filesystem::file_type::not_found:
      case std::filesystem::file_type::none:
        return FileKind::Missing;
      case std::filesystem::file_type::regular:
        return FileKind::Regular;
      case std::filesystem::file_type::directory:
        return FileKind::Directory;
      // status follows links, so a link to a regular file counts as Regular; devices, pipes and
      // sockets count as Other.
      default:
        return FileKind::Other;
    }
  }

  FileContent ReadFile(const std::filesystem::path& path, std::size_t maxSize) const override {
    FileContent content;
    // Every failure below is written through this reference into the returned content, and Bytes
    // stays empty.
    std::error_code& error = content.Error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) return content;
    if (!std::filesystem::is_regular_file(status)) {
      // A directory reports the generic is_a_directory condition, while devices, pipes and other
      // kinds get NotARegularFile.
      error = std::filesystem::is_directory(status)
                  ? std::make_error_code(std::errc::is_a_directory)
                  : make_error_code(FileErrc::NotARegularFile);
      return content;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return content;
    // The size is checked before the buffer is allocated, so the buffer never exceeds maxSize.
    if (size > maxSize) {
      error = make_error_code(FileErrc::TooLarge);
      return content;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      // errno can be zero when the stream fails, so EIO is used then and the code never equals the
      // zero success value.
      error = std::error_code(errno ? errno : EIO, std::generic_category());
      return content;
    }
    content.Bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(content.Bytes.data()),
            static_cast<std::streamsize>(content.Bytes.size()));
    // A file that shrank or grew while we read it is not the file we measured.
    if (in.gcount() != static_cast<std::streamsize>(content.Bytes.size()) ||
        in.peek() != std::ifstream::traits_type::eof()) {
      // The buffer is cleared so a caller never gets partial bytes together with the error.
      content.Bytes.clear();
      error = make_error_code(FileErrc::ChangedWhileReading);
    }
    return content;
  }

  FileStatus WriteFileAtomically(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes) override {
    // The whole buffer goes out as one chunk along the same platform path as chunked writes.
    return platform::ReplaceFileSafely(path, SingleChunk(bytes));
  }

  FileStatus WriteFileAtomicallyInChunks(const std::filesystem::path& path,
                                         const FileChunks& chunks) override {
    return platform::ReplaceFileSafely(path, chunks);
  }

  FileStatus CreateNewFile(const std::filesystem::path& path,
                           std::span<const std::uint8_t> bytes) override {
    return platform::CreateNewFile(path, bytes);
  }

  bool IsStream(const std::filesystem::path& path) const override {
    return platform::IsStream(path);
  }

  FileStatus WriteStream(const std::filesystem::path& path,
                         std::span<const std::uint8_t> bytes) override {
    return platform::WriteStream(path, SingleChunk(bytes));
  }

  FileStatus WriteStreamInChunks(const std::filesystem::path& path,
                                 const FileChunks& chunks) override {
    return platform::WriteStream(path, chunks);
  }

  FileStatus CreateDirectories(const std::filesystem::path& path) override {
    FileStatus status;
    // A directory that already exists sets no error.
    std::filesystem::create_directories(path, status.Error);
    return status;
  }

  std::vector<std::filesystem::path> ListFiles(
      const std::filesystem::path& folder) const override {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A folder that cannot be opened sets error and gives an end iterator, so the list comes back
    // empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      // The entry's own kind: a link planted in the folder is not one of its files.
      std::error_code kindError;
      // symlink_status does not follow links, and an entry whose kind cannot be read has type none
      // and is skipped.
      if (entry.symlink_status(kindError).type() == std::filesystem::file_type::regular) {
        files.push_back(entry.path());
      }
    }
    return files;
  }

  FileStatus RemoveFile(const std::filesystem::path& path) override {
    FileStatus status;
    // A missing file is not an error for remove with an error code.
    std::filesystem::remove(path, status.Error);
    return status;
  }
};

}  // namespace

FileChunks SingleChunk(std::span<const std::uint8_t> bytes) {
  // `given` is state kept by each callable: the first call yields the span and every later call
  // yields an empty one. Only the span is captured, so the bytes must outlive the callable.
  return [bytes, given = false]() mutable {
    if (given) return std::span<const std::uint8_t>();
    given = true;
    return bytes;
  };
}

const std::error_category& FileCategory() {
  // A single static object, initialised once and thread-safely, so every FileErrc code refers to
  // the same category.
  static const FileErrorCategory category;
  return category;
}

std::error_code make_error_code(FileErrc error) {
  return {static_cast<int>(error), FileCategory()};
}

bool SameFileObject(const std::filesystem::path& a, const std::filesystem::path& b) {
  return platform::SameFileObject(a, b);
}

FileSystem& RealFileSystem() {
  // One instance for the whole process, used as the default FileSystem argument in the
  // write-safety functions.
  static DiskFileSystem files;
  return files;
}

}  // namespace zrk71
