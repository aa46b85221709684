#pragma once
// Applies the language texts to a Qt window with the core's LocalizeForm rules. A widget or
// action takes part through its dynamic property "tag" (the text id, as text) and, for menu
// entries, through a numeric caption; a tab widget through the string list "tabTags".
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "app/form_texts.h"

namespace zrk71 {

// Describes the window as a Form, runs the rules (and `extra`, for example
// SetOkCancelCaptions), and copies the texts and the font back onto the widgets.
void LocalizeWidget(QWidget& window, const TextSource& texts,
                    const std::function<void(Form&)>& extra = {});

// LocalizeWidget followed by the captions of "CommandOK" and "CommandCancel" (texts 101, 102).
void LocalizeDialog(QWidget& dialog, const TextSource& texts);

struct OkCancelButtons {
  QDialogButtonBox* box;
  QPushButton* ok;
  QPushButton* cancel;
};

// A dialog's OK (the default button) and Cancel, named "CommandOK" and "CommandCancel" so that
// LocalizeDialog captions them. Cancel rejects the dialog; the caller connects OK.
OkCancelButtons MakeOkCancelButtons(QDialog& dialog);

}  // namespace zrk71
