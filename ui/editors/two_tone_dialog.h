#pragma once
// The 2-tone dialog: the settings block from the field table of editors/two_tone_form.h beside
// the grid of the 32 codes, whose tone and name cells are edited in place. OK stores the copy of
// the DTMF record (one undo step) and moves channels off codes that are no longer in use.
#include <QDialog>

#include "app/session.h"
#include "editors/option_first_texts.h"
#include "editors/two_tone_form.h"

class QTableWidget;

namespace zrk71 {

class FormBuilder;

class TwoToneDialog : public QDialog {
 public:
  TwoToneDialog(Session& session, QWidget* parent = nullptr);

  FormBuilder& Fields() const { return *builder_; }
  QTableWidget* Grid() const { return grid_; }
  const TwoToneForm& Working() const { return working_; }

  void CommandOK_Click();

 private:
  void ShowGrid();
  void CommitEditedCell();

  Session& session_;
  OptionFirstTexts texts_;
  TwoToneForm working_;
  FormBuilder* builder_ = nullptr;
  QTableWidget* grid_ = nullptr;
};

}  // namespace zrk71
