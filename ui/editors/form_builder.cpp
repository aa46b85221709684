/*
 * Turns a table of bound fields into Qt widgets: lists, check boxes, single text boxes and rows of
 * one-character boxes. Each field brings its own callbacks to read and write its value. A user
 * edit writes through the field, runs its changed hook, redraws every widget with Refresh and
 * emits Edited. The refreshing_ flag keeps Refresh's own widget updates from being taken as edits.
 * BuildLayout is to be called once after construction. It places the fields' group boxes in
 * columns, labels the rows, sets the tab order and shows the first values; the widgets are then
 * found by field name.
 */
#include "editors/form_builder.h"
#include "app/q_text.h"

#include "app/accessible_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QTimer>
#include <QValidator>
#include <algorithm>

#include "editors/rule_validator.h"

namespace zrk71 {

namespace {

bool IsClipboardKey(const QKeyEvent* key) {
  return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
         key->matches(QKeySequence::Cut);
}

}  // namespace

// Every Built is in place before any is built, and built_ never grows afterwards. The widget
// lambdas hold references to the elements, and a reallocation would leave them dangling.
FormBuilder::FormBuilder(std::vector<BoundField> fields, const TextSource& texts, QObject* parent)
    : QObject(parent), texts_(texts) {
  built_.reserve(fields.size());
  for (BoundField& field : fields) {
    built_.emplace_back();
    built_.back().field = std::move(field);
  }
  for (Built& built : built_) Build(built);
}

// One validator per rule is shared by all the boxes of that rule and owned by the builder.
QValidator* FormBuilder::ValidatorFor(CharRule rule) {
  // A path takes any character the user's system allows; the rules' filter is for the radio's
  // characters.
  if (rule == CharRule::Path) return nullptr;
  QValidator*& validator = validators_[rule];
  if (!validator) validator = new RuleValidator(rule, this);
  return validator;
}

// A text box is made as wide as maxLength+1 zeros plus 12 pixels. For example, maxLength 8
// measures "000000000". A path box is instead at least 36 zeros wide. Every box is filtered by
// this builder and joins the tab order.
QLineEdit* FormBuilder::MakeBox(Built& built, int maxLength) {
  auto* box = new QLineEdit;
  if (maxLength > 0) box->setMaxLength(maxLength);
  if (built.field.kind == FieldKind::Text && maxLength > 1) {
    // Wide enough to show what the box takes, in a narrow column too.
    constexpr int kFrameAndMargins = 12;
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(maxLength + 1, '0')) +
                         kFrameAndMargins);
  }
  if (built.field.rule == CharRule::Path) {
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(36, '0')));  // a path
  }
  box->setValidator(ValidatorFor(built.field.rule));
  box->setContextMenuPolicy(Qt::NoContextMenu);
  box->installEventFilter(this);
  tabOrder_.push_back(box);
  return box;
}

