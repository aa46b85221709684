#pragma once
// The window program's command line, read before any window exists: --help, --version and a
// mistake end the program without needing a display.
#include <QString>
#include <QStringList>
#include <optional>

#include "base/texts.h"

class QTextStream;

namespace zrk71 {

struct WindowCommandLine {
  QString screenshot;    // --screenshot FILE.png: render and exit
  QString dialogName;    // --dialog NAME: the dialog opened at start (or rendered)
  QString selectedRows;  // --select FIRST[-LAST]: channel rows selected in the picture
  std::optional<Language> language;  // --lang en|zh
  bool splashOnly = false;           // --splash-only: exit once the splash is painted
  QString dataFile;                  // FILE.dat opened at start
};

// Reads `arguments` (the program's name first). Returns the exit status when the program ends
// here (0 after --help or --version, printed on `out`; 2 after a mistake, said on `err`), and
// nothing when it goes on with `line` filled in.
std::optional<int> ReadWindowCommandLine(const QStringList& arguments, WindowCommandLine& line,
                                         QTextStream& out, QTextStream& err);

}  // namespace zrk71
