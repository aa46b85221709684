/*
 * Builds the DTMF editing dialog and its special-call composer over the shared FormDialog. The
 * DTMF form is loaded from a copy of the session's DTMF record, and the store step runs when OK is
 * pressed. That step either refuses and points at the offending box, or saves the form and writes
 * its settings back into the record. An application-wide focus watch remembers which stored-code
 * or PTT ID box last had the focus; it starts at the first stored code box. "Special" then opens
 * the composer, which writes its result into that box of the working form.
 */
#include "editors/dtmf_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zrk71 {

namespace {

class DtmfSpecialCallDialog : private SignallingTexts, public FormDialog<DtmfSpecialCallForm> {
 public:
  DtmfSpecialCallDialog(const TextSource& texts, Store store, QWidget* parent)
      : SignallingTexts(texts),
        FormDialog<DtmfSpecialCallForm>("frmDTMFSpecial", kDtmfSpecialCallCaptionId,
                                        DtmfSpecialCallForm{}, DtmfSpecialCallFields(),
                                        optionTexts, 1, std::move(store), parent) {}
};

}  // namespace

std::unique_ptr<FormDialog<DtmfSpecialCallForm>> MakeDtmfSpecialCallDialog(
    const TextSource& texts, FormDialog<DtmfSpecialCallForm>::Store store, QWidget* parent) {
  return std::make_unique<DtmfSpecialCallDialog>(texts, std::move(store), parent);
}

DtmfDialog::DtmfDialog(Session& session, QWidget* parent)
    : SignallingTexts(session.texts),
      FormDialog<DtmfForm>(
          "frmDTMF", kDtmfDialogCaptionId, LoadDtmfForm(session.workspace.Data.Dtmf),
          DtmfFields(), optionTexts, 3,
          [this](DtmfForm& working) {
            // DtmfFormRefusal names the box to blame when there is one; that box takes the focus
            // so the user lands on the code that was refused.
            if (const std::optional<std::string> box = DtmfFormRefusal(working)) {
              if (QWidget* widget = Fields().Widget(*box)) widget->setFocus();
              session_.prompt.Show(session_.texts.LookupText(kDtmfKillEqualsStunTextId), {},
                                   PromptIcon::Warning);
              // Returning false refuses OK before anything is saved, so the session's DTMF record
              // stays as it was.
              return false;
            }
            // SaveDtmfForm runs on the working form before its settings replace the session's
            // record.
            SaveDtmfForm(working);
            session_.workspace.Data.Dtmf = working.settings;
            return true;
          },
          parent),
      session_(session) {
  special_ = Buttons()->addButton(
      QString::fromStdString(session.texts.LookupText(kDtmfSpecialButtonId)),
      QDialogButtonBox::ActionRole);
  special_->setObjectName("CommandSpecial");
  // What the code boxes take, under the fields (the same text in every language).
  auto* hint = new QLabel(QString::fromUtf8(kDtmfInputHint));
  hint->setObjectName("LabelInput");
  if (auto* column = qobject_cast<QVBoxLayout*>(layout())) column->insertWidget(1, hint);
  // Without this, the focused or default button could take Enter, so Enter would not open the
  // composer by accident.
  special_->setAutoDefault(false);
  connect(special_, &QPushButton::clicked, this, [this] { ComposeSpecialCall(); });
  // focusChanged reports moves in every window, which is why FocusChanged checks the window. The
  // connection is kept so the destructor can end it.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                        [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

// The widgets' own destruction moves the focus: the watch must end while this is a DtmfDialog.
DtmfDialog::~DtmfDialog() {
  disconnect(focusWatch_);
}

// Focus on the remote kill or stun box clears the target. Focus on any other widget of this
// window, the Special button included, leaves the target as it was, so pressing Special still aims
// at the last code box.
void DtmfDialog::FocusChanged(QWidget* now) {
  if (now == nullptr || now->window() != this) return;
  for (const char* box : {kDtmfKillBox, kDtmfStunBox}) {
    if (Fields().Widget(box) == now) specialBox_.clear();
  }
  for (const std::string& box : {std::string(kDtmfPttIdBeginBox), std::string(kDtmfPttIdEndBox)}) {
    if (Fields().Widget(box) == now) specialBox_ = box;
  }
  for (std::size_t i = 0; i < kDtmfStoredCodeCount; ++i) {
    if (Fields().Widget(DtmfStoredCodeBox(i)) == now) specialBox_ = DtmfStoredCodeBox(i);
  }
}

void DtmfDialog::ComposeSpecialCall() {
  if (!TakesSpecialCall(specialBox_)) return;
  Fields().LeaveFocusedBox();  // an ID being typed counts as left
  // The target is copied so the composer's store writes into the box chosen when Special was
  // pressed.
  const std::string box = specialBox_;
  const auto composer = MakeDtmfSpecialCallDialog(
      session_.texts,
      [this, box](DtmfSpecialCallForm& call) {
        return ApplyDtmfSpecialCall(call, box, Working());
      },
      this);
  // On OK the composer has already written into Working(); Refresh shows the new code in the
  // boxes.
  if (composer->exec() == QDialog::Accepted) Fields().Refresh();
}

}  // namespace zrk71
