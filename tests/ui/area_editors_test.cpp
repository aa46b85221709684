// The editors whose menu entries the window keeps hidden (2-tone, scan, alerts, roger beep),
// opened through their entries as the tree's click handler opens them: what they store on OK,
// as one undo step, and the roger beep's page switch, recycle rule and Play without a sound
// output.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest/QTest>

#include "document/edit_history.h"
#include "editors/channel_list.h"
#include "editors/form_builder.h"
#include "editors/roger_beep_dialog.h"
#include "editors/two_tone_dialog.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

// Opens each editor whose window entry stays hidden by triggering that entry, then checks what the
// editor writes into the workspace data and the label of the undo step it leaves. Each test calls
// Window() before changing the workspace. Open clears the history, triggers the entry inside
// WithModal, casts the modal dialog to the expected type and runs the test's steps on it. Choose
// picks an item the way a user does: setCurrentIndex alone never emits activated, so the signal is
// emitted by hand for the editors to react. Ok clicks the dialog's CommandOK button, and UndoText
// reads the Undo action's label, which names the last step.
class AreaEditorsTest : public WindowTest {
 protected:
  // Opens the editor of a hidden entry and runs `act` on it; an editor left open is cancelled.
  template <class Dialog>
  void Open(WindowAction action, const std::function<void(Dialog&)>& act) {
    // The bare call makes sure the window exists before the history is cleared, so the editor's OK
    // is the only undo step that follows.
    Window();
    ClearHistory(workspace);
    QAction* entry = Window().Action(action);
    // The entry must be hidden, yet trigger still runs its handler, so the test reaches the editor
    // the same way the tree's click does.
    EXPECT_FALSE(entry->isVisible());
    WithModal([&] { entry->trigger(); },
              [&](QDialog& dialog) {
                // dynamic_cast lets Dialog be plain QDialog for editors without a class of their
                // own; on a mismatch the failure prints the dialog's objectName.
                auto* editor = dynamic_cast<Dialog*>(&dialog);
                ASSERT_NE(editor, nullptr) << dialog.objectName().toStdString();
                act(*editor);
                // An editor the steps left open, for instance after an assertion failed before Ok,
                // is rejected so the modal run ends and the test does not hang.
                if (dialog.isVisible()) dialog.reject();
              });
  }
  static void Choose(QComboBox* list, const QString& text) {
    ASSERT_NE(list, nullptr);
    const int item = list->findText(text);
    ASSERT_GE(item, 0) << text.toStdString();
    list->setCurrentIndex(item);
    emit list->activated(item);
  }
  // Clicks the button rather than calling accept(), so the dialog's own OK handling runs and
  // stores the values.
  static void Ok(QDialog& dialog) { dialog.findChild<QPushButton*>("CommandOK")->click(); }
  QString UndoText() { return Window().Action(WindowAction::Undo)->text(); }
};

TEST_F(AreaEditorsTest, ScanStoresWhatItShowsAndKeepsTheReservedBytes) {
  Window();
  // A byte the dialog has no field for, set to a known value so the test can tell whether OK wrote
  // it over.
  workspace.Data.Scan.Reserved12 = 0x5A;
  Open<QDialog>(WindowAction::ScanLists, [&](QDialog& dialog) {
    auto* priority = dialog.findChild<QComboBox*>("ComboPriorityMode");
    Choose(priority, "Priority 2");
    // With priority mode 2, the first priority's channel lists are disabled and the second's are
    // enabled.
    EXPECT_FALSE(dialog.findChild<QComboBox*>("ComboPriority1Group1")->isEnabled());
    auto* channel = dialog.findChild<QComboBox*>("ComboPriority2Group3");
    EXPECT_TRUE(channel->isEnabled());
    Choose(channel, channel->itemText(channel->count() - 1));
    Choose(dialog.findChild<QComboBox*>("ComboScanBackTimeA"), "5");
    Ok(dialog);
  });
  const ScanSettings& scan = workspace.Data.Scan;
  EXPECT_EQ(scan.PriorityMode, 2);
  EXPECT_EQ(scan.ScanBackTimeA, 5);
  // The list is filled from FillChannelNumberList, so the stored value is the channel number minus
  // one: the last listed number equals the stored field plus one.
  EXPECT_EQ(scan.Priority2Group3 + 1, FillChannelNumberList(workspace.Data.Channels).back());
  EXPECT_EQ(scan.Reserved12, 0x5A);
  EXPECT_EQ(UndoText(), "&Undo Scan");
}

TEST_F(AreaEditorsTest, AlertsStoreTheDtmfCodeNumberMinusOne) {
  Window();
  const AlertSettings before = workspace.Data.Alert;
  Open<QDialog>(WindowAction::Alerts, [&](QDialog& dialog) {
    Choose(dialog.findChild<QComboBox*>("ComboAlarmIdType"), "DTMF");
    Choose(dialog.findChild<QComboBox*>("ComboAlarmIdDtmf"), "M16");
    Ok(dialog);
  });
  EXPECT_EQ(workspace.Data.Alert.AlarmIdType, 1);
  // DTMF code M16 is stored as 15, one below the number in its name.
  EXPECT_EQ(workspace.Data.Alert.AlarmIdCode, 15);
  EXPECT_EQ(UndoText(), "&Undo Emergency Alarm");
  Window().Action(WindowAction::Undo)->trigger();
  // A single Undo brings back the whole alert block as it was before the dialog opened.
  EXPECT_EQ(workspace.Data.Alert, before);
}

