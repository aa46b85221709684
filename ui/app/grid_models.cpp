/*
 * Backs the main window's channel and broadcast grids with table models that keep every cell as
 * text. RecordTableModel stores the cells row by row and serves the display, accessibility,
 * alignment and colour roles. It refills them through its subclasses' ReadRow and ReadTitles:
 * Reload resets the model, while RowChanged and AllRowsChanged refresh in place with dataChanged.
 * ChannelTableModel passes cell edits and row drops to its EditCell and DropRows callbacks,
 * encoding dragged rows as a count followed by grid row numbers. BroadcastTableModel writes edits
 * straight into the workspace's broadcast table and emits Edited. TwoLineHeaderModel shows the
 * header titles with their line breaks.
 */
#include "app/grid_models.h"
#include "app/q_text.h"

#include <QBrush>
#include <QColor>
#include <QDataStream>
#include <QMimeData>
#include <set>

#include "app/broadcast_edit.h"
#include "app/main_window_grids.h"
#include "base/cached_texts.h"

namespace zrk71 {

namespace {

const QColor kTitleColour(0, 0, 155);
const QColor kNumberColour(0, 0, 255);
const QColor kNumberBackground(240, 240, 240);
const QColor kTintedRowColour(250, 250, 240);
// Rows dragged within the channel grid: their grid numbers.
const char* const kChannelRowsMime = "application/x-zrk71-channel-rows";

// Gives one title per column entry, in the column table's order.
template <std::size_t N>
std::vector<std::string> Titles(const std::array<GridColumn, N>& columns,
                                const TextSource& texts) {
  std::vector<std::string> titles;
  titles.reserve(N);
  for (const GridColumn& column : columns) titles.push_back(ColumnTitle(column, texts));
  return titles;
}

}  // namespace

RecordTableModel::RecordTableModel(int rows, int columns, const TextSource& texts,
                                 UserPrompt& prompt, int spokenId, int spokenEmptyId,
                                 QObject* parent)
    : QAbstractTableModel(parent),
      texts_(texts),
      prompt_(prompt),
      rows_(rows),
      columns_(columns),
      spokenId_(spokenId),
      spokenEmptyId_(spokenEmptyId),
      cells_(static_cast<std::size_t>(rows) * columns) {
  // The title lists need one entry per column before Reload fills them, because headerData indexes
  // them by section.
  for (int c = 0; c < columns; ++c) {
    titles_.append(QString());
    twoLineTitles_.append(QString());
  }
}

int RecordTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Model rows are 0-based and grid rows 1-based: model row 0 is grid row 1.
  const int row = index.row() + 1;
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return Text(row, column);
    case Qt::AccessibleTextRole: {
      const QString text = Text(row, column);
      // The spoken text is filled with the column title, the row's number cell and the cell's own
      // text; an empty cell picks spokenEmptyId_ instead of spokenId_.
      return Q(FillText(texts_.LookupText(text.isEmpty() ? spokenEmptyId_ : spokenId_),
                        {Title(column).toStdString(), Text(row, 0).toStdString(),
                         text.toStdString()}));
    }
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
      if (column == 0) return QBrush(kNumberColour);
      return {};
    case Qt::BackgroundRole:
      if (column == 0) return QBrush(kNumberBackground);
      // Grid rows 2, 4, 6 and so on (model rows 1, 3, 5) are tinted and the rest are white; column
      // 0 keeps its grey background on every row.
      if (row % 2 == 0) return QBrush(kTintedRowColour);
      return QBrush(Qt::white);
    default:
      return {};
  }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal headers have titles; the vertical header gets nothing.
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_) return {};
  switch (role) {
    case Qt::DisplayRole:
      return titles_[section];
    case kTwoLineTitleRole:
      return twoLineTitles_[section];
    case Qt::ForegroundRole:
      return QBrush(kTitleColour);
    default:
      return {};
  }
}

QString RecordTableModel::Text(int row, int column) const {
  // Out-of-range coordinates give an empty string. Cells are row-major: with 10 columns, grid row
  // 3 column 2 is cells_[22].
  if (row < 1 || row > rows_ || column < 0 || column >= columns_) return {};
  return cells_[static_cast<std::size_t>((row - 1) * columns_ + column)];
}

QString RecordTableModel::Title(int column) const {
  return column >= 0 && column < columns_ ? titles_[column] : QString();
}

void RecordTableModel::ReadRowInto(int row, const TextSource& texts) {
  const std::vector<std::string> read = ReadRow(row, texts);
  // A shorter ReadRow result leaves the remaining cells empty, and extra entries are ignored.
  for (int c = 0; c < columns_; ++c) {
    cells_[static_cast<std::size_t>((row - 1) * columns_ + c)] =
        c < static_cast<int>(read.size()) ? Q(read[static_cast<std::size_t>(c)]) : QString();
  }
}