// The label starts out as the label id's number, with the id also kept in the "tag" property; a
// field without an id shows its labelText. A check box carries its label itself.
void FormBuilder::Build(Built& built) {
  const BoundField& field = built.field;
  const QString name = Q(field.name);
  if (field.kind != FieldKind::Check && (field.labelId || !field.labelText.empty())) {
    built.label = new QLabel(field.labelId ? QString::number(field.labelId) : Q(field.labelText));
    built.label->setObjectName("Label" + name);
    if (field.labelId) built.label->setProperty("tag", QString::number(field.labelId));
  }
  switch (field.kind) {
    case FieldKind::List: {
      built.list = new QComboBox;
      built.list->setObjectName(name);
      built.list->setMaxVisibleItems(16);
      built.row = built.list;
      tabOrder_.push_back(built.list);
      // The item index is a position in the shown list; shownChoices maps it back to the index in
      // the field's choices. activated fires only on a user choice, not when Refresh sets the
      // index.
      connect(built.list, &QComboBox::activated, this, [this, &built](int item) {
        if (item < 0 || item >= int(built.shownChoices.size())) return;
        built.field.setValue(built.field.choices[built.shownChoices[std::size_t(item)]].value);
        UserChanged(built);
      });
      break;
    }
    case FieldKind::Check: {
      built.check = new QCheckBox(field.labelId ? QString::number(field.labelId)
                                                : Q(field.labelText));
      built.check->setObjectName(name);
      if (field.labelId) built.check->setProperty("tag", QString::number(field.labelId));
      built.row = built.check;
      tabOrder_.push_back(built.check);
      // clicked, unlike toggled, is not raised by Refresh's setChecked.
      connect(built.check, &QCheckBox::clicked, this, [this, &built](bool on) {
        built.field.setValue(on ? 1 : 0);
        UserChanged(built);
      });
      break;
    }
    case FieldKind::Text: {
      QLineEdit* box = MakeBox(built, field.maxLength);
      box->setObjectName(name);
      built.boxes.push_back(box);
      built.row = box;
      // textEdited is raised by typing only, not by ShowBoxes' setText. editingFinished runs the
      // field's left hook but is ignored while Refresh is redrawing.
      connect(box, &QLineEdit::textEdited, this, [this, &built](const QString& text) {
        built.field.setText(text.toStdString());
        UserChanged(built);
      });
      connect(box, &QLineEdit::editingFinished, this, [this, &built] {
        if (refreshing_ || !built.field.left) return;
        built.field.left();
        Refresh();
      });
      break;
    }
    // One single-character box is made per character of maxLength. Together the boxes form one
    // text.
    case FieldKind::CharBoxes: {
      auto* row = new QWidget;
      row->setObjectName(name + "Row");
      auto* layout = new QHBoxLayout(row);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->setSpacing(2);
      for (int i = 0; i < field.maxLength; ++i) {
        QLineEdit* box = MakeBox(built, 1);
        box->setObjectName(name + QString::number(i + 1));
        box->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance("WW") + 12);
        // A screen reader names each box by the row's label and its place ("Name 3").
        if (built.label) {
          box->setProperty(kLabelledByProperty, QVariant::fromValue<QObject*>(built.label));
          box->setProperty(kLabelIndexProperty, i + 1);
        }
        layout->addWidget(box);
        built.boxes.push_back(box);
        // Each box contributes its character, or a space when empty, and trailing spaces are
        // dropped. For example, "A", "", "B", "" gives "A B". Typing a character moves the focus
        // to the next box.
        connect(box, &QLineEdit::textEdited, this, [this, &built, i](const QString& typed) {
          // An empty box counts as a blank; trailing blanks are not kept.
          std::string text;
          for (QLineEdit* b : built.boxes) text += b->text().isEmpty() ? " " : b->text().toStdString();
          while (!text.empty() && text.back() == ' ') text.pop_back();
          built.field.setText(text);
          UserChanged(built);
          if (!typed.isEmpty() && i + 1 < int(built.boxes.size())) {
            built.boxes[std::size_t(i) + 1]->setFocus();
          }
        });
      }
      layout->addStretch();
      built.row = row;
      break;
    }
  }
}

