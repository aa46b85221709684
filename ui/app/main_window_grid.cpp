// The channel grid's gestures: its keys, the clipboard of rows, insert, delete, clear, move and
// sort, values typed into its cells (for one row or the selected ones), Set for Selected, find.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <algorithm>

#include "app/channel_cell_delegate.h"
#include "app/csv_import_dialog.h"
#include "app/grid_models.h"
#include "app/main_window.h"
#include "editors/channel_editor_dialog.h"
#include "editors/dialog_names.h"

namespace zrk71 {

// Key presses on the grid and the find box are filtered here. On the grid, Return or Enter opens
// the channel editor and is consumed. Any other key is matched against the grid's actions. In the
// find box, Escape empties it and Down moves focus to the grid. Every other event goes to the base
// class unchanged.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // A key an open cell editor left (its Return, say) is not the grid's.
  if (event->type() == QEvent::KeyPress && watched == channelGrid_ && !ChannelCellEditorOpen()) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Consuming the key here means the view never sees Return or Enter while no cell editor is
      // open.
      OpenEditorAtCurrentCell();
      return true;
    }
    // A key that matches no enabled grid action falls through to the base class below.
    if (ChannelGridKey(key)) return true;
  }
  if (event->type() == QEvent::KeyPress && watched == findBox_) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      findBox_->clear();
      channelGrid_->setFocus();
      return true;
    }
    if (key->key() == Qt::Key_Down) {
      channelGrid_->setFocus();
      return true;
    }
  }
  // Events that were not consumed, including keys on other widgets, keep the base behaviour.
  return QMainWindow::eventFilter(watched, event);
}

// An inline cell editor is detected as a visible direct child of the viewport whose object name
// contains "Cell". This only works while the editors carry such a name.
bool MainWindow::ChannelCellEditorOpen() const {
  for (QWidget* child : channelGrid_->viewport()->findChildren<QWidget*>(
           QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isVisible() && child->objectName().contains("Cell")) return true;
  }
  return false;
}

// The pressed key and modifiers become one key sequence, which is compared with every shortcut of
// each grid action. The first enabled match is triggered and the key consumed. Disabled actions
// are skipped, so their key reaches the grid.
bool MainWindow::ChannelGridKey(QKeyEvent* event) {
  // The grid's entries by their keys, also where no shortcut reaches the grid (a window that
  // is not active).
  const QKeySequence pressed(event->keyCombination());
  for (const WindowAction entry : kChannelGridActions) {
    QAction* action = Action(entry);
    if (!action->isEnabled() || !action->shortcuts().contains(pressed)) continue;
    action->trigger();
    return true;
  }
  return false;
}

// Copy, Cut or Paste for a single row. The row's text is taken before ApplyClipboardKey runs, so a
// Cut still exports the row as it was before it was emptied.
void MainWindow::ShowClipboardKey(ClipboardKey key, int row) {
  ChannelTable& table = session_.workspace.Data.Channels;
  // The text of the row as it was, for the system clipboard.
  const std::string text = WriteChannelRowsText(table, std::vector<int>{row});
  const ClipboardResult result = ApplyClipboardKey(clipboard_, table, session_.workspace.Band.BandCode,
                                                   row, key, session_.prompt, session_.texts);
  // A Copy or Cut that worked turns the window's clipboard into text (holdsRows false) and puts
  // the same text on the system clipboard. Paste never replaces either clipboard.
  if (key != ClipboardKey::Paste &&
      (result == ClipboardResult::Copied || result == ClipboardResult::Changed)) {
    clipboard_.holdsRows = false;
    clipboard_.text = text;
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  }
  // Only a changed table redraws the row and records a step: ChannelCut for Cut, ChannelPaste for
  // Paste. A plain Copy stops here.
  if (result != ClipboardResult::Changed) return;
  ReShowGrid(kChannelGrid, row);
  CommitStep({key == ClipboardKey::Cut ? EditStep::ChannelCut : EditStep::ChannelPaste, row});
}

