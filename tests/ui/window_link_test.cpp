// Reading and writing the radio from the main window: the virtual radio in-process and
// zrk71-sim over a pseudo-terminal, with the confirmations, the progress window, the password
// dialog, the retry question, the band checks and the embedded message.
#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSerialPort>
#include <QTableWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "app/compare_dialog.h"
#include "app/main_window.h"
#include "base/fixed_text.h"
#include "dealer_info_block.h"
#include "app/write_safety_settings.h"
#include "document/edit_history.h"
#include "link/demo_radio.h"
#include "link/embedded_message_dialog.h"
#include "link/restore_backup_dialog.h"
#include "link/window_link.h"
#include "link/write_preview_dialog.h"
#include "support/shipped_texts.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

// The link's texts, then the fixture's.
constexpr const char* kLinkTexts =
    "[OTHER]\n101=OK\n102=Cancel\n1401=Communication Port\n1402=Port\n"
    "2002=Cannot open the communication port!\n2003=The radio does not answer. Retry?\n"
    "2004=Reading completed.\n2005=Writing completed.\n2006=Reading failed!\n"
    "2007=Writing failed!\n2008=Reading the embedded message failed!\n"
    "2009=No answer on %1: choose another under Settings, Communication Port.\n3100=Password\n"
    "3101=Please enter the password of the radio:\n";

// Follows "Cannot open the communication port!" whenever neither a port name nor a usable port
// number is set.
constexpr const char* kNoPortChosen =
    "No serial port is chosen: plug in the programming cable and choose its port under Settings "
    "▸ Communication Port (or choose \"Virtual radio\" to try the program without a radio).";

// A prompt that also lets a test act when a question comes (to bring a silent radio back).
class LinkPrompt : public ScriptedPrompt {
 public:
  // Called with the buttons of each question before the scripted answer is returned. A test can
  // use it to change the radio mid-transfer.
  std::function<void(PromptButtons)> onAsk;
  PromptAnswer Ask(const std::string& text, const std::string& title, PromptButtons buttons,
                   PromptIcon icon) override {
    if (onAsk) onAsk(buttons);
    return ScriptedPrompt::Ask(text, title, buttons, icon);
  }
};

// Fixture that runs transfers against the in-process virtual radio, unpaced, with no real ports
// listed. Write previews are accepted automatically unless a test installs the dialog.
class WindowLinkTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    const std::string fixtureTexts = kEnglish;
    // Merges both sets of texts into one `[OTHER]` section. `kEnglish`'s first line, "[OTHER]", is
    // dropped, so its "1000=&File" line onward follows `kLinkTexts`' last line.
    WriteText(folder / "language" / "english.ini",
              kLinkTexts + fixtureTexts.substr(fixtureTexts.find('\n') + 1));
    // The file changed after the base `SetUp` loaded it, so the texts are loaded again.
    texts = std::make_unique<LanguageTexts>(folder.path(), Language::English);
    // Points the run at the virtual radio, so transfers need no port unless a test sets another
    // name.
    run.SerialPortName = std::string(kVirtualPortName);
  }

  // Like `Window()`, but the session answers through `linkPrompt`, whose `onAsk` hook can act
  // while a question is open.
  MainWindow& LinkWindow() {
    if (!window) {
      session = std::make_unique<Session>(
          Session{workspace, *texts, linkPrompt, files, run, folder.path()});
      NewData(workspace, folder.path());
      window = std::make_unique<MainWindow>(*session);
      // Baud 0 runs the virtual radio unpaced; the progress test paces it instead.
      Link().SetVirtualBaud(0);
      // With no real ports listed, the port dialog offers only the virtual radio.
      Link().listPorts = [] { return std::vector<PortEntry>{}; };
      // The write preview answers Write unless a test shows the dialog itself.
      Link().askChanges = [this](const WriteChanges& changes) {
        // Keeps each preview's changed-block count, so a test can check that a write showed its
        // changes first.
        previewed.push_back(changes.blocksChanged);
        return true;
      };
    }
    return *window;
  }
  WindowLink& Link() { return LinkWindow().Link(); }
  VirtualRadio& Radio() { return Link().Radio(); }
  QString Name(int row) { return LinkWindow().ChannelGridModel()->Text(row, kNameColumn); }

  void Trigger(WindowAction action) { LinkWindow().Action(action)->trigger(); }
  // Runs `start` and waits until the transfer it starts has ended (it may end within `start`).
  void RunTransfer(const std::function<void()>& start) {
    QEventLoop loop;
    bool ended = false;
    auto connection = QObject::connect(&Link(), &WindowLink::TransferEnded, [&] {
      ended = true;
      loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    start();
    if (!ended) loop.exec();
    // The slot captures local variables, so it is cut before they go out of scope.
    QObject::disconnect(connection);
    EXPECT_TRUE(ended) << "the transfer did not end";
  }
  std::vector<std::string> Shown() { return linkPrompt.Texts(); }

  static constexpr int kNameColumn = 3;
  LinkPrompt linkPrompt;
  std::vector<int> previewed;  // the changed blocks of each write preview
};

// Runs `act` on the first modal dialog named `name` that opens (over the progress window, say)
// while `open` runs.
void WithDialog(const char* name, const std::function<void()>& open,
                const std::function<void(QDialog&)>& act) {
  // Polls every 2 ms and acts only on a modal with the given object name. Other modals, such as
  // the progress window, are passed over; the timer dies when the function returns.
  QTimer poll;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog && dialog->objectName() == name) {
      poll.stop();
      act(*dialog);
    }
  });
  poll.start();
  open();
}