// groupRows counts the fields of each group before any is placed. Each new group then goes to the
// column with the fewest fields so far; min_element picks the leftmost on a tie. For example, with
// two columns and groups of 5, 3 and 2 fields, the counts run col0=5, col1=3, then col1=5.
QWidget* FormBuilder::BuildLayout(int columns) {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  std::vector<QVBoxLayout*> stacks;
  std::vector<int> stackRows;
  for (int c = 0; c < std::max(columns, 1); ++c) {
    stacks.push_back(new QVBoxLayout);
    stackRows.push_back(0);
    row->addLayout(stacks.back(), 1);
  }
  // Each box goes to the column holding the fewest fields so far.
  std::map<std::pair<int, int>, int> groupRows;
  for (const Built& built : built_) ++groupRows[{built.field.groupId, built.field.groupNumber}];
  std::map<std::pair<int, int>, QFormLayout*> layouts;
  for (std::size_t k = 0; k < built_.size(); ++k) {
    Built& built = built_[k];
    const std::pair<int, int> group{built.field.groupId, built.field.groupNumber};
    // A group box is named "Frame<id>", or "Frame<id>_<number>" when the group has a number.
    if (!layouts.count(group)) {
      auto* box = new QGroupBox;
      QString name = "Frame" + QString::number(group.first);
      if (group.second) name += "_" + QString::number(group.second);
      box->setObjectName(name);
      if (group.first && group.second) {
        // The number follows the text, so the title is made here and not from the tag.
        box->setTitle(Q(texts_.LookupText(group.first)) + " " + QString::number(group.second));
      } else if (group.first) {
        box->setProperty("tag", QString::number(group.first));
      }
      auto* form = new QFormLayout(box);
      form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
      const auto column = std::size_t(std::min_element(stackRows.begin(), stackRows.end()) -
                                      stackRows.begin());
      stacks[column]->addWidget(box);
      stackRows[column] += groupRows[group];
      layouts[group] = form;
    }
    built.layout = layouts[group];
    if (built.label) {
      built.layout->addRow(built.label, built.row);
      // The label's mnemonic and a screen reader's label reach the first box of a row.
      if (!built.boxes.empty()) built.label->setBuddy(built.boxes.front());
    } else if (Built* next = k + 1 < built_.size() ? &built_[k + 1] : nullptr;
               built.check && next && !next->label && !next->check &&
               next->field.groupId == group.first && next->field.groupNumber == group.second) {
      // A check box followed by a field without a label of its own labels it: the two share a
      // row ("[x] Power  [High]"), and a screen reader names the field by the check box.
      built.layout->addRow(built.row, next->row);
      next->layout = built.layout;
      for (QWidget* part : std::vector<QWidget*>{next->list, next->row}) {
        if (part) part->setProperty(kLabelledByProperty, QVariant::fromValue<QObject*>(built.check));
      }
      for (std::size_t i = 0; i < next->boxes.size(); ++i) {
        next->boxes[i]->setProperty(kLabelledByProperty, QVariant::fromValue<QObject*>(built.check));
        if (next->boxes.size() > 1) next->boxes[i]->setProperty(kLabelIndexProperty, int(i) + 1);
      }
      ++k;
    } else if (built.check) {
      built.layout->addRow(built.row);
    } else {
      built.layout->addRow(QString(), built.row);
      // A field without a label under a labelled one goes with it (the code list of the
      // signalling chosen above it): a screen reader names it by that label.
      for (std::size_t a = k; a-- > 0;) {
        const Built& above = built_[a];
        if (above.check || above.field.groupId != group.first ||
            above.field.groupNumber != group.second) {
          break;
        }
        if (!above.label) continue;
        for (QWidget* part : std::vector<QWidget*>{built.list, built.row}) {
          if (part) part->setProperty(kLabelledByProperty, QVariant::fromValue<QObject*>(above.label));
        }
        break;
      }
    }
  }
  for (QVBoxLayout* stack : stacks) stack->addStretch(1);
  // The tab order follows the table (the widgets share a window only from here on).
  for (std::size_t i = 1; i < tabOrder_.size(); ++i) {
    QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
  }
  Refresh();
  return page;
}

// Without an offered hook every choice is shown in table order. The list is rebuilt only when the
// offered positions change or the item count no longer matches.
void FormBuilder::ShowList(Built& built) {
  const BoundField& field = built.field;
  std::vector<std::size_t> offered;
  if (field.offered) {
    offered = field.offered();
  } else {
    offered.resize(field.choices.size());
    for (std::size_t i = 0; i < offered.size(); ++i) offered[i] = i;
  }
  if (offered != built.shownChoices || built.list->count() != int(offered.size())) {
    QStringList items;
    for (const std::size_t position : offered) {
      items << Q(ChoiceLabel(field.choices[position], texts_));
    }
    if (field.offered) {
      built.list->clear();
      built.list->addItems(items);
    } else {
      // A list that always offers all its entries shares them with every list of the same
      // entries (the roger beep's 28 lists of 256, the 5-tone editor's time lists).
      built.list->setModel(SharedEntries(items));
    }
    // For lists longer than kMeasuredEntries, the width comes from the longest entry's character
    // count.
    if (items.size() > kMeasuredEntries) {
      // A long list is as wide as its longest entry in characters: measuring every entry's
      // width is most of the time a dialog of such lists takes to open.
      qsizetype longest = 1;
      for (const QString& item : items) longest = std::max(longest, item.size());
      built.list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      built.list->setMinimumContentsLength(int(longest));
    }
    built.shownChoices = offered;
  }
  // With no matching value, the list shows nothing (-1). Under Unmatched::ShowFirst a non-empty
  // list shows its first item instead. For example, value 7 with no choice of value 7 gives item 0
  // under ShowFirst and -1 otherwise.
  int item = field.unmatched == Unmatched::ShowFirst && !offered.empty() ? 0 : -1;
  const int value = field.value();
  for (std::size_t i = 0; i < offered.size(); ++i) {
    if (field.choices[offered[i]].value == value) {
      item = int(i);
      break;
    }
  }
  built.list->setCurrentIndex(item);
}

// The key is the entries joined by newlines, so equal lists get one model, owned by the builder.
QStringListModel* FormBuilder::SharedEntries(const QStringList& items) {
  QStringListModel*& model = sharedEntries_[items.join(QChar('\n'))];
  if (!model) model = new QStringListModel(items, this);
  return model;
}

