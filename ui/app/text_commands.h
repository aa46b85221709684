#pragma once
// File > Compare With..., Export Text... and Import Text...: the open data against a data file,
// a text file or the radio; the open data as a text file (YAML); a text file into the open data
// as one undo step.
#include <functional>
#include <string>
#include <vector>

#include "app/session.h"

class QWidget;

namespace zrk71 {

class TextCommands {
 public:
  // Reads the radio without changing the open data and hands its configuration to `done`.
  using RadioReader = std::function<void(std::function<void(const Workspace& radio)> done)>;

  TextCommands(Session& session, QWidget& window, std::function<void()> redraw,
               std::function<void(int channelNumber)> selectChannel, RadioReader readRadio);

  void CompareWith();
  void ExportText();
  void ImportText();
  // The values of `keys` (the compare's ticked lines) taken from `from` as one undo step; what
  // cannot be taken is reported.
  void TakeChecked(const std::vector<std::string>& keys, const DataFileContent& from);

 private:
  Session& session_;
  QWidget& window_;
  std::function<void()> redraw_;
  std::function<void(int)> selectChannel_;
  RadioReader readRadio_;
};

}  // namespace zrk71
