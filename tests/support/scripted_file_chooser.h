#pragma once
// A file chooser that answers from a script: the paths chosen in order (nullopt: cancelled).
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/file_chooser.h"

namespace zrk71::testing {

class ScriptedFileChooser : public FileChooser {
 public:
  std::deque<std::optional<std::string>> answers;  // nullopt = cancelled
  std::vector<std::string> presets;                // preset names of the save dialogs
  std::vector<FileFilter> openFilters;             // what the open dialogs offered
  int opened = 0;

  std::optional<std::string> ChooseFileToOpen(const std::string&) override {
    ++opened;
    return Next();
  }
  std::optional<std::string> ChooseFileToOpenOf(const FileFilter& kind) override {
    openFilters.push_back(kind);
    return ChooseFileToOpen(kind.filterName);
  }
  std::optional<std::string> ChooseFileToSave(const std::string& preset,
                                              const std::string&) override {
    presets.push_back(preset);
    return Next();
  }

 private:
  std::optional<std::string> Next() {
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace zrk71::testing
