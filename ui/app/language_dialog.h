#pragma once
// The language dialog: English or Chinese for the rest of this run (never stored).
#include <QDialog>

#include "base/texts.h"

class QComboBox;

namespace zrk71 {

class LanguageDialog : public QDialog {
  Q_OBJECT

 public:
  explicit LanguageDialog(const TextSource& texts, QWidget* parent = nullptr);
  // The language of the selected item; meaningful after exec() returned Accepted.
  Language SelectedLanguage() const;
  QComboBox* Combo1() const { return combo_; }

 private:
  QComboBox* combo_ = nullptr;
};

}  // namespace zrk71
