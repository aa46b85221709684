#pragma once
// The initialisation dialog: one check box, the stored "FactoryFres" setting.
#include <QDialog>

#include "app/texts.h"

class QCheckBox;

namespace zrk71 {

class InitDialog : public QDialog {
  Q_OBJECT

 public:
  InitDialog(const TextSource& texts, int factoryResetOption, QWidget* parent = nullptr);
  // 0 or 1, as the box shows it; stored by the caller after Accepted.
  int FactoryResetOption() const;
  QCheckBox* CheckBox() const { return check_; }

 private:
  QCheckBox* check_ = nullptr;
};

}  // namespace zrk71
