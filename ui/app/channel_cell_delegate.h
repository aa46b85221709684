#pragma once
// The editors of the channel grid's cells: a text box for the frequencies (digits and ".") and
// the name (the name rule), a list for bandwidth, scan, power, busy lock-out and transmit
// forbidden, and a list that also takes typed text for the tones ("88.5", "D023N"). What the
// cell's editor holds goes to the model as typed; the window's rules decide what is stored.
#include <QStyledItemDelegate>

#include "base/texts.h"

namespace zrk71 {

class ChannelCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  ChannelCellDelegate(const TextSource& texts, QObject* parent);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

 private:
  const TextSource& texts_;
};

}  // namespace zrk71
