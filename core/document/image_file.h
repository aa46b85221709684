#pragma once
// The 12960-byte memory image as a file of its own, and the encode and decode of a data file
// around a transfer, shared by the command-line tool and the emulator.
#include <filesystem>
#include <optional>

#include "base/user_prompt.h"
#include "image/radio_image.h"
#include "document/workspace.h"

namespace zrk71 {

// The image of a file that is exactly 12960 bytes long; nothing otherwise.
std::optional<RadioImage> ReadImageFile(const std::filesystem::path& path);
bool WriteImageFile(const std::filesystem::path& path, const RadioImage& image);

// The image a write sends: cleared, then every area encoded. False after the encoder's message.
bool EncodeWorkspaceImage(Workspace& workspace, RadioImage& image, UserPrompt& prompt);

// Loads a data file into the workspace; false after the file's message.
bool OpenDataFileAt(Workspace& workspace, const std::filesystem::path& path, UserPrompt& prompt);

}  // namespace zrk71
