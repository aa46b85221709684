// The function-settings and programmable-keys dialogs: what they show for stored values, their
// couplings, OK, Cancel and the undo step of OK.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "window_fixture.h"

namespace zrk71::testing {
namespace {

// Fixture for the two option dialogs. It seeds `OptionSettings` directly, opens a dialog from its
// menu entry, acts in it, then checks the stored record.
class SettingsDialogTest : public WindowTest {
 protected:
  // A reference into the open workspace. Values set before `Open` are what the dialog reads, and
  // reads after `Open` see what OK stored.
  OptionSettings& Options() { return workspace.Data.Options; }
  // Opens the dialog of a menu entry and runs `act` in it (which closes it or leaves it to be
  // cancelled).
  void Open(WindowAction entry, const std::function<void(QDialog&)>& act) {
    // Creates the window before `WithModal` starts polling; only the trigger inside `open` brings
    // up the modal.
    Window();
    WithModal([&] { Window().Action(entry)->trigger(); },
              [&](QDialog& dialog) {
                act(dialog);
                // A dialog that `act` left open is rejected, which takes the Cancel path and lets
                // `WithModal`'s `open` return.
                if (dialog.isVisible()) dialog.reject();
              });
  }
  // Looks up a combo box by object name. A missing one is recorded as a test failure that names
  // it.
  static QComboBox* List(QDialog& dialog, const char* name) {
    auto* list = dialog.findChild<QComboBox*>(name);
    EXPECT_NE(list, nullptr) << name;
    return list;
  }
  // The dialog's OK button, found by its object name `CommandOK`.
  static void Ok(QDialog& dialog) { dialog.findChild<QPushButton*>("CommandOK")->click(); }
};

TEST_F(SettingsDialogTest, ChannelLockShowsSideADisplayModeOneAndLocksIt) {
  Window();
  Options().ChannelLock = 1;
  Options().DisplayModeA = 0;
  Open(WindowAction::FunctionSettings, [&](QDialog& dialog) {
    // Channel lock 1 forces side A's display mode list to show entry 1, although the stored value
    // is 0.
    EXPECT_EQ(List(dialog, "Combo5101")->currentIndex(), 1);
    EXPECT_FALSE(List(dialog, "Combo5101")->isEnabled());
    EXPECT_FALSE(List(dialog, "Combo5102")->isEnabled());  // memory modes follow display mode 1
    EXPECT_FALSE(List(dialog, "Combo5105")->isEnabled());
    QComboBox* lock = List(dialog, "Combo5100");
    lock->setCurrentIndex(0);
    // `setCurrentIndex` alone does not emit `activated`, which Qt sends only for user choices. The
    // dialog's couplings react to `activated`, so the test emits it by hand.
    emit lock->activated(0);
    EXPECT_TRUE(List(dialog, "Combo5101")->isEnabled());
    lock->setCurrentIndex(1);
    emit lock->activated(1);
    Ok(dialog);
  });
  // Relocking and pressing OK stores the forced display mode 1 over the original 0.
  EXPECT_EQ(Options().DisplayModeA, 1);
}

TEST_F(SettingsDialogTest, AValueOutsideItsListShowsTheFirstEntryAndIsKept) {
  Window();
  Options().KeyBeep = 9;       // entries: off, 1 to 5
  Options().SpeakerVolume = 0;  // entries: the numbers 1 to 36
  Options().ChannelIndexA = 150;  // no such channel
  Open(WindowAction::FunctionSettings, [&](QDialog& dialog) {
    // Key beep 9 has no entry, so the list falls back to index 0. Speaker volume 0 and channel 150
    // likewise show their first entry, "1".
    EXPECT_EQ(List(dialog, "Combo5110")->currentIndex(), 0);
    EXPECT_EQ(List(dialog, "Combo5111")->currentText(), "1");
    EXPECT_EQ(List(dialog, "Combo5103")->currentText(), "1");
    QComboBox* squelch = List(dialog, "Combo5118");
    squelch->setCurrentIndex(4);
    emit squelch->activated(4);
    Ok(dialog);
  });
  // OK leaves untouched lists' out-of-range values as they were. Only the squelch level, chosen at
  // index 4, is stored as 4.
  EXPECT_EQ(Options().KeyBeep, 9);
  EXPECT_EQ(Options().SpeakerVolume, 0);
  EXPECT_EQ(Options().ChannelIndexA, 150);
  EXPECT_EQ(Options().SquelchLevelA, 4);
}

TEST_F(SettingsDialogTest, PowerOnTextAndPasswordBoxes) {
  Window();
  Open(WindowAction::FunctionSettings, [&](QDialog& dialog) {
    auto* password = dialog.findChild<QLineEdit*>("TextPassword");
    auto* check = dialog.findChild<QCheckBox*>("CheckPassword");
    // The password box stays hidden until the check box is clicked.
    EXPECT_FALSE(password->isVisible());
    check->click();
    EXPECT_TRUE(password->isVisible());
    // "12a34" is typed, but the stored password is "1234", so the letter is not taken.
    QTest::keyClicks(password, "12a34");
    QTest::keyClicks(dialog.findChild<QLineEdit*>("TextPowerOn1"), "h");
    QTest::keyClicks(dialog.findChild<QLineEdit*>("TextPowerOn3"), "i");
    Ok(dialog);
  });
  // Expects the typed letters upper-cased, with box 1's at position 0, box 3's at position 2 and
  // spaces elsewhere in the first seven characters.
  EXPECT_EQ(std::string(Options().PowerOnText.begin(), Options().PowerOnText.begin() + 7),
            "H I    ");
  EXPECT_EQ(TrimFixed(Options().PowerOnPassword), "1234");
  EXPECT_EQ(Options().PowerOnPasswordEnabled, 1);
}

TEST_F(SettingsDialogTest, KeysShowNullOrNothingForCodesNotOfferedAndStoreWhatTheyShow) {
  Window();
  Options().KeyModeKeys[0] = 8;   // P1 of key mode 1: "SCN"
  Options().KeyModeKeys[11] = 0;  // P6 of key mode 2
  Options().ShortcutKeys[0] = 1;  // PA: "A/B" is not offered
  Options().ShortcutKeys[1] = 16;
  Open(WindowAction::ProgrammableKeys, [&](QDialog& dialog) {
    EXPECT_EQ(List(dialog, "ComboKey1P1")->currentText(), "SCN");
    // Code 0 is not offered in key mode 2's seventeen entries, so the list shows "NULL".
    EXPECT_EQ(List(dialog, "ComboKey2P6")->currentText(), "NULL");
    EXPECT_EQ(List(dialog, "ComboKey2P6")->count(), 17);
    // Shortcut code 1 is missing from PA's fifteen entries, so the list shows no entry at all
    // (index -1).
    EXPECT_EQ(List(dialog, "ComboShortcutPA")->currentIndex(), -1);
    EXPECT_EQ(List(dialog, "ComboShortcutPA")->count(), 15);
    EXPECT_EQ(List(dialog, "ComboShortcutPB")->currentText(), "RDW");
    Ok(dialog);
  });
  EXPECT_EQ(Options().KeyModeKeys[0], 8);
  // OK stores what each list shows: the "NULL" entry is saved as code 17, and PA's empty choice as
  // 0.
  EXPECT_EQ(Options().KeyModeKeys[11], 17);
  EXPECT_EQ(Options().ShortcutKeys[0], 0);
  EXPECT_EQ(Options().ShortcutKeys[1], 16);
}

TEST_F(SettingsDialogTest, CancelChangesNothingAndUndoAfterOkRestoresTheRecord) {
  Window();
  Options().KeyModeKeys[11] = 0;
  const OptionSettings before = Options();
  for (WindowAction entry : {WindowAction::ProgrammableKeys, WindowAction::FunctionSettings}) {
    Open(entry, [&](QDialog& dialog) {
      for (QComboBox* list : dialog.findChildren<QComboBox*>()) {
        // Picks entry 1 in every list that has more than one entry, firing all couplings, and then
        // cancels.
        if (list->count() > 1) emit list->activated(1);
      }
      dialog.findChild<QPushButton*>("CommandCancel")->click();
    });
    EXPECT_EQ(Options(), before) << WindowActionSpec(entry).name;
  }
  // Cancelled dialogs leave no undo step.
  EXPECT_FALSE(Window().Action(WindowAction::Undo)->isEnabled());

  Open(WindowAction::ProgrammableKeys, [&](QDialog& dialog) {
    QComboBox* p1 = List(dialog, "ComboKey1P1");
    p1->setCurrentIndex(2);
    emit p1->activated(2);
    Ok(dialog);
  });
  // Entry 2 of P1 is stored as code 3. The undo step is named after the dialog, and undoing it
  // restores the whole record.
  EXPECT_EQ(Options().KeyModeKeys[0], 3);
  EXPECT_EQ(Window().Action(WindowAction::Undo)->text(), "&Undo Programmable Keys");
  Window().Action(WindowAction::Undo)->trigger();
  EXPECT_EQ(Options(), before);
}

}  // namespace
}  // namespace zrk71::testing