// The confirmations use "\r\n" line breaks, matched exactly.
const std::string kReadConfirmation = "Read data from radio.\r\nDo you wish continue?";
const std::string kWriteConfirmation = "Write data to radio.\r\nDo you wish continue?";

TEST_F(WindowLinkTest, ReadOfTheVirtualRadioShowsItsChannelsAsUntitledNewData) {
  LinkWindow();
  SetFixed(workspace.Data.Channels.records[0].Name, "EDIT");  // changed, not saved
  linkPrompt.answers = {PromptAnswer::No};                    // to the data-changed question
  Trigger(WindowAction::ReadFromRadio);
  // The data-changed question comes first, then the read confirmation, then the completion
  // message.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Data changed, save it?", kReadConfirmation,
                                               "Reading completed."}));
  // The virtual radio's own channels: "CALL" in row 1 and "UHF-1" in row 4, whose column 8 shows
  // "D023N".
  EXPECT_EQ(Name(1), "CALL");
  EXPECT_EQ(Name(4), "UHF-1");
  EXPECT_EQ(LinkWindow().ChannelGridModel()->Text(4, 8), "D023N");
  EXPECT_TRUE(LinkWindow().windowTitle().contains("new.dat"));
  EXPECT_TRUE(workspace.Untitled);
  // The read's data is untitled and not yet changed, so the next data-changed question would not
  // come.
  EXPECT_FALSE(DataChanged(workspace));
  EXPECT_FALSE(Link().Progress().isVisible());

  // The save dialog is cancelled. The test checks only the name it was offered: "new.dat".
  files.answers = {std::nullopt};
  Trigger(WindowAction::FileSave);
  EXPECT_EQ(files.presets, (std::vector<std::string>{"new.dat"}));
}

// File > Compare With... > Radio reads the radio into a configuration of its own: the open
// data, its changes and the backups stay as they were, and the next read goes into the data.
TEST_F(WindowLinkTest, CompareWithTheRadioLeavesTheOpenDataAndKeepsNoBackup) {
  LinkWindow();
  SetFixed(workspace.Data.Channels.records[0].Name, "EDIT");  // changed, not saved
  const RadioData before = workspace.Data;
  bool compared = false;
  WithDialog(
      "frmCompare", [&] { Trigger(WindowAction::CompareWith); },
      [&](QDialog& dialog) {
        auto& compare = static_cast<CompareDialog&>(dialog);
        compare.RadioButton()->click();
        compared = true;
        EXPECT_TRUE(compare.Heading()->text().startsWith("Compared with the radio\n"))
            << compare.Heading()->text().toStdString();
        ASSERT_GE(compare.Tree()->topLevelItemCount(), 1);
        EXPECT_EQ(compare.Tree()->topLevelItem(0)->text(0), "CH");
        compare.reject();
      });
  EXPECT_TRUE(compared);
  // Compare reads with the same confirmation and completion message as a read.
  EXPECT_EQ(Shown(), (std::vector<std::string>{kReadConfirmation, "Reading completed."}));
  EXPECT_EQ(workspace.Data, before);
  EXPECT_TRUE(DataChanged(workspace));
  // No backup is kept for the compare. The open data keeps its unsaved edit and stays marked as
  // changed.
  EXPECT_EQ(Link().Transfers().lastBackup(), "");

  linkPrompt.answers = {PromptAnswer::No};  // to the data-changed question
  Trigger(WindowAction::ReadFromRadio);
  EXPECT_EQ(Name(1), "CALL");
  EXPECT_NE(Link().Transfers().lastBackup(), "");  // a read of its own keeps its backup
}

// The radio's channels taken through the compare: its CH area ticked and taken, after which the
// compare with the radio shows no channel line.
TEST_F(WindowLinkTest, TakeCheckedTakesTheRadiosChannels) {
  LinkWindow();
  bool compared = false;
  WithDialog(
      "frmCompare", [&] { Trigger(WindowAction::CompareWith); },
      [&](QDialog& dialog) {
        auto& compare = static_cast<CompareDialog&>(dialog);
        compare.RadioButton()->click();
        compared = true;
        QTreeWidget& tree = *compare.Tree();
        ASSERT_GE(tree.topLevelItemCount(), 1);
        // The radio's channels differ from new data, so the tree starts with the CH area.
        ASSERT_EQ(tree.topLevelItem(0)->text(0), "CH");
        tree.topLevelItem(0)->setCheckState(0, Qt::Checked);
        compare.TakeButton()->click();
        // After the take, no CH area is left, because the open channels now equal the radio's.
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
          EXPECT_NE(tree.topLevelItem(i)->text(0), "CH");
        }
        compare.reject();
      });
  EXPECT_TRUE(compared);
  EXPECT_EQ(Name(1), "CALL");
  ASSERT_TRUE(UndoStepName(workspace));
  // The take is one undo step of its own kind.
  EXPECT_EQ(UndoStepName(workspace)->step, EditStep::TakeChanges);
}

