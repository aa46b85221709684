/*
 * Localises a built Qt window in three steps. First it walks the window's toolbars, actions and
 * child widgets into a Form of FormControl entries, pairing each entry with a closure that writes
 * texts back to its widget. Then it lets LocalizeForm and an optional extra callback rewrite the
 * Form. Finally it applies the caption, the font and each closure. LocalizeDialog adds the OK and
 * Cancel captions, and MakeOkCancelButtons builds a box with two named buttons.
 */
#include "app/localize_widget.h"
#include "app/q_text.h"

#include "app/accessible_names.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <vector>

namespace zrk71 {

namespace {

std::string Std(const QString& text) {
  return text.toStdString();
}
// A missing tag property gives an empty string.
std::string Tag(const QObject* object) {
  return Std(object->property("tag").toString());
}

}  // namespace

void LocalizeWidget(QWidget& window, const TextSource& texts,
                    const std::function<void(Form&)>& extra) {
  Form form;
  form.tag = Tag(&window);
  form.caption = Std(window.windowTitle());
  // Each control's applier copies its localised texts back; both lists grow together.
  std::vector<std::function<void(const FormControl&)>> appliers;
  auto add = [&](FormControl control, std::function<void(const FormControl&)> apply) {
    form.controls.push_back(std::move(control));
    appliers.push_back(std::move(apply));
  };

  // Each toolbar is one control whose items hold only tooltips, one per action, with separators
  // included so that positions line up.
  for (QToolBar* bar : window.findChildren<QToolBar*>()) {
    FormControl control{Std(bar->objectName()), ControlKind::ToolBar, {}, {}, {}, {}};
    const QList<QAction*> buttons = bar->actions();
    for (QAction* button : buttons) control.items.push_back({{}, {}, Std(button->toolTip())});
    add(control, [buttons](const FormControl& c) {
      for (int i = 0; i < buttons.size() && i < int(c.items.size()); ++i) {
        // Separators keep their slot but get no tooltip.
        if (!buttons[i]->isSeparator()) buttons[i]->setToolTip(Q(c.items[i].tool_tip));
      }
    });
  }
  for (QAction* action : window.findChildren<QAction*>()) {
    // Toolbar actions were already covered above, so they are skipped here; separators carry no
    // text.
    if (action->isSeparator() || qobject_cast<QToolBar*>(action->parent())) continue;
    // Untagged actions are kept only when TextAsNumber accepts their text.
    if (!action->property("tag").isValid() && !TextAsNumber(Std(action->text()))) continue;
    add({Std(action->objectName()),
         ControlKind::MenuEntry,
         Tag(action),
         Std(action->text()),
         {},
         {}},
        [action](const FormControl& c) {
          action->setProperty("tag", Q(c.tag));
          action->setText(Q(c.caption));
        });
  }
  // Each widget goes to the first matching branch only: label, tab widget, button, group box, then
  // any other widget with a tag or a tooltip.
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      add({Std(label->objectName()), ControlKind::Label, Tag(label), Std(label->text()), {}, {}},
          [label](const FormControl& c) { label->setText(Q(c.caption)); });
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
      FormControl control{Std(tabs->objectName()), ControlKind::TabStrip, {}, {}, {}, {}};
      const QStringList tags = tabs->property("tabTags").toStringList();
      for (int i = 0; i < tabs->count(); ++i) {
        // Tabs take their tags by position from the "tabTags" property, and tabs past its end get
        // an empty tag.
        control.items.push_back({i < tags.size() ? Std(tags[i]) : std::string(),
                                 Std(tabs->tabText(i)), Std(tabs->tabToolTip(i))});
      }
      add(control, [tabs](const FormControl& c) {
        // Both counts bound the loop, so a shorter item list leaves the remaining tabs as they
        // were.
        for (int i = 0; i < tabs->count() && i < int(c.items.size()); ++i) {
          tabs->setTabText(i, Q(c.items[i].caption));
          tabs->setTabToolTip(i, Q(c.items[i].tool_tip));
        }
      });
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      add({Std(button->objectName()),
           ControlKind::Other,
           Tag(button),
           Std(button->text()),
           Std(button->toolTip()),
           {}},
          [button](const FormControl& c) {
            button->setText(Q(c.caption));
            button->setToolTip(Q(c.tool_tip));
          });
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      add({Std(group->objectName()),
           ControlKind::Other,
           Tag(group),
           Std(group->title()),
           Std(group->toolTip()),
           {}},
          [group](const FormControl& c) {
            group->setTitle(Q(c.caption));
            group->setToolTip(Q(c.tool_tip));
          });
    } else if (widget->property("tag").isValid() || !widget->toolTip().isEmpty()) {
      add({Std(widget->objectName()),
           ControlKind::Other,
           Tag(widget),
           {},
           Std(widget->toolTip()),
           {}},
          [widget](const FormControl& c) { widget->setToolTip(Q(c.tool_tip)); });
    }
  }

  LocalizeForm(form, texts);
  // The extra callback runs after LocalizeForm, so its changes win.
  if (extra) extra(form);

  window.setWindowTitle(Q(form.caption));
  // The window's font changes only when the form carries one.
  if (form.font) window.setFont(QFont(Q(form.font->name), form.font->size));
  // Applier i receives control i, so LocalizeForm and extra must keep the controls' order and
  // count.
  for (std::size_t i = 0; i < appliers.size(); ++i) appliers[i](form.controls[i]);
  NameControls(window);
}

void LocalizeDialog(QWidget& dialog, const TextSource& texts) {
  LocalizeWidget(dialog, texts, [&texts](Form& form) { SetOkCancelCaptions(form, texts); });
}

OkCancelButtons MakeOkCancelButtons(QDialog& dialog) {
  auto* box = new QDialogButtonBox;
  // The buttons start without text. OK is made the default button, but connecting its click is
  // left to the caller, as both dialogs here do.
  QPushButton* ok = box->addButton(QString(), QDialogButtonBox::AcceptRole);
  ok->setObjectName("CommandOK");
  ok->setDefault(true);
  QPushButton* cancel = box->addButton(QString(), QDialogButtonBox::RejectRole);
  cancel->setObjectName("CommandCancel");
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  return {box, ok, cancel};
}

}  // namespace zrk71
