// What a screen reader is told, read in the process through Qt's accessibility interfaces: a
// name for every control that takes the focus, in the main window and every dialog --dialog
// names, in both languages; the channel grid's cells with their column title and channel.
#include <QAccessible>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QTabBar>
#include <QTableView>

#include "editors/dialog_names.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

class AccessibleNamesTest : public WindowTest {
 protected:
  // The controls of `window` a user can reach by Tab that a screen reader would read nameless.
  static std::vector<std::string> Nameless(QWidget& window) {
    std::vector<std::string> nameless;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
      if (widget->window() != &window || !(widget->focusPolicy() & Qt::TabFocus) ||
          qobject_cast<QComboBox*>(widget->parentWidget()) ||
          qobject_cast<QAbstractItemView*>(widget->parentWidget()) ||
          qobject_cast<QTabBar*>(widget)) {
        continue;
      }
      QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
      if (!spoken || spoken->text(QAccessible::Name).trimmed().isEmpty()) {
        nameless.push_back(window.objectName().toStdString() + ": " +
                           widget->metaObject()->className() + " " +
                           widget->objectName().toStdString());
      }
    }
    return nameless;
  }
};

TEST_F(AccessibleNamesTest, EveryFocusableControlOfEveryWindowHasANameInBothLanguages) {
  UseShippedLanguageFiles();
  for (const Language language : {Language::English, Language::Chinese}) {
    SCOPED_TRACE(language == Language::English ? "English" : "Chinese");
    texts->SetActiveLanguage(language);
    Window().Form_ReLoad();
    EXPECT_EQ(Nameless(Window()), std::vector<std::string>{});
    for (const QString& name : DialogNames()) {
      const std::unique_ptr<QDialog> dialog = MakeDialog(name, *session, &Window());
      if (!dialog) continue;
      EXPECT_EQ(Nameless(*dialog), std::vector<std::string>{}) << name.toStdString();
    }
  }
}

// The header shows "CTCSS/DCS" over "Decode"; a screen reader gets the title on one line, and a
// cell with its column's title and its channel.
TEST_F(AccessibleNamesTest, TheChannelGridReadsACellWithItsColumnTitleAndChannel) {
  UseShippedLanguageFiles();
  ASSERT_TRUE(Window().EditChannelCell(12, 1, QString("145.30000")));
  QTableView* grid = Window().ChannelGrid();
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->text(QAccessible::Name), "Channel list");
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->columnDescription(8), "CTCSS/DCS Decode");
  for (int column = 0; column < cells->columnCount(); ++column) {
    EXPECT_FALSE(cells->columnDescription(column).contains('\n')) << column;
    EXPECT_FALSE(cells->columnDescription(column).isEmpty()) << column;
  }
  EXPECT_EQ(cells->cellAt(11, 1)->text(QAccessible::Name), "RX Freq, channel 12, 145.30000");
  EXPECT_EQ(cells->cellAt(12, 1)->text(QAccessible::Name), "RX Freq, channel 13, empty");
  // The header itself still shows two lines.
  EXPECT_EQ(grid->horizontalHeader()->model()->headerData(8, Qt::Horizontal).toString(),
            "CTCSS/DCS\r\nDecode");

  // In Chinese (the cell as the model tells it: without a screen reader listening, Qt keeps
  // the interfaces it made before the redraw).
  texts->SetActiveLanguage(Language::Chinese);
  Window().Form_ReLoad();
  EXPECT_EQ(grid->model()->index(11, 1).data(Qt::AccessibleTextRole).toString(),
            QString::fromUtf8("接收频率，信道 12，145.30000"));
  EXPECT_EQ(grid->accessibleName(), QString::fromUtf8("信道列表"));
}

}  // namespace
}  // namespace zrk71::testing
