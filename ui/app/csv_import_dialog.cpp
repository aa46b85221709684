/*
 * Builds the read-only preview of a channel CSV import: a summary line, one grid row per file row
 * coloured by its status, and OK and Cancel buttons. The grid is filled once from the import in
 * the constructor and never changes afterwards. The caller reads the result of exec() and stores
 * the rows itself. OK is enabled only when the import has at least one row to store.
 */
#include "app/csv_import_dialog.h"
#include "app/q_text.h"

#include <QBrush>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/localize_widget.h"
#include "base/fixed_text.h"

namespace zrk71 {

namespace {

// Refused rows in red, adjusted ones in amber, so that they stand out in a long list.
QBrush StatusBrush(CsvRowStatus status) {
  switch (status) {
    case CsvRowStatus::Refused:
      return QBrush(QColor(0xB0, 0x00, 0x20));
    case CsvRowStatus::Adjusted:
      return QBrush(QColor(0x8A, 0x5A, 0x00));
    case CsvRowStatus::Imported:
      break;
  }
  // Imported rows get an empty brush, so they keep the view's normal text colour.
  return {};
}

}  // namespace

CsvImportDialog::CsvImportDialog(const ChannelCsvImport& import, const TextSource& texts,
                                 QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmCsvImport");
  // LocalizeDialog reads this property as the form's tag.
  setProperty("tag", QString::number(kTextCsvImportCaption));
  summary_ = new QLabel;
  summary_->setObjectName("LabelSummary");
  summary_->setText(Q(import.StoredCount() > 0 ? CsvImportSummary(import, texts)
                                               : texts.LookupText(kTextCsvNothingImported)));

  grid_ = new QTableWidget(static_cast<int>(import.rows.size()), kPreviewColumnCount);
  grid_->setObjectName("GridPreview");
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->verticalHeader()->hide();
  // Rows are a fixed 8 pixels taller than the font, and the final size calculation relies on this
  // default section size.
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
  grid_->setWordWrap(false);
  grid_->setHorizontalHeaderLabels({
      Q(texts.LookupText(kTextCsvRowHeading)),
      Q(texts.LookupText(kTextCsvChannelHeading)),
      Q(texts.LookupText(kTextCsvStatusHeading)),
      Q(texts.LookupText(kTextCsvExistingHeading)),
      Q(texts.LookupText(1101)),  // RX Freq
      Q(texts.LookupText(1103)),  // Name
      Q(texts.LookupText(kTextCsvReasonHeading)),
  });
  const QString replaced = Q(texts.LookupText(kTextCsvReplacedMark));
  for (int r = 0; r < grid_->rowCount(); ++r) {
    const ChannelCsvRow& row = import.rows[static_cast<std::size_t>(r)];
    // Refused rows show no frequency or name, only their row number, status and reason.
    const bool stored = row.status != CsvRowStatus::Refused;
    const QString reason = Q(CsvReasonText(row, texts));
    // Cells follow the CsvPreviewColumn order. A location of 0 or less leaves the channel cell
    // blank, and the existing column shows the replaced mark only for rows that replace a channel.
    const QString cells[kPreviewColumnCount] = {
        QString::number(row.row),
        row.location > 0 ? QString::number(row.location) : QString(),
        Q(CsvStatusText(row.status, texts)),
        row.replaces ? replaced : QString(),
        stored ? Q(CsvRowFrequency(row)) : QString(),
        stored ? Q(TrimFixed(row.record.Name)) : QString(),
        reason,
    };
    for (int c = 0; c < kPreviewColumnCount; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setForeground(StatusBrush(row.status));
      // Word wrap is off, so a long reason may be cut in its cell; the tooltip shows it whole.
      if (c == kPreviewReason) item->setToolTip(reason);
      grid_->setItem(r, c, item);
    }
  }
  grid_->resizeColumnsToContents();
  grid_->horizontalHeader()->setStretchLastSection(true);

  const OkCancelButtons buttons = MakeOkCancelButtons(*this);
  ok_ = buttons.ok;
  // With nothing to store, only Cancel can close the dialog, so the caller never stores an empty
  // import.
  ok_->setEnabled(import.StoredCount() > 0);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(grid_);
  layout->addWidget(buttons.box);
  // Localised after the layout has adopted the widgets, so that LocalizeDialog finds the label and
  // buttons among the dialog's children.
  LocalizeDialog(*this, texts);

  // Big enough for every row and column, up to a size that fits a small screen.
  int width = 40;
  // Example: columns summing to 900 pixels give a width of 940, inside the 640 to 1200 range.
  for (int c = 0; c < kPreviewColumnCount; ++c) width += grid_->columnWidth(c);
  const int rowsHeight = grid_->rowCount() * grid_->verticalHeader()->defaultSectionSize();
  const int height = rowsHeight + grid_->horizontalHeader()->sizeHint().height() +
                     summary_->sizeHint().height() + buttons.box->sizeHint().height() + 60;
  // Example: 50 rows at 24 pixels already need 1200 pixels before the extras, so the height is
  // clamped to 700 and the grid scrolls.
  resize(std::clamp(width, 640, 1200), std::clamp(height, 300, 700));
}

}  // namespace zrk71
