/*
 * Builds the 5-tone editor: a form of fields from a FormBuilder bound to a working copy of the
 * session's 5-tone data, a grid with one row per call, and a read-only tip box. Grid cells are
 * edited in place through CallCellDelegate, which reads and commits each cell through the working
 * copy and redraws the row. The builder's edits, the grid's data changes and the composers all go
 * to that one working copy; ShowGrid and ShowTip redraw from it. Leaving the self ID box and
 * pressing OK run the self ID and form checks, and OK stores the copy into the session only when
 * they pass.
 */
#include "editors/five_tone_dialog.h"
#include "app/q_text.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/localize_widget.h"
#include "editors/channel_list.h"
#include "editors/five_tone_lists.h"
#include "editors/form_dialog.h"
#include "editors/form_builder.h"
#include "editors/rule_validator.h"
#include "editors/signalling_texts.h"
#include "records/tone_standards.h"

namespace zrk71 {

namespace {

// The grid's columns are laid out in CallColumn order, so a column index converts directly to the
// enum.
CallColumn ColumnOf(const QModelIndex& index) {
  return static_cast<CallColumn>(index.column());
}

// The editor over a call cell: a text box for the code and the name, a list for the standard
// and the tone time. Enter in the code box moves on as the editor's grid rule says.
class CallCellDelegate : public QStyledItemDelegate {
 public:
  CallCellDelegate(FiveToneForm& working, const TextSource& texts, QObject* parent)
      : QStyledItemDelegate(parent), working_(working), texts_(texts) {}

  // Standard and ToneTime get a list filled from the matching 5-tone entry list. Code and Name get
  // a frameless text box limited to kCallCodeDigits or kFiveToneNameWidth characters. The code box
  // only accepts HexCode characters.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    const CallColumn column = ColumnOf(index);
    if (column == CallColumn::Standard || column == CallColumn::ToneTime) {
      auto* list = new QComboBox(parent);
      list->setObjectName("ComboCell");
      const FiveToneList entries =
          column == CallColumn::Standard ? FiveToneList::SystemStandard : FiveToneList::ToneDuration;
      for (const FiveToneEntry& entry : FiveToneListEntries(entries, texts_)) {
        list->addItem(Q(entry.text));
      }
      return list;
    }
    auto* box = new QLineEdit(parent);
    box->setObjectName("TextCell");
    box->setFrame(false);
    const bool code = column == CallColumn::Code;
    box->setMaxLength(int(code ? kCallCodeDigits : kFiveToneNameWidth));
    box->setValidator(new RuleValidator(code ? CharRule::HexCode : CharRule::Any, box));
    return box;
  }

  // findText gives -1 for text not in the list; std::max turns that into 0, so an unknown value
  // shows the first entry.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const QString text = Q(CallCellText(working_, index.row(), ColumnOf(index), texts_));
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
      list->setCurrentIndex(std::max(0, list->findText(text)));
    } else {
      static_cast<QLineEdit*>(editor)->setText(text);
    }
  }

  // Every column of the row is redrawn from the working copy after the commit, because the cell
  // texts come from the working copy and not from what was typed. These setData calls also raise
  // dataChanged, which refreshes the tip.
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    const auto* list = qobject_cast<QComboBox*>(editor);
    const QString text = list ? list->currentText() : static_cast<QLineEdit*>(editor)->text();
    const int row = index.row();
    CommitCallCell(working_, row, ColumnOf(index), text.toStdString(), texts_);
    for (int c = 0; c < kCallColumnCount; ++c) {
      model->setData(model->index(row, c),
                     Q(CallCellText(working_, row, static_cast<CallColumn>(c), texts_)));
    }
  }

 protected:
  // QStyledItemDelegate watches its own editors, so this filter sees keys typed in the cell boxes.
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* box = qobject_cast<QLineEdit*>(object);
    if (box && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // With a code, on to the next column; without one, down the code column.
        emit commitData(box);
        // An empty code closes the editor with NoHint and moves by hand. A non-empty one lets the
        // view move on with EditNextItem.
        const bool codeEmpty = box->text().isEmpty();
        emit closeEditor(box, codeEmpty ? QAbstractItemDelegate::NoHint
                                        : QAbstractItemDelegate::EditNextItem);
        if (codeEmpty) {
          if (auto* grid = qobject_cast<QTableWidget*>(parent())) {
            // CodeEditorEnter takes and returns 1-based rows, hence the +1 going in and the -1
            // coming out. For example, current row 4 is passed as 5.
            const GridCell next = CodeEditorEnter(grid->currentRow() + 1, true);
            grid->setCurrentCell(next.row - 1, next.column);
            grid->editItem(grid->currentItem());
          }
        }
        // The Enter key is consumed, so neither the grid nor the dialog handles it again.
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  FiveToneForm& working_;
  const TextSource& texts_;
};

