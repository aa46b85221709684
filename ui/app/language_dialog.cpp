#include "app/language_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/localize_widget.h"

namespace zrk71 {

LanguageDialog::LanguageDialog(const TextSource& texts, QWidget* parent) : QDialog(parent) {
  setObjectName("FrmLanguage");
  setProperty("tag", "1503");
  auto* label = new QLabel;
  label->setObjectName("Label1");
  label->setProperty("tag", "1503");
  combo_ = new QComboBox;
  combo_->setObjectName("Combo1");
  combo_->addItem(QString::fromStdString(texts.LookupText(1501)));
  combo_->addItem(QString::fromStdString(texts.LookupText(1502)));
  combo_->setCurrentIndex(static_cast<int>(texts.ActiveLanguage()) - 1);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
  ok->setObjectName("CommandOK");
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
  cancel->setObjectName("CommandCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(combo_);
  layout->addWidget(buttons);
  LocalizeDialog(*this, texts);
  setMinimumWidth(260);
}

Language LanguageDialog::SelectedLanguage() const {
  return combo_->currentIndex() == 1 ? Language::Chinese : Language::English;
}

}  // namespace zrk71
