/*
 * Moves the raw memory image to and from a file of its own, and builds the image a write sends
 * from the workspace. Opening and saving a data file are wrapped here so that a failure shows its
 * message through the prompt.
 */
#include "document/image_file.h"

#include <algorithm>

namespace zrk71 {

std::optional<RadioImage> ReadImageFile(const std::filesystem::path& path,
                                        const FileSystem& files) {
  const FileContent content = files.ReadFile(path, kRadioImageSize);
  // Anything other than exactly kRadioImageSize bytes gives nullopt.
  if (!content || content.Bytes.size() != kRadioImageSize) return std::nullopt;
  RadioImage image;
  std::copy(content.Bytes.begin(), content.Bytes.end(), image.bytes.begin());
  return image;
}

FileStatus WriteImageFile(const std::filesystem::path& path, const RadioImage& image,
                          FileSystem& files) {
  return files.WriteFileAtomically(path, image.span());
}

bool EncodeWorkspaceImage(Workspace& workspace, RadioImage& image, UserPrompt& prompt,
                          EncodeFailure* failure) {
  // Clearing first means any area the encoder leaves untouched holds the cleared state, not an
  // earlier image.
  ClearRadioImage(image);
  CodecContext context{prompt};
  const bool encoded = SetCommData(workspace.Data, image, context);
  if (failure != nullptr) {
    *failure = {context.failedChannel, context.failedField, context.failedValue};
  }
  return encoded;
}

DataFileResult OpenDataFileAt(Workspace& workspace, const std::filesystem::path& path,
                              UserPrompt& prompt, const TextSource& texts,
                              FileSystem& files) {
  const std::string previous = workspace.CurrentFilePath;
  // OpenDataFile reads from CurrentFilePath, so the new path is set first. It is put back on
  // failure.
  workspace.CurrentFilePath = path.string();
  DataFileResult opened = OpenDataFile(workspace, texts, files);
  if (!opened) {
    workspace.CurrentFilePath = previous;
    prompt.Ask(opened.Message, {}, PromptButtons::Ok, PromptIcon::Critical);
  }
  return opened;
}

DataFileResult SaveDataFileAt(Workspace& workspace, const std::filesystem::path& path,
                              UserPrompt& prompt, const TextSource& texts,
                              FileSystem& files) {
  // SaveDataFile writes to CurrentFilePath. The new path stays whatever the outcome.
  workspace.CurrentFilePath = path.string();
  DataFileResult saved = SaveDataFile(workspace, texts, files);
  if (!saved) prompt.Ask(saved.Message, {}, PromptButtons::Ok, PromptIcon::Critical);
  return saved;
}

}  // namespace zrk71