// The composer over a fresh call at row 0 with no store step, for showing the dialog on its own.
class StandaloneSpecialCall : private SignallingTexts, public FormDialog<FiveToneSpecialForm> {
 public:
  StandaloneSpecialCall(const TextSource& texts, QWidget* parent)
      : SignallingTexts(texts),
        FormDialog<FiveToneSpecialForm>("frmSpecialCall", kFiveToneSpecialCaptionId,
                                        NewFiveToneSpecialCall(SpecialCallTarget::Call, 0),
                                        FiveToneSpecialFields(optionTexts), optionTexts, 1, {},
                                        parent) {}
};

}  // namespace

std::unique_ptr<QDialog> MakeFiveToneSpecialCallDialog(const TextSource& texts, QWidget* parent) {
  return std::make_unique<StandaloneSpecialCall>(texts, parent);
}

// texts_ and working_ are initialised in declaration order after session_, so working_ can be
// loaded through texts_.
FiveToneDialog::FiveToneDialog(Session& session, QWidget* parent)
    : QDialog(parent),
      session_(session),
      texts_(session.texts),
      working_(LoadFiveToneForm(session.workspace.Data.FiveTone, texts_)) {
  setObjectName("frm5Tone");
  setProperty("tag", QString::number(kFiveToneCaptionId));
  // The builder writes straight into working_. Each edit re-renders the tip, since a changed field
  // may change the tip text.
  builder_ = new FormBuilder(BindFields(FiveToneFields(texts_), working_), texts_, this);
  QWidget* page = builder_->BuildLayout(1);
  connect(builder_, &FormBuilder::Edited, this, [this] { ShowTip(); });
  // The self ID box is watched so that leaving it runs the self ID check (see eventFilter).
  if (QWidget* selfId = builder_->Widget(kFiveToneSelfIdBox)) selfId->installEventFilter(this);

  grid_ = new QTableWidget(int(kCallCount), kCallColumnCount);
  grid_->setObjectName("GridCalls");
  grid_->verticalHeader()->hide();
  // The rows are 8 pixels taller than a line of the grid's font.
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  // The delegate is parented to the grid; its eventFilter relies on that to reach the grid through
  // parent().
  grid_->setItemDelegate(new CallCellDelegate(working_, texts_, grid_));
  QStringList headers;
  for (int c = 0; c < kCallColumnCount; ++c) {
    headers << Q(CallColumnHeader(static_cast<CallColumn>(c), texts_));
  }
  grid_->setHorizontalHeaderLabels(headers);
  ShowGrid();
  // Widths from what the columns can hold, without measuring the 600 cells.
  const QFontMetrics metrics = grid_->fontMetrics();
  // A column is as wide as the wider of its header and its sample texts, plus 12 pixels. For
  // example, the Number column is measured by the text of kCallCount.
  const auto fit = [&](CallColumn column, std::initializer_list<QString> widest) {
    int width = metrics.horizontalAdvance(headers[int(column)]);
    for (const QString& text : widest) width = std::max(width, metrics.horizontalAdvance(text));
    grid_->setColumnWidth(int(column), width + 12);
  };
  QString widestStandard;
  // The standards are numbered from 0 until ToneStandardName returns an empty name. The widest
  // name by pixel width is kept as the Standard column's sample.
  for (int standard = 0; !ToneStandardName(standard).empty(); ++standard) {
    const QString name = Q(std::string(ToneStandardName(standard)));
    if (metrics.horizontalAdvance(name) > metrics.horizontalAdvance(widestStandard)) {
      widestStandard = name;
    }
  }
  fit(CallColumn::Number, {QString::number(kCallCount)});
  fit(CallColumn::Standard, {widestStandard});
  fit(CallColumn::ToneTime, {QString::number(kMaxToneTime)});
  grid_->setColumnWidth(int(CallColumn::Special), 120);
  grid_->setColumnWidth(int(CallColumn::Code), 200);
  grid_->setColumnWidth(int(CallColumn::Name), 0);  // the name column starts closed
  // A double click on a code cell can reset the special call of that row. ResetSpecialCall may ask
  // through the session's prompt. Only when it returns true is the cell editor closed and the grid
  // redrawn.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    if (static_cast<CallColumn>(column) != CallColumn::Code) return;
    if (ResetSpecialCall(working_, row, texts_, session_.prompt)) {
      grid_->closePersistentEditor(grid_->item(row, column));
      ShowGrid();
    }
  });

  tip_ = new QPlainTextEdit;
  tip_->setObjectName("TextTip");
  tip_->setReadOnly(true);
  // shownTip_ starts empty, so an empty tip leaves the box untouched here.
  ShowTip();
  tip_->setMinimumWidth(220);
  // A standard chosen in the grid shows its table in the tip.
  connect(grid_->model(), &QAbstractItemModel::dataChanged, this, [this] { ShowTip(); });

  const OkCancelButtons buttons = MakeOkCancelButtons(*this);
  // OK is neither default nor auto-default, so Enter in a box or cell never presses it. Its click
  // runs CommandOK_Click, which accepts only after the checks pass.
  buttons.ok->setAutoDefault(false);
  buttons.ok->setDefault(false);
  connect(buttons.ok, &QPushButton::clicked, this, [this] { CommandOK_Click(); });

  // Each Special button opens the composer for its target and is kept from becoming the default
  // button.
  const auto specialButton = [this](const char* name, const std::string& text,
                                    SpecialCallTarget target) {
    auto* button = new QPushButton(Q(text));
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, target] { ComposeSpecialCall(target); });
    return button;
  };
  constexpr int kPttIdBeginId = 60302;
  constexpr int kPttIdEndId = 60303;
  auto* pttButtons = new QHBoxLayout;
  pttButtons->addWidget(specialButton("CommandSpecialBegin",
                                      texts_.LookupText(kPttIdBeginId) + "...",
                                      SpecialCallTarget::PttIdBegin));
  pttButtons->addWidget(specialButton("CommandSpecialEnd", texts_.LookupText(kPttIdEndId) + "...",
                                      SpecialCallTarget::PttIdEnd));
  auto* left = new QVBoxLayout;
  left->addWidget(page);
  left->addLayout(pttButtons);
  auto* middle = new QVBoxLayout;
  middle->addWidget(grid_, 1);
  middle->addWidget(specialButton("CommandSpecial",
                                  texts_.LookupText(kFiveToneSpecialCaptionId) + "...",
                                  SpecialCallTarget::Call),
                    0, Qt::AlignLeft);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(middle, 1);
  columns->addWidget(tip_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(buttons.box);
  // The OK and Cancel texts are set after the dialog has been localized.
  LocalizeDialog(*this, texts_);
  buttons.ok->setText(Q(texts_.LookupText(kFiveToneOkId)));
  buttons.cancel->setText(Q(texts_.LookupText(kFiveToneCancelId)));
  resize(1120, 700);
}