// A read keeps a backup; File > Restore Backup... lists it first and opens it untitled.
TEST_F(WindowLinkTest, RestoreBackupOpensTheNewestBackupOfARead) {
  LinkWindow();
  Trigger(WindowAction::ReadFromRadio);
  ASSERT_EQ(Name(1), "CALL");
  // Channels 1 to 200: VFO1, VFO2 and TRF are not counted.
  const ChannelTable& read = workspace.Data.Channels;
  // Counts only the numbers 1 to 200 among the `ChannelCount` records in use. The assertion pins
  // the other three to the ones named above.
  const auto channels = std::count_if(
      read.records.begin(), read.records.begin() + read.ChannelCount,
      [](const ChannelRecord& record) { return record.Number >= 1 && record.Number <= 200; });
  ASSERT_EQ(channels, read.ChannelCount - 3);
  // Replaces the read data with new data and refreshes the grid, so row 1 no longer shows the
  // radio's channels.
  NewData(workspace, folder.path());
  ClearHistory(workspace);
  LinkWindow().ShowListByData();
  ASSERT_NE(Name(1), "CALL");

  bool listed = false;
  WithDialog(
      "frmRestoreBackup", [&] { Trigger(WindowAction::RestoreBackup); },
      [&](QDialog& dialog) {
        auto& restore = static_cast<RestoreBackupDialog&>(dialog);
        ASSERT_GE(restore.Grid()->rowCount(), 1);
        EXPECT_FALSE(restore.Note()->isVisible());
        // The newest backup, listed first, shows the same channel count.
        EXPECT_EQ(restore.Grid()->item(0, kBackupChannels)->text(),
                  QString::number(channels));
        ASSERT_TRUE(restore.ChosenFile());
        // The newest backup is chosen without a click: the one this read kept.
        EXPECT_EQ(*restore.ChosenFile(), Link().Transfers().lastBackup());
        listed = true;
        restore.OkButton()->click();
      });
  EXPECT_TRUE(listed);
  EXPECT_EQ(Name(1), "CALL");
  EXPECT_TRUE(workspace.Untitled);
}

// With no backup yet the dialog says where they will be kept and offers nothing to open; a
// backup that cannot be opened is listed but cannot be chosen.
TEST_F(WindowLinkTest, RestoreBackupWithoutBackupsOrWithADamagedOne) {
  const TextSource& english = ShippedTexts(Language::English);
  // Built directly with no backups. The note names the folder where they will be kept, and OK is
  // disabled.
  RestoreBackupDialog empty({}, "/home/user/backups", english);
  EXPECT_TRUE(empty.Note()->text().contains("/home/user/backups"));
  EXPECT_FALSE(empty.Note()->isHidden());
  EXPECT_FALSE(empty.OkButton()->isEnabled());

  // An entry with an empty model and -1 channels stands for a backup that could not be opened.
  // Being the newer one, it is listed in row 0.
  const BackupEntry damaged{"/b/2026-12-13_18-00-00_ZRK71TA_band0.dat", "2026-12-13", "18:00:00",
                            "", -1};
  const BackupEntry good{"/b/2026-12-13_05-01-22_ZRK71TA_band0.dat", "2026-12-13", "05:01:22",
                         "ZRK71TA", 3};
  RestoreBackupDialog list({damaged, good}, "/b", english);
  EXPECT_EQ(list.Grid()->item(0, kBackupRadio)->text(), "cannot be opened");
  EXPECT_EQ(list.Grid()->horizontalHeaderItem(kBackupChannels)->text(), "Channels");
  // Of the two, only the older one opens, so it is chosen even though it is not first.
  EXPECT_EQ(list.ChosenFile().value_or("").string(), good.dataFile.string())
      << "the newest backup that opens is chosen";
  // Selecting the damaged row does not make it the chosen file.
  list.Grid()->selectRow(0);
  EXPECT_NE(list.ChosenFile().value_or("").string(), damaged.dataFile.string())
      << "a damaged backup cannot be chosen";
}

TEST_F(WindowLinkTest, ChangedDataIsSavedOnYesAndTheReadGoesOnAfterCancel) {
  LinkWindow();
  workspace.Untitled = false;
  workspace.CurrentFilePath = (folder / "mine.dat").string();
  SetFixed(workspace.Data.Channels.records[0].Name, "EDIT");
  // Yes saves; Ok agrees to overwrite `mine.dat`; Ok goes through the read confirmation.
  linkPrompt.answers = {PromptAnswer::Yes, PromptAnswer::Ok, PromptAnswer::Ok};
  Trigger(WindowAction::ReadFromRadio);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Data changed, save it?",
                                               "\"mine.dat\"file will be Overwrite,Continue?",
                                               kReadConfirmation, "Reading completed."}));
  EXPECT_TRUE(std::filesystem::exists(folder / "mine.dat"));

  linkPrompt.shown.clear();
  SetFixed(workspace.Data.Channels.records[0].Name, "EDIT");
  // Cancel on the data-changed question does not stop the read, which goes on to its confirmation.
  // Cancel there ends it.
  linkPrompt.answers = {PromptAnswer::Cancel, PromptAnswer::Cancel};
  Trigger(WindowAction::ReadFromRadio);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Data changed, save it?", kReadConfirmation}));
}

TEST_F(WindowLinkTest, ProgressWindowShowsTitleLabelAndRisingPercentage) {
  // A paced radio keeps the progress window up long enough for the 1 ms watch to sample it.
  Link().SetVirtualBaud(96000);  // paced, so the window is seen while it runs
  std::vector<QString> percents;
  QString title, label;
  QTimer watch;
  watch.setInterval(1);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    ProgressWindow& progress = Link().Progress();
    if (!progress.isVisible()) return;
    title = progress.windowTitle();
    label = progress.Label()->text();
    const QString percent = progress.Percent()->text();
    // Records only changes of the percentage text and checks each against the bar's value. For
    // example, bar value 40 must show "40%".
    if (percents.empty() || percents.back() != percent) percents.push_back(percent);
    EXPECT_EQ(percent, QString::number(progress.Bar()->value()) + "%");
  });
  watch.start();
  Trigger(WindowAction::ReadFromRadio);
  watch.stop();
  EXPECT_EQ(title, "Read data from radio");
  EXPECT_EQ(label, "Completion percentage:");
  ASSERT_GE(percents.size(), 3u);
  EXPECT_EQ(percents.front(), "0%");
  // `chopped(1)` drops the "%" before the number is compared.
  EXPECT_GE(percents.back().chopped(1).toInt(), 90);
  // Each recorded percentage is higher than the one before.
  for (std::size_t i = 1; i < percents.size(); ++i) {
    EXPECT_GT(percents[i].chopped(1).toInt(), percents[i - 1].chopped(1).toInt());
  }
}

