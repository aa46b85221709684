#include "app/qt_user_prompt.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace zrk71 {

namespace {

QMessageBox::StandardButtons ButtonsFor(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok:
      return QMessageBox::Ok;
    case PromptButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::RetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon IconFor(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::None:
      return QMessageBox::NoIcon;
    case PromptIcon::Information:
      return QMessageBox::Information;
    case PromptIcon::Warning:
      return QMessageBox::Warning;
    case PromptIcon::Critical:
      return QMessageBox::Critical;
    case PromptIcon::Question:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

const FileFilter kDataFile{{}, "*.dat", {}};

}  // namespace

QString FileDialogFilter(const FileFilter& kind) {
  QString filter =
      QString::fromStdString(kind.filterName) + " (" + QString::fromStdString(kind.pattern) + ")";
  if (!kind.allFilesName.empty())
    filter += ";;" + QString::fromStdString(kind.allFilesName) + " (*)";
  return filter;
}

PromptAnswer QtUserPrompt::Ask(const std::string& text, const std::string& title,
                               PromptButtons buttons, PromptIcon icon) {
  const QString caption =
      title.empty() ? QCoreApplication::applicationName() : QString::fromStdString(title);
  QMessageBox box(IconFor(icon), caption, QString::fromStdString(text), ButtonsFor(buttons),
                  parent_);
  switch (box.exec()) {
    case QMessageBox::Ok:
      return PromptAnswer::Ok;
    case QMessageBox::Yes:
      return PromptAnswer::Yes;
    case QMessageBox::No:
      return PromptAnswer::No;
    case QMessageBox::Retry:
      return PromptAnswer::Retry;
    default:
      return PromptAnswer::Cancel;
  }
}

std::optional<std::string> QtFileChooser::ChooseFileToOpen(const std::string& filterName) {
  return ChooseFileToOpenOf({filterName, kDataFile.pattern, {}});
}

std::optional<std::string> QtFileChooser::ChooseFileToSave(const std::string& presetPath,
                                                           const std::string& filterName) {
  return ChooseFileToSaveOf(presetPath, {filterName, kDataFile.pattern, {}});
}

std::optional<std::string> QtFileChooser::ChooseFileToOpenOf(const FileFilter& kind) {
  const QString path = QFileDialog::getOpenFileName(parent_, {}, {}, FileDialogFilter(kind));
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> QtFileChooser::ChooseFileToSaveOf(const std::string& presetPath,
                                                             const FileFilter& kind) {
  // The dialog adds the pattern's extension to a name typed without one, so that its question
  // before replacing a file names the file that will be written.
  QFileDialog dialog(parent_, {}, QString::fromStdString(presetPath), FileDialogFilter(kind));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const QString pattern = QString::fromStdString(kind.pattern);
  if (pattern.startsWith("*.")) dialog.setDefaultSuffix(pattern.mid(2));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().front();
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace zrk71
