#pragma once
// What the windows of one run share: the data, the texts, the way to ask the user, and the
// settings that start-up read.
#include <QString>
#include <array>
#include <cstdint>

#include "app/file_chooser.h"
#include "app/language_texts.h"
#include "app/user_prompt.h"
#include "image/workspace.h"

namespace zrk71 {

struct RunSettings {
  bool FactoryTestMode = false;
  std::array<std::int16_t, 4> FeatureFlags{};
  int FactoryResetOption = 0;
};

struct Session {
  Workspace& workspace;
  LanguageTexts& texts;
  UserPrompt& prompt;
  FileChooser& files;
  RunSettings run;
  QString programFolder;
};

}  // namespace zrk71
