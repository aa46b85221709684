/*
 * Shows one check box mirroring settings.FactoryResetOption. OK writes the box back as 1 or 0 both
 * into the settings and into the setup file under kFactoryResetKey, then accepts; Cancel changes
 * neither.
 */
#include "image/init_dialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/localize_widget.h"

namespace zrk71 {

InitDialog::InitDialog(const TextSource& texts, RunSettings& settings,
                       std::filesystem::path settingsFolder, QWidget* parent)
    : QDialog(parent), settings_(settings), settingsFolder_(std::move(settingsFolder)) {
  setObjectName("frmInit");
  setProperty("tag", "1411");
  check_ = new QCheckBox;
  check_->setObjectName("Check1");
  check_->setProperty("tag", "1412");
  // Any nonzero value shows as checked.
  check_->setChecked(settings_.FactoryResetOption != 0);
  const OkCancelButtons buttons = MakeOkCancelButtons(*this);
  connect(buttons.ok, &QPushButton::clicked, this, &InitDialog::CommandOK_Click);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(check_);
  layout->addWidget(buttons.box);
  LocalizeDialog(*this, texts);
}

void InitDialog::CommandOK_Click() {
  settings_.FactoryResetOption = check_->isChecked() ? 1 : 0;
  // Written even when the value did not change.
  WriteSetupValue(settingsFolder_, kFactoryResetKey, std::to_string(settings_.FactoryResetOption));
  accept();
}

}  // namespace zrk71
