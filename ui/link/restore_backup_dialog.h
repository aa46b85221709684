#pragma once
// File > Restore Backup...: the backups of the radio, newest first, with their date, time,
// bands and channel count. The caller opens the chosen one; a backup that cannot be opened is
// listed but cannot be chosen.
#include <QDialog>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/texts.h"
#include "link/radio_backups.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace zrk71 {

enum BackupColumn {
  kBackupDate,
  kBackupTime,
  kBackupRadio,
  kBackupChannels,
  kBackupColumnCount,
};

class RestoreBackupDialog : public QDialog {
  Q_OBJECT

 public:
  // `folder` is named when there is no backup yet.
  RestoreBackupDialog(std::vector<BackupEntry> backups, const std::filesystem::path& folder,
                      const TextSource& texts, QWidget* parent = nullptr);

  // The data file of the backup chosen, when one that opens is selected.
  std::optional<std::filesystem::path> ChosenFile() const;

  QTableWidget* Grid() const { return grid_; }
  QLabel* Note() const { return note_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  std::vector<BackupEntry> backups_;
  QTableWidget* grid_ = nullptr;
  QLabel* note_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace zrk71
