/*
 * Chooses each channel cell's editor from its column's ChannelField. The two tone columns get an
 * editable tone list. A column with FieldChoices gets a fixed list. Any other column gets a line
 * edit with the name or frequency rule. setEditorData and setModelData tell the three kinds apart
 * by widget type and, for lists, by whether the list is editable.
 */
#include "app/channel_cell_delegate.h"
#include "app/q_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <optional>

#include "app/main_window_grids.h"
#include "editors/rule_validator.h"

namespace zrk71 {

namespace {

bool IsToneColumn(const QModelIndex& index) {
  const std::optional<ChannelField> field = ChannelColumnField(index.column());
  return field == ChannelField::RxTone || field == ChannelField::TxTone;
}

}  // namespace

ChannelCellDelegate::ChannelCellDelegate(const TextSource& texts, QObject* parent)
    : QStyledItemDelegate(parent), texts_(texts) {}

QWidget* ChannelCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const {
  const std::optional<ChannelField> field = ChannelColumnField(index.column());
  // A column with no ChannelField opens no editor, so its cells cannot be edited in place.
  if (!field) return nullptr;
  if (IsToneColumn(index)) {
    auto* tones = new QComboBox(parent);
    tones->setObjectName("ComboCellTone");
    tones->setEditable(true);
    // A typed tone is not added to the list; only the current text goes to the model.
    tones->setInsertPolicy(QComboBox::NoInsert);
    QStringList items;
    for (const std::string& tone : ToneCellChoices(texts_)) items.append(Q(tone));
    tones->addItems(items);
    return tones;
  }
  const std::vector<FieldChoice> choices = ChannelColumnCellChoices(index.column());
  if (!choices.empty()) {
    auto* list = new QComboBox(parent);
    list->setObjectName("ComboCell");
    for (const FieldChoice& choice : choices) {
      // Each item carries the choice's value as an int; setModelData stores that value, not the
      // shown label.
      list->addItem(Q(ChoiceLabel(choice, texts_)), int(choice.value));
    }
    return list;
  }
  auto* box = new QLineEdit(parent);
  box->setObjectName("TextCell");
  if (field == ChannelField::Name) {
    // A blank is a name box left empty, as in the channel editor.
    box->setValidator(new RuleValidator(
        [](char typed) {
          // The space is let through as typed. Any other character goes to the name rule, which
          // returns the character to keep or nothing.
          return typed == ' ' ? std::optional<char>(typed) : FilterChar(CharRule::Name, typed);
        },
        box));
    box->setMaxLength(kChannelNameWidth);
  } else {
    box->setValidator(new RuleValidator(CharRule::Frequency, box));
  }
  return box;
}

void ChannelCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QVariant value = index.data(Qt::EditRole);
  if (auto* list = qobject_cast<QComboBox*>(editor)) {
    if (list->isEditable()) {
      list->setCurrentText(value.toString());
    } else {
      // No match makes findData return -1, which is raised to 0, so the first choice shows.
      list->setCurrentIndex(std::max(0, list->findData(value.toInt())));
    }
    return;
  }
  if (auto* box = qobject_cast<QLineEdit*>(editor)) box->setText(value.toString());
}

void ChannelCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
  if (auto* list = qobject_cast<QComboBox*>(editor)) {
    // An editable list sends its typed text; a fixed list sends the chosen item's value.
    model->setData(index, list->isEditable() ? QVariant(list->currentText()) : list->currentData(),
                   Qt::EditRole);
    return;
  }
  if (auto* box = qobject_cast<QLineEdit*>(editor)) {
    model->setData(index, box->text(), Qt::EditRole);
  }
}

}  // namespace zrk71
