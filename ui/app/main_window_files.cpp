// The main window's file commands as the window offers them: the menu's commands, Open Recent,
// a file dropped on the window, the caption with its mark of unsaved data, the question before
// the window closes.
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

#include "app/main_window.h"
#include "app/q_text.h"
#include "app/main_window_rules.h"
#include "app/recent_files.h"
#include "link/restore_backup_dialog.h"
#include "link/window_link.h"

namespace zrk71 {

namespace {

// The data file a drag carries: its first local file when that is a ".dat" (any case); an empty
// text for anything else, which the window refuses before the drop.
QString DroppedDataFile(const QMimeData& dragged) {
  const QList<QUrl> urls = dragged.urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return {};
  const QString path = urls.front().toLocalFile();
  return path.endsWith(".dat", Qt::CaseInsensitive) ? path : QString();
}

}  // namespace

void MainWindow::FileExit() {
  close();
}

void MainWindow::FileNew() {
  fileCommands_->New();
}

void MainWindow::SetInit() {
  fileCommands_->Initialise();
}

void MainWindow::RestoreBackup() {
  const std::filesystem::path& folder = link_->BackupFolder();
  RestoreBackupDialog dialog(ListBackupEntries(folder, session_.texts), folder, session_.texts,
                             this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (const auto chosen = dialog.ChosenFile()) fileCommands_->OpenBackup(chosen->string());
}

void MainWindow::FileOpen() {
  fileCommands_->Open();
}

void MainWindow::FileSave() {
  fileCommands_->Save();
  UpdateCaption();
}

void MainWindow::FileSaveAs() {
  fileCommands_->SaveAs();
  UpdateCaption();
}

void MainWindow::OpenFile(const QString& path) {
  fileCommands_->OpenPath(path.toStdString());
}

void MainWindow::FillRecentMenu() {
  recentMenu_->clear();
  for (std::size_t i = 0; i < recentFiles_.size(); ++i) {
    const QString path = QString::fromStdString(recentFiles_[i]);
    // "&1 /home/dealer/club.dat": the number is the entry's key.
    QString shown = path;
    shown.replace('&', "&&");
    QAction* entry = recentMenu_->addAction("&" + QString::number(i + 1) + " " + shown);
    entry->setObjectName("mnuFileRecent" + QString::number(i + 1));
    connect(entry, &QAction::triggered, this, [this, path] {
      if (SaveOldGridData(kBroadcastGrid)) OpenRecent(path);
    });
  }
  recentMenu_->menuAction()->setEnabled(!recentFiles_.empty());
}

void MainWindow::RememberFile(const std::string& path) {
  recentFiles_ = WithRecentFile(recentFiles_, path);
  (void)StoreRecentFiles(session_.SettingsFolder(), recentFiles_);  // else kept for the run
  FillRecentMenu();
}

void MainWindow::OpenRecent(const QString& path) {
  OpenFile(path);
  if (!QFileInfo::exists(path)) {
    recentFiles_ = WithoutRecentFile(recentFiles_, path.toStdString());
    (void)StoreRecentFiles(session_.SettingsFolder(), recentFiles_);
    FillRecentMenu();
  }
}

void MainWindow::UpdateCaption() {
  const Workspace& w = session_.workspace;
  // "*" marks data not saved yet.
  setWindowTitle((DataChanged(w) ? "*" : "") +
                 Q(MainWindowCaption(ModelDisplayNameFor(w.ModelId), w.Band.BandText,
                                     session_.texts.LookupText(2012), w.CurrentFilePath)));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!SaveOldGridData(kBroadcastGrid) || !fileCommands_->ConfirmClose()) {
    event->ignore();
    return;
  }
  event->accept();
  if (ShutDown) ShutDown();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedDataFile(*event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString path = DroppedDataFile(*event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  OpenFile(path);
}

}  // namespace zrk71
