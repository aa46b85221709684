// The 5-tone editor in the window: the self ID that OK insists on, a code typed into the call
// grid stored by the repeat rule, the tip following the standard, OK as one undo step.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

#include "document/edit_history.h"
#include "editors/five_tone_dialog.h"
#include "editors/channel_list.h"
#include "editors/form_builder.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

// Each test opens the 5-tone editor from the window's action and works on it inside the modal loop
// through the helpers below.
class FiveToneDialogTest : public WindowTest {
 protected:
  // WithModal runs the trigger and hands over the dialog once it is shown. The dialog is rejected
  // afterwards if act left it open, so the modal loop always ends and Open returns.
  void Open(const std::function<void(FiveToneDialog&)>& act) {
    Window();
    WithModal([&] { Window().Action(WindowAction::FiveTone)->trigger(); },
              [&](QDialog& dialog) {
                act(static_cast<FiveToneDialog&>(dialog));
                if (dialog.isVisible()) dialog.reject();
              });
  }
  static void TypeBox(FiveToneDialog& dialog, const char* box, const QString& keys) {
    QLineEdit* line = dialog.Fields().Box(box);
    ASSERT_NE(line, nullptr) << box;
    // Selecting everything first makes the typed keys replace the box's text instead of being
    // added to it.
    line->selectAll();
    QTest::keyClicks(line, keys);
  }
  static void TypeCell(FiveToneDialog& dialog, int row, CallColumn column, const QString& keys) {
    QTableWidget* grid = dialog.Grid();
    grid->setCurrentCell(row, int(column));
    // editItem opens the cell's editor. The loop keeps the last visible QLineEdit named
    // "TextCell", which is the editor just opened; if none is found, the ASSERT returns from this
    // helper only.
    grid->editItem(grid->item(row, int(column)));
    QLineEdit* box = nullptr;
    for (QLineEdit* editor : grid->findChildren<QLineEdit*>("TextCell")) {
      if (editor->isVisible()) box = editor;
    }
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, keys);
  }
};

// "11223x" is typed: each repeated digit is stored as E, and the x is not kept, which gives
// "1E2E3". The four-digit ID keeps the dialog open, while five digits let OK close it.
TEST_F(FiveToneDialogTest, OkWantsAFiveDigitSelfIdAndStoresTheGridAsOneUndoStep) {
  Window();
  // Clearing the history first makes the Undo entry checked below belong to this dialog's OK.
  ClearHistory(workspace);
  const FiveToneSettings before = workspace.Data.FiveTone;
  Open([&](FiveToneDialog& dialog) {
    TypeBox(dialog, kFiveToneSelfIdBox, "1234");
    TypeCell(dialog, 0, CallColumn::Code, "11223x");
    dialog.findChild<QPushButton*>("CommandOK")->click();
    EXPECT_TRUE(dialog.isVisible()) << "four digits are not a self ID";
    ASSERT_FALSE(prompt.Texts().empty());
    EXPECT_EQ(prompt.Texts().back(), "Please enter an ID of 5 digits!");
    EXPECT_EQ(dialog.Grid()->item(0, int(CallColumn::Code))->text(), "1E2E3");

    QComboBox* standard = dialog.Fields().List("ComboStandard");
    ASSERT_NE(standard, nullptr);
    const QString tip = dialog.Tip()->toPlainText();
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the test
    // emits it itself to make the dialog update the tip.
    standard->setCurrentIndex(standard->count() - 1);
    emit standard->activated(standard->count() - 1);
    EXPECT_NE(dialog.Tip()->toPlainText(), tip) << "the tip follows the standard";

    TypeBox(dialog, kFiveToneSelfIdBox, "54321");
    dialog.findChild<QPushButton*>("CommandOK")->click();
    EXPECT_FALSE(dialog.isVisible());
  });
  const CallRecord& call = workspace.Data.FiveTone.Calls[0];
  EXPECT_EQ(std::string(call.Code.data(), call.CodeLength), "1E2E3");
  // An Empty of 0 marks the call as in use after OK.
  EXPECT_EQ(call.Empty, 0);
  EXPECT_EQ(TrimFixed(workspace.Data.FiveTone.SelfId), "54321");
  EXPECT_EQ(Window().Action(WindowAction::Undo)->text(), "&Undo 5Tone");
  // One Undo brings back the whole 5-tone record as it was before, so OK stored everything as a
  // single step.
  Window().Action(WindowAction::Undo)->trigger();
  EXPECT_EQ(workspace.Data.FiveTone, before);
}

