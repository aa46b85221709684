/*
 * Edits one channel through a FormBuilder bound to form_, a working ChannelForm loaded from the
 * session's channel table. ShowChannel reloads form_ and refreshes the fields. Apply writes form_
 * back through ApplyChannelEditor and then calls Applied. OK, Previous, Next, Page Up and Page
 * Down all pass through Apply first, so a refused channel stays on screen.
 */
#include "editors/channel_editor_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <span>

#include "app/localize_widget.h"
#include "editors/channel_list.h"
#include "editors/form_builder.h"

namespace zrk71 {

namespace {

constexpr int kFlagTwoTone = 1;  // FeatureFlags flag 2

// Turns a per-code usable flag into the list of usable codes: {false, true, true} gives {1, 2}.
std::vector<int> UsableCodes(std::span<const bool> usable) {
  std::vector<int> codes;
  for (std::size_t code = 0; code < usable.size(); ++code) {
    if (usable[code]) codes.push_back(int(code));
  }
  return codes;
}

}  // namespace

// Built afresh from the session on every call, so it reflects the current limits, flag and code
// tables.
ChannelEditorContext ChannelEditorContextFor(Session& session) {
  return {{session.workspace.Band.limits, session.prompt, session.texts},
          session.run.FeatureFlags[kFlagTwoTone] != 0,
          UsableCodes(TwoToneUsableCodes(session.workspace.Data.Dtmf.TwoTone)),
          UsableCodes(FiveToneUsableCodes(session.workspace.Data.FiveTone))};
}

ChannelEditorDialog::ChannelEditorDialog(Session& session, int number, QWidget* parent)
    : QDialog(parent), session_(session), context_(ChannelEditorContextFor(session)) {
  setObjectName("frmChannel");
  // Loaded before the fields are bound. ShowChannel later assigns to this same form_ object, which
  // BindFields was given.
  form_ = LoadChannel(session_.workspace.Data.Channels, number, session_.prompt);
  builder_ =
      new FormBuilder(BindFields(ChannelEditorFields(context_), form_), session_.texts, this);
  QWidget* fields = builder_->BuildLayout(2);

  const OkCancelButtons buttons = MakeOkCancelButtons(*this);
  connect(buttons.ok, &QPushButton::clicked, this, &ChannelEditorDialog::CommandOK_Click);
  previous_ = new QPushButton;
  previous_->setObjectName("CommandPrevious");
  previous_->setProperty("tag", QString::number(kTextPreviousChannel));
  next_ = new QPushButton;
  next_->setObjectName("CommandNext");
  next_->setProperty("tag", QString::number(kTextNextChannel));
  // The neighbour is worked out from form_.number at click time, so it follows the channel then
  // shown.
  connect(previous_, &QPushButton::clicked, this, [this] { MoveTo(form_.number - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { MoveTo(form_.number + 1); });
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(previous_);
  bottom->addWidget(next_);
  bottom->addStretch();
  bottom->addWidget(buttons.box);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fields);
  layout->addLayout(bottom);
  // Runs after every widget has been added to the dialog.
  LocalizeDialog(*this, session_.texts);
  // Loads the channel again and sets the title, the button states and the focus.
  ShowChannel(number);
}

ChannelEditorDialog::~ChannelEditorDialog() = default;

QString ChannelEditorDialog::Q(const std::string& text) {
  return QString::fromStdString(text);
}

void ChannelEditorDialog::ShowChannel(int number) {
  form_ = LoadChannel(session_.workspace.Data.Channels, number, session_.prompt);
  setWindowTitle(Q(ChannelEditorCaption(number, session_.texts)));
  // The ends disable movement: channel 1 has no Previous and kChannelTableSize has no Next.
  previous_->setEnabled(number > 1);
  next_->setEnabled(number < kChannelTableSize);
  builder_->Refresh();
  builder_->Widget("TextRxFreq")->setFocus();
}

bool ChannelEditorDialog::Apply() {
  // Moves a half-typed value out of the focused box and into form_ before it is applied.
  builder_->LeaveFocusedBox();
  Workspace& workspace = session_.workspace;
  const ChannelOkResult result =
      ApplyChannelEditor(form_, workspace.Data.Channels, workspace.Data.Options, context_.checks);
  // Refreshed whether or not the channel was refused, so the fields show form_ as Apply left it.
  builder_->Refresh();
  if (result == ChannelOkResult::Refused) {
    builder_->Widget("TextRxFreq")->setFocus();
    return false;
  }
  // Applied is called only for a stored channel.
  if (Applied) Applied(form_.number);
  return true;
}

void ChannelEditorDialog::CommandOK_Click() {
  if (Apply()) accept();
}

bool ChannelEditorDialog::MoveTo(int number) {
  // Checked before Apply, so Page Up on channel 1 stores nothing.
  if (number < 1 || number > kChannelTableSize) return false;
  if (!Apply()) return false;
  ShowChannel(number);
  return true;
}

void ChannelEditorDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_PageUp) {
    MoveTo(form_.number - 1);
    return;
  }
  if (event->key() == Qt::Key_PageDown) {
    MoveTo(form_.number + 1);
    return;
  }
  // Other keys, such as Enter and Escape, keep their usual dialog behaviour.
  QDialog::keyPressEvent(event);
}

}  // namespace zrk71