TEST_F(WindowLinkTest, WriteKeepsTheDataInTheVirtualRadioForTheNextRead) {
  LinkWindow();
  SetFixed(workspace.Data.Channels.records[3].Name, "MINE");  // channel 1 of NewData
  ASSERT_EQ(workspace.Data.Channels.records[3].Number, 1);
  Trigger(WindowAction::WriteToRadio);
  EXPECT_EQ(Shown(), (std::vector<std::string>{kWriteConfirmation,
                                               "Writing completed.\r\n17 of 397 blocks changed."}));
  EXPECT_EQ(previewed, std::vector<int>{17}) << "the changes were shown before the write";

  // New data and a fresh read bring back "MINE" from the virtual radio's memory.
  NewData(workspace, folder.path());
  LinkWindow().ShowListByData();
  Trigger(WindowAction::ReadFromRadio);
  EXPECT_EQ(Name(1), "MINE");
  EXPECT_EQ(Name(4), "");  // the demonstration's channel 4 was overwritten by the write
}

// The write preview lists the changes in the user's words; Cancel writes nothing, says nothing
// more and ends the transfer.
TEST_F(WindowLinkTest, TheWritePreviewListsTheChangesAndItsCancelWritesNothing) {
  LinkWindow();
  // A copy of the radio's memory, compared after the preview is cancelled.
  const RadioImage before = Radio().memory;
  SetFixed(workspace.Data.Channels.records[3].Name, "MINE");  // channel 1 of NewData
  // Replaces the fixture's automatic Write with the real preview dialog, so the test can read and
  // cancel it.
  Link().askChanges = [this](const WriteChanges& changes) { return Link().ShowChanges(changes); };
  QStringList lines;
  QString label;
  QString button;
  WithDialog(
      "frmWritePreview", [&] { RunTransfer([&] { Trigger(WindowAction::WriteToRadio); }); },
      [&](QDialog& dialog) {
        auto& preview = static_cast<WritePreviewDialog&>(dialog);
        for (int i = 0; i < preview.List()->count(); ++i) lines << preview.List()->item(i)->text();
        label = preview.Label()->text();
        button = preview.WriteButton()->text();
        // Rejecting is the preview's Cancel, which ends the transfer without writing.
        dialog.reject();
      });
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines.front().startsWith("Channel 1: ")) << lines.front().toStdString();
  EXPECT_TRUE(lines.front().contains("MINE")) << lines.front().toStdString();
  EXPECT_TRUE(lines.contains("Channel 3: deleted"));
  // The label gives the same block counts as the completion message of a write.
  EXPECT_EQ(label, "Writing changes the radio as follows (17 of 397 blocks):");
  EXPECT_EQ(button, "&Write");
  EXPECT_EQ(Shown(), std::vector<std::string>{kWriteConfirmation}) << "no message after Cancel";
  EXPECT_EQ(Radio().memory, before);
  // After the cancelled preview, the radio's memory is unchanged and the link is idle.
  EXPECT_FALSE(Link().Transfers().busy());
}

// The write confirmation's check boxes are remembered beside the program for the next start.
TEST_F(WindowLinkTest, TheWriteConfirmationsCheckBoxesAreRemembered) {
  LinkWindow();
  // Answers the confirmation's first check box off and its second on.
  linkPrompt.checkAnswers = {{false, true}};
  Trigger(WindowAction::WriteToRadio);
  ASSERT_EQ(linkPrompt.checksShown.size(), 1u);
  // The first box was shown ticked, before the scripted answer cleared it.
  EXPECT_TRUE(linkPrompt.checksShown[0][0].checked) << "a backup is kept unless turned off";
  // The choice is stored in the program folder and applied to the running link at once.
  EXPECT_EQ(ReadWriteSafety(folder.path()), (WriteSafetyChoice{false, true}));
  EXPECT_FALSE(Link().Transfers().safety.backup);

  // Destroying the window and building another reads the stored choice back.
  window.reset();  // the next start
  LinkWindow();
  EXPECT_FALSE(Link().Transfers().safety.backup);
  EXPECT_TRUE(Link().Transfers().safety.verify);
}

