/*
 * Switches Qt's own texts between English and Chinese with one translator that lasts the run.
 * UseQtTranslations always removes it first, loads the Chinese file the first time Chinese is
 * asked for, and installs it again only for Chinese.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace zrk71 {

namespace {

constexpr const char* kQtChineseFile = "qtbase_zh_CN.qm";

// One translator for the run, owned by the application.
QTranslator& Translator() {
  // Made once on the first call, which needs the application to exist. Parenting it to the
  // application lets Qt delete it at exit.
  static QTranslator* translator = new QTranslator(QCoreApplication::instance());
  return *translator;
}

}  // namespace

QString QtChineseTranslationFile() {
  const QString path =
      QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(kQtChineseFile);
  return QFile::exists(path) ? path : QString();
}

bool UseQtTranslations(Language language) {
  QTranslator& translator = Translator();
  // Removing first means repeated calls never install it twice, and English simply leaves it
  // removed.
  QCoreApplication::removeTranslator(&translator);
  if (language != Language::Chinese) return true;
  // The file is loaded only while the translator is empty; later calls reuse what was loaded.
  if (translator.isEmpty()) {
    const QString file = QtChineseTranslationFile();
    if (file.isEmpty() || !translator.load(file)) return false;
  }
  return QCoreApplication::installTranslator(&translator);
}

}  // namespace zrk71
