// The channel grid as a spreadsheet: cells typed into, rows selected, moved, dragged, pasted
// and sorted, each change one undo step that gives back the exact records.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "app/grid_models.h"
#include "editors/channel_list.h"
#include "editors/form_dialog.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

// Tests the channel grid model and the window's row commands against the workspace data. SetUp
// overwrites or appends channels 1 to 4, runs PrepareFileCopy, ClearHistory and ShowListByData,
// and copies the data into saved. ExpectUndoneToSaved then requires that the command changed the
// data and that one Undo brings back saved exactly, clears DataChanged and disables Undo, which
// proves the command was a single step. Helpers take channel numbers: At subtracts one to get the
// model row. Cell editors are found by object name among the viewport's visible children.
class ChannelGridTest : public WindowTest {
 protected:
  // Channels 1 to 4 at 431, 432, 433 and 430 MHz besides VFO1, VFO2 and TRF, as saved.
  void SetUp() override {
    WindowTest::SetUp();
    Window().show();
    ChannelTable& table = workspace.Data.Channels;
    for (const auto& [number, mhz] : {std::pair{1, "431"}, {2, "432"}, {3, "433"}, {4, "430"}}) {
      const int position = FindChannel(table, number);
      // Channels already in the table are overwritten; the others are appended at ChannelCount.
      if (position >= 0) {
        table.records[static_cast<std::size_t>(position)] = NewChannelRecord(number, mhz);
      } else {
        table.records[static_cast<std::size_t>(table.ChannelCount++)] = NewChannelRecord(number, mhz);
      }
    }
    PrepareFileCopy(workspace);
    ClearHistory(workspace);
    Window().ShowListByData();
    // Taken after the grid is refreshed, as the state that every undo must return to.
    saved = workspace.Data;
  }

  QTableView* Grid() { return Window().ChannelGrid(); }
  QModelIndex At(int row, int column) { return Grid()->model()->index(row - 1, column); }
  std::vector<QString> Column1(std::initializer_list<int> rows) {
    std::vector<QString> texts;
    for (int row : rows) texts.push_back(Cell(row, 1));
    return texts;
  }

  // Types into a cell as a user does: the first key opens its editor.
  void TypeIntoCell(int row, int column, const QString& typed) {
    Grid()->setFocus();
    Grid()->setCurrentIndex(At(row, column));
    QTest::keyClick(Grid(), typed.at(0).toLatin1());
    auto* box = OpenEditor<QLineEdit>("TextCell");
    ASSERT_NE(box, nullptr);
    // Selects everything so the whole typed text replaces what the editor opened with, the first
    // key included.
    box->selectAll();
    QTest::keyClicks(box, typed);
    Commit(box);
  }

  // The cell editor open now (closed ones wait to be deleted).
  template <class Editor>
  Editor* OpenEditor(const char* name) {
    for (Editor* editor : Grid()->viewport()->findChildren<Editor*>(name)) {
      if (editor->isVisible()) return editor;
    }
    return nullptr;
  }

  // Return in a cell's editor; the grid stores its value when the event loop runs next.
  static void Commit(QWidget* editor) {
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  // Undo gives back the saved records exactly, and nothing is left to save.
  void ExpectUndoneToSaved(const char* what) {
    EXPECT_NE(workspace.Data, saved) << what;
    EXPECT_TRUE(DataChanged(workspace)) << what;
    Window().Action(WindowAction::Undo)->trigger();
    EXPECT_EQ(workspace.Data, saved) << what;
    EXPECT_FALSE(DataChanged(workspace)) << what;
    EXPECT_FALSE(Window().Action(WindowAction::Undo)->isEnabled()) << what;
  }

  RadioData saved;
};

TEST_F(ChannelGridTest, TypingATransmitFrequencySetsOffsetAndDirection) {
  // 435 against a 431 receive frequency gives direction 1, and TxFreq holds the 4 MHz difference
  // as 000400000.
  TypeIntoCell(1, 2, "435");
  EXPECT_EQ(Cell(1, 2), "435.00000");
  const ChannelRecord& channel = workspace.Data.Channels.records[FindChannel(workspace.Data.Channels, 1)];
  EXPECT_EQ(channel.OffsetDir, 1);
  EXPECT_EQ(TrimFixed(channel.TxFreq), "000400000");
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(Window().Action(WindowAction::Undo)->text().toStdString(), "&Undo Edit Channel 1");
  ExpectUndoneToSaved("typed transmit frequency");
  EXPECT_EQ(Cell(1, 2), "431.00000");
}

// The name cell takes what the editor's five boxes take: lower case made upper case, a blank
// as a box left empty.
TEST_F(ChannelGridTest, ANameTypedIntoItsCellIsStoredAsTheEditorStoresIt) {
  TypeIntoCell(1, 3, "a b-");
  EXPECT_EQ(Cell(1, 3), "A B-");
  const ChannelRecord& channel = workspace.Data.Channels.records[FindChannel(workspace.Data.Channels, 1)];
  EXPECT_EQ(std::string(channel.Name.begin(), channel.Name.end()), std::string("A B-\0", 5));
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ChannelGridTest, ARefusedValueShowsTheMessageAndLeavesTheCell) {
  // 500 is out of range, so the cell keeps its value and no step is made.
  TypeIntoCell(1, 1, "500");
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"The frequency is out of range or not a "
                                                     "number; the channel was left as it was."});
  EXPECT_EQ(Cell(1, 1), "431.00000");
  EXPECT_EQ(workspace.Data, saved);
  EXPECT_FALSE(Window().Action(WindowAction::Undo)->isEnabled());
  // Emptying VFO1's receive frequency is refused with the channel editor's message.
  prompt.shown.clear();
  Grid()->setCurrentIndex(At(kVfo1Number, 1));
  // Scrolling first makes the VFO1 row's editor visible, so OpenEditor can find it.
  Grid()->scrollTo(At(kVfo1Number, 1));
  // edit() opens the cell's editor without a key, keeping the current text for clear() to remove.
  Grid()->edit(At(kVfo1Number, 1));
  auto* box = OpenEditor<QLineEdit>("TextCell");
  ASSERT_NE(box, nullptr);
  box->clear();
  Commit(box);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"VFO can't be null!"});
  EXPECT_EQ(workspace.Data, saved);
}

