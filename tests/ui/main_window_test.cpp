/*
 * Drives the main window through simulated clicks and key presses on its tree, its channel grid
 * and its broadcast grid, then checks both what the grids show and what ends up in workspace.Data.
 * The fixture's helpers take 1-based row numbers and turn them into model rows by subtracting one.
 * UseBroadcastEntries rewrites the broadcast data and redraws it. ShowBroadcastGrid must run
 * before the broadcast edit helpers, because they click cells of that grid. The prompt and files
 * doubles record the messages shown and supply scripted answers, so each test can assert on them.
 */
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "app/grid_models.h"
#include "support/shipped_texts.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

// Walks every item of the tree depth-first and compares the key stored as Qt::UserRole data in
// column 0. It returns the first match, or nullptr when no item carries the key, so callers must
// check the result before using it.
QTreeWidgetItem* Node(QTreeWidget* tree, const QString& key) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
  }
  return nullptr;
}

class MainWindowTest : public WindowTest {
 protected:
  // The ASSERTs inside this void helper return only from the helper, not from the test, so a
  // missing node or a hidden grid shows as a failure while the calling test goes on.
  void ShowBroadcastGrid() {
    Window().show();
    QTreeWidget* tree = Window().Tree();
    QTreeWidgetItem* node = Node(tree, "N3");
    ASSERT_NE(node, nullptr);
    // The click lands on the centre of the node's laid-out rectangle. That rectangle only has a
    // real place once the window is shown, which is why show() comes first.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    ASSERT_TRUE(Window().BroadcastGrid()->isVisible());
  }

  void ClickBroadcast(int row, int column) {
    QTableView* grid = Window().BroadcastGrid();
    // Row numbers are 1-based. For example, row 100 becomes model row 99, which is the entry the
    // tests read back as Broadcast[99].
    const QModelIndex index = grid->model()->index(row - 1, column);
    // Without scrolling, a row below the visible part would have its centre outside the viewport
    // and the click would miss.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
  }

