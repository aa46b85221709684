#include "document/image_file.h"

#include "base/atomic_file.h"
#include "base/file_bytes.h"

namespace zrk71 {

std::optional<RadioImage> ReadImageFile(const std::filesystem::path& path) {
  const auto bytes = ReadFileBytes(path, kRadioImageSize);
  if (!bytes || bytes->size() != kRadioImageSize) return std::nullopt;
  RadioImage image;
  std::copy(bytes->begin(), bytes->end(), image.bytes.begin());
  return image;
}

bool WriteImageFile(const std::filesystem::path& path, const RadioImage& image) {
  return WriteFileAtomically(path, image.span());
}

bool EncodeWorkspaceImage(Workspace& workspace, RadioImage& image, UserPrompt& prompt) {
  ClearRadioImage(image);
  CodecContext context{prompt};
  return SetCommData(workspace.Data, image, context);
}

bool OpenDataFileAt(Workspace& workspace, const std::filesystem::path& path, UserPrompt& prompt) {
  const std::string previous = workspace.CurrentFilePath;
  workspace.CurrentFilePath = path.string();
  if (OpenDataFile(workspace, prompt, Language::English) != OpenResult::Opened) {
    workspace.CurrentFilePath = previous;
    return false;
  }
  return true;
}

}  // namespace zrk71