// Returns 1-based channel numbers of the selected rows still shown, sorted; rows hidden by the
// filter are left out. A valid current row outside that set replaces it. For example, rows 3 to 5
// selected with the cursor on row 10 gives {10}. With no selection and no current index the result
// is empty.
std::vector<int> MainWindow::SelectedChannelRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : channelGrid_->selectionModel()->selectedRows()) {
    if (!channelGrid_->isRowHidden(index.row())) rows.push_back(index.row() + 1);
  }
  std::sort(rows.begin(), rows.end());
  // A current row outside the selection is the one the keys act on.
  const QModelIndex current = channelGrid_->currentIndex();
  if (current.isValid() &&
      std::find(rows.begin(), rows.end(), current.row() + 1) == rows.end()) {
    return {current.row() + 1};
  }
  return rows;
}

// Takes 1-based numbers and selects each whole row across every column. The first row becomes
// current, keeping the current column but never column 0. NoUpdate keeps setCurrentIndex from
// touching the selection, and ClearAndSelect then replaces it. An empty list leaves the selection
// as it was.
void MainWindow::SelectChannelRows(const std::vector<int>& rows) {
  if (rows.empty()) return;
  QItemSelection selection;
  for (const int row : rows) {
    selection.select(channelModel_->index(row - 1, 0),
                     channelModel_->index(row - 1, kChannelGridColumns - 1));
  }
  const int column = std::max(1, channelGrid_->currentIndex().column());
  channelGrid_->selectionModel()->setCurrentIndex(channelModel_->index(rows.front() - 1, column),
                                                  QItemSelectionModel::NoUpdate);
  channelGrid_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  channelGrid_->scrollTo(channelGrid_->currentIndex());
}

// The model is told every row changed before the step is committed, and the rows are reselected
// last.
void MainWindow::ChannelRowsChanged(StepName step, const std::vector<int>& select) {
  channelModel_->AllRowsChanged();
  CommitStep(step);
  SelectChannelRows(select);
}

// A single row goes through the single-row clipboard path. Several rows are copied into the
// window's clipboard, whose text is then mirrored to the system clipboard.
void MainWindow::CopyRows() {
  const std::vector<int> rows = SelectedChannelRows();
  if (rows.empty()) return;
  if (rows.size() == 1) {
    ShowClipboardKey(ClipboardKey::Copy, rows.front());
    return;
  }
  CopyChannelRows(clipboard_, session_.workspace.Data.Channels, rows);
  QGuiApplication::clipboard()->setText(QString::fromStdString(clipboard_.text));
}

// Refused leaves both clipboards untouched. Otherwise the text is exported even when the table did
// not change, and only Changed records a step and reselects the cut rows.
void MainWindow::CutRows() {
  const std::vector<int> rows = SelectedChannelRows();
  if (rows.empty()) return;
  if (rows.size() == 1) {
    ShowClipboardKey(ClipboardKey::Cut, rows.front());
    return;
  }
  const ClipboardResult result = CutChannelRows(clipboard_, session_.workspace.Data.Channels, rows,
                                                session_.prompt, session_.texts);
  if (result == ClipboardResult::Refused) return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(clipboard_.text));
  if (result == ClipboardResult::Changed) ChannelRowsChanged({EditStep::CutRows}, rows);
}

// Pastes at the current row. ChoosePasteSource decides between the system clipboard's text, the
// rows held by the window, and a single copied channel.
void MainWindow::PasteRows() {
  const QModelIndex current = channelGrid_->currentIndex();
  if (!current.isValid()) return;
  const int row = current.row() + 1;
  const std::string text = QGuiApplication::clipboard()->text().toStdString();
  switch (ChoosePasteSource(clipboard_, text)) {
    case PasteSource::Text:
      PasteText(row, text);
      return;
    case PasteSource::CopiedRows: {
      if (PasteChannelRows(clipboard_, session_.workspace.Data.Channels, row, session_.prompt,
                           session_.texts) != ClipboardResult::Changed) {
        return;
      }
      // Pasted rows are counted from the current row, one per held row. Three held rows pasted at
      // row 7 select 7, 8 and 9.
      std::vector<int> pasted;
      for (std::size_t i = 0; i < clipboard_.rows.size(); ++i) pasted.push_back(row + int(i));
      ChannelRowsChanged({EditStep::PasteRows}, pasted);
      return;
    }
    case PasteSource::OneChannel:
      ShowClipboardKey(ClipboardKey::Paste, row);
      return;
  }
}

