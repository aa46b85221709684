// The channel editor over the main window: opening it, its couplings as the user meets them,
// OK, Cancel, Previous and Next, and the undo steps it makes.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <fstream>
#include <iterator>

#include "editors/channel_editor_dialog.h"
#include "editors/form_builder.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

// Tests the channel editor dialog, both built directly on the session and opened from the main
// window's grid, and the undo steps that the editor, grid paste, broadcast edits and band changes
// leave. TwoChannels cuts the table down to channels 1 and 2 and then runs PrepareFileCopy and
// ClearHistory, so later checks start with Undo disabled and DataChanged false until something is
// edited. Type and Pick act as the user: Type clears the box and emits textEdited and
// editingFinished around the keystrokes, and Pick emits activated after setting the index. Edit
// opens the editor modally with Return on the channel's row and rejects it if the steps left it
// shown.
class ChannelEditorTest : public WindowTest {
 protected:
  ChannelTable& Table() { return workspace.Data.Channels; }
  ChannelRecord& Record(int number) {
    // The position is used without a check, so Record is only for channel numbers known to exist.
    return Table().records[static_cast<std::size_t>(FindChannel(Table(), number))];
  }
  // Only channels 1 and 2, at 438.5 MHz, saved.
  void TwoChannels() {
    Window();
    // Only the count is reset, so the loop overwrites and counts just the first two slots; records
    // after them are no longer counted.
    Table().ChannelCount = 0;
    for (const int number : {1, 2}) {
      Table().records[Table().ChannelCount++] = NewChannelRecord(number, "438.5");
    }
    PrepareFileCopy(workspace);
    ClearHistory(workspace);
    Window().ShowListByData();
  }
  static void Type(QLineEdit* box, const QString& text) {
    box->clear();
    // clear() emits no textEdited, so an empty one is emitted by hand for handlers that follow
    // typing, such as those enabling fields.
    emit box->textEdited(QString());
    QTest::keyClicks(box, text);
    // Stands in for leaving the box, where corrections such as the own-tone clamp are made.
    emit box->editingFinished();
  }
  static void Pick(QComboBox* list, const QString& text) {
    const int item = list->findText(text);
    ASSERT_GE(item, 0) << text.toStdString();
    list->setCurrentIndex(item);
    emit list->activated(item);
  }
  // Opens the editor as a double-click on the channel's row does, runs `act` in it.
  void Edit(int number, const std::function<void(ChannelEditorDialog&)>& act) {
    QTableView* grid = Window().ChannelGrid();
    // The grid's row is the channel number minus one; column 1 holds the receive frequency.
    grid->setCurrentIndex(grid->model()->index(number - 1, 1));
    WithModal([&] { QTest::keyClick(grid, Qt::Key_Return); },
              [&](QDialog& dialog) {
                auto* editor = qobject_cast<ChannelEditorDialog*>(&dialog);
                ASSERT_NE(editor, nullptr);
                act(*editor);
                if (editor->isVisible()) editor->reject();
              });
  }
};

TEST_F(ChannelEditorTest, TransmitFrequencyGivesDirectionAndOffset) {
  TwoChannels();
  workspace.Band.Select(1);  // UHF 400-490, VHF 136-174
  struct Case {
    const char* tx;
    const char* direction;
    const char* offset;
  };
  // 443.5 is in the same UHF band as the 438.5 receive frequency, giving + and an offset of
  // 5.00000; 145.5 is VHF, so the direction becomes TX and the offset box shows the whole transmit
  // frequency.
  for (const Case c : {Case{"443.5", "+", "5.00000"}, Case{"145.5", "TX", "145.50000"}}) {
    ChannelEditorDialog dialog(*session, 1, &Window());
    Type(dialog.Fields().Box("TextTxFreq"), c.tx);
    EXPECT_EQ(dialog.Fields().List("ComboDirection")->currentText(), c.direction) << c.tx;
    EXPECT_EQ(dialog.Fields().Box("TextOffset")->text(), c.offset) << c.tx;
    // Reverse is enabled only while the direction is not TX.
    EXPECT_EQ(dialog.Fields().Check("CheckReverse")->isEnabled(), std::string(c.direction) != "TX");
  }
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ChannelEditorTest, ClearingTheReceiveFrequencyOfOneOfTheLastChannelsIsRefused) {
  TwoChannels();
  ChannelEditorDialog dialog(*session, 2, &Window());
  // Channel 2 is one of only two normal channels, so emptying its receive frequency must be
  // refused on OK.
  Type(dialog.Fields().Box("TextRxFreq"), "");
  // The dialog is never shown, so OK's handler is called directly and no modal loop is needed.
  dialog.CommandOK_Click();
  EXPECT_EQ(prompt.Texts(), (std::vector<std::string>{"Leave at least one normal channel!"}));
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(ChannelExists(Table(), 2));
}