  void DoubleClickBroadcast(int row, int column) {
    QTableView* grid = Window().BroadcastGrid();
    const QModelIndex index = grid->model()->index(row - 1, column);
    grid->scrollTo(index);
    const QPoint at = grid->visualRect(index).center();
    // A plain click comes first because QTest::mouseDClick sends only the double-click event, not
    // the press and release that a real double click starts with, so the cell would not be current
    // yet.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  }

  // Types into the frequency editor of a broadcast row and presses Return.
  void EditBroadcastFrequency(int row, const QString& typed) {
    // Column 1 is the frequency column; the tests read it back through Text(row, 1).
    DoubleClickBroadcast(row, 1);
    // Text2 is null whenever no edit is open, so this assertion also proves that the double click
    // opened one.
    QLineEdit* editor = Window().Text2();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    // Selecting all and deleting makes the typed text replace the old value rather than extend it.
    // An empty `typed` leaves the box empty, which is how the tests empty an entry.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
  }

  void UseBroadcastEntries(std::initializer_list<int> entries) {
    // Window() is called before the data is touched, so whatever happens while the window is built
    // comes first; ShowListByData then pushes the rewritten data to the grids.
    Window();
    // Every entry is first marked unused, so only the listed ones count. For example, {1, 100}
    // uses Broadcast[0] and Broadcast[99], each set to "00900000", which the grid shows as 90.00.
    for (auto& entry : workspace.Data.Broadcast) entry.Used = 0;
    for (int e : entries) {
      workspace.Data.Broadcast[e - 1].Used = 1;
      SetFixed(workspace.Data.Broadcast[e - 1].Frequency, "00900000");
    }
    Window().ShowListByData();
  }

  // The key on one row (Ctrl still held from the last key would add the row to a selection).
  void ChannelKey(int row, Qt::Key key) {
    QTableView* grid = Window().ChannelGrid();
    // ClearAndSelect with Rows replaces any earlier selection with exactly this row, so the key
    // acts on one row only.
    grid->selectionModel()->setCurrentIndex(
        grid->model()->index(row - 1, 1),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(grid, key, Qt::ControlModifier);
  }

  int Count() const { return workspace.Data.Channels.ChannelCount; }
  // This is only meaningful while ChannelCount is at least 1. It returns the record stored last,
  // which is where pastes are expected to append.
  const ChannelRecord& Last() const {
    return workspace.Data.Channels.records[workspace.Data.Channels.ChannelCount - 1];
  }
};

TEST_F(MainWindowTest, DefaultDataFillsTheFiveDefaultRowsOnly) {
  // On fresh data, only rows 1 and 2 and the three special rows hold a frequency. The special rows
  // are labelled VFO1, VFO2 and TRF in the number column, right after row 200.
  for (int row : {1, 2, kVfo1Number, kVfo2Number, kTrfNumber}) {
    EXPECT_FALSE(Cell(row, 1).isEmpty()) << row;
  }
  for (int row : {3, 7, 200}) EXPECT_TRUE(Cell(row, 1).isEmpty()) << row;
  EXPECT_EQ(Cell(1, 1), "435.50000");
  EXPECT_EQ(Cell(2, 1), "146.50000");
  EXPECT_EQ(Cell(200, 0), "200");
  EXPECT_EQ(Cell(201, 0), "VFO1");
  EXPECT_EQ(Cell(202, 0), "VFO2");
  EXPECT_EQ(Cell(203, 0), "TRF");
  EXPECT_EQ(Window().ChannelGridModel()->Title(0), "CH");
  EXPECT_EQ(Window().BroadcastGridModel()->Text(100, 0), "VFO");
  EXPECT_EQ(Window().windowTitle(),
            "ZR_K71TAX[ZR-K71TAX:UHF{Rx(430 - 440 MHz) Tx(430 - 440 MHz)} "
            "VHF{Rx(144 - 148 MHz) Tx(144 - 148 MHz)}][File:new.dat]");
}

// Rows are drawn from each record's Number, not from its place in the array. Record 0 becomes
// channel 5 and record 1 becomes the VFO1 row, and with ChannelCount 2 the default records still
// sitting further along the array are not drawn.
TEST_F(MainWindowTest, OnlyRecordsInTheListAreDrawn) {
  Window();
  ChannelTable& table = workspace.Data.Channels;
  table.records[0] = table.records[3];  // channel 1 at 435.5
  table.records[0].Number = 5;
  table.records[1] = table.records[3];
  table.records[1].Number = kVfo1Number;
  table.ChannelCount = 2;
  Window().ShowListByData();
  for (int row = 1; row <= kChannelGridRows; ++row) {
    const bool filled = row == 5 || row == kVfo1Number;
    EXPECT_EQ(!Cell(row, 1).isEmpty(), filled) << row;
  }
}

// Entry 100 (index 99) is the VFO. Clearing it brings one warning, and the entry keeps Used 1, its
// frequency and its open editor.
TEST_F(MainWindowTest, BroadcastVfoCannotBeEmptied) {
  UseBroadcastEntries({1, 100});
  ShowBroadcastGrid();
  EditBroadcastFrequency(100, "");
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"VFO can't be null!"});
  EXPECT_EQ(workspace.Data.Broadcast[99].Used, 1);
  EXPECT_EQ(TrimFixed(workspace.Data.Broadcast[99].Frequency), "00900000");
  ASSERT_NE(Window().Text2(), nullptr);
  EXPECT_TRUE(Window().Text2()->isVisible());
}

// With only entry 4 and the VFO in use, entry 4 is the last memory entry, so emptying it is
// refused and the cell still shows 90.00.
TEST_F(MainWindowTest, LastBroadcastMemoryEntryCannotBeEmptied) {
  UseBroadcastEntries({4, 100});
  ShowBroadcastGrid();
  EditBroadcastFrequency(4, "");
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"Leave at least one!"});
  EXPECT_EQ(workspace.Data.Broadcast[3].Used, 1);
  EXPECT_EQ(Window().BroadcastGridModel()->Text(4, 1), "90.00");
}