// A space in the text shows as an empty box, matching how the typing handler reads an empty box
// back. Text is set only when it differs, so the cursor of an unchanged box stays put.
void FormBuilder::ShowBoxes(Built& built) {
  const QString text = Q(built.field.text());
  if (built.field.kind == FieldKind::Text) {
    if (built.boxes[0]->text() != text) built.boxes[0]->setText(text);
    return;
  }
  for (int i = 0; i < int(built.boxes.size()); ++i) {
    QString c = i < text.size() ? QString(text[i]) : QString();
    if (c == " ") c.clear();
    if (built.boxes[std::size_t(i)]->text() != c) built.boxes[std::size_t(i)]->setText(c);
  }
}

// While refreshing_ is set, the signals raised by setting widgets are not taken as user edits.
// Visibility goes through the form layout's row, so the label hides with its field.
void FormBuilder::Refresh() {
  refreshing_ = true;
  for (Built& built : built_) {
    const BoundField& field = built.field;
    const bool visible = !field.visible || field.visible();
    if (built.list) {
      // A hidden list is filled when it is shown (the DCS lists hold 512 entries).
      if (visible) ShowList(built);
    } else if (built.check) {
      built.check->setChecked(field.value() != 0);
    } else {
      ShowBoxes(built);
    }
    const bool enabled = !field.enabled || field.enabled();
    built.row->setEnabled(enabled);
    for (QLineEdit* box : built.boxes) box->setEnabled(enabled);
    if (built.label) built.label->setEnabled(enabled);
    if (built.layout) {
      built.layout->setRowVisible(built.row, visible);
    } else {
      built.row->setVisible(visible);
    }
  }
  refreshing_ = false;
}

// Refresh runs after the changed hook, since one field's change can alter what others show, offer,
// enable or hide.
void FormBuilder::UserChanged(Built& built) {
  if (refreshing_) return;
  if (built.field.changed) built.field.changed();
  Refresh();
  emit Edited();
}

// Only the first focused box whose field has a left hook is handled. Its hook runs as it would
// when the box is left, and Refresh follows.
void FormBuilder::LeaveFocusedBox() {
  for (Built& built : built_) {
    for (QLineEdit* box : built.boxes) {
      if (box->hasFocus() && built.field.left) {
        built.field.left();
        Refresh();
        return;
      }
    }
  }
}

// The focus goes to the next enabled and visible widget in tab order; nothing happens after the
// last one.
void FormBuilder::MoveFocusOn(QWidget* from) {
  auto at = std::find(tabOrder_.begin(), tabOrder_.end(), from);
  if (at == tabOrder_.end()) return;
  for (auto next = at + 1; next != tabOrder_.end(); ++next) {
    if ((*next)->isEnabled() && (*next)->isVisible()) {
      (*next)->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

bool FormBuilder::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (!box) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    // The selectAll is queued so it runs after the focus change has been handled, and the whole
    // text stays selected.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
  } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    // ShortcutOverride is accepted as well, so a window shortcut for copy, cut or paste does not
    // fire either.
    if (IsClipboardKey(key)) {
      event->accept();
      return true;  // the dialogs' boxes take nothing from the clipboard and give nothing to it
    }
    // Enter moves to the next field and is consumed, so it never reaches the dialog's default
    // button.
    if (event->type() == QEvent::KeyPress &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      MoveFocusOn(box);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

// The search is linear, and the first field with the name wins.
const FormBuilder::Built* FormBuilder::Find(const std::string& name) const {
  for (const Built& built : built_) {
    if (built.field.name == name) return &built;
  }
  return nullptr;
}

// Text and character-box fields give their first box; lists and check boxes give their row widget.
QWidget* FormBuilder::Widget(const std::string& name) const {
  const Built* built = Find(name);
  if (!built) return nullptr;
  return built->boxes.empty() ? built->row : built->boxes.front();
}

QLabel* FormBuilder::Label(const std::string& name) const {
  const Built* built = Find(name);
  return built ? built->label : nullptr;
}

QComboBox* FormBuilder::List(const std::string& name) const {
  const Built* built = Find(name);
  return built ? built->list : nullptr;
}

QCheckBox* FormBuilder::Check(const std::string& name) const {
  const Built* built = Find(name);
  return built ? built->check : nullptr;
}

QLineEdit* FormBuilder::Box(const std::string& name, int index) const {
  const Built* built = Find(name);
  if (!built || index < 0 || index >= int(built->boxes.size())) return nullptr;
  return built->boxes[std::size_t(index)];
}

}  // namespace zrk71
