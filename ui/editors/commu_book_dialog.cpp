/*
 * Edits a copy of the session's communication book in a table. Each cell's text comes from
 * working_, and the delegate commits each edit into working_ and rewrites the cell from it.
 * Import, Export and OK first close any open cell editor through CommitEditedCell, so a value
 * still being typed is included. Only OK copies working_ back into the session; otherwise the
 * dialog leaves the book as it was.
 */
#include "editors/commu_book_dialog.h"
#include "app/q_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/localize_widget.h"
#include "editors/commu_book_form.h"
#include "editors/rule_validator.h"

namespace zrk71 {

namespace {

// Grid columns are taken to be in BookColumn order.
BookColumn ColumnOf(const QModelIndex& index) {
  return static_cast<BookColumn>(index.column());
}

// The text box over a call-ID or name cell: its length and key rules, the commit into the
// working copy, and Enter moving on as Tab does.
class BookCellDelegate : public QStyledItemDelegate {
 public:
  BookCellDelegate(CommuBook& working, QObject* parent)
      : QStyledItemDelegate(parent), working_(working) {}

  // Each edited cell gets a frameless line edit whose length limit and key filter depend on its
  // column.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    const BookColumn column = ColumnOf(index);
    auto* box = new QLineEdit(parent);
    box->setObjectName("TextCell");
    box->setFrame(false);
    box->setMaxLength(BookCellMaxLength(column));
    // Control characters are keys (backspace), never text.
    box->setValidator(new RuleValidator(
        [column](char typed) -> std::optional<char> {
          // Control characters are rejected by the validator, and QLineEdit handles them as keys.
          if (static_cast<unsigned char>(typed) < 32) return std::nullopt;
          return FilterBookCellKey(column, typed);
        },
        box));
    return box;
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    const auto* box = static_cast<QLineEdit*>(editor);
    // The cell then shows what working_ holds after the commit, which is not necessarily what was
    // typed.
    CommitBookCell(working_, index.row(), ColumnOf(index), box->text().toStdString());
    model->setData(index, Q(BookCellText(working_, index.row(), ColumnOf(index))));
  }

 protected:
  // Installed on each editor. Return and Enter commit the cell and ask the view to open the next
  // cell. They are consumed, so the dialog never sees them.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto* editor = static_cast<QWidget*>(object);
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  CommuBook& working_;
};

}  // namespace

CommuBookDialog::CommuBookDialog(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), working_(session.workspace.Data.Book) {
  setObjectName("frmCommuBook");
  setProperty("tag", QString::number(kBookCaptionId));

  // One row per book entry.
  grid_ = new QTableWidget(int(kCommuBookEntryCount), kBookColumnCount);
  grid_->setObjectName("GridBook");
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // AnyKeyPressed lets typing on a selected cell start editing it.
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                         QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  // Parented to the grid, so it is destroyed with the grid.
  grid_->setItemDelegate(new BookCellDelegate(working_, grid_));
  QStringList headers;
  for (int c = 0; c < kBookColumnCount; ++c) {
    headers << Q(BookColumnHeader(static_cast<BookColumn>(c), session_.texts));
  }
  grid_->setHorizontalHeaderLabels(headers);
  grid_->horizontalHeader()->setStretchLastSection(true);
  // The position takes three digits, a call ID five: the name gets the rest.
  const int digit = grid_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
  // The wider of six digit widths and the header's size hint, so the title is never clipped. With
  // a digit 8 px wide, the column is 48 px unless the header needs more.
  grid_->setColumnWidth(int(BookColumn::Position), std::max(digit * 6, grid_->horizontalHeader()
                                                                          ->sectionSizeHint(0)));
  grid_->setColumnWidth(int(BookColumn::CallId), digit * 12);
  ShowBookData();

  auto* import = new QPushButton;
  import->setObjectName("CommandImport");
  import->setProperty("tag", QString::number(kBookImportId));
  connect(import, &QPushButton::clicked, this, [this] { Import(); });
  auto* exportButton = new QPushButton;
  exportButton->setObjectName("CommandExport");
  exportButton->setProperty("tag", QString::number(kBookExportId));
  connect(exportButton, &QPushButton::clicked, this, [this] { Export(); });
  // Enter in a cell moves on; only a click takes OK.
  import->setAutoDefault(false);
  exportButton->setAutoDefault(false);

  const OkCancelButtons buttons = MakeOkCancelButtons(*this);
  // The dialog has no default button, so Enter is left to the cell editor.
  buttons.ok->setAutoDefault(false);
  buttons.ok->setDefault(false);
  connect(buttons.ok, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  auto* row = new QHBoxLayout;
  row->addWidget(import);
  row->addWidget(exportButton);
  row->addStretch(1);
  row->addWidget(buttons.box);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(row);
  LocalizeDialog(*this, session_.texts);
  resize(360, 480);
}

// Replaces every item. Columns that are not editable lose ItemIsEditable, so double-clicks and key
// presses never open an editor there.
void CommuBookDialog::ShowBookData() {
  for (int r = 0; r < grid_->rowCount(); ++r) {
    for (int c = 0; c < kBookColumnCount; ++c) {
      const auto column = static_cast<BookColumn>(c);
      auto* item = new QTableWidgetItem(Q(BookCellText(working_, r, column)));
      if (!BookCellEditable(column)) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      grid_->setItem(r, c, item);
    }
  }
}

void CommuBookDialog::CommitEditedCell() {
  // Closed editors are hidden until they are deleted: only the shown one is open.
  for (QLineEdit* editor : grid_->findChildren<QLineEdit*>("TextCell")) {
    // Hidden editors have already been closed; only the visible one holds an uncommitted value.
    if (!editor->isVisible()) continue;
    emit grid_->itemDelegate()->commitData(editor);
    // NoHint closes without opening the next cell.
    emit grid_->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void CommuBookDialog::Import() {
  CommitEditedCell();
  // The grid is rebuilt only when the import reports success.
  if (ImportBookFile(session_.workspace, working_, session_.files, session_.prompt,
                     session_.texts)) {
    ShowBookData();
  }
}

void CommuBookDialog::Export() {
  CommitEditedCell();
  ExportBookFile(session_.workspace, working_, session_.files, session_.prompt, session_.texts);
}

void CommuBookDialog::CommandOK_Click() {
  CommitEditedCell();
  // This is the only place that writes the book back.
  session_.workspace.Data.Book = working_;
  accept();
}

}  // namespace zrk71