// A frequency typed into the broadcast grid without Return is stored before the read asks
// about changed data, so the question comes and the edit can be saved.
TEST_F(WindowLinkTest, AnOpenBroadcastEditIsStoredBeforeTheRead) {
  // Shows the window, so the grid has geometry for the mouse clicks below.
  LinkWindow().show();
  for (QTreeWidgetItemIterator it(LinkWindow().Tree()); *it; ++it) {
    // Selects the tree node whose user data is "N3", which puts the broadcast grid in front.
    if ((*it)->data(0, Qt::UserRole).toString() == "N3") {
      emit LinkWindow().Tree()->itemClicked(*it, 0);
    }
  }
  QTableView* grid = LinkWindow().BroadcastGrid();
  const QPoint cell = grid->visualRect(grid->model()->index(2, 1)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
  // A click then a double-click opens the cell's editor, which the window exposes as `Text2`.
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
  ASSERT_NE(LinkWindow().Text2(), nullptr);
  // Typed without Return, so the value is still only in the editor when the read starts.
  QTest::keyClicks(LinkWindow().Text2(), "99.9");
  // No answers the data-changed question and Cancel stops at the read confirmation, so nothing is
  // read over the stored edit.
  linkPrompt.answers = {PromptAnswer::No, PromptAnswer::Cancel};
  Trigger(WindowAction::ReadFromRadio);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Data changed, save it?", kReadConfirmation}));
  // "99.9" is stored in the fixed eight-character form expected here: "00999000".
  EXPECT_EQ(TrimFixed(workspace.Data.Broadcast[2].Frequency), "00999000");
}

// A configuration the whole check refuses is not written: its message comes before the port is
// chosen or opened, and the radio hears nothing.
TEST_F(WindowLinkTest, TheCheckStopsAWriteBeforeThePortIsOpened) {
  LinkWindow();
  ChannelRecord& channel = workspace.Data.Channels.records[3];  // channel 1 of NewData
  ASSERT_EQ(channel.Number, 1);
  // Receive text "043550000" with `OffsetDir` 1 and offset text "000500000". The expected message
  // puts the transmit frequency at 440.50000 MHz, above the 440 MHz top of the band.
  SetFixed(channel.RxFreq, "043550000");
  channel.OffsetDir = 1;
  SetFixed(channel.TxFreq, "000500000");
  Trigger(WindowAction::WriteToRadio);
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "Channel 1: the transmit frequency 440.50000 MHz lies outside the "
                         "transmit range 430 - 440 MHz of its band"}));
  // The message is the only thing shown: no confirmation, and the radio saw no traffic.
  EXPECT_TRUE(Radio().trace.empty());
  EXPECT_FALSE(Radio().programming());
  EXPECT_FALSE(Link().Transfers().busy());
}

TEST_F(WindowLinkTest, CancelledConfirmationChangesNothing) {
  LinkWindow();
  const ChannelTable before = workspace.Data.Channels;
  // Cancel at each confirmation; one read and one write are tried.
  for (WindowAction command : {WindowAction::ReadFromRadio, WindowAction::WriteToRadio}) {
    linkPrompt.answers = {PromptAnswer::Cancel};
    Trigger(command);
  }
  EXPECT_EQ(Shown(), (std::vector<std::string>{kReadConfirmation, kWriteConfirmation}));
  EXPECT_TRUE(Radio().trace.empty());
  EXPECT_FALSE(Radio().programming());
  EXPECT_EQ(workspace.Data.Channels.records, before.records);
  // The grid still shows new data's empty first row.
  EXPECT_EQ(Name(1), "");
  EXPECT_FALSE(Link().Transfers().busy());
}

// Answers the password dialog with `typed`; records whether it opened and what it showed.
struct PasswordAnswer {
  // Passed through `std::ref`, so the counts it records land in the test's object and not in a
  // copy held by `WithDialog`.
  explicit PasswordAnswer(QString text, bool acceptIt = true)
      : typed(std::move(text)), accept(acceptIt) {}
  QString typed;
  bool accept;
  int opened = 0;
  QString shown;
  void operator()(QDialog& dialog) {
    ++opened;
    auto* field = dialog.findChild<QLineEdit*>("txtPassword");
    EXPECT_EQ(dialog.windowTitle(), "Password");
    shown = field->text();
    field->setText(typed);
    // Accept sends the typed password; reject cancels the dialog.
    accept ? dialog.accept() : dialog.reject();
  }
};

TEST_F(WindowLinkTest, PasswordDialogRightThenRemembered) {
  Radio().SetPassword("1234");
  PasswordAnswer answer{"1234"};
  WithDialog(
      "frmPassword", [&] { Trigger(WindowAction::ReadFromRadio); }, std::ref(answer));
  EXPECT_EQ(answer.opened, 1);
  EXPECT_EQ(Shown().back(), "Reading completed.");
  EXPECT_EQ(Name(1), "CALL");

  PasswordAnswer again{"0000"};
  WithDialog(
      "frmPassword", [&] { Trigger(WindowAction::ReadFromRadio); }, std::ref(again));
  // "0000" is never typed, because the dialog does not open at all.
  EXPECT_EQ(again.opened, 0);  // the password entered earlier in this run still matches
  EXPECT_EQ(Shown().back(), "Reading completed.");
}

TEST_F(WindowLinkTest, PasswordDialogWrongOrCancelledFailsTheRead) {
  Radio().SetPassword("1234");
  // A wrong password accepted and a cancelled dialog both end in the read failing.
  for (bool accept : {true, false}) {
    PasswordAnswer answer{"9999", accept};
    WithDialog(
        "frmPassword", [&] { Trigger(WindowAction::ReadFromRadio); }, std::ref(answer));
    EXPECT_EQ(answer.opened, 1);
    EXPECT_EQ(Shown().back(), "Reading failed!");
  }
  // No read succeeded, so the grid keeps new data's empty row.
  EXPECT_EQ(Name(1), "");
}

