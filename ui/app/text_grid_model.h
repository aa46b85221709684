#pragma once
// A grid of cell texts with a title row and a number column, drawn the way the main window's
// lists look: blue titles and numbers, every second data row tinted. The window writes texts
// into it; a full redraw is one reset, so 203 rows cost a few hundred microseconds.
#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <vector>

namespace zrk71 {

class TextGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // rows and columns count the data rows and every column, the number column included
  // (grid row r is model row r - 1).
  TextGridModel(int rows, int columns, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Grid coordinates: row 1 is the first data row, column 0 the number column.
  QString Text(int row, int column) const;
  void SetText(int row, int column, const QString& text);
  void SetTitle(int column, const QString& title);
  QString Title(int column) const;

  // Batch writes without per-cell signals: BeginRedraw, Clear/SetText..., EndRedraw.
  void BeginRedraw();
  void EndRedraw();
  void Clear();

 private:
  QString& Cell(int row, int column) { return cells_[(row - 1) * columns_ + column]; }
  const QString& Cell(int row, int column) const { return cells_[(row - 1) * columns_ + column]; }

  int rows_;
  int columns_;
  std::vector<QString> cells_;
  QStringList titles_;
  bool redrawing_ = false;
};

}  // namespace zrk71
