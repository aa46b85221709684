// zrk71: the ZR-K71TAX programming software.
//   zrk71 [FILE.dat]                                  starts the program (and opens the file)
//   zrk71 --screenshot FILE.png [--lang en|zh] [FILE.dat]  renders the main window and exits
//   zrk71 --screenshot FILE.png --dialog NAME [--lang en|zh] [FILE.dat]
//   zrk71 --screenshot FILE.png --select FIRST[-LAST] ...  the main window with channel rows selected
//                                                     renders dialog NAME over the file's data
//   zrk71 --splash-only                               exits once the splash is painted (timing)
#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTableView>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include <iostream>

#include "app/main_window.h"
#include "app/program.h"
#include "app/program_folders.h"
#include "editors/dialog_names.h"
#include "link/console_prompt.h"

namespace {

// In picture mode nobody is there to answer a message box: the message goes to stderr, every
// question is declined, and no picture is made.
class PicturePrompt : public zrk71::ConsolePrompt {
 public:
  PicturePrompt() : ConsolePrompt(std::cerr) {
    answer = [](const std::string&, zrk71::PromptButtons buttons) {
      switch (buttons) {
        case zrk71::PromptButtons::Ok:
          return zrk71::PromptAnswer::Ok;
        case zrk71::PromptButtons::YesNo:
          return zrk71::PromptAnswer::No;
        default:
          return zrk71::PromptAnswer::Cancel;
      }
    };
  }
  zrk71::PromptAnswer Ask(const std::string& text, const std::string& title,
                          zrk71::PromptButtons buttons, zrk71::PromptIcon icon) override {
    ++messages;
    return ConsolePrompt::Ask(text, title, buttons, icon);
  }
  int messages = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("ZR-K71TAX");
  QApplication::setOrganizationName("ZR-K71TAX");

  QStringList args = QApplication::arguments().mid(1);
  QString screenshot;
  std::optional<zrk71::Language> language;
  QString dataFile;
  QString dialogName;
  QString selectedRows;
  bool splashOnly = false;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == "--screenshot" && i + 1 < args.size()) {
      screenshot = args[++i];
    } else if (args[i] == "--dialog" && i + 1 < args.size()) {
      dialogName = args[++i];
    } else if (args[i] == "--select" && i + 1 < args.size()) {
      selectedRows = args[++i];
    } else if (args[i] == "--splash-only") {
      splashOnly = true;
    } else if (args[i] == "--lang" && i + 1 < args.size()) {
      const QString name = args[++i];
      language = name == "zh" ? zrk71::Language::Chinese : zrk71::Language::English;
    } else {
      dataFile = args[i];
    }
  }

  // Installed, the program reads its files from ../share/zrk71 and keeps its settings in the
  // user's configuration folder; in a build tree both are its own folder.
  const QString programFolder = QCoreApplication::applicationDirPath();
  const zrk71::ProgramFolders folders = zrk71::LocateProgramFolders(
      programFolder.toStdString(), QFileInfo(programFolder).isWritable(),
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString());
  (void)zrk71::PrepareSettingsFolder(folders);  // without it the built-in defaults serve

  zrk71::ProgramOptions options;
  options.programFolder = QString::fromStdString(folders.Installation.string());
  options.settingsFolder = QString::fromStdString(folders.Settings.string());
  options.language = language;
  if (!dialogName.isEmpty() && !zrk71::DialogNames().contains(dialogName)) {
    QTextStream(stderr) << "unknown dialog " << dialogName << "; the dialogs are "
                        << zrk71::DialogNames().join(", ") << "\n";
    return 2;
  }
  PicturePrompt picturePrompt;
  if (!screenshot.isEmpty()) options.prompt = &picturePrompt;
  zrk71::Program program(options);
  if (!screenshot.isEmpty()) {
    // A message on the way (a file that cannot be opened, a damaged channel) means the picture
    // would not show what was asked for.
    const auto failed = [&] {
      if (picturePrompt.messages == 0) return false;
      QTextStream(stderr) << "no picture made: " << screenshot << "\n";
      return true;
    };
    program.StartUp();
    zrk71::MainWindow& window = program.Window();
    if (!dataFile.isEmpty()) window.OpenFile(dataFile);
    if (failed()) return 1;
    QWidget* shown = &window;
    std::unique_ptr<QDialog> dialog;
    if (!dialogName.isEmpty()) {
      dialog = zrk71::MakeDialog(dialogName, program.GetSession(), &window);
      shown = dialog.get();
    } else {
      window.setGeometry(0, 0, 1100, 560);
      // Channel rows selected, "3-5" or "7": the first to the last, each from 1 to 203.
      const QStringList ends = selectedRows.split('-');
      const int first = ends.value(0).toInt();
      const int last = ends.size() > 1 ? ends.value(1).toInt() : first;
      std::vector<int> rows;
      for (int row = std::max(first, 1); row <= std::min(last, zrk71::kChannelGridRows); ++row) {
        rows.push_back(row);
      }
      window.SelectChannelRows(rows);
      window.ChannelGrid()->setFocus();
    }
    if (failed()) return 1;
    shown->show();
    QApplication::processEvents();
    if (failed()) return 1;
    if (!shown->grab().save(screenshot)) {
      QTextStream(stderr) << "cannot write " << screenshot << "\n";
      return 1;
    }
    return 0;
  }
  program.StartUp();
  if (splashOnly) return 0;
  if (!dataFile.isEmpty()) program.Window().OpenFile(dataFile);
  return QApplication::exec();
}
