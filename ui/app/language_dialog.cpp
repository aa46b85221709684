/*
 * Offers two languages in a combo box whose item texts come straight from the text source,
 * starting on the active one.
 */
#include "app/language_dialog.h"

#include <QComboBox>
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
  // The combo's index is the active language's value minus 1, so the item order must match the
  // Language values.
  combo_->setCurrentIndex(static_cast<int>(texts.ActiveLanguage()) - 1);
  const OkCancelButtons buttons = MakeOkCancelButtons(*this);
  connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(combo_);
  layout->addWidget(buttons.box);
  LocalizeDialog(*this, texts);
  setMinimumWidth(260);
}

Language LanguageDialog::SelectedLanguage() const {
  // Index 1 gives Chinese, and any other index, including -1 for no selection, gives English.
  return combo_->currentIndex() == 1 ? Language::Chinese : Language::English;
}

}  // namespace zrk71