// With two memory entries in use, emptying one goes through without a message. Its frequency and
// scan cells both turn blank, and the editor closes.
TEST_F(MainWindowTest, EmptyingOneOfTwoBroadcastEntriesClearsItsScanCell) {
  UseBroadcastEntries({4, 9, 100});
  ShowBroadcastGrid();
  EXPECT_EQ(Window().BroadcastGridModel()->Text(4, 2), "Add");
  EditBroadcastFrequency(4, "");
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(workspace.Data.Broadcast[3].Used, 0);
  EXPECT_EQ(Window().BroadcastGridModel()->Text(4, 1), "");
  EXPECT_EQ(Window().BroadcastGridModel()->Text(4, 2), "");
  EXPECT_EQ(Window().Text2(), nullptr);
}

TEST_F(MainWindowTest, BroadcastFrequencyIsCorrectedOrRounded) {
  struct Case {
    const char* typed;
    const char* stored;
    const char* shown;
    bool warned;
  };
  // Stored frequencies are eight digits in units of 100 Hz; for example, 87.55 MHz is stored as
  // 875500, written "00875500". Values outside the band are clamped (75.9 becomes 76.00, 108.01
  // becomes 108.00) with one warning. 87.53 is rounded to the 0.05 MHz step, 87.55, without one.
  const Case cases[] = {
      {"75.9", "00760000", "76.00", true},
      {"108.01", "01080000", "108.00", true},
      {"87.53", "00875500", "87.55", false},
      {"9a8.x5", "00985000", "98.50", false},  // letters never reach the editor
  };
  UseBroadcastEntries({1, 100});
  ShowBroadcastGrid();
  for (const Case& c : cases) {
    prompt.shown.clear();
    // Every case edits the same entry, row 2 (Broadcast[1]). That entry is unused before the first
    // case and stays used after each one.
    EditBroadcastFrequency(2, c.typed);
    EXPECT_EQ(TrimFixed(workspace.Data.Broadcast[1].Frequency), c.stored) << c.typed;
    EXPECT_EQ(workspace.Data.Broadcast[1].Used, 1) << c.typed;
    EXPECT_EQ(Window().BroadcastGridModel()->Text(2, 1), c.shown) << c.typed;
    EXPECT_EQ(prompt.shown.size(), c.warned ? 1u : 0u) << c.typed;
    // This guard stops shown[0] being read after the size check has already failed.
    if (c.warned && !prompt.shown.empty()) {
      EXPECT_EQ(prompt.shown[0].text, "Frequency out of range");
    }
  }
}

// Return on row 100, the last row, wraps to model row 0. Return on row 1 moves to model row 1.
// Neither move opens a new editor, so Text2 ends up null.
TEST_F(MainWindowTest, ReturnInTheBroadcastEditorMovesDownTheFrequencyColumnAndWraps) {
  UseBroadcastEntries({1, 100});
  ShowBroadcastGrid();
  QTableView* grid = Window().BroadcastGrid();
  EditBroadcastFrequency(100, "90");
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 1));
  EditBroadcastFrequency(1, "91");
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 1));
  EXPECT_EQ(TrimFixed(workspace.Data.Broadcast[0].Frequency), "00910000");
  EXPECT_EQ(Window().Text2(), nullptr);
}