// The self ID is checked whenever its box is left, not only when it was changed.
TEST_F(FiveToneDialogTest, LeavingAShortSelfIdUnchangedStillAsksForFiveDigits) {
  Window();
  // The short ID is put into the data before the dialog opens, so the box is left without any
  // edit.
  SetFixed(workspace.Data.FiveTone.SelfId, "1234");
  workspace.Data.FiveTone.SelfIdLength = 4;
  Open([&](FiveToneDialog& dialog) {
    // Makes the dialog the active window so that the focus changes below produce focus-out events.
    QApplication::setActiveWindow(&dialog);
    QWidget* box = dialog.Fields().Widget(kFiveToneSelfIdBox);
    box->setFocus();
    dialog.Fields().Widget("ComboStandard")->setFocus(Qt::TabFocusReason);
    // The wait lets the focus handling run before the prompt and the focus are checked; the check
    // moves the focus back to the ID box.
    QTest::qWait(20);
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"Please enter an ID of 5 digits!"});
    EXPECT_TRUE(box->hasFocus());
  });
}

// OK of the editor moves a channel's 5-tone choice off a freed call, and the channel list shows
// the new choice at once.
TEST_F(FiveToneDialogTest, TheChannelListShowsTheChoicesThatOkMoved) {
  Window();
  FiveToneSettings& calls = workspace.Data.FiveTone;
  // Calls 2 and 6 both get the code "12345", and channel 1 uses call 6 (OptSignal 3 is 5-tone).
  for (int call : {2, 6}) {
    calls.Calls[std::size_t(call)].Empty = 0;
    SetFixed(calls.Calls[std::size_t(call)].Code, "12345");
    calls.Calls[std::size_t(call)].CodeLength = 5;
  }
  SetFixed(calls.SelfId, "54321");
  calls.SelfIdLength = 5;
  const int position = FindChannel(workspace.Data.Channels, 1);
  ASSERT_GE(position, 0);
  ChannelRecord& channel = workspace.Data.Channels.records[std::size_t(position)];
  channel.OptSignal = 3;  // 5-tone
  channel.FiveToneCode = 6;
  // The workspace was edited directly, so the list is rebuilt before its cell is read.
  Window().ShowListByData();
  constexpr int kOptSignalColumn = 10;
  const int row = 1;
  EXPECT_EQ(Cell(row, kOptSignalColumn), "5tone 6");
  Open([&](FiveToneDialog& dialog) {
    QTableWidget* grid = dialog.Grid();
    grid->setCurrentCell(6, int(CallColumn::Code));
    grid->editItem(grid->item(6, int(CallColumn::Code)));
    for (QLineEdit* editor : grid->findChildren<QLineEdit*>("TextCell")) {
      // Clearing the visible cell editor empties call 6's code; after OK the channel points at
      // call 2, and the list shows it without being rebuilt again.
      if (editor->isVisible()) editor->clear();
    }
    dialog.findChild<QPushButton*>("CommandOK")->click();
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(channel.FiveToneCode, 2);
  EXPECT_EQ(Cell(row, kOptSignalColumn), "5tone 2");
}

TEST_F(FiveToneDialogTest, CancelKeepsTheRecord) {
  Window();
  const FiveToneSettings before = workspace.Data.FiveTone;
  // Both the box and a grid cell are edited, and Cancel must leave the record as it was before.
  Open([&](FiveToneDialog& dialog) {
    TypeBox(dialog, kFiveToneSelfIdBox, "54321");
    TypeCell(dialog, 3, CallColumn::Code, "123");
    dialog.findChild<QPushButton*>("CommandCancel")->click();
  });
  EXPECT_EQ(workspace.Data.FiveTone, before);
}

// "Special" beside the grid composes into the current row; the composer stays open on a short
// target ID.
TEST_F(FiveToneDialogTest, SpecialComposesAMessageCallIntoTheCurrentRow) {
  Open([&](FiveToneDialog& dialog) {
    dialog.Grid()->setCurrentCell(4, int(CallColumn::Number));
    bool composed = false;
    QTimer poll;
    poll.setInterval(5);
    // Clicking Special blocks inside the composer's own modal loop, so a timer firing every 5 ms
    // reaches into that loop. It acts once the composer is the active modal widget, then stops so
    // it acts only once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* composer = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!composer || composer->objectName() != "frmSpecialCall") return;
      poll.stop();
      auto* target = composer->findChild<QLineEdit*>("TextMessageTarget");
      ASSERT_NE(target, nullptr);
      QTest::keyClicks(target, "1234");
      composer->findChild<QPushButton*>("CommandOK")->click();
      // A four-digit target keeps the composer open; the fifth digit and a message then let OK
      // close it.
      EXPECT_TRUE(composer->isVisible());
      QTest::keyClicks(target, "5");
      QTest::keyClicks(composer->findChild<QLineEdit*>("TextMessage"), "AB");
      composer->findChild<QPushButton*>("CommandOK")->click();
      composed = !composer->isVisible();
    });
    poll.start();
    dialog.findChild<QPushButton*>("CommandSpecial")->click();
    EXPECT_TRUE(composed);
    // The composed code goes into row 4, the current row, and the Special column is filled as
    // well.
    EXPECT_EQ(dialog.Grid()->item(4, int(CallColumn::Code))->text(), "E1E2345E4142");
    EXPECT_FALSE(dialog.Grid()->item(4, int(CallColumn::Special))->text().isEmpty());
  });
}

}  // namespace
}  // namespace zrk71::testing
