/*
 * Asks for the radio password in a masked field capped at kPasswordLength characters. The field is
 * prefilled with the current password and selected, so typing replaces it. QtPasswordDialog
 * answers each PasswordDialog request by running one such window modally over its parent.
 */
#include "link/password_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/localize_widget.h"
#include "link/link_frames.h"
#include "link/link_texts.h"

namespace zrk71 {

PasswordWindow::PasswordWindow(const TextSource& texts, const QString& current, QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmPassword");
  auto* label = new QLabel;
  label->setObjectName("lblPassword");
  field_ = new QLineEdit(current);
  field_->setObjectName("txtPassword");
  field_->setMaxLength(static_cast<int>(kPasswordLength));
  field_->setEchoMode(QLineEdit::Password);
  field_->selectAll();
  const OkCancelButtons buttons = MakeOkCancelButtons(*this);
  connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(field_);
  layout->addWidget(buttons.box);
  // The caption and label are set after LocalizeDialog, so these two texts are the ones shown.
  LocalizeDialog(*this, texts);
  setWindowTitle(QString::fromStdString(texts.LookupText(kTextPasswordCaption)));
  label->setText(QString::fromStdString(texts.LookupText(kTextPasswordLabel)));
  setMinimumWidth(300);
}

std::optional<std::string> QtPasswordDialog::AskPassword(const std::string& current) {
  PasswordWindow window(texts_, QString::fromStdString(current), parent_);
  // Cancel or closing the window gives nullopt, which keeps a refusal apart from an empty
  // password.
  if (window.exec() != QDialog::Accepted) return std::nullopt;
  return window.Field()->text().toStdString();  // the link trims it
}

}  // namespace zrk71