// A cleared VFO is refused once: the grid stays on (and shows) the VFO's cell with its editor
// holding the kept frequency, so a later click elsewhere stores nothing new and moves on.
TEST_F(MainWindowTest, ARefusedBroadcastEditStaysOnItsCellAndWarnsOnce) {
  // Both ways of leaving the editor are tried: Return, and a click on another cell. Each round
  // resets the prompt log and the broadcast data first.
  for (bool pressReturn : {true, false}) {
    prompt.shown.clear();
    UseBroadcastEntries({1, 100});
    ShowBroadcastGrid();
    QTableView* grid = Window().BroadcastGrid();
    const QModelIndex vfo = grid->model()->index(99, 1);
    DoubleClickBroadcast(100, 1);
    ASSERT_NE(Window().Text2(), nullptr);
    Window().Text2()->clear();
    if (pressReturn) {
      QTest::keyClick(Window().Text2(), Qt::Key_Return);
    } else {
      ClickBroadcast(1, 1);
      // Processing events lets the editor's close, which is triggered by the click, finish before
      // the checks run.
      QApplication::processEvents();
    }
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"VFO can't be null!"}) << pressReturn;
    EXPECT_EQ(grid->currentIndex(), vfo) << pressReturn;
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(vfo).center())) << pressReturn;
    ASSERT_NE(Window().Text2(), nullptr);
    EXPECT_EQ(Window().Text2()->text(), "90.00");

    // The editor now holds the kept 90.00, so this click stores nothing new: there is no second
    // warning, and the grid moves on to row 1.
    ClickBroadcast(1, 1);
    QApplication::processEvents();
    EXPECT_EQ(prompt.shown.size(), 1u) << pressReturn;
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 1)) << pressReturn;
    EXPECT_EQ(Window().Text2(), nullptr);
    EXPECT_EQ(TrimFixed(workspace.Data.Broadcast[99].Frequency), "00900000");
  }
}

// An edit typed into a frequency cell, without Return, is stored before the commands that save,
// leave or replace the data.
TEST_F(MainWindowTest, AnOpenBroadcastEditIsStoredBeforeSaveAndSaveAs) {
  // Both save commands must store the pending edit, with no Return pressed.
  for (WindowAction command : {WindowAction::FileSave, WindowAction::FileSaveAs}) {
    UseBroadcastEntries({1, 100});
    ShowBroadcastGrid();
    DoubleClickBroadcast(3, 1);
    ASSERT_NE(Window().Text2(), nullptr);
    QTest::keyClicks(Window().Text2(), "99.9");
    const std::string path = (folder / "fm.dat").string();
    // The files double answers the file dialog with this path. Save and Save As both write to it,
    // so the second round overwrites the file.
    files.answers = {path};
    prompt.answers = {PromptAnswer::Ok};  // the overwrite question of the second round
    Window().Action(command)->trigger();
    EXPECT_EQ(Window().Text2(), nullptr);
    // Saving clears the changed state, so DataChanged must report false even though the last
    // change came from the open editor.
    EXPECT_FALSE(DataChanged(workspace));
    // Opening the file into a fresh Workspace checks what reached the disk, not what is held in
    // memory: typed 99.9 should be stored as "00999000".
    Workspace saved;
    saved.CurrentFilePath = path;
    ASSERT_TRUE(OpenDataFile(saved, ShippedTexts(Language::English)));
    EXPECT_EQ(saved.Data.Broadcast[2].Used, 1) << WindowActionSpec(command).name;
    EXPECT_EQ(TrimFixed(saved.Data.Broadcast[2].Frequency), "00999000");
  }
}

TEST_F(MainWindowTest, ExitStoresTheOpenBroadcastEditBeforeItAsks) {
  UseBroadcastEntries({1, 100});
  // ClearHistory leaves the typed edit as the only change. The exit question therefore appears
  // only if the edit was stored before Exit asked, and the Cancel answer keeps the window open.
  ClearHistory(workspace);
  ShowBroadcastGrid();
  DoubleClickBroadcast(3, 1);
  QTest::keyClicks(Window().Text2(), "99.9");
  prompt.answers = {PromptAnswer::Cancel};
  Window().Action(WindowAction::Exit)->trigger();
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"File has been modify,save it now?"});
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(TrimFixed(workspace.Data.Broadcast[2].Frequency), "00999000");
}

// Because the VFO edit is refused, the save stops before any file is chosen: files.presets stays
// empty, and the editor still shows the kept value.
TEST_F(MainWindowTest, ARefusedBroadcastEditStopsTheCommand) {
  UseBroadcastEntries({1, 100});
  ShowBroadcastGrid();
  DoubleClickBroadcast(100, 1);
  Window().Text2()->clear();
  files.answers = {(folder / "fm.dat").string()};
  Window().Action(WindowAction::FileSave)->trigger();
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"VFO can't be null!"});
  EXPECT_TRUE(files.presets.empty());
  ASSERT_NE(Window().Text2(), nullptr);
  EXPECT_EQ(Window().Text2()->text(), "90.00");  // the entry as kept
}