// Clipboard text is read like a CSV import starting at the given row. A problem with the text as a
// whole only shows a warning and changes nothing.
void MainWindow::PasteText(int row, const std::string& text) {
  Workspace& w = session_.workspace;
  const ChannelCsvImport import = ReadChannelRowsText(text, row, w.Band.limits, w.Data.Channels);
  if (import.problem != CsvFileProblem::None) {
    session_.prompt.Show(CsvProblemText(import, session_.texts), {}, PromptIcon::Warning);
    return;
  }
  // Rows the import adjusted or refused are shown first, as a CSV file's are.
  if (import.Count(CsvRowStatus::Imported) != static_cast<int>(import.rows.size())) {
    CsvImportDialog preview(import, session_.texts, this);
    preview.setWindowTitle(Tr(kTextStepPasteRows));
    if (preview.exec() != QDialog::Accepted) return;
  }
  // If no row was applied, nothing is recorded. The selection afterwards is the location of every
  // row that was not refused.
  if (ApplyChannelCsv(import, w.Data.Channels) == 0) return;
  std::vector<int> pasted;
  for (const ChannelCsvRow& r : import.rows) {
    if (r.status != CsvRowStatus::Refused) pasted.push_back(r.location);
  }
  ChannelRowsChanged({EditStep::PasteRows}, pasted);
}

// Inserts at the current row's number. Any message from RowEditMessage is shown whatever the
// result, but only Changed records the step with that row and selects it.
void MainWindow::InsertRow() {
  const QModelIndex current = channelGrid_->currentIndex();
  if (!current.isValid()) return;
  const int row = current.row() + 1;
  const RowEditResult result = InsertChannelRow(session_.workspace.Data.Channels, row);
  if (const std::string message = RowEditMessage(result, row, session_.texts); !message.empty()) {
    session_.prompt.Show(message, {}, PromptIcon::Warning);
  }
  if (result == RowEditResult::Changed) ChannelRowsChanged({EditStep::InsertRow, row}, {row});
}

// The message gets row 0 because several rows may be involved. After a deletion the first deleted
// number is selected.
void MainWindow::DeleteRows() {
  const std::vector<int> rows = SelectedChannelRows();
  if (rows.empty()) return;
  const RowEditResult result = DeleteChannelRows(session_.workspace.Data.Channels, rows);
  if (const std::string message = RowEditMessage(result, 0, session_.texts); !message.empty()) {
    session_.prompt.Show(message, {}, PromptIcon::Warning);
  }
  if (result == RowEditResult::Changed) ChannelRowsChanged({EditStep::DeleteRows}, {rows.front()});
}

// The rows go to ClearChannelRows even when the list is empty. Whatever they are, Changed records
// the step and reselects them.
void MainWindow::ClearRows() {
  const std::vector<int> rows = SelectedChannelRows();
  const RowEditResult result = ClearChannelRows(session_.workspace.Data.Channels, rows);
  if (const std::string message = RowEditMessage(result, 0, session_.texts); !message.empty()) {
    session_.prompt.Show(message, {}, PromptIcon::Warning);
  }
  if (result == RowEditResult::Changed) ChannelRowsChanged({EditStep::ClearRows}, rows);
}

// by is the offset handed to MoveChannelRows. Even when no data changed, moved.rows is still
// selected, so the selection moves.
void MainWindow::MoveRows(int by) {
  const std::vector<int> rows = SelectedChannelRows();
  const RowsMoved moved = MoveChannelRows(session_.workspace.Data.Channels, rows, by);
  if (moved.result == RowEditResult::Changed) {
    ChannelRowsChanged({EditStep::MoveRows}, moved.rows);
  } else {
    SelectChannelRows(moved.rows);  // empty rows move with the selection
  }
}

