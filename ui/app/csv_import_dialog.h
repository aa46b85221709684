#pragma once
// The preview of a CSV import: every row of the file with its status and reasons, the rows that
// would replace an existing channel marked. The caller stores the rows when the dialog is
// accepted; OK stays disabled when no row can be stored.
#include <QDialog>

#include "base/texts.h"
#include "editors/channel_csv.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace zrk71 {

// The grid's columns.
enum CsvPreviewColumn {
  kPreviewRow,
  kPreviewChannel,
  kPreviewStatus,
  kPreviewExisting,
  kPreviewFrequency,
  kPreviewName,
  kPreviewReason,
  kPreviewColumnCount,
};

class CsvImportDialog : public QDialog {
  Q_OBJECT

 public:
  CsvImportDialog(const ChannelCsvImport& import, const TextSource& texts,
                  QWidget* parent = nullptr);

  QTableWidget* Grid() const { return grid_; }
  QLabel* Summary() const { return summary_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  QTableWidget* grid_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace zrk71