TEST_F(ChannelEditorTest, OwnToneIsCorrectedWhenTheBoxIsLeft) {
  TwoChannels();
  ChannelEditorDialog dialog(*session, 1, &Window());
  QLineEdit* box = dialog.Fields().Box("TextDefineCtcss");
  // Leaving the box clamps the value and shows one decimal: 45 becomes 50.0, 300 becomes 260.0,
  // and an empty box gets 251.1.
  for (const auto& [typed, shown] : {std::pair{"45", "50.0"}, {"300", "260.0"}, {"", "251.1"}}) {
    Type(box, typed);
    EXPECT_EQ(box->text(), shown) << typed;
  }
  Type(box, "45");
  dialog.CommandOK_Click();
  // The typed 45, corrected to 50.0, is stored in tenths as 500.
  EXPECT_EQ(Record(1).CustomCtcss, 500);
}

TEST_F(ChannelEditorTest, InvertedDcs023IsStoredAs531AndTheToneTypeShowsItsList) {
  TwoChannels();
  ChannelEditorDialog dialog(*session, 1, &Window());
  // Shown so that isVisible reflects which tone list the tone type switches on.
  dialog.show();
  FormBuilder& fields = dialog.Fields();
  EXPECT_FALSE(fields.List("ComboRxDcs")->isVisible());
  Pick(fields.List("ComboRxToneType"), "DCS");
  EXPECT_TRUE(fields.List("ComboRxDcs")->isVisible());
  EXPECT_FALSE(fields.List("ComboRxCtcss")->isVisible());
  Pick(fields.List("ComboRxDcs"), "023");
  fields.Check("CheckRxDcsInverted")->click();
  dialog.CommandOK_Click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Record(1).RxDcs, 531);
  // 2 is the DCS entry picked as the receive tone type.
  EXPECT_EQ(Record(1).RxToneType, 2);
}

TEST_F(ChannelEditorTest, ReverseLeavesOnlyTheFirstSquelchMode) {
  TwoChannels();
  // These two fields set to 1 make the squelch list offer five modes.
  Record(1).RxToneType = 1;
  Record(1).OptSignal = 1;
  ChannelEditorDialog dialog(*session, 1, &Window());
  QComboBox* squelch = dialog.Fields().List("ComboSquelchMode");
  EXPECT_EQ(squelch->count(), 5);
  Pick(squelch, squelch->itemText(3));
  // Turning reverse on cuts the list to its first mode and selects it, whatever was picked before.
  dialog.Fields().Check("CheckReverse")->click();
  EXPECT_EQ(squelch->count(), 1);
  EXPECT_EQ(squelch->currentIndex(), 0);
  // Turning talk-around on clears reverse.
  dialog.Fields().Check("CheckTalkAround")->click();
  EXPECT_FALSE(dialog.Fields().Check("CheckReverse")->isChecked());
}

