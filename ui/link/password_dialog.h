#pragma once
// The radio password dialog (caption text 3100, label 3101): one field filled with the password
// entered last, OK and Cancel.
#include <QDialog>

#include "base/texts.h"
#include "link/radio_transfers.h"

class QLineEdit;

namespace zrk71 {

class PasswordWindow : public QDialog {
  Q_OBJECT

 public:
  PasswordWindow(const TextSource& texts, const QString& current, QWidget* parent = nullptr);
  QLineEdit* Field() const { return field_; }

 private:
  QLineEdit* field_ = nullptr;
};

// The transfer's password question, answered by a PasswordWindow over `parent`.
class QtPasswordDialog : public PasswordDialog {
 public:
  QtPasswordDialog(const TextSource& texts, QWidget* parent) : texts_(texts), parent_(parent) {}
  std::optional<std::string> AskPassword(const std::string& current) override;

 private:
  const TextSource& texts_;
  QWidget* parent_;
};

}  // namespace zrk71
