#include "app/accessible_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>

namespace zrk71 {

namespace {

// Set on a widget whose name NameControls gave, so that a later pass may replace it.
const char* const kDerivedName = "accessibleNameDerived";
const char* const kDerivedDescription = "accessibleDescriptionDerived";

bool TakesFocus(const QWidget& widget) {
  return (widget.focusPolicy() & Qt::TabFocus) != 0;
}

QGroupBox* EnclosingGroup(const QWidget& widget, const QWidget& window) {
  for (QWidget* up = widget.parentWidget(); up && up != &window; up = up->parentWidget()) {
    if (auto* group = qobject_cast<QGroupBox*>(up)) return group;
  }
  return nullptr;
}

QString NameFor(QWidget& widget, const QList<QLabel*>& labels) {
  if (QObject* by = widget.property(kLabelledByProperty).value<QObject*>()) {
    QString text;
    if (auto* label = qobject_cast<QLabel*>(by)) text = SpokenText(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(by)) text = SpokenText(button->text());
    const int index = widget.property(kLabelIndexProperty).toInt();
    if (!text.isEmpty()) return index > 0 ? text + " " + QString::number(index) : text;
  }
  for (QLabel* label : labels) {
    if (label->buddy() == &widget && !SpokenText(label->text()).isEmpty()) {
      return SpokenText(label->text());
    }
  }
  if (auto* group = qobject_cast<QGroupBox*>(&widget)) return SpokenText(group->title());
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    if (const QString text = SpokenText(button->text()); !text.isEmpty()) return text;
  }
  if (auto* box = qobject_cast<QLineEdit*>(&widget)) {
    if (!box->placeholderText().isEmpty()) return box->placeholderText();
  }
  if (const QString tip = SpokenText(widget.toolTip()); !tip.isEmpty()) return tip;
  // A control alone in its group (a list under a titled frame) is named by the frame.
  if (QGroupBox* group = EnclosingGroup(widget, *widget.window())) {
    if (const QString title = SpokenText(group->title()); !title.isEmpty()) return title;
  }
  // The one list of a window (a book's grid) is named by the window.
  return SpokenText(widget.window()->windowTitle());
}

}  // namespace

QString SpokenText(const QString& caption) {
  QString text = caption;
  // "打开(&O)": the mark in brackets goes with its brackets; "&Open": the ampersand alone.
  text.remove(QRegularExpression(QStringLiteral("\\(&[^)]\\)")));
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove('&');
  text.replace(QChar('\x01'), QChar('&'));
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  text.replace('\n', ' ');
  text = text.trimmed();
  while (text.endsWith(':') || text.endsWith(QChar(0xFF1A))) text.chop(1);
  return text.trimmed();
}

void NameControls(QWidget& window) {
  const QList<QLabel*> labels = window.findChildren<QLabel*>();
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    // Popups (a list's drop-down) and the parts of a compound control are named by Qt.
    if (widget->window() != &window || !TakesFocus(*widget)) continue;
    if (qobject_cast<QTabBar*>(widget) || qobject_cast<QComboBox*>(widget->parentWidget())) {
      continue;
    }
    if (qobject_cast<QAbstractItemView*>(widget->parentWidget())) continue;  // cell editors
    if (widget->accessibleName().isEmpty() || widget->property(kDerivedName).toBool()) {
      const QString name = NameFor(*widget, labels);
      widget->setAccessibleName(name);
      widget->setProperty(kDerivedName, !name.isEmpty());
    }
    if (widget->accessibleDescription().isEmpty() || widget->property(kDerivedDescription).toBool()) {
      QGroupBox* group = EnclosingGroup(*widget, window);
      const QString title = group ? SpokenText(group->title()) : QString();
      if (title != widget->accessibleName()) {
        widget->setAccessibleDescription(title);
        widget->setProperty(kDerivedDescription, !title.isEmpty());
      }
    }
  }
}

}  // namespace zrk71
