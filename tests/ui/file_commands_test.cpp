// The file commands as the user reaches them: menu entries, the window's close, a dropped file.
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <filesystem>

#include "app/qt_user_prompt.h"
#include "support/shipped_texts.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

using Answers = std::deque<PromptAnswer>;
using Texts = std::vector<std::string>;

// The exact texts the window's prompts are checked against: New, Initialise and AskSaveBeforeRead
// ask kChangedOnNew, while Open, a drop, an Open Recent entry and closing the window ask
// kChangedOnOpen; kReset is asked only by New, after any data-changed question.
constexpr const char* kChangedOnNew = "Data changed, save it?";
constexpr const char* kChangedOnOpen = "File has been modify,save it now?";
constexpr const char* kReset = "All data will be reset.";

// A drag over the window and its drop: whether the window accepted the drag (the pointer shows
// whether it may drop there) and whether it took the drop.
struct DragAndDrop {
  // Read from the enter event after it was sent: true when the window would let the user drop
  // here.
  bool dragAccepted = false;
  // Read from the drop event after it was sent: true when the window took the dropped file.
  bool dropAccepted = false;
};

// Each test drives the window through its actions or events, then checks the workspace, the
// questions recorded in prompt.shown and the paths handed out from files.answers.
class FileCommandTest : public WindowTest {
 protected:
  // The drop is sent whatever the drag's answer: Qt delivers it only to the widget that accepted
  // the drag, so a refused drag must leave the drop unanswered.
  DragAndDrop DragAndDropOnWindow(const QUrl& url) {
    // The mime data lives on the stack and both events point at it, so it must outlive both
    // sendEvent calls below.
    QMimeData mime;
    mime.setUrls({url});
    // The window's centre, so the events land inside the window and not on its edge.
    const QPoint at = Window().rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Window(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Window(), &drop);
    // isAccepted is read only after sendEvent returns, because the window's handlers set it during
    // delivery.
    return {enter.isAccepted(), drop.isAccepted()};
  }

  // Fires the entry's QAction directly, which runs the same slot as a menu click without opening
  // any menu.
  void Trigger(WindowAction entry) { Window().Action(entry)->trigger(); }

  void ChangeData() {
    // Builds the window before the edit, so the change is made to the data the window already
    // holds.
    Window();
    // Record 3's name becomes "EDIT"; the ASSERT stops the test if the window would not count this
    // as changed data.
    SetFixed(workspace.Data.Channels.records[3].Name, "EDIT");
    ASSERT_TRUE(DataChanged(workspace));
  }

  // Meaningful only after ChangeData: the "EDIT" name comes back empty once the data has been
  // reset.
  bool DataWasReset() const { return TrimFixed(workspace.Data.Channels.records[3].Name).empty(); }

  // A data file holding the default data plus channel 9, saved under `name`.
  std::string SavedFile(const std::string& name) {
    Window();
    // Works on a copy, so the window's own workspace stays unchanged and unsaved.
    Workspace other = workspace;
    // Slot 5 gets a copy of record 3 numbered 9, and the count rises to 6; Initialise later brings
    // it back to 5.
    other.Data.Channels.records[5] = other.Data.Channels.records[3];
    other.Data.Channels.records[5].Number = 9;
    other.Data.Channels.ChannelCount = 6;
    other.CurrentFilePath = (folder / name).string();
    EXPECT_TRUE(SaveDataFile(other, testing::ShippedTexts(Language::English)));
    return other.CurrentFilePath;
  }
};

// Cancel on the data-changed question does not stop New: the reset question still follows, and
// only its answer decides. With No then Ok, nothing is saved and the data is reset.
TEST_F(FileCommandTest, NewOnChangedDataAsksBothQuestionsEvenAfterCancel) {
  ChangeData();
  prompt.answers = Answers{PromptAnswer::Cancel, PromptAnswer::Cancel};
  Trigger(WindowAction::FileNew);
  EXPECT_EQ(prompt.Texts(), (Texts{kChangedOnNew, kReset}));
  EXPECT_FALSE(DataWasReset());

  prompt.shown.clear();
  prompt.answers = Answers{PromptAnswer::No, PromptAnswer::Ok};
  Trigger(WindowAction::FileNew);
  EXPECT_EQ(prompt.Texts(), (Texts{kChangedOnNew, kReset}));
  EXPECT_TRUE(DataWasReset());
  EXPECT_FALSE(DataChanged(workspace));
  EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::YesNoCancel);
  EXPECT_EQ(prompt.shown[1].buttons, PromptButtons::OkCancel);
}

