#pragma once
// The 5-tone editor: the self ID, the system lists, the PTT ID frames and the information codes
// from the field table of editors/five_tone_form.h, beside the grid of the 100 calls (cells
// edited in place) and the tip of the standard chosen last. OK checks the self ID and the
// information codes, stores the copy as one undo step and mends the channels' 5-tone choices.
#include <QDialog>
#include <memory>

#include "app/session.h"
#include "editors/five_tone_form.h"

class QPlainTextEdit;
class QTableWidget;

namespace zrk71 {

class FormBuilder;

// The special-call composer on its own, over an empty editor (for --dialog five-tone-special).
std::unique_ptr<QDialog> MakeFiveToneSpecialCallDialog(const TextSource& texts,
                                                       QWidget* parent = nullptr);

class FiveToneDialog : public QDialog {
 public:
  FiveToneDialog(Session& session, QWidget* parent = nullptr);

  FormBuilder& Fields() const { return *builder_; }
  QTableWidget* Grid() const { return grid_; }
  QPlainTextEdit* Tip() const { return tip_; }
  const FiveToneForm& Working() const { return working_; }

  void CommandOK_Click();
  // "Special": the composer for a call (the grid's current row) or a PTT ID code.
  void ComposeSpecialCall(SpecialCallTarget target);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowGrid();
  void ShowTip();
  void CommitEditedCell();
  void SelfIdLeft();

  Session& session_;
  OptionFirstTexts texts_;
  FiveToneForm working_;
  FormBuilder* builder_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QPlainTextEdit* tip_ = nullptr;
  std::string shownTip_;  // what the tip box holds
};

}  // namespace zrk71