// The text is written only when the working copy's tip differs from what the box already shows.
void FiveToneDialog::ShowTip() {
  if (working_.tip == shownTip_) return;
  shownTip_ = working_.tip;
  tip_->setPlainText(Q(shownTip_));
}

// The first call creates the items; flags from CallCellEditable lock the read-only columns. Later
// calls only set texts that changed, and each change raises dataChanged, which refreshes the tip.
void FiveToneDialog::ShowGrid() {
  for (int r = 0; r < grid_->rowCount(); ++r) {
    for (int c = 0; c < kCallColumnCount; ++c) {
      const auto column = static_cast<CallColumn>(c);
      const QString text = Q(CallCellText(working_, r, column, texts_));
      if (QTableWidgetItem* shown = grid_->item(r, c)) {
        if (shown->text() != text) shown->setText(text);
        continue;
      }
      auto* item = new QTableWidgetItem(text);
      if (!CallCellEditable(column)) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      grid_->setItem(r, c, item);
    }
  }
}

// A cell editor is found by the object names the delegate gives its editors. Emitting the
// delegate's own signals commits and closes it as Enter or a click elsewhere would.
void FiveToneDialog::CommitEditedCell() {
  // Closed editors are hidden until they are deleted: only a shown one is open.
  for (QWidget* editor : grid_->viewport()->findChildren<QWidget*>()) {
    const bool cellEditor = editor->objectName() == "TextCell" || editor->objectName() == "ComboCell";
    if (!cellEditor || !editor->isVisible()) continue;
    emit grid_->itemDelegate()->commitData(editor);
    emit grid_->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

// The filter sees the self ID box's events before the box itself does; the check is queued rather
// than run here.
bool FiveToneDialog::eventFilter(QObject* watched, QEvent* event) {
  // Only a move within the dialog counts as leaving the box, not a switch to another window.
  const auto* focusOut =
      event->type() == QEvent::FocusOut ? static_cast<QFocusEvent*>(event) : nullptr;
  const bool withinDialog = focusOut && focusOut->reason() != Qt::ActiveWindowFocusReason &&
                            focusOut->reason() != Qt::PopupFocusReason;
  if (withinDialog && watched == builder_->Widget(kFiveToneSelfIdBox)) {
    // After the builder has taken the box's text into the working copy.
    QTimer::singleShot(0, this, [this] { SelfIdLeft(); });
  }
  return QDialog::eventFilter(watched, event);
}

void FiveToneDialog::SelfIdLeft() {
  // A queued call can run after the dialog has closed; nothing is checked then.
  if (!isVisible()) return;
  // A self ID left as it was needs nothing more only when it has its five digits.
  if (working_.selfId == working_.acceptedSelfId && working_.selfId.size() == kSelfIdDigits) {
    return;
  }
  // A refused self ID sends the focus back to its box and changes nothing else.
  if (!AcceptFiveToneSelfId(working_, texts_, session_.prompt)) {
    if (QWidget* box = builder_->Widget(kFiveToneSelfIdBox)) box->setFocus();
    return;
  }
  // An accepted self ID can change what the working copy holds, so any open cell is committed
  // before the fields and the grid are redrawn from it.
  CommitEditedCell();
  builder_->Refresh();
  ShowGrid();
}

// The focused box and any open cell are first taken into the working copy, so the composer's store
// sees every edit.
void FiveToneDialog::ComposeSpecialCall(SpecialCallTarget target) {
  builder_->LeaveFocusedBox();
  CommitEditedCell();
  // The composer is seeded with the grid's current row (Qt gives -1 when there is none). Its store
  // places the call into working_ and can refuse through the prompt.
  FormDialog<FiveToneSpecialForm> composer(
      "frmSpecialCall", kFiveToneSpecialCaptionId,
      NewFiveToneSpecialCall(target, grid_->currentRow()), FiveToneSpecialFields(texts_), texts_,
      1,
      [this](FiveToneSpecialForm& call) {
        return PlaceFiveToneSpecialCall(call, working_, texts_, session_.prompt);
      },
      this);
  if (composer.exec() != QDialog::Accepted) return;
  builder_->Refresh();
  ShowGrid();
}

// Pending edits in the focused box and the open cell are taken into the working copy before it is
// checked.
void FiveToneDialog::CommandOK_Click() {
  builder_->LeaveFocusedBox();
  CommitEditedCell();
  bool selfIdBack = false;
  // On refusal FiveToneFormAcceptable reports through selfIdBack whether the self ID is to blame.
  // Only then does the self ID box take the focus; either way the fields and the grid are redrawn
  // from the working copy.
  if (!FiveToneFormAcceptable(working_, texts_, session_.prompt, selfIdBack)) {
    if (QWidget* box = builder_->Widget(kFiveToneSelfIdBox); box && selfIdBack) box->setFocus();
    builder_->Refresh();
    ShowGrid();
    return;
  }
  // The session's data changes only here, after every check has passed.
  StoreFiveToneForm(working_, session_.workspace.Data);
  accept();
}

}  // namespace zrk71