// Yes saves first: the save dialog is offered the untitled name "new.dat", and the chosen file
// gets the full 45755 bytes before the reset brings the path back to "new.dat".
TEST_F(FileCommandTest, NewOnChangedDataSavesFirstOnYes) {
  ChangeData();
  files.answers = {(folder / "kept.dat").string()};
  prompt.answers = Answers{PromptAnswer::Yes, PromptAnswer::Ok};
  Trigger(WindowAction::FileNew);
  EXPECT_EQ(files.presets, Texts{"new.dat"});
  EXPECT_EQ(std::filesystem::file_size(folder / "kept.dat"), 45755u);
  EXPECT_TRUE(DataWasReset());
  EXPECT_EQ(workspace.CurrentFilePath, "new.dat");
}

// With unchanged data, Initialise resets at once: the six channels loaded from the file go back to
// five, and channel 9's row is emptied.
TEST_F(FileCommandTest, InitialiseResetsWithoutTheResetQuestion) {
  const std::string path = SavedFile("nine.dat");
  Window().OpenFile(QString::fromStdString(path));
  ASSERT_EQ(workspace.Data.Channels.ChannelCount, 6);
  Trigger(WindowAction::Initialise);
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(workspace.Data.Channels.ChannelCount, 5);
  EXPECT_TRUE(Cell(9, 1).isEmpty());

  ChangeData();
  Trigger(WindowAction::Initialise);  // changed data: only the data-changed question
  EXPECT_EQ(prompt.Texts(), Texts{kChangedOnNew});
}

// files.opened stays 0, so Cancel ends Open before the file dialog is shown.
TEST_F(FileCommandTest, OpenOnChangedDataCancelKeepsEverything) {
  ChangeData();
  prompt.answers = Answers{PromptAnswer::Cancel};
  Trigger(WindowAction::FileOpen);
  EXPECT_EQ(prompt.Texts(), Texts{kChangedOnOpen});
  EXPECT_EQ(files.opened, 0);
  EXPECT_TRUE(DataChanged(workspace));
}

// No skips the save, shows the dialog once and loads the file: channel 9's cell holds the saved
// value, and the caption ends with ":" and the path.
TEST_F(FileCommandTest, OpenOnChangedDataNoShowsTheDialogAndLoads) {
  const std::string path = SavedFile("nine.dat");
  ChangeData();
  prompt.answers = Answers{PromptAnswer::No};
  files.answers = {path};
  Trigger(WindowAction::FileOpen);
  EXPECT_EQ(files.opened, 1);
  EXPECT_EQ(prompt.Texts(), Texts{kChangedOnOpen});
  EXPECT_EQ(Cell(9, 1), "435.50000");
  EXPECT_EQ(workspace.CurrentFilePath, path);
  EXPECT_FALSE(workspace.Untitled);
  EXPECT_TRUE(Window().windowTitle().endsWith(QString::fromStdString(":" + path + "]")));
}

// files.answers is empty, so the dialog is shown once and returns no path; Open then leaves the
// untitled "new.dat" in place.
TEST_F(FileCommandTest, CancelledOpenDialogChangesNothing) {
  Trigger(WindowAction::FileOpen);
  EXPECT_EQ(files.opened, 1);
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(workspace.CurrentFilePath, "new.dat");
}

