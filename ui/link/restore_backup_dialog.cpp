/*
 * Shows the backups as a read-only table with one row per entry, in the order of backups_.
 * ChosenFile maps the selected row back to backups_ by that index, so rows must never be reordered
 * or sorted. A backup with a negative channel count is shown but disabled. OK and double-click
 * accept only when ChosenFile has a value, and the OK button's enabled state follows the
 * selection.
 */
#include "link/restore_backup_dialog.h"
#include "app/q_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/localize_widget.h"
#include "link/link_texts.h"

namespace zrk71 {

RestoreBackupDialog::RestoreBackupDialog(std::vector<BackupEntry> backups,
                                         const std::filesystem::path& folder,
                                         const TextSource& texts, QWidget* parent)
    : QDialog(parent), backups_(std::move(backups)) {
  setObjectName("frmRestoreBackup");
  // The caption is given as a text number in the "tag" property rather than as a literal window
  // title.
  setProperty("tag", QString::number(kTextRestoreBackupCaption));

  note_ = new QLabel;
  note_->setObjectName("LabelNoBackups");
  note_->setWordWrap(true);
  note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The folder path fills the %1 placeholder of the looked-up text, and the note is shown only
  // when the list is empty.
  note_->setText(QString::fromStdString(texts.LookupText(kTextNoBackupsYet))
                     .arg(QString::fromStdString(folder.string())));
  note_->setVisible(backups_.empty());

  // The table is created with a row for every backup, so row r stands for backups_[r].
  grid_ = new QTableWidget(static_cast<int>(backups_.size()), kBackupColumnCount);
  grid_->setObjectName("GridBackups");
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
  grid_->setWordWrap(false);
  grid_->setHorizontalHeaderLabels({
      Q(texts.LookupText(kTextBackupDateHeading)),
      Q(texts.LookupText(kTextBackupTimeHeading)),
      Q(texts.LookupText(kTextBackupRadioHeading)),
      Q(texts.LookupText(kTextBackupChannelsHeading)),
  });
  const QString unreadable = Q(texts.LookupText(kTextBackupUnreadable));
  for (int r = 0; r < grid_->rowCount(); ++r) {
    const BackupEntry& backup = backups_[static_cast<std::size_t>(r)];
    // A negative channel count marks a backup that could not be opened.
    const bool opens = backup.channels >= 0;
    // A file not named as a backup shows its name where the date stands.
    const QString date =
        backup.date.empty() ? Q(backup.dataFile.filename().string()) : Q(backup.date);
    // An unreadable backup keeps its date and time, shows the unreadable text in the radio cell,
    // and leaves the channel cell empty.
    const QString cells[kBackupColumnCount] = {
        date, Q(backup.time), opens ? Q(backup.radio) : unreadable,
        opens ? QString::number(backup.channels) : QString()};
    for (int c = 0; c < kBackupColumnCount; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      if (c == kBackupChannels) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Clearing both flags makes each cell of such a row unselectable and disabled, so a click
      // cannot choose it.
      if (!opens) item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
      item->setToolTip(Q(backup.dataFile.string()));
      grid_->setItem(r, c, item);
    }
  }
  grid_->resizeColumnsToContents();
  // Columns are first sized to their contents, then the radio column takes any width left over.
  grid_->horizontalHeader()->setSectionResizeMode(kBackupRadio, QHeaderView::Stretch);

  const OkCancelButtons buttons = MakeOkCancelButtons(*this);
  ok_ = buttons.ok;
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (ChosenFile()) accept();
  });
  connect(grid_, &QTableWidget::itemSelectionChanged, this,
          [this] { ok_->setEnabled(ChosenFile().has_value()); });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] {
    if (ChosenFile()) accept();
  });
  // The newest backup that opens is chosen to start with.
  const auto first = std::find_if(backups_.begin(), backups_.end(),
                                  [](const BackupEntry& backup) { return backup.channels >= 0; });
  // With channel counts -1, 12 and 40, row 1 is selected; if none opens, no row is selected at
  // all.
  if (first != backups_.end()) grid_->selectRow(static_cast<int>(first - backups_.begin()));
  // Set here as well, because with no row selected itemSelectionChanged never fires to set it.
  ok_->setEnabled(ChosenFile().has_value());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note_);
  layout->addWidget(grid_);
  layout->addWidget(buttons.box);
  LocalizeDialog(*this, texts);

  // The width is 40 plus the sum of the column widths, held between 560 and 1000: columns
  // totalling 700 give 740, and columns totalling 1200 give 1000.
  int width = 40;
  for (int c = 0; c < kBackupColumnCount; ++c) width += grid_->columnWidth(c);
  resize(std::clamp(width, 560, 1000), 420);
}

std::optional<std::filesystem::path> RestoreBackupDialog::ChosenFile() const {
  const QList<QTableWidgetItem*> selected = grid_->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  // Whole-row single selection puts every selected item in the same row, so the first item names
  // it.
  const int row = selected.front()->row();
  const BackupEntry& backup = backups_[static_cast<std::size_t>(row)];
  // A row that does not open yields no file even when it is selected.
  if (backup.channels < 0) return std::nullopt;
  return backup.dataFile;
}

}  // namespace zrk71
