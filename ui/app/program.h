#pragma once
// One run of the program: start-up in its fixed order, the splash, the main window, shut-down.
#include <QString>
#include <memory>
#include <optional>

#include "app/session.h"
#include "link/port_dialog.h"

class QSettings;

namespace zrk71 {

class MainWindow;
class SplashWindow;

struct ProgramOptions {
  QString programFolder;  // where the installation files are
  QString settingsFolder;  // where the settings are kept; empty: the program folder
  // Forces the language instead of the system locale's (--lang, tests).
  std::optional<Language> language;
  UserPrompt* prompt = nullptr;  // message boxes when null
  FileChooser* files = nullptr;  // file dialogs when null
  PortLister listPorts;          // the machine's serial ports when null
};

// What start-up learns of the platform: the serial ports present (a stored device path that
// exists counts as present, and so does the virtual radio) and whether the host is NT 6.0.
StartUpHost PlatformHost(const std::filesystem::path& settingsFolder, const PortLister& listPorts);

// The per-user store of the window geometry.
std::unique_ptr<QSettings> GeometryStore();
// Chinese for the locale zh_CN (0x0804 on Windows), English for every other.
Language LanguageOfSystemLocale();

class Program {
 public:
  explicit Program(ProgramOptions options);
  ~Program();

  // Start-up up to the splash; the main window follows when the splash ends.
  void StartUp();
  // Unloads the splash and shows the main window; called once.
  void ShowMainWindow();
  // The main window, built on first use (without showing it: screenshots, tests).
  MainWindow& Window();
  SplashWindow* Splash() const { return splash_.get(); }
  Session& GetSession() { return *session_; }
  Workspace& GetWorkspace() { return workspace_; }
  const RunSettings& Settings() const { return settings_; }

 private:
  void RestoreGeometry();
  void ShutDown();

  ProgramOptions options_;
  std::filesystem::path folder_;          // the installation files
  std::filesystem::path settingsFolder_;  // the setup file and the settings record
  RunSettings settings_;
  Workspace workspace_;
  std::unique_ptr<LanguageTexts> texts_;
  std::unique_ptr<UserPrompt> ownPrompt_;
  std::unique_ptr<FileChooser> ownFiles_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<SplashWindow> splash_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace zrk71