// ChangeData runs once before the loop, and every failed load must keep the "EDIT" name, so each
// case starts on changed data and hears the data-changed question first.
TEST_F(FileCommandTest, UnreadableFilesAreReportedAndTheProgramGoesOn) {
  struct Case {
    const char* name;
    // short.dat is one byte shorter than a saved file (45754 against 45755). model.dat has the
    // full length, so it fails on its content and not on its size.
    std::string bytes;  // empty: the file does not exist
    std::string message;
  };
  const Case cases[] = {
      {"missing.dat", "",
       "file error.\n" + (folder / "missing.dat").string() +
           " cannot be read: No such file or directory."},
      {"short.dat", std::string(45754, '\0'), "File Data Error!"},
      {"model.dat", "zrk71ta " + std::string(45755 - 8, '\0'), "Model Error!"},
  };
  ChangeData();
  for (const Case& c : cases) {
    // A missing file is never written, so the load fails because the path does not exist.
    if (!c.bytes.empty()) WriteText(folder / c.name, c.bytes);
    prompt.shown.clear();
    prompt.answers = Answers{PromptAnswer::No};
    files.answers = {(folder / c.name).string()};
    Trigger(WindowAction::FileOpen);
    EXPECT_EQ(prompt.Texts(), (Texts{kChangedOnOpen, c.message})) << c.name;
    EXPECT_EQ(TrimFixed(workspace.Data.Channels.records[3].Name), "EDIT") << c.name;
    EXPECT_EQ(workspace.CurrentFilePath, "new.dat") << c.name;
    // The window is still enabled after the error, so the user can go on working.
    EXPECT_TRUE(Window().isEnabled());
  }
}

// A first Save on untitled data goes to Save As without a question. Once the data has a file name,
// Save asks to overwrite it; Cancel there shows no second file dialog, so files.presets keeps one
// entry.
TEST_F(FileCommandTest, SaveOfNewDataGoesToSaveAsThenAsksToOverwrite) {
  const std::string path = (folder / "mine.dat").string();
  files.answers = {path};
  Trigger(WindowAction::FileSave);
  EXPECT_EQ(files.presets, Texts{"new.dat"});
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(std::filesystem::file_size(path), 45755u);
  EXPECT_FALSE(workspace.Untitled);
  EXPECT_TRUE(Window().windowTitle().endsWith(QString::fromStdString(":" + path + "]")));

  prompt.answers = Answers{PromptAnswer::Cancel};
  Trigger(WindowAction::FileSave);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "\"mine.dat\"file will be Overwrite,Continue?");
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Question);
  EXPECT_EQ(files.presets.size(), 1u);
}

// The second and third parts are the pattern and the all-files label. An empty label drops the
// ";;" section, so the dialog offers the data files alone.
TEST(FileDialogFilterTest, DataFilesAndEveryFileWhenAsked) {
  EXPECT_EQ(FileDialogFilter({"Data File", "*.dat", "All Files"}),
            "Data File (*.dat);;All Files (*)");
  EXPECT_EQ(FileDialogFilter({"CSV files", "*.csv", {}}), "CSV files (*.csv)");
}

// The folder does not exist, so the write fails with "file error."; the path and the Untitled flag
// stay as they were.
TEST_F(FileCommandTest, FailedSaveAsKeepsTheNameAndTheUntitledState) {
  files.answers = {(folder / "no-such-folder" / "x.dat").string()};
  Trigger(WindowAction::FileSaveAs);
  EXPECT_EQ(prompt.Texts(), Texts{"file error."});
  EXPECT_EQ(workspace.CurrentFilePath, "new.dat");
  EXPECT_TRUE(workspace.Untitled);
}

