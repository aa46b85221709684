#pragma once
// The channel editor: one channel (or a VFO record, or "RT") edited field by field on a working
// copy. OK stores it into the channel list (or creates or deletes the channel); Previous and
// Next (Page Up, Page Down) store the shown channel as OK does and move to its neighbour.
#include <QDialog>
#include <functional>

#include "app/session.h"
#include "editors/channel_editor.h"

class QPushButton;

namespace zrk71 {

class FormBuilder;

// What the channel editor's rules need from the session: the band limits, the prompt, the texts,
// whether 2-tone is offered and the usable 2-tone and 5-tone codes.
ChannelEditorContext ChannelEditorContextFor(Session& session);

class ChannelEditorDialog : public QDialog {
  Q_OBJECT

 public:
  ChannelEditorDialog(Session& session, int number, QWidget* parent = nullptr);
  ~ChannelEditorDialog() override;

  // Called with the channel number after the channel list was changed (OK, Previous, Next).
  std::function<void(int number)> Applied;

  int Number() const { return form_.number; }
  const ChannelForm& Form() const { return form_; }
  FormBuilder& Fields() const { return *builder_; }
  QPushButton* PreviousButton() const { return previous_; }
  QPushButton* NextButton() const { return next_; }

  // OK: stores the channel and closes; a refusal keeps the dialog open.
  void CommandOK_Click();
  // Stores the shown channel and shows channel `number` instead; false when refused.
  bool MoveTo(int number);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool Apply();
  void ShowChannel(int number);
  static QString Q(const std::string& text);

  Session& session_;
  ChannelEditorContext context_;
  ChannelForm form_;
  FormBuilder* builder_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
};

}  // namespace zrk71
