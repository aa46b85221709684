#pragma once
// File > Compare With...: the differences between the open data and another configuration (a
// data file, a text file or the radio), one line per changed channel, setting, call or entry
// under the title of its area. A double-click on a channel's line selects the channel. Each line
// and each area has a check box; Take Checked takes the ticked lines' values from the other
// configuration into the open one.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "base/texts.h"
#include "editors/configuration_diff.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zrk71 {

// The lines under their areas' titles, in their order; an empty list shows `emptyText`. The
// lines that can be taken get a check box, unticked, and their area one that ticks them all.
void FillDifferenceTree(QTreeWidget& tree, const std::vector<DiffLine>& lines,
                        const TextSource& texts, const QString& emptyText);
// The channel of a line of the tree; 0 for a title or a line of no channel.
int DifferenceChannel(const QTreeWidgetItem& item);
// What the ticked lines take ("channels:12", "dtmf"), each once, in the order of the lines.
std::vector<std::string> CheckedDifferenceKeys(const QTreeWidget& tree);

class CompareDialog : public QDialog {
  Q_OBJECT

 public:
  CompareDialog(const TextSource& texts, QWidget* parent = nullptr);

  // The differences from the open data to the configuration named `otherName`.
  void ShowDifferences(const std::vector<DiffLine>& lines, const QString& otherName);

  // File... and Radio: the caller compares and calls ShowDifferences.
  std::function<void()> chooseFile;
  std::function<void()> readRadio;
  // A double-click on a channel's line.
  std::function<void(int channelNumber)> selectChannel;
  // Take Checked, with the keys of the ticked lines; the caller takes them and shows the
  // differences again.
  std::function<void(const std::vector<std::string>& keys)> takeChecked;

  QTreeWidget* Tree() const { return tree_; }
  QLabel* Heading() const { return heading_; }
  QPushButton* FileButton() const { return file_; }
  QPushButton* RadioButton() const { return radio_; }
  QPushButton* TakeButton() const { return take_; }

 private:
  const TextSource& texts_;
  QLabel* heading_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QPushButton* file_ = nullptr;
  QPushButton* radio_ = nullptr;
  QPushButton* take_ = nullptr;
};

}  // namespace zrk71
