#pragma once
// The 12960-byte memory image as a file of its own, and the encode and decode of a data file
// around a transfer, shared by the command-line tool and the emulator.
#include <filesystem>
#include <optional>

#include "base/user_prompt.h"
#include "base/file_system.h"
#include "image/radio_image.h"
#include "document/workspace.h"

namespace zrk71 {

// The image of a file that is exactly 12960 bytes long; nothing otherwise.
std::optional<RadioImage> ReadImageFile(const std::filesystem::path& path,
                                        const FileSystem& files = RealFileSystem());
FileStatus WriteImageFile(const std::filesystem::path& path, const RadioImage& image,
                          FileSystem& files = RealFileSystem());

// What stopped an encode: the channel (0: none) and its field and value ("Power", "7").
struct EncodeFailure {
  int channel = 0;
  std::string field;
  std::string value;
};
// The image a write sends: cleared, then every area encoded. False after the encoder's message;
// `failure`, when given, gets the channel, field and value that could not be encoded.
bool EncodeWorkspaceImage(Workspace& workspace, RadioImage& image, UserPrompt& prompt,
                          EncodeFailure* failure = nullptr);

// Loads a data file into the workspace; a failure shows its message and leaves the workspace
// (and its file name) as it was.
DataFileResult OpenDataFileAt(Workspace& workspace, const std::filesystem::path& path,
                              UserPrompt& prompt, const TextSource& texts,
                              FileSystem& files = RealFileSystem());
// Saves the workspace as the data file at `path`; a failure shows its message.
DataFileResult SaveDataFileAt(Workspace& workspace, const std::filesystem::path& path,
                              UserPrompt& prompt, const TextSource& texts,
                              FileSystem& files = RealFileSystem());

}  // namespace zrk71
