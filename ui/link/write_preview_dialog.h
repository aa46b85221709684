#pragma once
// The write preview: after the backup read, what the write will change in the radio, a line per
// changed channel, setting, call or book entry, grouped by area. Write goes on, Cancel writes
// nothing.
#include <QDialog>
#include <vector>

#include "base/texts.h"
#include "editors/configuration_diff.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace zrk71 {

class WritePreviewDialog : public QDialog {
  Q_OBJECT

 public:
  WritePreviewDialog(const std::vector<DiffLine>& lines, int blocksChanged, int blocksTotal,
                     const TextSource& texts, QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }
  QLabel* Label() const { return label_; }
  QPushButton* WriteButton() const { return write_; }

 private:
  QLabel* label_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* write_ = nullptr;
};

}  // namespace zrk71
