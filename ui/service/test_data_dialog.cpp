/*
 * Builds the test-data dialog over a form that edits a copy of the caller's values. OK copies the
 * form back into the caller's values and always accepts. Load reads a file into the working copy
 * and redraws the boxes only when it succeeds, and Save writes the working copy. The standalone
 * variant owns its values and last file name itself.
 */
#include "service/test_data_dialog.h"
#include "app/q_text.h"

#include <QDialogButtonBox>

#include "base/fixed_messages.h"

namespace zrk71 {

namespace {

// The values first, so that they outlive the dialog built over them.
struct OwnTestValues {
  TestModeData values{};
  std::string lastFile;
};

// Bases are built in the order listed and destroyed in reverse, so the references the dialog keeps
// stay valid for its whole life.
class StandaloneTestData : private OwnTestValues, public TestDataDialog {
 public:
  StandaloneTestData(Session& session, QWidget* parent)
      : TestDataDialog(session, values, lastFile, parent) {}
};

}  // namespace

TestDataDialog::TestDataDialog(Session& session, TestModeData& data, std::string& lastFile,
                               QWidget* parent)
    : FormDialog<TestDataForm>(
          "frmTestData", 0, TestDataForm{data}, TestDataFields(session.texts), session.texts, 3,
          [&data](TestDataForm& form) {
            data = form.values;
            return true;
          },
          parent),
      session_(session),
      lastFile_(lastFile) {
  setWindowTitle(Q(FixedText(session.texts, FixedTextId::TestDataCaption)));
  load_ = Buttons()->addButton(Q(FixedText(session.texts, FixedTextId::TestDataLoadButton)),
                               QDialogButtonBox::ActionRole);
  load_->setObjectName("Command1_0");
  // Keeps Load from becoming the default button that Enter presses while it has focus.
  load_->setAutoDefault(false);
  save_ = Buttons()->addButton(Q(FixedText(session.texts, FixedTextId::TestDataSaveButton)),
                               QDialogButtonBox::ActionRole);
  save_->setObjectName("Command1_1");
  save_->setAutoDefault(false);
  connect(load_, &QPushButton::clicked, this, [this] {
    if (LoadTestDataFile(Working(), lastFile_, session_.files, session_.prompt, session_.texts)) {
      Fields().Refresh();
    }
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    // Leaves the box being edited before the working copy is written.
    Fields().LeaveFocusedBox();
    (void)SaveTestDataFile(Working(), lastFile_, session_.files, session_.prompt,
                           session_.texts);
  });
}

std::unique_ptr<QDialog> MakeStandaloneTestDataDialog(Session& session, QWidget* parent) {
  return std::make_unique<StandaloneTestData>(session, parent);
}

}  // namespace zrk71
