/*
 * Holds the cell texts of a fixed-size grid in a flat row-major vector and serves them to Qt
 * views, with fixed colours for titles, the number column and alternate rows. The setters emit
 * per-cell change signals. Between BeginRedraw and EndRedraw the signals are suppressed and one
 * model reset covers every write. Grid rows are 1-based and model rows 0-based, and Cell converts
 * between them.
 */
#include "app/text_grid_model.h"

#include <QBrush>
#include <QColor>

namespace zrk71 {

namespace {
const QColor kTitleColour(0, 0, 155);
const QColor kNumberColour(0, 0, 255);
const QColor kTintedRowColour(250, 250, 240);
}  // namespace

// The product is formed in size_t. The titles get one empty entry per column, so titles_[c] is
// valid for each column.
TextGridModel::TextGridModel(int rows, int columns, QObject* parent)
    : QAbstractTableModel(parent),
      rows_(rows),
      columns_(columns),
      cells_(static_cast<std::size_t>(rows) * columns) {
  for (int c = 0; c < columns; ++c) titles_.append(QString());
}

int TextGridModel::rowCount(const QModelIndex& parent) const {
  // A flat table: no index has children.
  return parent.isValid() ? 0 : rows_;
}

int TextGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Model row 0 is grid row 1, the first data row that Cell expects.
  const int row = index.row() + 1;
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return Cell(row, column);
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
      if (column == 0) return QBrush(kNumberColour);
      return {};
    case Qt::BackgroundRole:
      // The number column always gets a fixed light grey, whatever the row.
      if (column == 0) return QBrush(QColor(240, 240, 240));
      // Parity follows the grid row: grid row 2 (model row 1) is tinted and grid row 1 is white.
      if (row % 2 == 0) return QBrush(kTintedRowColour);
      return QBrush(Qt::white);
    default:
      return {};
  }
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The vertical header shows nothing.
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_) return {};
  switch (role) {
    case Qt::DisplayRole:
      return titles_[section];
    case Qt::ForegroundRole:
      return QBrush(kTitleColour);
    default:
      return {};
  }
}

QString TextGridModel::Text(int row, int column) const {
  // Out-of-range coordinates, such as row 0, give an empty string instead of indexing outside
  // cells_.
  if (row < 1 || row > rows_ || column < 0 || column >= columns_) return {};
  return Cell(row, column);
}

void TextGridModel::SetText(int row, int column, const QString& text) {
  if (row < 1 || row > rows_ || column < 0 || column >= columns_) return;
  QString& cell = Cell(row, column);
  // Writing an unchanged text emits nothing.
  if (cell == text) return;
  cell = text;
  if (!redrawing_) {
    const QModelIndex at = index(row - 1, column);
    emit dataChanged(at, at, {Qt::DisplayRole});
  }
}

void TextGridModel::SetTitle(int column, const QString& title) {
  if (column < 0 || column >= columns_) return;
  titles_[column] = title;
  if (!redrawing_) emit headerDataChanged(Qt::Horizontal, column, column);
}

QString TextGridModel::Title(int column) const {
  return column >= 0 && column < columns_ ? titles_[column] : QString();
}

// Must be paired with EndRedraw. While redrawing_ is set, SetText, SetTitle and Clear write
// silently.
void TextGridModel::BeginRedraw() {
  beginResetModel();
  redrawing_ = true;
}

void TextGridModel::EndRedraw() {
  // Cleared before the reset ends, so writes after EndRedraw signal again.
  redrawing_ = false;
  endResetModel();
}

void TextGridModel::Clear() {
  for (QString& cell : cells_) cell.clear();
  // Only the cell texts are cleared; the titles stay. With no rows there is no range to report.
  if (!redrawing_ && rows_ > 0) {
    emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1), {Qt::DisplayRole});
  }
}

}  // namespace zrk71
