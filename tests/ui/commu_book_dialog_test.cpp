// The communication-book dialog in the window: cells edited in place under their key rules,
// Enter moving on, OK as one undo step, Cancel dropping the working copy.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

#include "editors/commu_book_dialog.h"
#include "document/edit_history.h"
#include "editors/commu_book_form.h"
#include "image/commu_book_codec.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

class CommuBookDialogTest : public WindowTest {
 protected:
  CommuBook& Book() { return workspace.Data.Book; }
  // Builds the window before triggering CommBook so the action exists, and runs `act` inside
  // WithModal while the dialog's modal loop is running. If `act` leaves the dialog showing, it is
  // rejected so that the loop, and with it the trigger call, returns.
  void Open(const std::function<void(CommuBookDialog&)>& act) {
    Window();
    WithModal([&] { Window().Action(WindowAction::CommBook)->trigger(); },
              [&](QDialog& dialog) {
                act(static_cast<CommuBookDialog&>(dialog));
                if (dialog.isVisible()) dialog.reject();
              });
  }
  // A grid cell being edited shows a line edit named "TextCell". The first visible one is the open
  // cell's box, and null means no cell is open.
  static QLineEdit* OpenBox(CommuBookDialog& dialog) {
    for (QLineEdit* box : dialog.Grid()->findChildren<QLineEdit*>("TextCell")) {
      if (box->isVisible()) return box;
    }
    return nullptr;
  }
  // Types into the cell as a user does: the cell gets the focus, the keys open its box.
  static void Type(CommuBookDialog& dialog, int row, int column, const QString& keys) {
    QTableWidget* grid = dialog.Grid();
    grid->setCurrentCell(row, column);
    // Setting the current cell may already open a box. An edit is only started when it did not, so
    // the keys go to exactly one open box.
    if (OpenBox(dialog) == nullptr) grid->editItem(grid->item(row, column));
    QLineEdit* box = OpenBox(dialog);
    // ASSERT_NE in a void helper returns from Type only; the calling test carries on after the
    // failure is recorded.
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, keys);
  }
};

TEST_F(CommuBookDialogTest, CellsTakeTheirKeysEnterMovesOnAndOkIsOneUndoStep) {
  Window();
  // The book is given a name in row 3 and the history cleared, so the undo at the end must return
  // to a book holding "OLD", not to an empty one.
  CommitBookCell(Book(), 3, BookColumn::Name, "OLD");
  ClearHistory(workspace);  // the book as opened
  const CommuBook before = Book();
  Open([&](CommuBookDialog& dialog) {
    // The grid has one row per book entry, 128 here. Column 1 holds the call ID and column 2 the
    // name.
    EXPECT_EQ(dialog.Grid()->rowCount(), 128);
    EXPECT_EQ(dialog.Grid()->item(3, 2)->text(), "OLD");
    EXPECT_EQ(dialog.Grid()->horizontalHeaderItem(1)->text(), "Call ID");
    // The letter is refused, leaving 123456 typed, and the box holds five digits, so it reads
    // 12345.
    Type(dialog, 0, 1, "12a3456");  // a letter is dropped, the sixth digit does not fit
    QLineEdit* box = OpenBox(dialog);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "12345");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(dialog.Grid()->item(0, 1)->text(), "12345");
    EXPECT_EQ(dialog.Grid()->currentColumn(), 2) << "Enter moves on as Tab does";
    // The expected name BASE1X shows this cell uppercasing letters and dropping '-' and '~'.
    Type(dialog, 0, 2, "base-1~x");
    dialog.findChild<QPushButton*>("CommandOK")->click();  // commits the open cell
  });
  // The grid edits reach the workspace's book only through OK; before the click only the dialog's
  // grid has them.
  EXPECT_EQ(BookCellText(Book(), 0, BookColumn::CallId), "12345");
  EXPECT_EQ(BookCellText(Book(), 0, BookColumn::Name), "BASE1X");
  EXPECT_EQ(Window().Action(WindowAction::Undo)->text(), "&Undo Communication Book");
  Window().Action(WindowAction::Undo)->trigger();
  // A single undo puts both cells back, which shows that the two edits were recorded as one step.
  EXPECT_EQ(Book(), before);
}

TEST_F(CommuBookDialogTest, CancelDropsTheEditsAndAnImport) {
  Window();
  const CommuBook before = Book();
  CommuBook imported;
  // A book whose only entry is call ID 555 in row 0, encoded with the book codec and queued as the
  // file dialog's answer for Import.
  CommitBookCell(imported, 0, BookColumn::CallId, "555");
  const CommuBookFileBytes bytes = CommuBookToFileBytes(imported);
  WriteText(folder / "club.cb", std::string(bytes.begin(), bytes.end()));
  files.answers = {(folder / "club.cb").string()};
  Open([&](CommuBookDialog& dialog) {
    Type(dialog, 5, 1, "777");
    QTest::keyClick(OpenBox(dialog), Qt::Key_Return);
    dialog.findChild<QPushButton*>("CommandImport")->click();
    EXPECT_EQ(dialog.Grid()->item(0, 1)->text(), "555");
    // Row 5 held 777 before the import and is empty after it.
    EXPECT_EQ(dialog.Grid()->item(5, 1)->text(), "") << "the import replaces the whole book";
    dialog.findChild<QPushButton*>("CommandCancel")->click();
  });
  // After Cancel, neither the typed cell nor the import reach the book, and no undo step is
  // recorded.
  EXPECT_EQ(Book(), before);
  EXPECT_FALSE(Window().Action(WindowAction::Undo)->isEnabled());
}

}  // namespace
}  // namespace zrk71::testing