TEST_F(ChannelGridTest, AltDownMovesTwoSelectedRowsAndUndoPutsThemBack) {
  Window().SelectChannelRows({1, 2});
  QTest::keyClick(Grid(), Qt::Key_Down, Qt::AltModifier);
  // Rows 1 and 2 move down one and the old row 3 moves up to row 1; row 4 stays where it is.
  EXPECT_EQ(Column1({1, 2, 3, 4}), (std::vector<QString>{"433.00000", "431.00000", "432.00000",
                                                         "430.00000"}));
  // The selection follows the moved rows to 2 and 3.
  EXPECT_EQ(Window().SelectedChannelRows(), (std::vector<int>{2, 3}));
  EXPECT_EQ(Window().Action(WindowAction::Undo)->text().toStdString(), "&Undo Move Rows");
  ExpectUndoneToSaved("Alt+Down");
  EXPECT_EQ(Cell(1, 1), "431.00000");
}

TEST_F(ChannelGridTest, ADraggedRowIsDroppedBeforeTheTargetRow) {
  QAbstractItemModel* model = Grid()->model();
  // Drag data for two cells of row 1, which moves the whole row.
  const std::unique_ptr<QMimeData> dragged(model->mimeData({At(1, 1), At(1, 3)}));
  ASSERT_TRUE(model->canDropMimeData(dragged.get(), Qt::MoveAction, -1, -1, At(4, 1)));
  model->dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, At(4, 1));  // onto row 4
  // Row 1 lands just above row 4, and rows 2 and 3 shift up to fill its place.
  EXPECT_EQ(Column1({1, 2, 3, 4}), (std::vector<QString>{"432.00000", "433.00000", "431.00000",
                                                         "430.00000"}));
  ExpectUndoneToSaved("drag and drop");
}

TEST_F(ChannelGridTest, EveryRowCommandIsOneUndoStepBackToTheExactRecords) {
  // Each command runs on the saved data, because the undo after it restores saved before the next
  // one starts.
  const std::vector<std::pair<const char*, std::function<void()>>> commands = {
      {"insert", [&] { Grid()->setCurrentIndex(At(2, 1)); Window().InsertRow(); }},
      {"delete", [&] { Window().SelectChannelRows({1, 2}); Window().DeleteRows(); }},
      {"clear", [&] { Window().SelectChannelRows({3}); Window().ClearRows(); }},
      {"sort", [&] {
         Window().SelectChannelRows({1});  // one row: every channel
         Window().SortRows(ChannelSortKey::RxFrequency);
       }},
      {"cut", [&] { Window().SelectChannelRows({2, 3}); Window().CutRows(); }},
      {"paste", [&] {
         Window().SelectChannelRows({1, 2});
         Window().CopyRows();
         // Pasted at row 10, below the rows that were copied.
         Grid()->setCurrentIndex(At(10, 1));
         Window().PasteRows();
       }},
  };
  for (const auto& [what, command] : commands) {
    command();
    ExpectUndoneToSaved(what);
  }
  // A sort of rows already in order changes nothing and is no step.
  Window().SelectChannelRows({1, 2});
  Window().SortRows(ChannelSortKey::RxFrequency);
  EXPECT_FALSE(Window().Action(WindowAction::Undo)->isEnabled());
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ChannelGridTest, InsertWithoutAnEmptyRowBelowSaysSo) {
  // Fills every normal channel from 5 on, so no empty row is left below row 3 for Insert to use.
  for (int row = 5; row <= kNormalChannelCount; ++row) {
    ChannelTable& table = workspace.Data.Channels;
    table.records[table.ChannelCount++] = NewChannelRecord(row, "435");
  }
  Window().ShowListByData();
  Grid()->setCurrentIndex(At(3, 1));
  QTest::keyClick(Grid(), Qt::Key_Insert);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"No empty row follows row 3: delete or "
                                                     "clear a row below it first."});
  EXPECT_EQ(Cell(3, 1), "433.00000");
}

