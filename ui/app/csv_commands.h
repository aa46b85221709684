#pragma once
// File > Import CSV... and File > Export CSV...: a channel list from or to the common CSV
// format. An import shows its preview first and is applied on OK as one undo step; an export
// reports what the format cannot hold.
#include <functional>

#include "app/session.h"

class QWidget;

namespace zrk71 {

class CsvCommands {
 public:
  // `redraw` draws the channel list again after an import.
  CsvCommands(Session& session, QWidget& window, std::function<void()> redraw);

  void ImportCsv();
  void ExportCsv();

 private:
  FileFilter CsvFileFilter() const;

  Session& session_;
  QWidget& window_;
  std::function<void()> redraw_;
};

}  // namespace zrk71
