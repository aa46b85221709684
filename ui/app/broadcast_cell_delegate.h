#pragma once
// The editors of the broadcast grid's cells: "Text2", a frequency box that keeps digits and
// "." only, and "ComboRScan", the scan choice. A value is stored when the user presses Return
// (which moves down the same column), chooses a scan item, enters another cell, or runs a
// command of the window (CommitOpenEditor). A refused frequency leaves its editor open on its
// cell, showing the entry as kept, so the message comes once and the next move stores nothing
// new.
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

class QComboBox;
class QLineEdit;
class QTableView;

namespace zrk71 {

class BroadcastCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit BroadcastCellDelegate(QTableView& grid);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

  // The open editor of the frequency or the scan column, or nullptr.
  QLineEdit* FrequencyEditor() const;
  QComboBox* ScanEditor() const;

  // Stores the open editor's value and closes it; true also when no editor is open. False when
  // the value was refused: the editor stays open on its cell.
  bool CommitOpenEditor();
  // Closes the open editor without storing its value.
  void CloseOpenEditor();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Commit(QWidget* editor, EndEditHint hint);
  void ShowRefusedCell(QWidget* editor);
  void EditAgain(const QPersistentModelIndex& index);

  QTableView& grid_;
  mutable QPointer<QWidget> editor_;
  mutable QPersistentModelIndex editing_;
  mutable bool refused_ = false;
  bool committing_ = false;
};

}  // namespace zrk71