TEST_F(ChannelEditorTest, ANumberWithoutRecordEnablesOnlyTheReceiveBoxAndOkStoresNothing) {
  TwoChannels();
  const ChannelTable before = Table();
  ChannelEditorDialog dialog(*session, 150, &Window());
  // The title reads the language text 1300 followed by the channel number, even though channel 150
  // has no record.
  EXPECT_EQ(dialog.windowTitle().toStdString(), texts->LookupText(1300) + "--- CH 150");
  EXPECT_TRUE(dialog.Fields().Box("TextRxFreq")->isEnabled());
  for (const char* other : {"TextTxFreq", "ComboStep", "ComboOptSignal", "CheckScanAdd", "TextName",
                            "TextDefineCtcss", "ComboSquelchMode"}) {
    EXPECT_FALSE(dialog.Fields().Widget(other)->isEnabled()) << other;
  }
  // A single typed digit is enough to enable the other fields.
  QTest::keyClicks(dialog.Fields().Box("TextRxFreq"), "4");
  EXPECT_TRUE(dialog.Fields().Widget("ComboStep")->isEnabled());
  dialog.Fields().Box("TextRxFreq")->clear();
  // The manual emit is needed because clear() alone emits no textEdited; with the box empty the
  // fields are disabled again.
  emit dialog.Fields().Box("TextRxFreq")->textEdited("");
  EXPECT_FALSE(dialog.Fields().Widget("ComboStep")->isEnabled());
  dialog.CommandOK_Click();
  // OK with an empty receive box on a number without a record stores nothing and shows no message.
  EXPECT_EQ(Table(), before);
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ChannelEditorTest, BoxesTakeOnlyTheirCharactersAndNoClipboard) {
  TwoChannels();
  ChannelEditorDialog dialog(*session, 1, &Window());
  // The second argument picks one of the name's boxes by index.
  QLineEdit* name = dialog.Fields().Box("TextName", 0);
  QTest::keyClicks(name, "a");
  // Lower case is turned to upper case as it is typed.
  EXPECT_EQ(name->text(), "A");
  QLineEdit* second = dialog.Fields().Box("TextName", 1);
  // A character the name boxes do not take is dropped.
  QTest::keyClicks(second, "%");
  EXPECT_EQ(second->text(), "");
  QLineEdit* rx = dialog.Fields().Box("TextRxFreq");
  rx->clear();
  // The x is dropped, so the remaining characters make 438.5.
  QTest::keyClicks(rx, "43x8.5");
  EXPECT_EQ(rx->text(), "438.5");
  rx->selectAll();
  // Copy and cut shortcuts leave the text as it was, cut included.
  QTest::keyClick(rx, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(rx, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(rx->text(), "438.5");
  rx->insert("4a");  // anything that reaches the box goes through the same filter
  EXPECT_EQ(rx->text(), "438.5");
}

TEST_F(ChannelEditorTest, AChannelAddedFromAnEmptyRowAppearsInTheGridAndIsOneUndoStep) {
  TwoChannels();
  // Channel 150 has no record, so the editor opens on an empty row.
  Edit(150, [&](ChannelEditorDialog& dialog) {
    QTest::keyClicks(dialog.Fields().Box("TextRxFreq"), "438.5");
    QTest::keyClicks(dialog.Fields().Box("TextName", 0), "x");
    dialog.CommandOK_Click();
  });
  ASSERT_TRUE(ChannelExists(Table(), 150));
  EXPECT_EQ(Cell(150, 1), "438.50000");
  // The undo label names the channel the step added.
  EXPECT_EQ(Window().Action(WindowAction::Undo)->text(), "&Undo Edit Channel 150");
  EXPECT_TRUE(DataChanged(workspace));

  Window().Action(WindowAction::Undo)->trigger();
  EXPECT_FALSE(ChannelExists(Table(), 150));
  EXPECT_EQ(Cell(150, 1), "");
  // Undoing the only step returns to the state marked as saved, so DataChanged turns false again.
  EXPECT_FALSE(DataChanged(workspace));
  EXPECT_EQ(Window().Action(WindowAction::Redo)->text(), "&Redo Edit Channel 150");
  EXPECT_FALSE(Window().Action(WindowAction::Undo)->isEnabled());

  // Redo puts the channel back and marks the data changed again.
  Window().Action(WindowAction::Redo)->trigger();
  EXPECT_EQ(Cell(150, 1), "438.50000");
  EXPECT_TRUE(DataChanged(workspace));
}

TEST_F(ChannelEditorTest, CancelChangesNothingAndMakesNoStep) {
  TwoChannels();
  const ChannelTable before = Table();
  Edit(1, [&](ChannelEditorDialog& dialog) {
    dialog.Fields().Check("CheckScanAdd")->click();
    // Cancel after a change: the table equals the copy taken before and no undo step exists.
    dialog.findChild<QPushButton*>("CommandCancel")->click();
  });
  EXPECT_EQ(Table(), before);
  EXPECT_FALSE(Window().Action(WindowAction::Undo)->isEnabled());
}

TEST_F(ChannelEditorTest, NextAppliesTheShownChannelAndMovesOn) {
  TwoChannels();
  Edit(1, [&](ChannelEditorDialog& dialog) {
    dialog.Fields().Check("CheckScanAdd")->click();
    // PageDown moves on as Next does: channel 1 with its scan-add change is applied as a step,
    // then channel 2 is loaded.
    QTest::keyClick(&dialog, Qt::Key_PageDown);
    EXPECT_EQ(dialog.Number(), 2);
    EXPECT_TRUE(dialog.windowTitle().endsWith("--- CH 2"));
    dialog.NextButton()->click();  // channel 2 unchanged: no step
    // Channel 3 has no record, yet the editor moves on to it.
    EXPECT_EQ(dialog.Number(), 3);
    dialog.PreviousButton()->click();
    EXPECT_EQ(dialog.Number(), 2);
    // Rejecting on channel 2 leaves the step already applied for channel 1.
    dialog.reject();
  });
  // The click made on channel 1 was kept, so its ScanAdd now reads 0.
  EXPECT_EQ(Record(1).ScanAdd, 0);
  // Exactly one step: passing through the unchanged channels 2 and 3 added none.
  EXPECT_EQ(workspace.History.undo.size(), 1u);
  // Visiting number 3 did not create a channel.
  EXPECT_FALSE(ChannelExists(Table(), 3));
}

TEST_F(ChannelEditorTest, InChineseTheButtonsListsAndUndoEntryAreChinese) {
  // The language file is written before TwoChannels builds the window, so it exists when the
  // language is switched.
  WriteText(folder / "language" / "chinese.ini", ShippedSectionsFrom(Language::Chinese, "OTHER"));
  TwoChannels();
  texts->SetActiveLanguage(Language::Chinese);
  Edit(1, [&](ChannelEditorDialog& dialog) {
    EXPECT_EQ(dialog.PreviousButton()->text(), QString::fromUtf8("上一个(&P)"));
    EXPECT_EQ(dialog.NextButton()->text(), QString::fromUtf8("下一个(&N)"));
    Pick(dialog.Fields().List("ComboRxToneType"), "CTCSS");
    QComboBox* ctcss = dialog.Fields().List("ComboRxCtcss");
    // The entries the radio's own names are kept for read the same in both languages.
    EXPECT_EQ(ctcss->itemText(ctcss->count() - 1), "Define");
    EXPECT_EQ(dialog.Fields().Label("TextDefineCtcss")->text(), "Define CTCSS");
    QComboBox* busy = dialog.Fields().List("ComboBusyLock");
    ASSERT_EQ(busy->count(), 3);
    EXPECT_EQ(busy->itemText(1), "Repeater");
    EXPECT_EQ(busy->itemText(2), "Busy");
    dialog.Fields().Check("CheckScanAdd")->click();
    dialog.findChild<QPushButton*>("CommandOK")->click();
  });
  // The undo label is built from the Chinese texts as well.
  EXPECT_EQ(Window().Action(WindowAction::Undo)->text(), QString::fromUtf8("撤销(&U) 编辑信道 1"));
}

TEST_F(ChannelEditorTest, TheEditMenuEntryOpensTheEditorOfTheCurrentRow) {
  TwoChannels();
  QTableView* grid = Window().ChannelGrid();
  // Any column of the row will do; the entry opens the editor of the current row, here VFO1's.
  grid->setCurrentIndex(grid->model()->index(kVfo1Number - 1, 2));
  int opened = 0;
  WithModal([&] { Window().Action(WindowAction::EditChannel)->trigger(); },
            [&](QDialog& dialog) {
              opened = qobject_cast<ChannelEditorDialog*>(&dialog)->Number();
              dialog.reject();
            });
  EXPECT_EQ(opened, kVfo1Number);
}

TEST_F(ChannelEditorTest, APasteIsUndoneAndUndoingToTheSavedStateLeavesNothingChanged) {
  TwoChannels();
  QTableView* grid = Window().ChannelGrid();
  grid->setCurrentIndex(grid->model()->index(0, 1));
  // Ctrl+C on channel 1's row and Ctrl+V on row 10 copy channel 1 into number 10.
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  grid->setCurrentIndex(grid->model()->index(9, 1));
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(ChannelExists(Table(), 10));
  EXPECT_EQ(Window().Action(WindowAction::Undo)->text(), "&Undo Paste Channel 10");
  EXPECT_EQ(Window().Action(WindowAction::Undo)->shortcut(), QKeySequence("Ctrl+Z"));
  EXPECT_EQ(Window().Action(WindowAction::Redo)->shortcuts(),
            (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
  Window().Action(WindowAction::Undo)->trigger();
  EXPECT_FALSE(ChannelExists(Table(), 10));
  EXPECT_EQ(Cell(10, 1), "");
  // Undoing the paste returns to the saved state, so no change is left.
  EXPECT_FALSE(DataChanged(workspace));
  Window().Action(WindowAction::Redo)->trigger();
  EXPECT_TRUE(ChannelExists(Table(), 10));
  EXPECT_EQ(Cell(10, 1), "438.50000");
}

TEST_F(ChannelEditorTest, ABroadcastEditAndABandChangeAreUndoneAsSteps) {
  TwoChannels();
  Window().show();
  QTableView* grid = Window().BroadcastGrid();
  // Walks the tree for the item whose UserRole data is N3 and clicks it as the user would, which
  // shows the broadcast grid checked below.
  for (QTreeWidgetItemIterator it(Window().Tree()); *it; ++it) {
    if ((*it)->data(0, Qt::UserRole).toString() == "N3") {
      Window().Tree()->setCurrentItem(*it);
      emit Window().Tree()->itemClicked(*it, 0);
    }
  }
  const BroadcastChannelEntry before = workspace.Data.Broadcast[4];
  const QModelIndex cell = grid->model()->index(4, 1);
  ASSERT_TRUE(grid->isVisible());
  // A click selects the cell and the double-click opens the inline box that Text2 returns.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
  ASSERT_NE(Window().Text2(), nullptr);
  Window().Text2()->setText("99.5");
  QTest::keyClick(Window().Text2(), Qt::Key_Return);
  // The typed 99.5 is stored as the fixed text 00995000.
  EXPECT_EQ(TrimFixed(workspace.Data.Broadcast[4].Frequency), "00995000");
  EXPECT_EQ(Window().Action(WindowAction::Undo)->text(), "&Undo Edit FM Radio 5");

  WithModal([&] { Window().Action(WindowAction::ModelInfo)->trigger(); },
            [&](QDialog& dialog) {
              // Selects band index 1 and accepts, which is recorded as one step.
              dialog.findChild<QComboBox*>("ComboBand")->setCurrentIndex(1);
              dialog.findChild<QPushButton*>("CommandOK")->click();
            });
  ASSERT_EQ(workspace.Band.BandCode, 1);
  EXPECT_EQ(Window().Action(WindowAction::Undo)->text(), "&Undo Band Change");
  // The first Undo reverts the band change; channel 2 at 438.5 is still there and shown in the
  // grid.
  Window().Action(WindowAction::Undo)->trigger();
  EXPECT_EQ(workspace.Band.BandCode, 0);
  EXPECT_TRUE(ChannelExists(Table(), 2));
  EXPECT_EQ(Cell(2, 1), "438.50000");
  // The second Undo reverts the broadcast edit that was made before the band change.
  Window().Action(WindowAction::Undo)->trigger();
  EXPECT_EQ(workspace.Data.Broadcast[4], before);
}

TEST_F(ChannelEditorTest, OpeningAFileEmptiesTheHistory) {
  TwoChannels();
  workspace.CurrentFilePath = (folder / "kept.dat").string();
  ASSERT_TRUE(SaveDataFile(workspace, *texts));
  Record(1).Power = 2;
  // Records the Power change as a channel edit step for channel 1, the same kind of step the
  // editor commits.
  Window().CommitStep({EditStep::ChannelEdit, 1});
  ASSERT_TRUE(Window().Action(WindowAction::Undo)->isEnabled());
  prompt.answers = {PromptAnswer::No};  // do not save the change
  // Opening the file reloads its data, so Power reads 0 again, and empties the history.
  Window().OpenFile(QString::fromStdString((folder / "kept.dat").string()));
  EXPECT_FALSE(Window().Action(WindowAction::Undo)->isEnabled());
  // With no step left, the label carries no step name.
  EXPECT_EQ(Window().Action(WindowAction::Undo)->text(), "&Undo");
  EXPECT_EQ(Record(1).Power, 0);
}

// Nobody answers a message box in picture mode: the message goes to stderr and the program ends
// with status 1 and no picture, for a damaged file and for a channel with a damaged frequency.
TEST_F(ChannelEditorTest, TheScreenshotOptionEndsWithAMessageWhereAMessageBoxWouldWait) {
  TwoChannels();
  workspace.CurrentFilePath = (folder / "good.dat").string();
  ASSERT_TRUE(SaveDataFile(workspace, *texts));
  std::string bytes;
  {
    std::ifstream in(folder / "good.dat", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The saved file has a fixed size, so the offset used below lands inside channel 1's record.
  ASSERT_EQ(bytes.size(), 45755u);
  // Channel 1's receive frequency (record 0 from 10636, the frequency at 6, 9 digits).
  bytes.replace(10636 + 6, 9, "4385Z0000");
  // The copy differs from good.dat only by a letter inside channel 1's receive frequency.
  std::ofstream(folder / "damaged.dat", std::ios::binary) << bytes;
  // A file far shorter than a data file, so reading it fails.
  std::ofstream(folder / "short.dat", std::ios::binary) << "ZRK71TA";
  const struct {
    QStringList arguments;
    const char* message;
  } cases[] = {
      {{QString::fromStdString((folder / "short.dat").string())}, "File Data Error!"},
      {{"--dialog", "channel", QString::fromStdString((folder / "damaged.dat").string())},
       "Not IsNumeric"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const QString picture = QString::fromStdString((folder / "x.png").string());
    QProcess zrk71;
    // Runs the built program with --screenshot and the picture path first, then each case's own
    // arguments.
    zrk71.start(QString(ZRK71_BIN_DIR) + "/zrk71", QStringList{"--screenshot", picture} + c.arguments);
    // The 20 second limit catches a process that sits waiting on a message box.
    ASSERT_TRUE(zrk71.waitForFinished(20000)) << "it waited for an answer";
    EXPECT_EQ(zrk71.exitCode(), 1);
    const QString err = zrk71.readAllStandardError();
    EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
    EXPECT_TRUE(err.contains("no picture made")) << err.toStdString();
    // No picture file may be left behind after the error.
    EXPECT_FALSE(std::filesystem::exists(folder / "x.png"));
  }
}

TEST_F(ChannelEditorTest, TheScreenshotOptionRefusesAnUnknownDialog) {
  QProcess zrk71;
  zrk71.start(
      QString(ZRK71_BIN_DIR) + "/zrk71",
      {"--screenshot", QString::fromStdString((folder / "x.png").string()), "--dialog", "nothing"});
  ASSERT_TRUE(zrk71.waitForFinished(20000));
  // An unknown dialog name ends with status 2, while the data errors above end with 1.
  EXPECT_EQ(zrk71.exitCode(), 2);
  EXPECT_TRUE(QString(zrk71.readAllStandardError()).contains("the dialogs are channel"));
}

}  // namespace
}  // namespace zrk71::testing
