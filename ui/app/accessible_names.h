#pragma once
// What a screen reader says for a window's controls: every control that takes the focus gets an
// accessible name from the text the user sees beside it (its label, its own caption, its group's
// title, its tool tip), in the active language, and a description from its group's title where
// the label alone is repeated (the same field in two groups). Run after every localisation, so
// a language switch renames everything. A name the code set itself is kept.
#include <QString>

class QWidget;

namespace zrk71 {

// A control's name is the text of the label or check box beside it (kLabelledByProperty, a
// QObject*), followed by kLabelIndexProperty when it names a row of boxes (a name's third box:
// "Name 3"); set by the form builder.
inline constexpr const char* kLabelledByProperty = "labelledBy";
inline constexpr const char* kLabelIndexProperty = "labelIndex";

// Names the focusable controls of `window` that have no name of the code's own.
void NameControls(QWidget& window);

// The text of a caption as read aloud: without its mnemonic marks ("&Open" reads "Open", "打开(&O)"
// reads "打开"), its line breaks and a trailing colon.
QString SpokenText(const QString& caption);

}  // namespace zrk71
