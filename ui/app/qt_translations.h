#pragma once
// Qt's own texts (the standard buttons of message boxes, the file dialogs) in the active
// language: Qt's Chinese translations while the language is Chinese, Qt's built-in English
// otherwise.
#include <QString>

#include "base/texts.h"

namespace zrk71 {

// The file of Qt's Chinese texts in the folder Qt was installed with its translations
// ("qtbase_zh_CN.qm"); empty when it is not installed.
QString QtChineseTranslationFile();

// Installs Qt's Chinese texts in the application for Chinese and removes them for English.
// False when Chinese is asked for and the translations are not installed (Qt stays English).
bool UseQtTranslations(Language language);

}  // namespace zrk71