// A write that fails once it has begun to change the radio says so, names the backup and offers
// Restore Backup, which opens with that backup chosen.
TEST_F(WindowLinkTest, AWriteThatFailsAfterTheBackupOffersRestoreBackup) {
  LinkWindow();
  Link().Transfers().safety.full = true;  // every block, the DTMF area's first among them
  // `storeWrongAt` makes the radio store wrongly at that point of a full write, after the write
  // has begun to change it.
  Radio().SetFaults({.storeWrongAt = 6544});
  // Takes the one action the failure message offers, Restore Backup, which opens its dialog.
  linkPrompt.actionAnswers = {true};
  bool offered = false;
  WithDialog(
      "frmRestoreBackup", [&] { Trigger(WindowAction::WriteToRadio); },
      [&](QDialog& dialog) {
        // The newest backup is chosen: this write's, unless a test running beside this one has
        // kept one since in the same test folder.
        auto& restore = static_cast<RestoreBackupDialog&>(dialog);
        ASSERT_TRUE(restore.ChosenFile());
        EXPECT_GE(restore.ChosenFile()->filename(), Link().Transfers().lastBackup().filename());
        offered = true;
        dialog.reject();
      });
  EXPECT_TRUE(offered);
  EXPECT_EQ(linkPrompt.actionsShown, std::vector<std::string>{"Restore Backup..."});
  // The failure message mentions the partial configuration, the path of the backup just kept, and
  // where Restore Backup is in the menus.
  const std::string last = Shown().back();
  EXPECT_NE(last.find("may now hold a partial configuration"), std::string::npos) << last;
  EXPECT_NE(last.find(Link().Transfers().lastBackup().string()), std::string::npos) << last;
  EXPECT_NE(last.find("File ▸ Restore Backup..."), std::string::npos) << last;
}

TEST_F(WindowLinkTest, RetryAfterSilenceGoesOnAndCancelFails) {
  LinkWindow();
  // The radio stops answering after six blocks. `onAsk` clears the fault when the retry question
  // comes, so the retry finds it answering again.
  Radio().SetFaults({.silentAfterBlocks = 6});
  linkPrompt.onAsk = [&](PromptButtons buttons) {
    if (buttons == PromptButtons::RetryCancel) Radio().SetFaults({});  // the radio is back
  };
  Trigger(WindowAction::ReadFromRadio);
  // The question names the port asked and where to choose another.
  const std::string noAnswer =
      "No answer on Virtual radio: choose another under Settings, Communication Port.\r\n"
      "The radio does not answer. Retry?";
  // Exactly one retry question, then a completed read.
  EXPECT_EQ(Shown(), (std::vector<std::string>{kReadConfirmation, noAnswer, "Reading completed."}));
  EXPECT_EQ(Name(1), "CALL");
  // Row 6 comes from a block after the silence, so the read went on where it stopped.
  EXPECT_EQ(Name(6), "RPT-U");

  linkPrompt.shown.clear();
  linkPrompt.onAsk = nullptr;
  Radio().SetFaults({.silentAfterBlocks = 6});
  // Ok passes the write confirmation and Cancel answers the retry question, so the write fails.
  linkPrompt.answers = {PromptAnswer::Ok, PromptAnswer::Cancel};
  Trigger(WindowAction::WriteToRadio);
  EXPECT_EQ(Shown(), (std::vector<std::string>{kWriteConfirmation, noAnswer, "Writing failed!"}));
}

TEST_F(WindowLinkTest, RadioOfTheOtherBandIsReadButNotWritten) {
  Radio().identity.bandCode = 1;
  Trigger(WindowAction::ReadFromRadio);
  EXPECT_EQ(Shown().back(), "Reading completed.");
  // Reading a band-1 radio switches the open data to band 1. The window title shows that band's
  // range.
  EXPECT_EQ(workspace.Band.BandCode, 1);
  EXPECT_TRUE(LinkWindow().windowTitle().contains("136"));  // 136-174 MHz of band 1

  // The data is moved to band 0, so it no longer matches the radio.
  ChangeBand(workspace, 0, folder.path());
  linkPrompt.shown.clear();
  const std::vector<std::int32_t> traceBefore = Radio().trace;
  Trigger(WindowAction::WriteToRadio);
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{kWriteConfirmation,
                                      "Band Error!\r\nThe radio is of band 1 (136 - 174 MHz, "
                                      "400 - 490 MHz); the data is of band 0 (144 - 148 MHz, "
                                      "430 - 440 MHz). A write goes only to a radio of the "
                                      "data's band: use data made for band 1.",
                                      "Writing failed!"}));
  // The band check refuses before any block is written; the trace does not grow.
  EXPECT_EQ(Radio().trace, traceBefore);  // no block was written
}

// One information field: its text id, the captions expected in English and Chinese, and the value
// expected to show.
struct InfoField {
  FixedTextId label;
  const char* english;
  const char* chinese;
  const char* value;
};
const std::vector<InfoField> kInfoFields{
    {FixedTextId::InfoRadioType, "Radio Type", "机型", "ZR-K71TAX"},
    {FixedTextId::InfoFrequency, "Frequency", "频段", "Band 2"},
    {FixedTextId::InfoSerialNumber, "Serial Number", "序列号", "ZK7100012345"},
    {FixedTextId::InfoProductionDate, "Producted Date", "生产日期", "2026-01-15"},
    {FixedTextId::InfoMaintenanceDate, "Maintained Date", "维修日期", "2026-03-02"},
    {FixedTextId::InfoDescription, "Description", "描述", "New battery fitted"},
    {FixedTextId::InfoRfFirmware, "RF FW", "射频固件", "V1.23"},
    {FixedTextId::InfoLcdFirmware, "LCD FW", "显示固件", "V2.05"},
    {FixedTextId::InfoManufactureCode, "Manufacture Code", "厂商代码", "MF-77"},
    {FixedTextId::InfoUserCode, "User Code", "用户代码", "U001"},
    {FixedTextId::InfoAreaCode, "Area Code", "区域代码", "A086"},
    {FixedTextId::InfoDealerCode, "Dealer Code", "经销商代码", "DLR-0042"},
    {FixedTextId::InfoStockDate, "Stock Date", "进货日期", "2026-02-01"},
    {FixedTextId::InfoSellDate, "Sell Date", "销售日期", "2026-02-20"},
    {FixedTextId::InfoSeller, "Seller", "销售商", "Radio Shop"},
};