void RecordTableModel::Reload() {
  beginResetModel();
  // A redraw asks for the same few texts hundreds of times.
  const CachedTexts texts(texts_);
  const std::vector<std::string> titles = ReadTitles(texts);
  for (int c = 0; c < columns_; ++c) {
    twoLineTitles_[c] = c < static_cast<int>(titles.size())
                            ? Q(titles[static_cast<std::size_t>(c)])
                            : QString();
    // The display title joins the two lines with a space, so "A\r\nB" becomes "A B"; the unchanged
    // text is kept for kTwoLineTitleRole.
    titles_[c] = QString(twoLineTitles_[c]).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  }
  // Everything is re-read between beginResetModel and endResetModel, so views drop their selection
  // and ask for every cell again.
  for (int row = 1; row <= rows_; ++row) ReadRowInto(row, texts);
  endResetModel();
}

void RecordTableModel::RowChanged(int row) {
  // Rows outside 1 to rows_ are ignored.
  if (row < 1 || row > rows_) return;
  ReadRowInto(row, texts_);
  // Only this row is signalled, so the view keeps its selection.
  emit dataChanged(index(row - 1, 0), index(row - 1, columns_ - 1), {Qt::DisplayRole});
}

void RecordTableModel::AllRowsChanged() {
  const CachedTexts texts(texts_);
  for (int row = 1; row <= rows_; ++row) ReadRowInto(row, texts);
  // Signalled as one changed block rather than a reset, which is what keeps the selection.
  emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1), {Qt::DisplayRole});
}

ChannelTableModel::ChannelTableModel(const Workspace& workspace, const TextSource& texts,
                                   UserPrompt& prompt, QObject* parent)
    : RecordTableModel(kChannelGridRows, kChannelGridColumns, texts, prompt,
                       kTextChannelCellSpoken, kTextChannelCellSpokenEmpty, parent),
      workspace_(workspace) {}

std::vector<std::string> ChannelTableModel::ReadRow(int row, const TextSource& texts) const {
  const auto cells = ChannelGridRow(workspace_.Data.Channels, row, prompt_, texts);
  return {cells.begin(), cells.end()};
}

std::vector<std::string> ChannelTableModel::ReadTitles(const TextSource& texts) const {
  return Titles(kChannelGridColumnTable, texts);
}

BroadcastTableModel::BroadcastTableModel(Workspace& workspace, const TextSource& texts,
                                       UserPrompt& prompt, QObject* parent)
    : RecordTableModel(kBroadcastGridRows, kBroadcastGridColumns, texts, prompt,
                       kTextBroadcastCellSpoken, kTextBroadcastCellSpokenEmpty, parent),
      workspace_(workspace) {}

std::vector<std::string> BroadcastTableModel::ReadRow(int row, const TextSource& texts) const {
  const auto cells = BroadcastGridRow(workspace_.Data.Broadcast, row, prompt_, texts);
  return {cells.begin(), cells.end()};
}

std::vector<std::string> BroadcastTableModel::ReadTitles(const TextSource& texts) const {
  return Titles(kBroadcastGridColumnTable, texts);
}

Qt::ItemFlags BroadcastTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = RecordTableModel::flags(index);
  if (!index.isValid()) return flags;
  // The model row indexes the broadcast table directly, so grid rows are the table's entries in
  // order.
  const bool inUse = workspace_.Data.Broadcast[static_cast<std::size_t>(index.row())].Used == 1;
  // Frequency is always editable, and scan only while Used is 1.
  if (index.column() == kBroadcastFrequencyColumn ||
      (index.column() == kBroadcastScanColumn && inUse)) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

QVariant BroadcastTableModel::data(const QModelIndex& index, int role) const {
  // The scan editor gets the stored flag as a number; every other column gets its display text as
  // edit text.
  if (role == Qt::EditRole && index.isValid() && index.column() == kBroadcastScanColumn) {
    return int(workspace_.Data.Broadcast[static_cast<std::size_t>(index.row())].Scan);
  }
  return RecordTableModel::data(index, role == Qt::EditRole ? Qt::DisplayRole : role);
}

bool BroadcastTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid()) return false;
  const int row = index.row() + 1;
  BroadcastTable& table = workspace_.Data.Broadcast;
  if (index.column() == kBroadcastFrequencyColumn) {
    const std::string typed = value.toString().trimmed().toStdString();
    // A refused frequency returns false before RowChanged, so neither the cells nor Edited change.
    if (!CommitBroadcastFrequency(table, row, typed, prompt_, texts_)) return false;
  } else if (index.column() == kBroadcastScanColumn) {
    BroadcastChannelEntry& entry = table[static_cast<std::size_t>(row - 1)];
    const int scan = value.toInt();
    // The scan value must index kBroadcastScanTextIds, the same list ScanChoices offers, and an
    // entry not in use refuses it.
    if (entry.Used != 1 || scan < 0 || scan >= static_cast<int>(kBroadcastScanTextIds.size())) {
      return false;
    }
    entry.Scan = static_cast<std::int16_t>(scan);
  } else {
    return false;
  }
  // The stored entry is re-read into the cells before Edited goes out, so listeners see the new
  // text.
  RowChanged(row);
  emit Edited(row);
  return true;
}

