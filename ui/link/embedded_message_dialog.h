#pragma once
// The embedded-message dialog: the radio's information block in read-only boxes, with the fixed
// English or Chinese captions of the active language. It closes with its Close button; its Help
// button says what the dialog shows.
#include <QDialog>
#include <QString>
#include <map>

#include "base/fixed_messages.h"
#include "base/user_prompt.h"
#include "editors/radio_info.h"

class QLabel;

namespace zrk71 {

class EmbeddedMessageDialog : public QDialog {
  Q_OBJECT

 public:
  EmbeddedMessageDialog(const RadioInfo& info, const TextSource& texts, UserPrompt& prompt,
                        const QString& modelName, QWidget* parent = nullptr);

  // The label of a field and the text its box shows ("Frequency": the band list's entry).
  QString Caption(FixedTextId label) const;
  QString Value(FixedTextId label) const;
  // The band's frequency text, in the box below the band list.
  QString BandRanges() const;

 private:
  std::map<FixedTextId, QLabel*> labels_;
  std::map<FixedTextId, QWidget*> values_;
  QWidget* bandRanges_ = nullptr;
};

// The Help button's text ("OTHER").
inline constexpr int kTextEmbeddedMessageHelp = 2061;

// The block's text bytes as the system's ANSI code page would show them: GBK, which reads ASCII
// as it is; bytes it cannot read as Latin-1.
QString RadioInfoText(const std::string& bytes);

}  // namespace zrk71