// Column 2 is the scan column. Its combo opens only on a used entry, and choosing index 0 stores
// Scan 0, shown as "Del".
TEST_F(MainWindowTest, BroadcastScanIsChosenInTheCell) {
  UseBroadcastEntries({1, 100});
  ShowBroadcastGrid();
  DoubleClickBroadcast(1, 2);
  QComboBox* scan = Window().ComboRScan();
  ASSERT_NE(scan, nullptr);
  ASSERT_TRUE(scan->isVisible());
  EXPECT_EQ(scan->currentText(), "Add");
  scan->setCurrentIndex(0);
  // setCurrentIndex does not emit activated, because Qt emits that signal only for user choices;
  // so it is emitted by hand, as a user's pick would.
  emit scan->activated(0);
  EXPECT_EQ(workspace.Data.Broadcast[0].Scan, 0);
  EXPECT_EQ(Window().BroadcastGridModel()->Text(1, 2), "Del");
  EXPECT_EQ(Window().ComboRScan(), nullptr);
  // An empty entry has no scan choice.
  DoubleClickBroadcast(5, 2);
  EXPECT_EQ(Window().ComboRScan(), nullptr);
}

// Ctrl+C on channel 1, then Ctrl+V on the empty row 7, appends a copy numbered 7. The count goes
// from the five defaults to 6.
TEST_F(MainWindowTest, CopyThenPasteOnAnEmptyRowAppendsTheChannel) {
  ChannelKey(1, Qt::Key_C);
  ChannelKey(7, Qt::Key_V);
  EXPECT_EQ(Count(), 6);
  EXPECT_EQ(Last().Number, 7);
  EXPECT_EQ(Cell(7, 1), "435.50000");
}

// A cut removes the record at once (5 to 4). Pasting on the same row appends it again at the end,
// with Number 1.
TEST_F(MainWindowTest, CutAndPasteOnTheSameRowMovesTheRecordToTheEnd) {
  ChannelKey(1, Qt::Key_X);
  EXPECT_EQ(Count(), 4);
  EXPECT_TRUE(Cell(1, 1).isEmpty());
  ChannelKey(1, Qt::Key_V);
  EXPECT_EQ(Count(), 5);
  EXPECT_EQ(Last().Number, 1);
  EXPECT_EQ(Cell(1, 1), "435.50000");
}

// Copying the empty row 9 and pasting it over channel 2 removes channel 2, taking the count from 5
// to 4.
TEST_F(MainWindowTest, CopyOfAnEmptyRowPastedOverAChannelDeletesIt) {
  ChannelKey(9, Qt::Key_C);
  ChannelKey(2, Qt::Key_V);
  EXPECT_EQ(Count(), 4);
  EXPECT_TRUE(Cell(2, 1).isEmpty());
}

// A cut on TRF and an empty paste on VFO1 are both refused with the same message. Undo stays
// disabled, showing that neither refusal left a history step.
TEST_F(MainWindowTest, CutOrEmptyPasteOnASpecialRowIsRefused) {
  ChannelKey(kTrfNumber, Qt::Key_X);
  ChannelKey(9, Qt::Key_C);
  ChannelKey(kVfo1Number, Qt::Key_V);
  EXPECT_EQ(Count(), 5);
  EXPECT_FALSE(Cell(kTrfNumber, 1).isEmpty());
  EXPECT_FALSE(Cell(kVfo1Number, 1).isEmpty());
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>(2, "VFO1, VFO2 and TRF can't be empty!"));
  EXPECT_FALSE(Window().Action(WindowAction::Undo)->isEnabled());
}

