/*
 * Gives the broadcast grid a frequency box or a scan list as cell editor and decides when their
 * values are stored. createEditor records the single open editor and its cell in editor_ and
 * editing_, and destroyEditor clears them. Commit emits commitData; setModelData reports a refusal
 * through refused_. Commit then closes the editor, or else restores the cell's text and keeps the
 * editor. eventFilter turns Return, Tab and Backtab into Commit calls and ignores focus loss.
 * committing_ stops nested commits and tells setModelData who asked.
 */
#include "app/broadcast_cell_delegate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "app/grid_models.h"
#include "app/main_window_grids.h"
#include "editors/rule_validator.h"

namespace zrk71 {

namespace {

bool IsClipboardKey(const QKeyEvent* key) {
  return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
         key->matches(QKeySequence::Cut);
}

}  // namespace

BroadcastCellDelegate::BroadcastCellDelegate(QTableView& grid)
    : QStyledItemDelegate(&grid), grid_(grid) {}

QWidget* BroadcastCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex& index) const {
  // createEditor is const, but the scan list's handler must call the non-const Commit and reach
  // grid_.
  auto* self = const_cast<BroadcastCellDelegate*>(this);
  QWidget* editor = nullptr;
  if (index.column() == kBroadcastFrequencyColumn) {
    auto* box = new QLineEdit(parent);
    box->setObjectName("Text2");
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAlignment(Qt::AlignCenter);
    box->setValidator(new RuleValidator(CharRule::Frequency, box));
    editor = box;
  } else if (index.column() == kBroadcastScanColumn) {
    const auto* model = qobject_cast<const BroadcastTableModel*>(index.model());
    // Without a BroadcastTableModel there are no scan choices, so the cell opens no editor.
    if (!model) return nullptr;
    auto* list = new QComboBox(parent);
    list->setObjectName("ComboRScan");
    list->addItems(model->ScanChoices());
    connect(list, &QComboBox::activated, self, [self, list] {
      self->Commit(list, NoHint);
      // Commit has closed the list, so the focus goes back to the grid for the next key.
      self->grid_.setFocus();
    });
    editor = list;
  } else {
    return nullptr;
  }
  // Recorded so that eventFilter, FrequencyEditor, ScanEditor and CommitOpenEditor act on this
  // editor alone.
  editor_ = editor;
  editing_ = index;
  return editor;
}

void BroadcastCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QLineEdit*>(editor)) {
    box->setText(index.data(Qt::DisplayRole).toString());
    box->selectAll();
  } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
    // The item whose text is the cell's; none when no item matches.
    list->setCurrentIndex(list->findText(index.data(Qt::DisplayRole).toString()));
  }
}

void BroadcastCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const {
  refused_ = false;
  if (auto* box = qobject_cast<QLineEdit*>(editor)) {
    // Reached from Commit and also from the grid when the user enters another cell. setData
    // returning false is the refusal.
    refused_ = !model->setData(index, box->text(), Qt::EditRole);
    // The grid closes an editor whose cell it leaves: open the refused one again.
    if (refused_ && !committing_) {
      const_cast<BroadcastCellDelegate*>(this)->EditAgain(QPersistentModelIndex(index));
    }
  } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
    // A list with no current item stores nothing. Its index is -1 when the cell's text matched no
    // item.
    if (list->currentIndex() >= 0) model->setData(index, list->currentIndex(), Qt::EditRole);
  }
}

void BroadcastCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  // Only the recorded editor clears the state, so destroying an older editor leaves a newer one
  // tracked.
  if (editor == editor_) {
    editor_ = nullptr;
    editing_ = QPersistentModelIndex();
  }
  QStyledItemDelegate::destroyEditor(editor, index);
}

QLineEdit* BroadcastCellDelegate::FrequencyEditor() const {
  return qobject_cast<QLineEdit*>(editor_.data());
}

QComboBox* BroadcastCellDelegate::ScanEditor() const {
  return qobject_cast<QComboBox*>(editor_.data());
}

bool BroadcastCellDelegate::CommitOpenEditor() {
  return !editor_ || Commit(editor_, NoHint);
}

void BroadcastCellDelegate::CloseOpenEditor() {
  if (editor_) emit closeEditor(editor_, RevertModelCache);
}

bool BroadcastCellDelegate::Commit(QWidget* editor, EndEditHint hint) {
  // A commit reached again while one runs returns false and stores nothing.
  if (committing_) return false;
  committing_ = true;
  refused_ = false;
  emit commitData(editor);  // the grid calls setModelData
  committing_ = false;
  // refused_ was set by setModelData during the emit above. On refusal the editor stays open and
  // is not closed.
  if (refused_) {
    ShowRefusedCell(editor);
    return false;
  }
  emit closeEditor(editor, hint);
  return true;
}

void BroadcastCellDelegate::ShowRefusedCell(QWidget* editor) {
  if (!editing_.isValid()) return;
  setEditorData(editor, editing_);
  grid_.scrollTo(editing_);
  editor->setFocus();
}

void BroadcastCellDelegate::EditAgain(const QPersistentModelIndex& index) {
  QMetaObject::invokeMethod(
      this,
      [this, index] {
        // Runs after the grid has closed the refused editor. It does nothing if the row is gone or
        // another editor has opened meanwhile.
        if (!index.isValid() || editor_) return;
        grid_.setCurrentIndex(index);
        grid_.scrollTo(index);
        grid_.edit(index);
      },
      Qt::QueuedConnection);
}

bool BroadcastCellDelegate::eventFilter(QObject* watched, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(watched);
  // Events of any other widget go to the base filter unchanged.
  if (!editor || editor != editor_) return QStyledItemDelegate::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: {
        // Down the same column, from the last row back to the first.
        const int next = (editing_.row() + 1) % kBroadcastGridRows;
        const int column = editing_.column();
        const bool box = qobject_cast<QLineEdit*>(editor) != nullptr;
        // Only a frequency box moves the current cell down, and only after Commit stored the
        // value. A scan list stays on its cell.
        if (Commit(editor, NoHint) && box) {
          grid_.setCurrentIndex(grid_.model()->index(next, column));
        }
        return true;
      }
      case Qt::Key_Tab:
        // The hint lets the view open the next cell's editor once this one closes.
        Commit(editor, EditNextItem);
        return true;
      case Qt::Key_Backtab:
        Commit(editor, EditPreviousItem);
        return true;
      default:
        break;
    }
    // The clipboard keys change nothing: the cell's text comes back into the box.
    if (qobject_cast<QLineEdit*>(editor) && IsClipboardKey(key)) {
      // Any copy, cut or paste is undone by reloading the cell's text into the box.
      setEditorData(editor, editing_);
      return true;
    }
  } else if (event->type() == QEvent::FocusOut) {
    // An edit is stored when another cell is entered or a command runs, not when the focus
    // leaves: a message box takes it too.
    return false;
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace zrk71
