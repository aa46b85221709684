// The DTMF dialog in the window: code boxes that take DTMF digits only, OK as one undo step and
// refused for equal kill and stun codes, and "Special" composing into the last code box.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "document/edit_history.h"
#include "editors/dtmf_dialog.h"
#include "image/dtmf_codec.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

class DtmfDialogTest : public WindowTest {
 protected:
  // Same pattern as the other dialog tests: act runs while the dialog is modal, and a dialog still
  // showing is rejected so the trigger returns.
  void Open(const std::function<void(DtmfDialog&)>& act) {
    Window();
    WithModal([&] { Window().Action(WindowAction::Dtmf)->trigger(); },
              [&](QDialog& dialog) {
                act(static_cast<DtmfDialog&>(dialog));
                if (dialog.isVisible()) dialog.reject();
              });
  }
  static void Type(DtmfDialog& dialog, const char* box, const QString& keys) {
    QLineEdit* line = dialog.Fields().Box(box);
    ASSERT_NE(line, nullptr) << box;
    // The offscreen platform activates no window by itself; focus moves only in the active one.
    QApplication::setActiveWindow(&dialog);
    // Focus goes to the box before typing. With empty keys Type only focuses the box, which is how
    // the tests choose the box Special writes into.
    line->setFocus();
    // Selecting all makes the keys replace the box's text instead of adding to it.
    line->selectAll();
    QTest::keyClicks(line, keys);
  }
  // Runs `act` on the special-call composer that `open` opens over the DTMF dialog.
  static void WithComposer(const std::function<void()>& open,
                           const std::function<void(QDialog&)>& act) {
    // open() blocks in the composer's own modal loop, so a 5 ms timer polls from inside that loop
    // for the composer. It stops before act, so act runs once, and if the composer never opens the
    // timer just ends with this function.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog && dialog->objectName() == "frmDTMFSpecial") {
        poll.stop();
        act(*dialog);
      }
    });
    poll.start();
    open();
  }
};

TEST_F(DtmfDialogTest, TypedCodesReachTheRecordOnOkAsOneUndoStepUnlessKillEqualsStun) {
  Window();
  ClearHistory(workspace);
  const DtmfSettings before = workspace.Data.Dtmf;
  Open([&](DtmfDialog& dialog) {
    auto* hint = dialog.findChild<QLabel*>("LabelInput");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), "Input:1~9,A,B,C,D,#,*");
    Type(dialog, "TextM1", "12e*#a");
    // 'e' is not a DTMF digit and is dropped, while 'a' is shown as 'A'.
    EXPECT_EQ(dialog.Fields().Box("TextM1")->text(), "12*#A");
    Type(dialog, "TextKill", "123");
    Type(dialog, "TextStun", "123");
    dialog.findChild<QPushButton*>("CommandOK")->click();
    // OK with equal kill and stun codes shows a prompt and keeps the dialog open.
    EXPECT_TRUE(dialog.isVisible()) << "equal kill and stun codes keep the dialog open";
    ASSERT_EQ(prompt.Texts().size(), 1u);
    EXPECT_EQ(prompt.Texts()[0], "The remote kill code and the remote stun code must not be the same!");
    Type(dialog, "TextStun", "9");
    dialog.findChild<QPushButton*>("CommandOK")->click();
    EXPECT_FALSE(dialog.isVisible());
  });
  // The stored digits read 12EFA for the typed 12*#A, as this check expects.
  EXPECT_EQ(DtmfCodeDigits(workspace.Data.Dtmf.StoredCodes[0]), "12EFA");
  EXPECT_EQ(DtmfCodeDigits(workspace.Data.Dtmf.StunCode), "9");
  EXPECT_EQ(Window().Action(WindowAction::Undo)->text(), "&Undo DTMF");
  Window().Action(WindowAction::Undo)->trigger();
  // One undo restores the whole DTMF record.
  EXPECT_EQ(workspace.Data.Dtmf, before);
}

TEST_F(DtmfDialogTest, SpecialComposesIntoTheLastCodeBoxButNotAfterTheKillBox) {
  Open([&](DtmfDialog& dialog) {
    Type(dialog, "TextId", "345");
    Type(dialog, "TextM3", "");
    // The box that last had focus, TextM3 here, is where Special writes.
    ASSERT_EQ(dialog.SpecialCallBox(), "TextM3");
    WithComposer([&] { dialog.SpecialButton()->click(); },
                 [&](QDialog& composer) {
                   auto* party = composer.findChild<QLineEdit*>("TextPartyCode");
                   ASSERT_NE(party, nullptr);
                   party->selectAll();
                   QTest::keyClicks(party, "12");
                   composer.findChild<QPushButton*>("CommandOK")->click();
                 });
    // The composed code is written into TextM3 and ends with the 345 typed in TextId.
    EXPECT_EQ(dialog.Fields().Box("TextM3")->text(), "120*345");

    Type(dialog, "TextKill", "");
    // Focusing the kill box leaves no code box for Special, so the name is empty.
    EXPECT_EQ(dialog.SpecialCallBox(), "");
    bool opened = false;
    WithComposer([&] { dialog.SpecialButton()->click(); },
                 [&](QDialog& composer) {
                   opened = true;
                   composer.reject();
                 });
    EXPECT_FALSE(opened) << "after the kill box, Special does nothing";
  });
  // The composed text stayed in the box only, because Open rejects the dialog that is still
  // showing.
  EXPECT_EQ(DtmfCodeDigits(workspace.Data.Dtmf.StoredCodes[2]), "") << "Cancel stored nothing";
}

}  // namespace
}  // namespace zrk71::testing
