/*
 * Builds the write preview. A label gives the changed and total block counts, the list holds the
 * change lines with each line's channel in its item data, and a write button accepts the dialog.
 * The dialog's width follows the widest line.
 */
#include "link/write_preview_dialog.h"
#include "app/q_text.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/localize_widget.h"
#include "app/write_preview.h"

namespace zrk71 {

WritePreviewDialog::WritePreviewDialog(const std::vector<DiffLine>& lines, int blocksChanged,
                                       int blocksTotal, const TextSource& texts, QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmWritePreview");
  setProperty("tag", QString::number(kTextWritePreviewCaption));

  // The counts fill the label text in order, changed first, then total.
  label_ = new QLabel(Q(FillText(texts.LookupText(kTextWritePreviewLabel),
                                 {std::to_string(blocksChanged), std::to_string(blocksTotal)})));
  label_->setObjectName("LabelChanges");
  label_->setWordWrap(true);

  // The lines come grouped by area; the first line of each area is set in bold, so that the
  // areas stand apart.
  list_ = new QListWidget;
  list_->setObjectName("ListChanges");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setWordWrap(true);
  int widest = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto* item = new QListWidgetItem(Q(lines[i].text), list_);
    // The line's channel number is kept under Qt::UserRole on the item.
    item->setData(Qt::UserRole, lines[i].channel);
    if (i == 0 || lines[i - 1].area != lines[i].area) {
      QFont bold = item->font();
      bold.setBold(true);
      item->setFont(bold);
    }
    // The width is measured with the list's regular font, so a bold line can run slightly wider.
    widest = std::max(widest, list_->fontMetrics().horizontalAdvance(item->text()));
  }

  const OkCancelButtons buttons = MakeOkCancelButtons(*this);
  write_ = buttons.ok;
  connect(write_, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(list_);
  layout->addWidget(buttons.box);
  LocalizeDialog(*this, texts);
  // The write button says what it does, not "OK".
  write_->setText(Q(texts.LookupText(kTextWritePreviewWrite)));

  // A widest line of 600 gives 680; the result is held between 560 and 1100.
  resize(std::clamp(widest + 80, 560, 1100), 420);
}

}  // namespace zrk71