// With BandCode set to 1, the clipboard keys change nothing and do not even fill the clipboard.
TEST_F(MainWindowTest, ClipboardKeysDoNothingOnTheSecondBand) {
  Window();
  workspace.Band.BandCode = 1;
  ChannelKey(1, Qt::Key_X);
  ChannelKey(7, Qt::Key_V);
  EXPECT_EQ(Count(), 5);
  EXPECT_FALSE(Cell(1, 1).isEmpty());
  EXPECT_FALSE(Window().ChannelClipboardFilled());
}

TEST_F(MainWindowTest, ChannelEditorOpensOnDataCellsOnly) {
  std::vector<int> opened;
  // Replacing OpenChannelEditor with a recorder captures the channel numbers that would open the
  // editor.
  Window().OpenChannelEditor = [&opened](int number) { opened.push_back(number); };
  Window().show();
  QTableView* grid = Window().ChannelGrid();
  auto doubleClick = [grid](int row, int column) {
    const QModelIndex index = grid->model()->index(row - 1, column);
    grid->scrollTo(index);
    const QPoint at = grid->visualRect(index).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  };
  doubleClick(3, 0);  // number column
  // The point is 5 pixels into column 2 of the header row, so this double click lands on a title,
  // not on a cell.
  QTest::mouseDClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                     QPoint(grid->columnViewportPosition(2) + 5, 5));  // title row
  EXPECT_TRUE(opened.empty());
  doubleClick(3, 2);
  grid->setCurrentIndex(grid->model()->index(kVfo2Number - 1, 1));
  QTest::keyClick(grid, Qt::Key_Return);
  // Only the double click on the data cell of row 3 and Return on the VFO2 row open the editor, in
  // that order.
  EXPECT_EQ(opened, (std::vector<int>{3, kVfo2Number}));
}

TEST_F(MainWindowTest, MenuShowsHiddenAndDisabledEntriesAsPlanned) {
  Window();
  for (WindowAction hidden : {WindowAction::RadioSettings, WindowAction::ScanLists, WindowAction::Alerts,
                             WindowAction::RogerBeep, WindowAction::TestData, WindowAction::ReadAndReset, WindowAction::WriteAndReset,
                             WindowAction::HelpContents, WindowAction::ProductionExport, WindowAction::TwoTone, WindowAction::TestDataButton}) {
    EXPECT_FALSE(Window().Action(hidden)->isVisible()) << WindowActionSpec(hidden).name;
  }
  for (WindowAction link : {WindowAction::ReadFromRadio, WindowAction::WriteToRadio, WindowAction::EmbeddedMessage, WindowAction::PortSettings, WindowAction::ReadButton,
                           WindowAction::WriteButton, WindowAction::PortButton}) {
    EXPECT_TRUE(Window().Action(link)->isVisible()) << WindowActionSpec(link).name;
    EXPECT_TRUE(Window().Action(link)->isEnabled()) << WindowActionSpec(link).name;
  }
  EXPECT_EQ(Window().Action(WindowAction::FileOpen)->shortcut(), QKeySequence("Ctrl+O"));
}

TEST_F(MainWindowTest, BoundCommandRunsFromMenuToolBarAndTree) {
  Window().show();
  int runs = 0;
  // ReadButton runs the same bound command as ReadFromRadio, and tree node N4 runs
  // FunctionSettings. So the sum is 1 + 1 + 10 = 12.
  Window().BindCommand(WindowAction::ReadFromRadio, [&runs] { ++runs; });
  Window().BindCommand(WindowAction::FunctionSettings, [&runs] { runs += 10; });
  EXPECT_TRUE(Window().Action(WindowAction::ReadButton)->isEnabled());
  Window().Action(WindowAction::ReadFromRadio)->trigger();
  Window().Action(WindowAction::ReadButton)->trigger();
  QTreeWidget* tree = Window().Tree();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                    tree->visualItemRect(Node(tree, "N4")).center());
  EXPECT_EQ(runs, 12);
}

