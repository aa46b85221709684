#pragma once
// The test-data dialog of test-data mode: the factory test values in boxes held to their ranges,
// Load and Save of "*.ted" files into the dialog's copy, OK storing the copy for the run.
#include <memory>
#include <string>

#include "app/session.h"
#include "app/test_data_form.h"
#include "editors/form_dialog.h"

namespace zrk71 {

class TestDataDialog : public FormDialog<TestDataForm> {
 public:
  // Edits a copy of `data`; OK stores it there. `lastFile` is the file last loaded or saved.
  TestDataDialog(Session& session, TestModeData& data, std::string& lastFile,
                 QWidget* parent = nullptr);

  QPushButton* LoadButton() const { return load_; }
  QPushButton* SaveButton() const { return save_; }

 private:
  Session& session_;
  std::string& lastFile_;
  QPushButton* load_ = nullptr;
  QPushButton* save_ = nullptr;
};

// The dialog over values of its own (for --dialog test-data).
std::unique_ptr<QDialog> MakeStandaloneTestDataDialog(Session& session, QWidget* parent);

}  // namespace zrk71