// Yes with no path stands for a cancelled save dialog: the window stays open. A close that
// succeeds calls ShutDown exactly once.
TEST_F(FileCommandTest, ClosingWithChangedDataAsks) {
  struct Case {
    Answers answers;
    std::optional<std::string> saveAs;
    bool closes;
  };
  const Case cases[] = {
      {{PromptAnswer::Cancel}, std::nullopt, false},
      {{PromptAnswer::No}, std::nullopt, true},
      {{PromptAnswer::Yes}, std::nullopt, false},  // the save dialog was cancelled
      {{PromptAnswer::Yes}, (folder / "closing.dat").string(), true},
  };
  for (const Case& c : cases) {
    // Each case rebuilds the window, so the answers of one case cannot carry over into the next.
    window.reset();
    ChangeData();
    int shutDowns = 0;
    Window().ShutDown = [&shutDowns] { ++shutDowns; };
    Window().show();
    prompt.shown.clear();
    prompt.answers = c.answers;
    // A nullopt entry is the file dialog's cancel.
    files.answers = {c.saveAs};
    // QWidget::close returns whether the window really closed, so the test can compare it with the
    // case's expected outcome.
    EXPECT_EQ(Window().close(), c.closes);
    EXPECT_EQ(prompt.Texts(), Texts{kChangedOnOpen});
    EXPECT_EQ(shutDowns, c.closes ? 1 : 0);
    if (c.saveAs) {
      EXPECT_TRUE(std::filesystem::exists(*c.saveAs));
    }
  }
  // A fresh window holds unchanged data, so its close asks nothing.
  window.reset();
  Window().show();
  prompt.shown.clear();
  EXPECT_TRUE(Window().close());  // unchanged data closes without a question
  EXPECT_TRUE(prompt.shown.empty());
}

// AskSaveBeforeRead returns nothing, so Cancel and No both let the read go on; only Yes opens the
// save dialog, with the untitled name offered, and the save clears the changed state.
TEST_F(FileCommandTest, ReadOnChangedDataSavesOnYesAndGoesOnWhateverTheAnswer) {
  ChangeData();
  prompt.answers = Answers{PromptAnswer::Cancel};
  Window().Commands().AskSaveBeforeRead();
  EXPECT_EQ(prompt.Texts(), Texts{kChangedOnNew});
  EXPECT_TRUE(files.presets.empty());

  prompt.shown.clear();
  prompt.answers = Answers{PromptAnswer::Yes};
  files.answers = {(folder / "before-read.dat").string()};
  Window().Commands().AskSaveBeforeRead();
  EXPECT_EQ(files.presets, Texts{"new.dat"});
  EXPECT_TRUE(std::filesystem::exists(folder / "before-read.dat"));
  EXPECT_FALSE(DataChanged(workspace));

  prompt.shown.clear();
  Window().Commands().AskSaveBeforeRead();  // unchanged data: no question
  EXPECT_TRUE(prompt.shown.empty());
}

