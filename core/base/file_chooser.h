#pragma once
// The core asks for file names only through this interface: the window binds it to the
// platform's file dialogs, the tests to a scripted fake.
#include <optional>
#include <string>

namespace zrk71 {

// A kind of file: the filter's name and its pattern ("*.csv").
struct FileFilter {
  std::string filterName;
  std::string pattern;
  // Not empty: the dialog also offers every file ("*"), under this name.
  std::string allFilesName;
  bool operator==(const FileFilter&) const = default;
};

// The name of the filter of every file ("OTHER"), which the file dialogs offer second.
inline constexpr int kTextAllFiles = 2060;

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // filterName is the text before " (*.dat)", for example "Data File". No value: cancelled.
  virtual std::optional<std::string> ChooseFileToOpen(const std::string& filterName) = 0;
  virtual std::optional<std::string> ChooseFileToSave(const std::string& presetPath,
                                                      const std::string& filterName) = 0;
  // The same for another kind of file; choosers that show no filter need not tell them apart.
  virtual std::optional<std::string> ChooseFileToOpenOf(const FileFilter& kind) {
    return ChooseFileToOpen(kind.filterName);
  }
  virtual std::optional<std::string> ChooseFileToSaveOf(const std::string& presetPath,
                                                        const FileFilter& kind) {
    return ChooseFileToSave(presetPath, kind.filterName);
  }
};

}  // namespace zrk71