TEST_F(WindowLinkTest, EmbeddedMessageShowsEveryFieldInBothLanguages) {
  LinkWindow();
  // The radio's information is set before the dialog reads it from the radio.
  Radio().info = DealerInfoBlock();
  for (Language language : {Language::English, Language::Chinese}) {
    // Switches the texts, so the next dialog is built with that language's captions.
    texts->SetActiveLanguage(language);
    std::map<FixedTextId, std::pair<QString, QString>> seen;
    QString title, ranges, maintainedFrame, dealerFrame, close, help;
    WithDialog(
        "frmEmbeddedMessage", [&] { RunTransfer([&] { Trigger(WindowAction::EmbeddedMessage); }); },
        [&](QDialog& dialog) {
          auto& message = static_cast<EmbeddedMessageDialog&>(dialog);
          title = message.windowTitle();
          ranges = message.BandRanges();
          for (const InfoField& field : kInfoFields) {
            // Captions and values are collected while the dialog is open and compared after it
            // closes, so a failed check never leaves a modal open.
            seen[field.label] = {message.Caption(field.label), message.Value(field.label)};
          }
          maintainedFrame = message.findChild<QGroupBox*>("fraMaintained")->title();
          dealerFrame = message.findChild<QGroupBox*>("fraDealer")->title();
          close = message.findChild<QPushButton*>("CommandClose")->text();
          help = message.findChild<QPushButton*>("CommandHelp")->text();
          // Help shows an information message and leaves the dialog open.
          message.findChild<QPushButton*>("CommandHelp")->click();
          EXPECT_TRUE(message.isVisible());
          message.findChild<QPushButton*>("CommandClose")->click();
        });
    const bool english = language == Language::English;
    EXPECT_EQ(title, english ? "Embedded Message" : QString::fromUtf8("嵌入信息"));
    EXPECT_EQ(maintainedFrame, english ? "Maintained" : QString::fromUtf8("维修记录"));
    EXPECT_EQ(dealerFrame, english ? "Dealer Information" : QString::fromUtf8("经销商信息"));
    EXPECT_EQ(close, english ? "&Close" : QString::fromUtf8("关闭(&C)"));
    EXPECT_EQ(help, english ? "&Help" : QString::fromUtf8("帮助(&H)"));
    EXPECT_EQ(ranges,
              "VHF{Rx(136 - 174 MHz) Tx(136 - 174 MHz)}\nUHF{Rx(400 - 490 MHz) Tx(400 - "
              "490 MHz)}");
    for (const InfoField& field : kInfoFields) {
      SCOPED_TRACE(field.english);
      EXPECT_EQ(seen[field.label].first,
                QString::fromUtf8(english ? field.english : field.chinese));
      EXPECT_EQ(seen[field.label].second, QString::fromUtf8(field.value));
    }
  }
  // No confirmation and no message on success: only what Help showed.
  ASSERT_EQ(Shown().size(), 2u);
  // Help was pressed once per language; the English pass came first.
  EXPECT_EQ(Shown()[0],
            "The radio's own information, as it was read from the radio: its model, band and "
            "firmware versions, its serial number, and the codes and dates its maker and dealer "
            "stored in it. The program cannot change them.");
  EXPECT_EQ(linkPrompt.shown[0].icon, PromptIcon::Information);
}

TEST_F(WindowLinkTest, EmbeddedMessageFromTheTreeNodeAndItsFailure) {
  LinkWindow();
  QTreeWidgetItem* node = nullptr;
  // Searches the first top-level item's children for the node whose user data is "N9".
  for (int i = 0; i < LinkWindow().Tree()->topLevelItem(0)->childCount(); ++i) {
    QTreeWidgetItem* child = LinkWindow().Tree()->topLevelItem(0)->child(i);
    if (child->data(0, Qt::UserRole).toString() == "N9") node = child;
  }
  ASSERT_NE(node, nullptr);
  int opened = 0;
  WithDialog(
      "frmEmbeddedMessage",
      [&] { RunTransfer([&] { emit LinkWindow().Tree()->itemClicked(node, 0); }); },
      [&](QDialog& dialog) {
        ++opened;
        dialog.reject();
      });
  EXPECT_EQ(opened, 1);

  Radio().SetFaults({.dropEvery = 1});
  // With `dropEvery` set, the read meets the retry question. Cancel there makes it fail with its
  // own message.
  linkPrompt.answers = {PromptAnswer::Cancel};
  RunTransfer([&] { Trigger(WindowAction::EmbeddedMessage); });
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "No answer on Virtual radio: choose another under Settings, "
                         "Communication Port.\r\nThe radio does not answer. Retry?",
                         "Reading the embedded message failed!"}));
}