TEST_F(ChannelGridTest, TextFromASpreadsheetIsPastedFromTheCurrentRowDown) {
  // A header line followed by two tab-separated rows; only the two rows end up in the grid, at 10
  // and 11.
  QGuiApplication::clipboard()->setText("Frequency\tName\r\n145.5\tRPT1\r\n146\tB\r\n");
  Grid()->setCurrentIndex(At(10, 1));
  QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Column1({10, 11}), (std::vector<QString>{"145.50000", "146.00000"}));
  EXPECT_EQ(Cell(10, 3), "RPT1");
  EXPECT_EQ(Window().Action(WindowAction::Undo)->text().toStdString(), "&Undo Paste Rows");
  // Rows the import adjusts are shown first, and Cancel pastes nothing.
  QGuiApplication::clipboard()->setText("Frequency\tName\r\n147\trpt 2\r\n");
  Grid()->setCurrentIndex(At(20, 1));
  // The lower-case name is one the import adjusts, so a preview dialog appears; rejecting it
  // leaves row 20 empty.
  WithModal([&] { Window().PasteRows(); }, [](QDialog& preview) { preview.reject(); });
  EXPECT_TRUE(Cell(20, 1).isEmpty());
}

TEST_F(ChannelGridTest, AValueTypedIntoOneOfSeveralSelectedRowsIsSetOnAllOfThem) {
  Window().SelectChannelRows({1, 2, kVfo1Number});
  // NoUpdate moves the current index to row 2's power cell without changing the three-row
  // selection.
  Grid()->selectionModel()->setCurrentIndex(At(2, 7), QItemSelectionModel::NoUpdate);  // power
  Grid()->edit(At(2, 7));
  auto* list = OpenEditor<QComboBox>("ComboCell");
  ASSERT_NE(list, nullptr);
  list->setCurrentIndex(2);  // high
  Commit(list);
  ASSERT_EQ(prompt.shown.size(), 1u);  // asked, answered Yes
  for (int row : {1, 2, kVfo1Number}) EXPECT_EQ(Cell(row, 7), Cell(2, 7)) << row;
  // Row 3 was not selected and keeps its own power.
  EXPECT_NE(Cell(3, 7), Cell(2, 7));
  EXPECT_EQ(Window().Action(WindowAction::Undo)->text().toStdString(), "&Undo Set for Selected");
  ExpectUndoneToSaved("a value for the selected rows");
}

TEST_F(ChannelGridTest, SetForSelectedListsTheChannelsThatCannotTakeTheValue) {
  Window().SelectChannelRows({1, 2, kVfo1Number});
  WithModal([&] { Window().SetForSelected(); },
            [](QDialog& dialog) {
              auto& form = static_cast<FormDialog<SetForSelectedForm>&>(dialog);
              // Ticks the scan-add field for setting and gives it the value 0.
              form.Working().set[3] = 1;  // scan add: not for VFO1
              form.Working().scanAdd = 0;
              form.CommandOK_Click();
            });
  EXPECT_EQ(prompt.Texts(),
            std::vector<std::string>{"2 channels changed. Left as they were:\n"
                                     "Channel VFO1: Scan Add cannot be set on this channel."});
  // Rows 1 and 2 now agree in column 6.
  EXPECT_EQ(Cell(1, 6), Cell(2, 6));
  ExpectUndoneToSaved("Set for Selected");
}

TEST_F(ChannelGridTest, TheFindBoxShowsOnlyMatchingRows) {
  QTest::keyClick(Grid(), Qt::Key_F, Qt::ControlModifier);
  // Only channel 2 holds 432, so every other row is hidden.
  QTest::keyClicks(Window().FindBox(), "432");
  for (int row = 1; row <= kChannelGridRows; ++row) {
    EXPECT_EQ(Grid()->isRowHidden(row - 1), row != 2) << row;
  }
  QTest::keyClick(Window().FindBox(), Qt::Key_Return);
  // Return moves the current index to the match: model row 1 is channel 2.
  EXPECT_EQ(Grid()->currentIndex().row(), 1);
  QTest::keyClick(Window().FindBox(), Qt::Key_Escape);
  // Escape closes the find and shows the hidden rows again.
  EXPECT_FALSE(Grid()->isRowHidden(0));
}

}  // namespace
}  // namespace zrk71::testing
