#pragma once
// The DTMF dialog: the codes, the ID and the parameter lists of the DTMF record, from the field
// table of editors/dtmf_form.h; "Special" composes an ANI code into the stored or PTT ID code
// box that last had the focus. OK refuses equal remote kill and stun codes.
#include <memory>
#include <string>

#include "app/session.h"
#include "editors/dtmf_form.h"
#include "editors/form_dialog.h"
#include "editors/signalling_texts.h"

class QPushButton;

namespace zrk71 {

// The special-call composer over the window's texts; `store` takes the call on OK.
std::unique_ptr<FormDialog<DtmfSpecialCallForm>> MakeDtmfSpecialCallDialog(
    const TextSource& texts, FormDialog<DtmfSpecialCallForm>::Store store,
    QWidget* parent = nullptr);

class DtmfDialog : private SignallingTexts, public FormDialog<DtmfForm> {
 public:
  // Edits a copy of the session's DTMF record; OK stores it into the record.
  DtmfDialog(Session& session, QWidget* parent = nullptr);
  ~DtmfDialog() override;

  QPushButton* SpecialButton() const { return special_; }
  // The code box "Special" writes into; empty after the remote kill or stun box had the focus.
  const std::string& SpecialCallBox() const { return specialBox_; }
  void ComposeSpecialCall();

 private:
  void FocusChanged(QWidget* now);

  Session& session_;
  QPushButton* special_ = nullptr;
  std::string specialBox_ = DtmfStoredCodeBox(0);
  QMetaObject::Connection focusWatch_;
};

}  // namespace zrk71
