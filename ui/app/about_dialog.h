#pragma once
// The about box: version, title, disclaimer and description.
#include <QDialog>

#include "base/texts.h"
#include "base/user_prompt.h"

class QLabel;

namespace zrk71 {

// Language-file ids ("OTHER"): the system-information button and what it says where the
// platform has no system-information program.
inline constexpr int kTextSystemInfoButton = 2201;
inline constexpr int kTextSystemInfoUnavailable = 2202;

// "1.0.0" from the build.
QString ProgramVersion();

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  AboutDialog(const TextSource& texts, UserPrompt& prompt, QWidget* parent = nullptr);
  QString VersionLine() const;

 private:
  void cmdSysInfo_Click();

  const TextSource& texts_;
  UserPrompt& prompt_;
  QLabel* version_ = nullptr;
};

}  // namespace zrk71