// Moves the dragged rows in front of before. Returns true only when the table changed and the step
// was recorded with the moved rows selected.
bool MainWindow::DropChannelRows(const std::vector<int>& rows, int before) {
  const RowsMoved moved = zrk71::DropChannelRows(session_.workspace.Data.Channels, rows, before);
  if (moved.result != RowEditResult::Changed) return false;
  ChannelRowsChanged({EditStep::MoveRows}, moved.rows);
  return true;
}

// With zero or one selected rows an empty list is passed, which sorts every channel. Six selected
// rows sort only those six.
void MainWindow::SortRows(ChannelSortKey key) {
  std::vector<int> rows = SelectedChannelRows();
  if (rows.size() <= 1) rows.clear();  // one row: every channel
  if (SortChannelRows(session_.workspace.Data.Channels, rows, key) != RowEditResult::Changed) {
    return;
  }
  // After a whole-table sort rows is empty, so the current selection is kept.
  ChannelRowsChanged({EditStep::SortChannels}, rows);
}

// The dialog works on the selected rows. Its callback shows refused values as one warning report.
// Only accepting the dialog records a SetForSelected step and reselects the rows.
void MainWindow::SetForSelected() {
  const std::vector<int> rows = SelectedChannelRows();
  if (rows.empty()) return;
  const std::unique_ptr<QDialog> dialog = MakeSetForSelectedDialog(
      session_, rows,
      [this](const ChannelFieldsResult& result) {
        if (!result.refused.empty()) {
          session_.prompt.Show(ChannelFieldsReport(result, session_.texts), {},
                               PromptIcon::Warning);
        }
      },
      this);
  if (dialog->exec() != QDialog::Accepted) return;
  ChannelRowsChanged({EditStep::SetForSelected}, rows);
}

// Handles a value typed into a cell. Columns with no field return false. Free-text columns store
// the trimmed text. Choice columns store the integer and use the choice's label as the shown
// value; an unknown choice shows an empty label.
bool MainWindow::EditChannelCell(int row, int column, const QVariant& value) {
  const std::optional<ChannelField> field = ChannelColumnField(column);
  if (!field) return false;
  const std::vector<FieldChoice> choices = ChannelColumnCellChoices(column);
  ChannelFieldValue typed;
  std::string shown;
  if (choices.empty()) {
    typed.text = value.toString().trimmed().toStdString();
    shown = typed.text;
  } else {
    typed.stored = value.toInt();
    if (const auto entry = ChoiceFor(choices, typed.stored)) {
      shown = ChoiceLabel(choices[*entry], session_.texts);
    }
  }
  std::vector<int> numbers{row};
  const std::vector<int> selected = SelectedChannelRows();
  // When the edited row is one of several selected rows, the user is asked whether to apply the
  // value to all of them. Yes applies it to the selection, No to this row only, and Cancel drops
  // the edit. Line breaks in the column title are flattened for the question, so "Rx\r\nFreq"
  // becomes "Rx Freq".
  if (selected.size() > 1 && std::find(selected.begin(), selected.end(), row) != selected.end()) {
    std::string title = channelModel_->Title(column).toStdString();
    std::replace(title.begin(), title.end(), '\r', ' ');
    title.erase(std::remove(title.begin(), title.end(), '\n'), title.end());
    const PromptAnswer answer = session_.prompt.Ask(
        FillText(Tr(kTextApplyToSelected).toStdString(),
                 {title, shown, std::to_string(selected.size())}),
        {}, PromptButtons::YesNoCancel, PromptIcon::Question);
    if (answer == PromptAnswer::Cancel) return false;
    if (answer == PromptAnswer::Yes) numbers = selected;
  }
  const std::vector<ChannelFieldSetting> values{{*field, typed}};
  const ChannelFieldsResult result =
      SetChannelFields(session_.workspace.Data.Channels, session_.workspace.Data.Options, numbers,
                       values, ChannelEditorContextFor(session_));
  // A single row shows its first refusal reason as it is. Several rows get the combined report.
  if (numbers.size() == 1 && !result.refused.empty()) {
    session_.prompt.Show(result.refused.front().reason, {}, PromptIcon::Warning);
  } else if (!result.refused.empty()) {
    session_.prompt.Show(ChannelFieldsReport(result, session_.texts), {}, PromptIcon::Warning);
  }
  // Returns false when no channel changed. A single row redraws that row and records ChannelEdit.
  // Several rows redraw the whole table and record one SetForSelected step.
  if (result.changed.empty()) return false;
  if (numbers.size() == 1) {
    ReShowGrid(kChannelGrid, row);
    CommitStep({EditStep::ChannelEdit, row});
  } else {
    channelModel_->AllRowsChanged();
    CommitStep({EditStep::SetForSelected});
  }
  return true;
}

