// The safe save on Windows.
#if defined(_WIN32)

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <random>
#include <string>

#include "base/file_system_platform.h"

namespace zrk71::platform {

namespace {

// Number of tries at a temporary name; only a name that is already taken earns another try.
constexpr int kNameAttempts = 64;

// The thread's Win32 error code, read right after the failing call, in the system category so that
// its message is the system's text.
std::error_code LastError() {
  return {static_cast<int>(::GetLastError()), std::system_category()};
}

// Twelve characters drawn from the 36 digits and lowercase letters; the divisor leaves out the
// terminating null of kDigits.
std::wstring UnpredictableSuffix() {
  static constexpr wchar_t kDigits[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device random;
  std::wstring suffix;
  for (int i = 0; i < 12; ++i) suffix += kDigits[random() % (sizeof kDigits / sizeof *kDigits - 1)];
  return suffix;
}

// Whether an existing path is a file on a disk (not a folder, a device such as NUL or COM1, or
// a pipe).
std::error_code CheckExistingTarget(const std::filesystem::path& target, DWORD attributes) {
  // Checked in this order: a folder, then a read-only file, both refused from the attributes
  // alone; only then is the path opened, with no access rights asked, just to learn its type.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return std::make_error_code(std::errc::is_a_directory);
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    return std::make_error_code(std::errc::permission_denied);
  }
  HANDLE handle = ::CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A path that exists but cannot be opened fails the save with the system's reason.
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  const DWORD type = ::GetFileType(handle);
  ::CloseHandle(handle);
  // A device name such as NUL, or a pipe, reports a type other than disk and is not replaced.
  if (type != FILE_TYPE_DISK) return make_error_code(FileErrc::NotARegularFile);
  return {};
}

// A device (NUL, CON, COM1) or a pipe, not a file on a disk.
bool IsStreamType(DWORD type) { return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE; }

std::error_code WriteAll(HANDLE handle, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    // WriteFile takes a DWORD count, so at most 1 GiB goes per call; a 3 GiB span takes three
    // calls or more, each advancing by what was actually written.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr)) return LastError();
    bytes = bytes.subspan(written);
  }
  return {};
}

std::error_code WriteChunks(HANDLE handle, const FileChunks& chunks) {
  // Stops at the first empty chunk or the first failed write; chunks after a failure are never
  // asked for.
  for (std::span<const std::uint8_t> chunk = chunks(); !chunk.empty(); chunk = chunks()) {
    if (const std::error_code error = WriteAll(handle, chunk)) return error;
  }
  return {};
}

}  // namespace

bool IsStream(const std::filesystem::path& path) {
  // Opened with no read or write access, only to ask its type; a path that cannot be opened, a
  // missing one included, is not a stream.
  HANDLE handle = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const DWORD type = ::GetFileType(handle);
  ::CloseHandle(handle);
  return IsStreamType(type);
}

FileStatus WriteStream(const std::filesystem::path& path, const FileChunks& chunks) {
  FileStatus status;
  // OPEN_EXISTING: nothing is created or truncated.
  HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    status.Error = LastError();
    return status;
  }
  // The type is checked only after opening, so a regular file named here is opened but never
  // written, and the call answers NotAStream.
  if (!IsStreamType(::GetFileType(handle))) {
    status.Error = make_error_code(FileErrc::NotAStream);
  } else {
    status.Error = WriteChunks(handle, chunks);
  }
  // A failure to close is reported only when nothing failed earlier: the first error wins.
  if (!::CloseHandle(handle) && !status.Error) status.Error = LastError();
  return status;
}

FileStatus CreateNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  FileStatus status;
  std::error_code& error = status.Error;
  // CREATE_NEW fails on anything at the name; a reparse point there is opened as itself, never
  // followed.
  HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = LastError();
    return status;
  }
  // Share mode 0 keeps other handles off the new file while it is written; the flush before
  // closing makes success mean the bytes reached the disk.
  error = WriteAll(handle, bytes);
  if (!error && !::FlushFileBuffers(handle)) error = LastError();
  if (!::CloseHandle(handle) && !error) error = LastError();
  // The file was made by CREATE_NEW above, so this removes only what this call created.
  if (error) ::DeleteFileW(path.c_str());
  return status;
}

FileStatus ReplaceFileSafely(const std::filesystem::path& path, const FileChunks& chunks) {
  FileStatus status;
  std::error_code& error = status.Error;
  // No link is resolved here: the path is checked and replaced as given.
  const std::filesystem::path& target = path;
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  // A missing target skips the checks and is later moved into place instead of replaced.
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists) {
    error = CheckExistingTarget(target, attributes);
    if (error) return status;
  }

  // The temporary file sits in the target's own folder, so the final move or replace stays on one
  // volume.
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(L".");
  std::filesystem::path temporary;
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < kNameAttempts && handle == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = folder / (L"." + target.filename().wstring() + L"." + UnpredictableSuffix() + L".tmp");
    // CREATE_NEW fails when anything is already there under that name.
    handle = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    // Any failure other than a taken name ends the loop at once; after 64 taken names the error
    // left is ERROR_FILE_EXISTS.
    if (handle == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (handle == INVALID_HANDLE_VALUE) {
    error = LastError();
    return status;
  }
  error = WriteChunks(handle, chunks);
  if (!error && !::FlushFileBuffers(handle)) error = LastError();
  if (!::CloseHandle(handle) && !error) error = LastError();
  // Only a temporary file that was fully written, flushed and closed takes the target's place.
  if (!error) {
    // ReplaceFileW keeps the replaced file's attributes and permissions.
    const BOOL replaced =
        exists ? ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
               : ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!replaced) error = LastError();
  }
  // On any failure the temporary file, created exclusively by this call, is removed; the target
  // changes only through a successful replace or move.
  if (error) ::DeleteFileW(temporary.c_str());
  return status;
}

bool SameFileObject(const std::filesystem::path& a, const std::filesystem::path& b) {
  // A port here is a name (COM3), not a file: the same name, whatever its case.
  std::error_code error;
  // Two paths the standard library finds to be one file answer at once; an error there, as for a
  // device, falls through to comparing names.
  if (std::filesystem::equivalent(a, b, error) && !error) return true;
  std::wstring left = a.wstring();
  std::wstring right = b.wstring();
  for (std::wstring* name : {&left, &right}) {
    if (name->starts_with(L"\\\\.\\")) name->erase(0, 4);
    std::transform(name->begin(), name->end(), name->begin(), ::towlower);
  }
  return left == right;
}

}  // namespace zrk71::platform

#endif