QStringList BroadcastTableModel::ScanChoices() const {
  QStringList choices;
  for (std::size_t scan = 0; scan < kBroadcastScanTextIds.size(); ++scan) {
    choices.append(Q(BroadcastScanText(static_cast<int>(scan), texts_)));
  }
  return choices;
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = RecordTableModel::flags(index);
  // The root index accepts drops too, so rows can be dropped outside any cell.
  if (!index.isValid()) return flags | Qt::ItemIsDropEnabled;
  const int row = index.row() + 1;
  flags |= Qt::ItemIsDropEnabled;
  // Only grid rows up to kNormalChannelCount can be dragged, but every row accepts a drop.
  if (row <= kNormalChannelCount) flags |= Qt::ItemIsDragEnabled;
  // A row without a channel takes only a receive frequency, which creates the channel.
  const bool hasChannel = !Text(row, 1).isEmpty();
  const std::optional<ChannelField> field = ChannelColumnField(index.column());
  // Columns without a ChannelField are never editable.
  if (field && (hasChannel || field == ChannelField::RxFreq)) flags |= Qt::ItemIsEditable;
  return flags;
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::EditRole || !index.isValid()) return RecordTableModel::data(index, role);
  // Columns with a list of choices edit the stored number, and a row with no channel gives 0.
  if (!ChannelColumnCellChoices(index.column()).empty()) {
    const Workspace& w = workspace_;
    const int position = FindChannel(w.Data.Channels, index.row() + 1);
    if (position < 0) return 0;
    const ChannelRecord& r = w.Data.Channels.records[static_cast<std::size_t>(position)];
    switch (*ChannelColumnField(index.column())) {
      case ChannelField::Bandwidth:
        return int(r.Bandwidth);
      case ChannelField::ScanAdd:
        return int(r.ScanAdd);
      case ChannelField::Power:
        return int(r.Power);
      case ChannelField::BusyLock:
        return int(r.BusyLock);
      case ChannelField::TxForbid:
        return int(r.TxForbid);
      default:
        return 0;
    }
  }
  return RecordTableModel::data(index, Qt::DisplayRole);
}

bool ChannelTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Without an EditCell callback no edit is stored; otherwise the callback's result goes back to
  // the view.
  if (role != Qt::EditRole || !index.isValid() || !EditCell) return false;
  return EditCell(index.row() + 1, index.column(), value);
}

QStringList ChannelTableModel::mimeTypes() const {
  return {kChannelRowsMime};
}

QMimeData* ChannelTableModel::mimeData(const QModelIndexList& indexes) const {
  // The set merges the many cell indexes of one row into one number and sorts them, so DropRows
  // gets ascending rows without duplicates.
  std::set<int> rows;
  for (const QModelIndex& index : indexes) {
    if (index.isValid()) rows.insert(index.row() + 1);
  }
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // The payload is a 32-bit count followed by that many 32-bit grid rows.
  out << static_cast<qint32>(rows.size());
  for (const int row : rows) out << static_cast<qint32>(row);
  auto* data = new QMimeData;
  data->setData(kChannelRowsMime, bytes);
  return data;
}

Qt::DropActions ChannelTableModel::supportedDropActions() const {
  return Qt::MoveAction | Qt::CopyAction;
}

Qt::DropActions ChannelTableModel::supportedDragActions() const {
  // A drag offers only a move, while a drop accepts a move or a copy.
  return Qt::MoveAction;
}

bool ChannelTableModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                        const QModelIndex&) const {
  return data && data->hasFormat(kChannelRowsMime);
}

bool ChannelTableModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                     const QModelIndex& parent) {
  // IgnoreAction is accepted without doing anything.
  if (action == Qt::IgnoreAction) return true;
  if (!data || !data->hasFormat(kChannelRowsMime) || !DropRows) return false;
  QByteArray bytes = data->data(kChannelRowsMime);
  QDataStream in(&bytes, QIODevice::ReadOnly);
  qint32 count = 0;
  in >> count;
  std::vector<int> rows;
  // Reading stops at the stated count, at a stream error, or after kChannelGridRows + 1 entries,
  // so a malformed payload cannot grow the list without bound.
  for (qint32 i = 0; i < count && i <= kChannelGridRows && in.status() == QDataStream::Ok; ++i) {
    qint32 dragged = 0;
    in >> dragged;
    rows.push_back(dragged);
  }
  // Dropped onto a cell: before that cell's row; between rows: before the row below.
  const int before = row >= 0 ? row + 1 : parent.isValid() ? parent.row() + 1 : kChannelGridRows;
  DropRows(rows, before);
  // The rows were moved here; the view must not remove anything as a move would.
  return false;
}

}  // namespace zrk71

namespace zrk71 {

QVariant TwoLineHeaderModel::headerData(int section, Qt::Orientation orientation,
                                        int role) const {
  // Only horizontal display text is swapped for the two-line titles; every other role passes
  // through, and nothing changes without a source model.
  if (role == Qt::DisplayRole && orientation == Qt::Horizontal && sourceModel()) {
    return sourceModel()->headerData(section, orientation, RecordTableModel::kTwoLineTitleRole);
  }
  return QIdentityProxyModel::headerData(section, orientation, role);
}

}  // namespace zrk71
