#pragma once
// The core asks for file names only through this interface: the window binds it to the
// platform's file dialogs, the tests to a scripted fake.
#include <optional>
#include <string>

namespace zrk71 {

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // filterName is the text before " (*.dat)", for example "Data File". No value: cancelled.
  virtual std::optional<std::string> ChooseFileToOpen(const std::string& filterName) = 0;
  virtual std::optional<std::string> ChooseFileToSave(const std::string& presetPath,
                                                      const std::string& filterName) = 0;
};

}  // namespace zrk71