TEST_F(WindowLinkTest, PortFailuresSayWhatToCheck) {
  LinkWindow();
  // Neither a name nor a port number is set, so the read reports that no port is chosen.
  run.SerialPortName.clear();
  run.SerialPortNumber = 0;
  Trigger(WindowAction::ReadFromRadio);
  // A device path that is not there gives its own advice on the following write.
  run.SerialPortName = "/dev/ttyUSB-unplugged";
  Trigger(WindowAction::WriteToRadio);
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{
                std::string("Cannot open the communication port!\r\n") + kNoPortChosen,
                "Cannot open the communication port!\r\nThe serial port /dev/ttyUSB-unplugged is "
                "not there: check that the programming cable is plugged in, or choose another "
                "port."}));
  // Port failures are shown with the critical icon.
  EXPECT_EQ(linkPrompt.shown[0].icon, PromptIcon::Critical);
}

TEST_F(WindowLinkTest, PortFailuresAreInChineseInTheChineseWindow) {
  // The Chinese file gets the shipped texts from `[OTHER]` to its end, which hold the port
  // messages.
  WriteText(folder / "language" / "chinese.ini", ShippedSectionsFrom(Language::Chinese, "OTHER"));
  LinkWindow();
  // Switched after the window is built, so the message texts are chosen when each is shown.
  texts->SetActiveLanguage(Language::Chinese);
  run.SerialPortName = "/dev/ttyUSB-unplugged";
  Trigger(WindowAction::ReadFromRadio);
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"无法打开通信端口！\r\n串口 /dev/ttyUSB-unplugged "
                                      "不存在：请检查编程线是否已插好，或选择其他端口。"}));
}

// zrk71-sim on a pseudo-terminal, unpaced.
class Simulator {
 public:
  // Starts `zrk71-sim` unpaced with the test's options. The first line it prints within 20 seconds
  // is taken as the pseudo-terminal path; the path stays empty otherwise.
  explicit Simulator(const QStringList& options) {
    process_.start(QString(ZRK71_BIN_DIR) + "/zrk71-sim", QStringList{"--baud", "0"} + options);
    if (process_.waitForReadyRead(20000)) path_ = QString(process_.readLine()).trimmed();
  }
  // Stops the simulator and waits up to five seconds for it to end.
  ~Simulator() {
    process_.terminate();
    process_.waitForFinished(5000);
  }
  const QString& path() const { return path_; }

 private:
  QProcess process_;
  QString path_;
};

TEST_F(WindowLinkTest, ReadsAndWritesZrk71SimOverAPseudoTerminal) {
  // Twelve channels behind password "77". The password dialog opens on the first read.
  Simulator sim({"--channels", "12", "--password", "77"});
  ASSERT_FALSE(sim.path().isEmpty());
  run.SerialPortName = sim.path().toStdString();
  PasswordAnswer answer("77");
  WithDialog(
      "frmPassword", [&] { Trigger(WindowAction::ReadFromRadio); }, std::ref(answer));
  EXPECT_EQ(Shown().back(), "Reading completed.");
  // The simulator names channel 12 "CH12".
  EXPECT_EQ(Name(12), "CH12");

  SetFixed(workspace.Data.Channels.records[0].Name, "PTY");
  // Kept before `NewData` replaces the records, so the row can be found again after the next read.
  const int number = workspace.Data.Channels.records[0].Number;
  Trigger(WindowAction::WriteToRadio);
  // The name lies in the second block of the channel's slot: that block alone is written.
  EXPECT_EQ(Shown().back(), "Writing completed.\r\n1 of 417 blocks changed.");
  NewData(workspace, folder.path());
  Trigger(WindowAction::ReadFromRadio);
  EXPECT_EQ(Name(number), "PTY");

  // Another program holding the port makes it busy; the message names the programs that have
  // the device open (the emulator keeps its own end open, this process is not named).
  QSerialPort holder(sim.path());
  ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
  linkPrompt.shown.clear();
  Trigger(WindowAction::ReadFromRadio);
  ASSERT_EQ(Shown().size(), 1u);
  const std::string busy = "Cannot open the communication port!\r\nThe serial port " +
                           sim.path().toStdString() + " is busy: zrk71-sim (process ";
  // Only the start and end of the message are compared, because the process id in between changes
  // from run to run.
  EXPECT_EQ(Shown()[0].substr(0, busy.size()), busy) << Shown()[0];
  EXPECT_TRUE(Shown()[0].ends_with(") holds it. Close that program and try again."))
      << Shown()[0];
}

TEST_F(WindowLinkTest, NewUserChoosesTheVirtualRadioInThePortDialogAndReads) {
  LinkWindow();
  run.SerialPortName.clear();
  // A port number with no name, on a machine where the lister finds no ports, counts as no chosen
  // port.
  run.SerialPortNumber = 1;  // the default of a fresh setup file, on a machine without ports
  Trigger(WindowAction::ReadFromRadio);
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         std::string("Cannot open the communication port!\r\n") + kNoPortChosen}));
  // The port dialog offers only the virtual radio, because the fixture's lister returns no ports.
  WithModal([&] { LinkWindow().Action(WindowAction::PortButton)->trigger(); },
            [](QDialog& dialog) {
              auto* list = dialog.findChild<QComboBox*>("cboPort");
              ASSERT_EQ(list->count(), 1);
              EXPECT_EQ(list->itemText(0), "Virtual radio");
              dialog.findChild<QPushButton*>("CommandOK")->click();
            });
  // Choosing the virtual radio stores its port name, so the next read goes to it.
  EXPECT_EQ(run.SerialPortName, "virtual");
  Trigger(WindowAction::ReadFromRadio);
  EXPECT_EQ(Shown().back(), "Reading completed.");
  EXPECT_EQ(Name(1), "CALL");
}

}  // namespace
}  // namespace zrk71::testing