// Every case gets a fresh window and a real saved data file under its own name, so only the name
// and the URL decide the outcome. The extension is matched without regard to case, and a URL that
// is not a local file is refused.
TEST_F(FileCommandTest, ADroppedDataFileIsOpenedAndAnyOtherFileRefusedBeforeTheDrop) {
  struct Case {
    std::string name;
    bool local;
    bool opens;
  };
  const Case cases[] = {
      {"dropped.dat", true, true},
      {"SHOUTED.DAT", true, true},
      {"notes.txt", true, false},  // a data file under another name is refused all the same
      {"dat", true, false},
      {"remote.dat", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.reset();
    const std::string path = SavedFile(c.name);
    const QUrl url = c.local ? QUrl::fromLocalFile(QString::fromStdString(path))
                             : QUrl("https://example.org/" + QString::fromStdString(c.name));
    const DragAndDrop result = DragAndDropOnWindow(url);
    EXPECT_EQ(result.dragAccepted, c.opens);
    EXPECT_EQ(result.dropAccepted, c.opens);
    // With a refused drag, the path stays the untitled one, channel 9's cell stays empty, and no
    // prompt appears.
    EXPECT_EQ(workspace.CurrentFilePath == path, c.opens);
    EXPECT_EQ(Cell(9, 1), c.opens ? "435.50000" : "");
    EXPECT_TRUE(prompt.shown.empty());
  }
}

// A drop on changed data asks as Open does.
TEST_F(FileCommandTest, ADroppedFileOnChangedDataAsksFirst) {
  const std::string path = SavedFile("dropped.dat");
  ChangeData();
  // Both drops use the same file, so only the answer to the question differs between them.
  const auto drop = [&] { DragAndDropOnWindow(QUrl::fromLocalFile(QString::fromStdString(path))); };
  prompt.answers = Answers{PromptAnswer::Cancel};
  drop();
  EXPECT_EQ(prompt.Texts(), Texts{kChangedOnOpen});
  EXPECT_NE(workspace.CurrentFilePath, path);
  EXPECT_TRUE(DataChanged(workspace));
  prompt.answers = Answers{PromptAnswer::No};
  drop();
  // The second answer, No, skips the save and loads the dropped file.
  EXPECT_EQ(workspace.CurrentFilePath, path);
  EXPECT_EQ(Cell(9, 1), "435.50000");
}

// Open Recent: the files opened or saved, newest first, kept in the setup file for the next
// start; an entry opens its file as Open does; a file gone since leaves the list.
TEST_F(FileCommandTest, OpenRecentListsOpenedAndSavedFilesAndKeepsThemForTheNextStart) {
  const std::string first = SavedFile("first.dat");
  Window().OpenFile(QString::fromStdString(first));
  const std::string second = (folder / "second.dat").string();
  files.answers = {second};
  Trigger(WindowAction::FileSaveAs);
  // The Save As target goes in front of the file opened before it.
  EXPECT_EQ(Window().RecentFiles(), (std::vector<std::string>{second, first}));
  QMenu* recent = Window().RecentMenu();
  ASSERT_EQ(recent->actions().size(), 2);
  EXPECT_EQ(recent->actions()[0]->text(), QString::fromStdString("&1 " + second));
  EXPECT_TRUE(recent->menuAction()->isEnabled());

  // The next start reads the same list.
  window.reset();
  // The rebuilt window reads the list back from the setup file, in the same order.
  EXPECT_EQ(Window().RecentFiles(), (std::vector<std::string>{second, first}));

  ChangeData();
  prompt.answers = Answers{PromptAnswer::No};
  // Entry 1 is the older file; opening it moves it to the front.
  Window().RecentMenu()->actions()[1]->trigger();
  EXPECT_EQ(prompt.Texts(), Texts{kChangedOnOpen});
  EXPECT_EQ(workspace.CurrentFilePath, first);
  EXPECT_EQ(Window().RecentFiles(), (std::vector<std::string>{first, second}));

  // Once the file is gone, opening its entry shows one failure prompt, keeps the current file and
  // drops the entry from the list.
  std::filesystem::remove(second);
  prompt.shown.clear();
  Window().RecentMenu()->actions()[1]->trigger();
  EXPECT_EQ(prompt.shown.size(), 1u) << "the failure is shown";
  EXPECT_EQ(workspace.CurrentFilePath, first);
  EXPECT_EQ(Window().RecentFiles(), std::vector<std::string>{first});
}

// The caption starts with "*" while the data differ from the file.
TEST_F(FileCommandTest, TheCaptionMarksUnsavedChanges) {
  const std::string path = SavedFile("marked.dat");
  Window().OpenFile(QString::fromStdString(path));
  EXPECT_FALSE(Window().windowTitle().startsWith('*')) << Window().windowTitle().toStdString();
  // Column 3 of channel 9's row is its name; the edit alone puts the "*" in front of the caption.
  ASSERT_TRUE(Window().EditChannelCell(9, 3, QString("NEW")));  // the name
  EXPECT_TRUE(Window().windowTitle().startsWith('*')) << Window().windowTitle().toStdString();
  Trigger(WindowAction::Undo);
  // The mark follows a comparison with the saved data, not a count of edits, so undoing back to
  // the saved data clears it.
  EXPECT_FALSE(Window().windowTitle().startsWith('*')) << "undone to the saved data";
  Trigger(WindowAction::Redo);
  EXPECT_TRUE(Window().windowTitle().startsWith('*'));
  // The data has a file name, so Save asks the overwrite question before writing; Ok writes, and
  // the mark goes away.
  prompt.answers = Answers{PromptAnswer::Ok};  // the overwrite question
  Trigger(WindowAction::FileSave);
  EXPECT_FALSE(Window().windowTitle().startsWith('*')) << Window().windowTitle().toStdString();
}

}  // namespace
}  // namespace zrk71::testing
