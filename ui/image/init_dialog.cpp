#include "image/init_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/localize_widget.h"

namespace zrk71 {

InitDialog::InitDialog(const TextSource& texts, int factoryResetOption, QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmInit");
  setProperty("tag", "1411");
  check_ = new QCheckBox;
  check_->setObjectName("Check1");
  check_->setProperty("tag", "1412");
  check_->setChecked(factoryResetOption != 0);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
  ok->setObjectName("CommandOK");
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
  cancel->setObjectName("CommandCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(check_);
  layout->addWidget(buttons);
  LocalizeDialog(*this, texts);
}

int InitDialog::FactoryResetOption() const {
  return check_->isChecked() ? 1 : 0;
}

}  // namespace zrk71
