// zrk71: the ZR-K71TAX programming software (zrk71 --help lists the options,
// app/command_line.h reads them).
#include <QApplication>
#include <QFileInfo>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>
#include <QTableView>
#include <QTemporaryFile>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include <iostream>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "app/command_line.h"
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

// Whether the program may keep its settings in `folder`. On Windows an installed program (its
// uninstaller beside it) never does: the uninstaller would take the settings along. Windows
// answers "writable" for Program Files from its attributes alone, so a file made and removed
// in the folder tells.
bool FolderTakesFiles(const QString& folder) {
#if defined(Q_OS_WIN)
  if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("uninstall.exe")))) return false;
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("zrk71-XXXXXX.tmp")));
  return probe.open();
#else
  return QFileInfo(folder).isWritable();
#endif
}

// Under Wine (the Windows program on Linux) Qt's Windows font engine lays out the text of an
// edit box but draws none of it; its FreeType engine draws it. Windows itself, and a platform
// the user chose (QT_QPA_PLATFORM), are left alone.
void UseFreeTypeUnderWine() {
#if defined(Q_OS_WIN)
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const bool wine = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  if (wine && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
  }
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  zrk71::WindowCommandLine line;
  {
    // A QApplication needs a display: the command line is read without one, so that --help,
    // --version and a mistake work anywhere.
    const QCoreApplication reader(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (const auto status =
            zrk71::ReadWindowCommandLine(QCoreApplication::arguments(), line, out, err)) {
      return *status;
    }
  }
  UseFreeTypeUnderWine();
  QApplication app(argc, argv);
  QApplication::setApplicationName("ZR-K71TAX");
  QApplication::setOrganizationName("ZR-K71TAX");
  const QString& screenshot = line.screenshot;
  const QString& dataFile = line.dataFile;
  const QString& dialogName = line.dialogName;
  const QString& selectedRows = line.selectedRows;

  // Installed, the program reads its files from ../share/zrk71 and keeps its settings in the
  // user's configuration folder; in a build tree both are its own folder.
  // On Windows the user's settings roam with the user (%APPDATA%\ZR-K71TAX), as Windows
  // programs keep theirs; the radio's backups stay on the machine (backup_folder.h).
  const QString programFolder = QCoreApplication::applicationDirPath();
#if defined(Q_OS_WIN)
  const QString roaming = qEnvironmentVariable("APPDATA");
  const QString userSettings =
      roaming.isEmpty() ? QString() : QDir(roaming).filePath(QApplication::applicationName());
#else
  const QString userSettings = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
#endif
  const zrk71::ProgramFolders folders = zrk71::LocateProgramFolders(
      programFolder.toStdString(), FolderTakesFiles(programFolder), userSettings.toStdString());
  (void)zrk71::PrepareSettingsFolder(folders);  // without it the built-in defaults serve

  zrk71::ProgramOptions options;
  options.programFolder = QString::fromStdString(folders.Installation.string());
  options.settingsFolder = QString::fromStdString(folders.Settings.string());
  options.language = line.language;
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
  if (line.splashOnly) return 0;
  if (!dataFile.isEmpty()) program.Window().OpenFile(dataFile);
  std::unique_ptr<QDialog> dialog;
  if (!dialogName.isEmpty()) {
    // The dialog asked for opens over the main window, without waiting for the splash.
    program.ShowMainWindow();
    dialog = zrk71::MakeDialog(dialogName, program.GetSession(), &program.Window());
    if (dialog) dialog->open();
  }
  return QApplication::exec();
}
