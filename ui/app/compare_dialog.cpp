/*
 * Shows configuration differences in a two-level tree and passes the user's choices to the
 * dialog's callbacks. FillDifferenceTree starts a new title row whenever the area differs from the
 * previous line's. Each line item keeps its channel and key under kChannelRole and kKeyRole, which
 * DifferenceChannel and CheckedDifferenceKeys read back. Buttons and double-clicks call a
 * std::function member only when it is set. ShowDifferences rebuilds the heading and the tree.
 */
#include "app/compare_dialog.h"
#include "app/q_text.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/localize_widget.h"
#include "text/configuration_merge.h"
#include "text/text_form_texts.h"
#include "base/fixed_messages.h"

namespace zrk71 {

namespace {

// Both roles are stored on column 0 of line items only. Title rows have neither, so
// DifferenceChannel gives 0 for them.
constexpr int kChannelRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;

}  // namespace

void FillDifferenceTree(QTreeWidget& tree, const std::vector<DiffLine>& lines,
                        const TextSource& texts, const QString& emptyText) {
  tree.clear();
  if (lines.empty()) {
    // The only row is this plain text: it has no check box and no channel, so a double-click on it
    // does nothing.
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{emptyText}));
    return;
  }
  QTreeWidgetItem* group = nullptr;
  DiffArea area = DiffArea::Other;
  for (const DiffLine& line : lines) {
    // Areas A, A, B, A give three titles, and the last A line sits under its own second title.
    if (group == nullptr || line.area != area) {
      area = line.area;
      group = new QTreeWidgetItem(QStringList{Q(DiffAreaTitle(area, texts))});
      QFont bold = group->font(0);
      bold.setBold(true);
      group->setFont(0, bold);
      tree.addTopLevelItem(group);
      group->setExpanded(true);
    }
    auto* item = new QTreeWidgetItem(QStringList{Q(line.text)});
    item->setData(0, kChannelRole, line.channel);
    item->setToolTip(0, Q(line.text));
    group->addChild(item);
    // A line without a key is shown with no check box and can never be taken.
    if (!line.key.empty()) {
      item->setData(0, kKeyRole, Q(line.key));
      item->setCheckState(0, Qt::Unchecked);
      // The area's box ticks and shows its lines'.
      group->setFlags(group->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
      group->setCheckState(0, Qt::Unchecked);
    }
  }
}

std::vector<std::string> CheckedDifferenceKeys(const QTreeWidget& tree) {
  std::vector<std::string> keys;
  for (int g = 0; g < tree.topLevelItemCount(); ++g) {
    const QTreeWidgetItem* group = tree.topLevelItem(g);
    for (int i = 0; i < group->childCount(); ++i) {
      const QTreeWidgetItem* item = group->child(i);
      const std::string key = item->data(0, kKeyRole).toString().toStdString();
      // Only child rows are read, so titles never add a key; unticked and keyless lines are
      // skipped.
      if (key.empty() || item->checkState(0) != Qt::Checked) continue;
      // A key on two lines is returned once, at the position of its first ticked line.
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
  }
  return keys;
}

int DifferenceChannel(const QTreeWidgetItem& item) {
  return item.data(0, kChannelRole).toInt();
}

CompareDialog::CompareDialog(const TextSource& texts, QWidget* parent)
    : QDialog(parent), texts_(texts) {
  setObjectName("frmCompare");
  setProperty("tag", QString::number(kTextCompareCaption));
  heading_ = new QLabel(Q(texts.LookupText(kTextCompareChoose)));
  heading_->setObjectName("LabelCompared");
  heading_->setWordWrap(true);
  file_ = new QPushButton;
  file_->setObjectName("CommandFile");
  file_->setProperty("tag", QString::number(kTextCompareFile));
  radio_ = new QPushButton;
  radio_->setObjectName("CommandRadio");
  radio_->setProperty("tag", QString::number(kTextCompareRadio));
  connect(file_, &QPushButton::clicked, this, [this] {
    if (chooseFile) chooseFile();
  });
  connect(radio_, &QPushButton::clicked, this, [this] {
    if (readRadio) readRadio();
  });

  tree_ = new QTreeWidget;
  tree_->setObjectName("TreeDifferences");
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(true);
  tree_->setUniformRowHeights(true);
  tree_->setWordWrap(false);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    const int channel = item != nullptr ? DifferenceChannel(*item) : 0;
    // Title rows and lines of no channel give 0 and select nothing.
    if (channel != 0 && selectChannel) selectChannel(channel);
  });

  take_ = new QPushButton(Q(texts.LookupText(kTextTakeCheckedId)));
  take_->setObjectName("CommandTake");
  // It stays disabled until ShowDifferences has lines to take.
  take_->setEnabled(false);
  connect(take_, &QPushButton::clicked, this, [this] {
    if (takeChecked) takeChecked(CheckedDifferenceKeys(*tree_));
  });

  auto* close = new QDialogButtonBox;
  QPushButton* closeButton =
      close->addButton(Q(FixedText(texts, FixedTextId::CloseButton)), QDialogButtonBox::RejectRole);
  closeButton->setObjectName("CommandClose");
  connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* sources = new QHBoxLayout;
  sources->addWidget(file_);
  sources->addWidget(radio_);
  sources->addStretch();
  sources->addWidget(take_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addLayout(sources);
  layout->addWidget(tree_);
  layout->addWidget(close);
  LocalizeDialog(*this, texts);
  resize(900, 480);
}

void CompareDialog::ShowDifferences(const std::vector<DiffLine>& lines, const QString& otherName) {
  // The heading names the compared configuration; a count line follows only when there are
  // differences.
  QString heading = Q(FillText(texts_.LookupText(kTextComparedWith), {otherName.toStdString()}));
  if (!lines.empty()) {
    heading += "\n" + Q(FillText(texts_.LookupText(kTextCompareCount),
                                  {std::to_string(lines.size())}));
  }
  heading_->setText(heading);
  FillDifferenceTree(*tree_, lines, texts_, Q(texts_.LookupText(kTextCompareEqual)));
  // Three lines with takeChecked set enable the button; no lines, or no callback, leave it
  // disabled.
  take_->setEnabled(!lines.empty() && static_cast<bool>(takeChecked));
}

}  // namespace zrk71
