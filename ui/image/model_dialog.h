#pragma once
// The model and band dialog: shows the model, lets the user pick the band variant and, after
// the warning that the frequency data will be cleared, reports the choice.
#include <QDialog>

#include "base/texts.h"
#include "base/user_prompt.h"

class QComboBox;
class QPlainTextEdit;

namespace zrk71 {

class ModelDialog : public QDialog {
  Q_OBJECT

 public:
  ModelDialog(const TextSource& texts, UserPrompt& prompt, const QString& modelDisplayName,
              int bandCode, QWidget* parent = nullptr);
  // The band chosen and confirmed; meaningful after exec() returned Accepted.
  int SelectedBand() const;
  QComboBox* BandList() const { return band_; }
  QPlainTextEdit* BandTextBox() const { return bandText_; }

 private:
  void CommandOK_Click();

  const TextSource& texts_;
  UserPrompt& prompt_;
  QComboBox* band_ = nullptr;
  QPlainTextEdit* bandText_ = nullptr;
};

}  // namespace zrk71
