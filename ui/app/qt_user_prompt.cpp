/*
 * Carries the core's questions to Qt. The prompt maps its button sets and icons to QMessageBox
 * ones and the clicked button back to an answer. The file chooser builds Qt file-dialog filters
 * from a FileFilter. Both use the parent set through SetParent, held in a QPointer, so a destroyed
 * window leaves them with no parent. AskWithChecks builds its own dialog because a message box
 * holds only one check box.
 */
#include "app/qt_user_prompt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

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
  // The return after the switch covers values outside the enum.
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

// Only the pattern is used; the open and save calls take the filter name from the caller.
const FileFilter kDataFile{{}, "*.dat", {}};

}  // namespace

// For {"Data File", "*.dat", "All Files"} this gives "Data File (*.dat);;All Files (*)".
QString FileDialogFilter(const FileFilter& kind) {
  QString filter =
      QString::fromStdString(kind.filterName) + " (" + QString::fromStdString(kind.pattern) + ")";
  if (!kind.allFilesName.empty())
    filter += ";;" + QString::fromStdString(kind.allFilesName) + " (*)";
  return filter;
}

namespace {

QString Caption(const std::string& title) {
  // An empty title falls back to the application's name.
  return title.empty() ? QCoreApplication::applicationName() : QString::fromStdString(title);
}

PromptAnswer AnswerFor(int button) {
  switch (button) {
    case QMessageBox::Ok:
      return PromptAnswer::Ok;
    case QMessageBox::Yes:
      return PromptAnswer::Yes;
    case QMessageBox::No:
      return PromptAnswer::No;
    case QMessageBox::Retry:
      return PromptAnswer::Retry;
    // Any other value, including Cancel and AskWithChecks's starting value, counts as Cancel.
    default:
      return PromptAnswer::Cancel;
  }
}

QStyle::StandardPixmap PixmapFor(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::Warning:
      return QStyle::SP_MessageBoxWarning;
    case PromptIcon::Critical:
      return QStyle::SP_MessageBoxCritical;
    case PromptIcon::Question:
      return QStyle::SP_MessageBoxQuestion;
    case PromptIcon::None:
    case PromptIcon::Information:
      break;
  }
  // None and Information both map to the information pixmap; for None, AskWithChecks leaves the
  // symbol out of the layout anyway.
  return QStyle::SP_MessageBoxInformation;
}

}  // namespace

PromptAnswer QtUserPrompt::Ask(const std::string& text, const std::string& title,
                               PromptButtons buttons, PromptIcon icon) {
  QMessageBox box(IconFor(icon), Caption(title), QString::fromStdString(text), ButtonsFor(buttons),
                  parent_);
  return AnswerFor(box.exec());
}

bool QtUserPrompt::ShowWithAction(const std::string& text, const std::string& action,
                                  PromptIcon icon) {
  QMessageBox box(IconFor(icon), Caption({}), QString::fromStdString(text), QMessageBox::Ok,
                  parent_);
  box.setObjectName("PromptWithAction");
  QPushButton* leadsOn = box.addButton(QString::fromStdString(action), QMessageBox::ActionRole);
  // OK stays the default button. The result is true only when the action's button closed the box.
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
  return box.clickedButton() == leadsOn;
}

PromptAnswer QtUserPrompt::AskWithChecks(const std::string& text, const std::string& title,
                                         PromptButtons buttons, PromptIcon icon,
                                         std::vector<PromptCheck>& checks) {
  // With no checks, a plain message box is enough.
  if (checks.empty()) return Ask(text, title, buttons, icon);
  // A message box holds one check box at most: this is one of the same look with several.
  QDialog box(parent_);
  box.setObjectName("PromptWithChecks");
  box.setWindowTitle(Caption(title));
  auto* symbol = new QLabel;
  // The symbol is sized as a message box's icon in the current style.
  const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  symbol->setPixmap(box.style()->standardIcon(PixmapFor(icon), nullptr, &box).pixmap(side, side));
  symbol->setAlignment(Qt::AlignTop);
  auto* column = new QVBoxLayout;
  auto* message = new QLabel(QString::fromStdString(text));
  message->setWordWrap(true);
  column->addWidget(message);
  std::vector<QCheckBox*> boxes;
  for (const PromptCheck& check : checks) {
    auto* tick = new QCheckBox(QString::fromStdString(check.text));
    tick->setChecked(check.checked);
    column->addWidget(tick);
    boxes.push_back(tick);
  }
  auto* row = new QHBoxLayout;
  // Without an icon, the text column takes the whole row.
  if (icon != PromptIcon::None) row->addWidget(symbol);
  row->addLayout(column, 1);
  auto* choice = new QDialogButtonBox(
      QDialogButtonBox::StandardButtons(static_cast<int>(ButtonsFor(buttons))));
  int clicked = QMessageBox::Cancel;
  // Any button records which one it was and closes the dialog. Closing it another way leaves
  // clicked at Cancel.
  QObject::connect(choice, &QDialogButtonBox::clicked, &box, [&](QAbstractButton* button) {
    clicked = choice->standardButton(button);
    box.accept();
  });
  auto* layout = new QVBoxLayout(&box);
  layout->addLayout(row);
  layout->addWidget(choice);
  box.exec();
  const PromptAnswer answer = AnswerFor(clicked);
  if (answer != PromptAnswer::Cancel) {
    // The ticks are written back only for a non-Cancel answer, so a cancel leaves checks
    // unchanged. boxes holds one entry per check, in the same order.
    for (std::size_t i = 0; i < checks.size(); ++i) checks[i].checked = boxes[i]->isChecked();
  }
  return answer;
}

std::optional<std::string> QtFileChooser::ChooseFileToOpen(const std::string& filterName) {
  return ChooseFileToOpenOf({filterName, kDataFile.pattern, {}});
}

std::optional<std::string> QtFileChooser::ChooseFileToSave(const std::string& presetPath,
                                                           const std::string& filterName) {
  return ChooseFileToSaveOf(presetPath, {filterName, kDataFile.pattern, {}});
}

std::optional<std::string> QtFileChooser::ChooseFileToOpenOf(const FileFilter& kind) {
  // An empty path means the dialog was cancelled.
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
  // "*.dat" gives the suffix "dat"; a pattern such as "*" sets no suffix.
  if (pattern.startsWith("*.")) dialog.setDefaultSuffix(pattern.mid(2));
  // A cancel or no chosen file gives nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().front();
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace zrk71
