#pragma once
// The about box: version, title, disclaimer and description.
#include <QDialog>

#include "base/texts.h"
#include "base/user_prompt.h"

class QLabel;

namespace zrk71 {

// "1.0.0" from the build.
QString ProgramVersion();

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  AboutDialog(const TextSource& texts, UserPrompt& prompt, QWidget* parent = nullptr);
  QString VersionLine() const;

 private:
  void cmdSysInfo_Click();

  UserPrompt& prompt_;
  QLabel* version_ = nullptr;
};

}  // namespace zrk71
