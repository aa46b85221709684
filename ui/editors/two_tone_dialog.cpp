/*
 * Builds the 2-tone dialog: a field table beside a grid of codes, both editing one working form
 * loaded from the DTMF record. Cell edits go through a delegate that writes into the working form
 * and then rewrites the whole row from it. OK first finishes the focused field box and any open
 * cell editor, so a pending edit reaches the working form before it is stored back.
 */
#include "editors/two_tone_dialog.h"
#include "app/q_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/localize_widget.h"
#include "editors/form_builder.h"
#include "editors/rule_validator.h"
#include "records/two_tone.h"

namespace zrk71 {

namespace {

// Maximum characters typed into a tone cell.
constexpr int kToneCellChars = 6;
// The editor's object name lets CommitEditedCell find open cell editors among the viewport's
// children.
constexpr const char* kCellEditorName = "TextCell";

TwoToneColumn ColumnOf(const QModelIndex& index) {
  return static_cast<TwoToneColumn>(index.column());
}

// The in-cell boxes: tones take digits and a point, the name any 7 characters.
class CodeCellDelegate : public QStyledItemDelegate {
 public:
  CodeCellDelegate(TwoToneForm& working, QObject* parent)
      : QStyledItemDelegate(parent), working_(working) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    auto* box = new QLineEdit(parent);
    box->setObjectName(kCellEditorName);
    box->setFrame(false);
    const bool name = ColumnOf(index) == TwoToneColumn::Name;
    box->setMaxLength(int(name ? kTwoToneCodeNameWidth : kToneCellChars));
    // The validator is parented to the box and is deleted with it.
    box->setValidator(new RuleValidator(name ? CharRule::Any : CharRule::Frequency, box));
    return box;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    // The editor starts from the working form's text, not from the grid item's.
    static_cast<QLineEdit*>(editor)->setText(
        Q(TwoToneCellText(working_, index.row(), ColumnOf(index))));
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    const int row = index.row();
    // The working form decides what the committed text becomes; the grid only shows the result.
    CommitTwoToneCell(working_, row, ColumnOf(index),
                      static_cast<QLineEdit*>(editor)->text().toStdString());
    // Every column of the row is rewritten, because a commit can change cells other than the one
    // edited.
    for (int c = 0; c < kTwoToneColumnCount; ++c) {
      model->setData(model->index(row, c),
                     Q(TwoToneCellText(working_, row, static_cast<TwoToneColumn>(c))));
    }
  }

 private:
  TwoToneForm& working_;
};

}  // namespace

TwoToneDialog::TwoToneDialog(Session& session, QWidget* parent)
    : QDialog(parent),
      session_(session),
      texts_(session.texts),
      working_(LoadTwoToneForm(session.workspace.Data.Dtmf)) {
  setObjectName("frm2Tone");
  setProperty("tag", QString::number(kTwoToneCaptionId));
  builder_ = new FormBuilder(BindFields(TwoToneFields(), working_), texts_, this);
  QWidget* page = builder_->BuildLayout(1);

  grid_ = new QTableWidget(kTwoToneCodeCount, kTwoToneColumnCount);
  grid_->setObjectName("GridCodes");
  grid_->verticalHeader()->hide();
  // Rows are one font line high plus 8 pixels.
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  // The delegate holds a reference to working_; the grid owns the delegate, and the dialog owns
  // the grid, so working_ outlives both.
  grid_->setItemDelegate(new CodeCellDelegate(working_, grid_));
  QStringList headers;
  for (int c = 0; c < kTwoToneColumnCount; ++c) {
    headers << Q(TwoToneColumnHeader(static_cast<TwoToneColumn>(c), texts_));
  }
  grid_->setHorizontalHeaderLabels(headers);
  // The items are filled before the columns are sized, so the widths follow their contents.
  ShowGrid();
  grid_->resizeColumnsToContents();
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setMinimumWidth(360);

  const OkCancelButtons buttons = MakeOkCancelButtons(*this);
  // With OK neither default nor autoDefault, Enter stays with the grid or the field boxes instead
  // of closing the dialog.
  buttons.ok->setAutoDefault(false);
  buttons.ok->setDefault(false);
  connect(buttons.ok, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  auto* columns = new QHBoxLayout;
  columns->addWidget(page);
  columns->addWidget(grid_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(buttons.box);
  LocalizeDialog(*this, texts_);
  // These are set after LocalizeDialog, so they are the last texts applied to OK and Cancel.
  buttons.ok->setText(Q(texts_.LookupText(kTwoToneOkId)));
  buttons.cancel->setText(Q(texts_.LookupText(kTwoToneCancelId)));
  resize(820, 560);
}

void TwoToneDialog::ShowGrid() {
  for (int r = 0; r < grid_->rowCount(); ++r) {
    for (int c = 0; c < kTwoToneColumnCount; ++c) {
      const auto column = static_cast<TwoToneColumn>(c);
      auto* item = new QTableWidgetItem(Q(TwoToneCellText(working_, r, column)));
      // Columns that cannot be edited lose the editable flag, so no editor opens on them.
      if (!TwoToneCellEditable(column)) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      grid_->setItem(r, c, item);
    }
  }
}

void TwoToneDialog::CommitEditedCell() {
  // Closed editors are hidden until they are deleted: only a shown one is open.
  for (QWidget* editor : grid_->viewport()->findChildren<QWidget*>(kCellEditorName)) {
    if (!editor->isVisible()) continue;
    // commitData leads the view to call the delegate's setModelData, which writes the cell into
    // working_.
    emit grid_->itemDelegate()->commitData(editor);
    emit grid_->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void TwoToneDialog::CommandOK_Click() {
  // Order matters: the focused box's leave coupling and the open cell both reach working_ before
  // it is stored.
  builder_->LeaveFocusedBox();
  CommitEditedCell();
  StoreTwoToneForm(working_, session_.workspace.Data);
  accept();
}

}  // namespace zrk71
