#pragma once
// The main window's grids as table models over the workspace: each row is read from the records
// by the core's row functions (app/main_window_grids.h) when the data change as a whole
// (Reload) or in one row (RowChanged). Drawn the way the window's lists look: blue titles and
// numbers, every second data row tinted. Model row r - 1 is grid row r; column 0 the number.
#include <QAbstractTableModel>
#include <QIdentityProxyModel>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "base/texts.h"
#include "base/user_prompt.h"
#include "document/workspace.h"

namespace zrk71 {

class RecordTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Grid coordinates: row 1 is the first data row, column 0 the number column.
  QString Text(int row, int column) const;
  // The column's title on one line ("CTCSS/DCS Decode"), as a screen reader says it; the
  // header shows it on its two lines (kTwoLineTitleRole, TwoLineHeaderModel).
  QString Title(int column) const;
  static constexpr int kTwoLineTitleRole = Qt::UserRole + 1;

  // Titles and every row again from the records (a new data set, a language change).
  void Reload();
  // One row again from the records.
  void RowChanged(int row);
  // Every row again from the records, keeping the selection (an edit of many rows).
  void AllRowsChanged();

 protected:
  // `spokenId` and `spokenEmptyId`: the texts a screen reader reads for a cell, "%1, channel %2,
  // %3" (title, the row's number cell, the cell) and the same for an empty cell.
  RecordTableModel(int rows, int columns, const TextSource& texts, UserPrompt& prompt,
                  int spokenId, int spokenEmptyId, QObject* parent);
  // The texts of every column of grid row `row`, and the titles.
  virtual std::vector<std::string> ReadRow(int row, const TextSource& texts) const = 0;
  virtual std::vector<std::string> ReadTitles(const TextSource& texts) const = 0;
  void ReadRowInto(int row, const TextSource& texts);

  const TextSource& texts_;
  UserPrompt& prompt_;

 private:
  int rows_;
  int columns_;
  int spokenId_;
  int spokenEmptyId_;
  std::vector<QString> cells_;
  QStringList titles_;
  QStringList twoLineTitles_;
};

// The grid's model as its header shows it: the titles on their two lines. The grid's own model
// keeps them on one line, which is what a screen reader reads as the column's title.
class TwoLineHeaderModel : public QIdentityProxyModel {
  Q_OBJECT

 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
};

// The channel list: cells of the editable columns take typed values (EditCell decides), rows
// are dragged as a list of row numbers and dropped before a row (DropRows decides).
class ChannelTableModel : public RecordTableModel {
  Q_OBJECT

 public:
  ChannelTableModel(const Workspace& workspace, const TextSource& texts, UserPrompt& prompt,
                   QObject* parent = nullptr);

  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The edit role of a list column is the stored value; of the others, the cell's text.
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDropActions() const override;
  Qt::DropActions supportedDragActions() const override;
  bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                       const QModelIndex& parent) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

  // Grid row and column of a typed value; true when it was stored.
  std::function<bool(int row, int column, const QVariant& value)> EditCell;
  // The dragged rows (grid rows, ascending) dropped before grid row `before` (1 to 201).
  std::function<bool(const std::vector<int>& rows, int before)> DropRows;

 protected:
  std::vector<std::string> ReadRow(int row, const TextSource& texts) const override;
  std::vector<std::string> ReadTitles(const TextSource& texts) const override;

 private:
  const Workspace& workspace_;
};

// The broadcast list, edited in its cells: the frequency column always, the scan column while
// the entry is in use. The edit role of the scan column is the scan flag (0 or 1).
class BroadcastTableModel : public RecordTableModel {
  Q_OBJECT

 public:
  BroadcastTableModel(Workspace& workspace, const TextSource& texts, UserPrompt& prompt,
                     QObject* parent = nullptr);

  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // Stores a typed frequency (after the core's checks and corrections) or a scan flag. False
  // when the frequency is refused (the message was shown, the entry is unchanged).
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // The scan choices, index = scan flag.
  QStringList ScanChoices() const;

 signals:
  // An entry was stored from its cell (grid row).
  void Edited(int row);

 protected:
  std::vector<std::string> ReadRow(int row, const TextSource& texts) const override;
  std::vector<std::string> ReadTitles(const TextSource& texts) const override;

 private:
  Workspace& workspace_;
};

}  // namespace zrk71
