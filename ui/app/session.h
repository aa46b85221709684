#pragma once
// What the windows of one run share: the data, the texts, the way to ask the user, and the
// settings that start-up read.
#include <QString>
#include <filesystem>

#include "base/file_chooser.h"
#include "base/language_texts.h"
#include "app/run_settings.h"
#include "base/user_prompt.h"
#include "document/workspace.h"

namespace zrk71 {

struct Session {
  Workspace& workspace;
  LanguageTexts& texts;
  UserPrompt& prompt;
  FileChooser& files;
  RunSettings& run;
  std::filesystem::path programFolder;  // the installation files
  // Where the settings are read and written; empty: the program folder (a build tree).
  std::filesystem::path settingsFolder = {};

  const std::filesystem::path& SettingsFolder() const {
    return settingsFolder.empty() ? programFolder : settingsFolder;
  }
};

}  // namespace zrk71