void MainWindow::FindChannel() {
  ShowGrid(kChannelGrid);
  findBox_->setFocus();
  findBox_->selectAll();
}

// Each grid row from 1 to kChannelGridRows is hidden when none of its cell texts match the query.
// An empty query shows every row without reading any cells. Returns early if the widgets do not
// exist yet.
void MainWindow::ApplyFilter() {
  if (!findBox_ || !channelGrid_) return;
  const std::string query = findBox_->text().toStdString();
  for (int row = 1; row <= kChannelGridRows; ++row) {
    std::array<std::string, kChannelGridColumns> cells;
    if (!query.empty()) {
      for (int c = 0; c < kChannelGridColumns; ++c) {
        cells[static_cast<std::size_t>(c)] = channelModel_->Text(row, c).toStdString();
      }
    }
    channelGrid_->setRowHidden(row - 1, !query.empty() && !ChannelRowMatches(cells, query));
  }
}

// Searches forward from the row after the current one and wraps around, checking at most every
// row, so the current row comes last. With the last row current (from = kChannelGridRows), step 1
// gives row 1. With no current index, from is 0 and the search starts at row 1.
void MainWindow::FindNext() {
  const int from = channelGrid_->currentIndex().isValid() ? channelGrid_->currentIndex().row() + 1
                                                          : 0;
  for (int step = 1; step <= kChannelGridRows; ++step) {
    const int row = (from + step - 1) % kChannelGridRows + 1;
    if (channelGrid_->isRowHidden(row - 1)) continue;
    // With an empty find box, rows whose column-1 text is empty are skipped as well, so Find Next
    // jumps to the next row that has data.
    if (findBox_->text().isEmpty() && channelModel_->Text(row, 1).isEmpty()) continue;
    SelectChannelRows({row});
    channelGrid_->setFocus();
    return;
  }
}

// The context menu lists the same actions the keys reach, with the table's separators, then Edit
// Channel. It opens at the click point mapped from the viewport to the screen.
void MainWindow::ShowChannelGridMenu(const QPoint& at) {
  QMenu menu(this);
  menu.setObjectName("mnuChannelGrid");
  for (const WindowAction entry : kChannelGridActions) {
    const WindowActionEntry& spec = WindowActionSpec(entry);
    if (spec.separatorBefore) menu.addSeparator();
    menu.addAction(Action(entry));
  }
  menu.addSeparator();
  menu.addAction(Action(WindowAction::EditChannel));
  menu.exec(channelGrid_->viewport()->mapToGlobal(at));
}

void MainWindow::OpenEditorAtCurrentCell() {
  const QModelIndex current = channelGrid_->currentIndex();
  if (!current.isValid()) return;
  const int row = current.row() + 1;
  const int column = current.column();
  // Column 0 does not open the editor. The row and column are kept for the editor before the
  // optional callback runs.
  if (row < 1 || column < 1) return;
  channelRow_ = row;
  channelColumn_ = column;
  if (OpenChannelEditor) OpenChannelEditor(row);
}

// Unlike SelectedChannelRows, this counts every selected cell, keeps rows hidden by the filter and
// ignores the current row. Numbers are sorted and duplicates removed. A missing selection model
// gives an empty list.
std::vector<int> MainWindow::SelectedChannels() const {
  std::vector<int> numbers;
  if (channelGrid_->selectionModel() == nullptr) return numbers;
  for (const QModelIndex& index : channelGrid_->selectionModel()->selectedIndexes()) {
    numbers.push_back(index.row() + 1);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

}  // namespace zrk71
