#pragma once
// The initialisation dialog: one check box, the stored "FactoryFres" setting.
#include <QDialog>
#include <filesystem>

#include "app/run_settings.h"
#include "base/texts.h"

class QCheckBox;

namespace zrk71 {

class InitDialog : public QDialog {
  Q_OBJECT

 public:
  // OK stores the box in settings.FactoryResetOption and as "FactoryFres" of the setup file.
  InitDialog(const TextSource& texts, RunSettings& settings, std::filesystem::path settingsFolder,
             QWidget* parent = nullptr);
  QCheckBox* CheckBox() const { return check_; }

 private:
  void CommandOK_Click();

  RunSettings& settings_;
  std::filesystem::path settingsFolder_;
  QCheckBox* check_ = nullptr;
};

}  // namespace zrk71