TEST_F(AreaEditorsTest, TwoToneStoresTheGridsTonesAndMovesChannelsOffFreedCodes) {
  Window();
  workspace.Data.Dtmf.TwoTone = DefaultTwoToneSettings();
  // Codes 1 and 4 get a first tone of 900, so both count as in use before the editor opens.
  for (int code : {1, 4}) SetCodeTone(workspace.Data.Dtmf.TwoTone.Codes[std::size_t(code)], 0, 900);
  const int position = FindChannel(workspace.Data.Channels, 1);
  ASSERT_GE(position, 0);
  ChannelRecord& channel = workspace.Data.Channels.records[std::size_t(position)];
  channel.OptSignal = 2;  // 2-tone
  // The channel points at code 4, which the grid edit below empties.
  channel.TwoToneCode = 4;
  Open<TwoToneDialog>(WindowAction::TwoTone, [&](TwoToneDialog& dialog) {
    QTableWidget* grid = dialog.Grid();
    // Row 4's first tone is emptied, which frees code 4; row 6 gets 1000, which puts code 6 in
    // use.
    for (const auto& [row, text] : {std::pair{4, QString()}, std::pair{6, QString("1000")}}) {
      grid->setCurrentCell(row, int(TwoToneColumn::FirstTone));
      grid->editItem(grid->item(row, int(TwoToneColumn::FirstTone)));
      // The cell editor is found by name among the grid's children; only the visible one is the
      // editor just opened.
      for (QLineEdit* box : grid->findChildren<QLineEdit*>("TextCell")) {
        if (!box->isVisible()) continue;
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();  // the delegate commits Return after the key
      }
    }
    // The typed 1000 is shown with one decimal.
    EXPECT_EQ(grid->item(6, int(TwoToneColumn::FirstTone))->text(), "1000.0");
    Ok(dialog);
  });
  const TwoToneSettings& twoTone = workspace.Data.Dtmf.TwoTone;
  EXPECT_FALSE(IsCodeInUse(twoTone.Codes[4]));
  EXPECT_TRUE(IsCodeInUse(twoTone.Codes[6]));
  EXPECT_EQ(twoTone.Codes[6].Values[2], 2);  // divider 600
  EXPECT_EQ(twoTone.Codes[6].Values[3], 88);
  // The channel that used the freed code 4 is moved to code 1, which still has a tone.
  EXPECT_EQ(channel.TwoToneCode, 1);
  EXPECT_EQ(UndoText(), "&Undo 2Tone");
}

TEST_F(AreaEditorsTest, RogerBeepPagesTheLastSetStaysOnAndPlayWithoutSoundOutputSaysSo) {
  Window();
  workspace.Data.RogerBeep = DefaultRogerBeepSets();  // set 1 alone is defined
  // Gives the third set, index 2, a first tone so that it becomes a defined set besides set 1.
  workspace.Data.RogerBeep.Sets[2].Tones[0] = {200, 30};
  Open<RogerBeepDialog>(WindowAction::RogerBeep, [&](RogerBeepDialog& dialog) {
    QComboBox* recycle = dialog.Fields().List("ComboRecycleTimes");
    Choose(recycle, "Off");
    EXPECT_EQ(recycle->currentText(), "1") << "the only defined set springs back";

    // Switching to the third tab loads set 3 into the shared fields: the tone stored as 200 shows
    // as 2000, and the recycle list shows that set's own Off.
    dialog.Tabs()->setCurrentIndex(2);
    EXPECT_EQ(dialog.Fields().List("ComboFrequency1")->currentText(), "2000");
    EXPECT_EQ(recycle->currentText(), "Off");
    Choose(recycle, "3");
    Choose(dialog.Fields().List("ComboLength2"), "50");
    // The length picked as 50 is written to the working copy as 5 at once, before OK.
    EXPECT_EQ(dialog.Working().sets.Sets[2].Tones[1].Length, 5) << "stored at once";

    // Replacing the probe makes Play take the no-sound path on any machine, with or without a
    // sound device.
    dialog.AudioOutputPresent = [] { return false; };
    dialog.findChild<QPushButton*>("CommandPlay")->click();
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{
                                  "This computer has no sound output: the roger beep cannot be "
                                  "played."});
    EXPECT_FALSE(dialog.Playing());
    Ok(dialog);
  });
  EXPECT_EQ(workspace.Data.RogerBeep.Sets[2].RecycleTimes, 3);
  // Set 1 keeps recycle 1 because its Off was refused above.
  EXPECT_EQ(workspace.Data.RogerBeep.Sets[0].RecycleTimes, 1);
  EXPECT_EQ(UndoText(), "&Undo Roger Beep");
}

}  // namespace
}  // namespace zrk71::testing