// Switching test-data mode on shows its menu entry and adds tree node N14; the node survives
// Form_ReLoad. Switching it off removes both.
TEST_F(MainWindowTest, TestDataModeAddsAndRemovesItsNodeAndEntry) {
  Window();
  Window().Action(WindowAction::TestDataButton)->setChecked(true);
  EXPECT_TRUE(Window().Action(WindowAction::TestData)->isVisible());
  ASSERT_NE(Node(Window().Tree(), "N14"), nullptr);
  Window().Form_ReLoad();  // a rebuilt tree keeps the node while the mode is on
  EXPECT_NE(Node(Window().Tree(), "N14"), nullptr);
  Window().Action(WindowAction::TestDataButton)->setChecked(false);
  EXPECT_FALSE(Window().Action(WindowAction::TestData)->isVisible());
  EXPECT_EQ(Node(Window().Tree(), "N14"), nullptr);
}

TEST_F(MainWindowTest, ToolBarToggleMovesTheTreeUpAndDown) {
  Window().show();
  QAction* toggle = Window().Action(WindowAction::ShowToolBar);
  EXPECT_TRUE(toggle->isChecked());
  // The tree's top is measured in window coordinates. Hiding the tool bar must raise it, and
  // showing the tool bar must put it back at exactly the same place.
  const int top = Window().Tree()->mapTo(&Window(), QPoint(0, 0)).y();
  toggle->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(Window().ToolBar()->isVisible());
  EXPECT_LT(Window().Tree()->mapTo(&Window(), QPoint(0, 0)).y(), top);
  toggle->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(Window().ToolBar()->isVisible());
  EXPECT_EQ(Window().Tree()->mapTo(&Window(), QPoint(0, 0)).y(), top);
}

TEST_F(MainWindowTest, WindowIsNeverNarrowerThan3000Twips) {
  Window().show();
  Window().resize(50, 400);
  QApplication::processEvents();
  // 3000 twips is converted at logicalDpiX / 1440 with integer division; for example, at 96 dpi
  // that is 3000 * 96 / 1440 = 200 pixels.
  EXPECT_EQ(Window().width(), 3000 * Window().logicalDpiX() / 1440);
}

TEST_F(MainWindowTest, SplitterStaysBetweenItsLimits) {
  Window().show();
  Window().resize(900, 600);
  QApplication::processEvents();
  // At 96 dpi, one pixel is 15 twips; that is why the checks below allow 15 twips for rounding.
  // For example, 450 pixels become 6750 twips and 900 pixels become 13500.
  const int halfTwips = 450 * 1440 / Window().logicalDpiX();
  const int widthTwips = 900 * 1440 / Window().logicalDpiX();
  // A position of 0 is raised to about 30 twips. A far-off position such as 100000 is cut to at
  // most the width minus 30.
  Window().SizeControls(0);
  EXPECT_LE(std::abs(Window().SplitterTwips() - 30), 15);
  // A layout keeps a place beyond half the width (the tool bar toggled, the window resized).
  Window().SizeControls(widthTwips * 3 / 4);
  EXPECT_LE(std::abs(Window().SplitterTwips() - widthTwips * 3 / 4), 15);
  Window().resize(901, 600);
  QApplication::processEvents();
  EXPECT_LE(std::abs(Window().SplitterTwips() - widthTwips * 3 / 4), 15);
  Window().SizeControls(100000);
  EXPECT_GT(Window().SplitterTwips(), widthTwips * 3 / 4);
  EXPECT_LE(Window().SplitterTwips(), widthTwips - 30);
  // A drag stops at half the width.
  auto* splitter = Window().findChild<QSplitter*>("imgSplitter");
  // The two pane sizes plus the handle width add up to the 900 pixel width. splitterMoved is
  // emitted by hand because setSizes does not emit it.
  splitter->setSizes({700, 200 - splitter->handleWidth()});
  emit splitter->splitterMoved(700, 1);
  EXPECT_LE(Window().SplitterTwips(), halfTwips);
  EXPECT_GE(Window().SplitterTwips(), halfTwips - 15);
}

}  // namespace
}  // namespace zrk71::testing
