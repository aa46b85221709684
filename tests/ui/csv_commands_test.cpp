// File > Import CSV... with its preview, and File > Export CSV... with its report, driven through
// the main window's menu with the real language files.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "app/csv_import_dialog.h"
#include "base/fixed_text.h"
#include "document/edit_history.h"
#include "editors/channel_list.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

// Paths are taken from the source tree, so the test reads the example list that ships with the
// program.
const std::filesystem::path kResources = std::filesystem::path(ZRK71_SOURCE_DIR) / "resources";
const std::filesystem::path kClubList = kResources / "examples" / "club-channels.csv";

// Binary mode keeps the "\r\n" line ends that the export checks search for.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CsvCommandsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The expected strings below are the shipped language files' texts.
    UseShippedLanguageFiles();
  }

  QString PreviewCell(const CsvImportDialog& dialog, int row, int column) {
    const QTableWidgetItem* item = dialog.Grid()->item(row, column);
    // Cells the preview left without an item read as "", so a blank cell and a missing one compare
    // the same.
    return item ? item->text() : QString();
  }

  // FindChannel gives a negative position when the number is absent, which becomes null here. The
  // pointer refers into the records, so the tests look the channel up again after each change
  // rather than keeping it.
  const ChannelRecord* Find(int number) {
    const int position = FindChannel(workspace.Data.Channels, number);
    return position < 0 ? nullptr : &workspace.Data.Channels.records[position];
  }
};

TEST_F(CsvCommandsTest, ImportShowsEveryRowAndAppliesOnOkAsOneUndoStep) {
  MainWindow& window = Window();
  ClearHistory(workspace);
  // A copy of channel 2 as it is before the import, to compare after the undo.
  const ChannelRecord channel2 = *Find(2);
  // The fake file dialog hands back queued answers in order, and this one is the path Import CSV
  // opens.
  files.answers = {kClubList.string()};
  bool previewed = false;
  WithModal([&] { window.Action(WindowAction::ImportCsv)->trigger(); },
            [&](QDialog& modal) {
              auto* preview = qobject_cast<CsvImportDialog*>(&modal);
              ASSERT_NE(preview, nullptr);
              previewed = true;
              EXPECT_EQ(preview->windowTitle(), "Import CSV");
              EXPECT_EQ(preview->Summary()->text(), "5 imported, 3 adjusted, 5 refused.");
              // 5 imported, 3 adjusted and 5 refused give 13 rows, one for every data row of the
              // file, refused ones included.
              ASSERT_EQ(preview->Grid()->rowCount(), 13);
              // Channels 1 and 2 exist in the default data and are marked.
              EXPECT_EQ(PreviewCell(*preview, 0, kPreviewExisting), "replaced");
              EXPECT_EQ(PreviewCell(*preview, 1, kPreviewExisting), "replaced");
              EXPECT_EQ(PreviewCell(*preview, 2, kPreviewExisting), "");
              EXPECT_EQ(PreviewCell(*preview, 1, kPreviewStatus), "Imported");
              EXPECT_EQ(PreviewCell(*preview, 1, kPreviewFrequency), "438.65000");
              EXPECT_EQ(PreviewCell(*preview, 1, kPreviewName), "RPT-N");
              EXPECT_EQ(PreviewCell(*preview, 2, kPreviewStatus), "Adjusted");
              EXPECT_EQ(PreviewCell(*preview, 2, kPreviewReason),
                        "Name \"Rpt-S\" stored as \"RPT-S\".");
              EXPECT_EQ(PreviewCell(*preview, 8, kPreviewStatus), "Refused");
              EXPECT_EQ(PreviewCell(*preview, 8, kPreviewReason),
                        "Name \"Zürich, HB9\" is refused: a name holds up to 5 characters, each "
                        "a letter A to Z, a digit or \"-\".");
              EXPECT_EQ(PreviewCell(*preview, 6, kPreviewStatus), "Refused");
              // A refused frequency leaves its cell blank; the reason column gives the value that
              // was read.
              EXPECT_EQ(PreviewCell(*preview, 6, kPreviewFrequency), "");
              EXPECT_EQ(PreviewCell(*preview, 6, kPreviewReason),
                        "Frequency 118.100000 MHz is in neither band of this radio "
                        "(430 - 440 MHz, 144 - 148 MHz).");
              // The Row column holds the file's own row number, which is 14 for preview row 12
              // here.
              EXPECT_EQ(PreviewCell(*preview, 12, kPreviewRow), "14");
              EXPECT_EQ(PreviewCell(*preview, 12, kPreviewReason),
                        "Location 250 is outside 1 to 200.");
              EXPECT_TRUE(preview->OkButton()->isEnabled());
              preview->OkButton()->click();
            });
  ASSERT_TRUE(previewed);
  ASSERT_NE(Find(2), nullptr);
  EXPECT_EQ(TrimFixed(Find(2)->Name), "RPT-N");
  ASSERT_NE(Find(12), nullptr);
  // Channel 7's row was refused, so no channel 7 is stored.
  EXPECT_EQ(Find(7), nullptr);  // refused
  ASSERT_TRUE(UndoStepName(workspace));
  EXPECT_EQ(UndoStepName(workspace)->step, EditStep::CsvImport);

  // Undoing the import step brings channel 2 back to its exact earlier record and removes channel
  // 12, which only the file had.
  ASSERT_TRUE(Undo(workspace));
  EXPECT_EQ(*Find(2), channel2);
  EXPECT_EQ(Find(12), nullptr);
}

TEST_F(CsvCommandsTest, CancelChangesNothing) {
  MainWindow& window = Window();
  ClearHistory(workspace);
  const ChannelTable before = workspace.Data.Channels;
  files.answers = {kClubList.string()};
  WithModal([&] { window.Action(WindowAction::ImportCsv)->trigger(); },
            [](QDialog& modal) { modal.reject(); });
  // Both the count and the records are compared, so a change to either would fail.
  EXPECT_EQ(workspace.Data.Channels.ChannelCount, before.ChannelCount);
  EXPECT_EQ(workspace.Data.Channels.records, before.records);
  EXPECT_FALSE(UndoStepName(workspace));
}

TEST_F(CsvCommandsTest, FilesThatCannotBeImportedAreExplainedWithoutAPreview) {
  MainWindow& window = Window();
  WriteText(folder / "names.csv", "Name,Frequency\r\nA,438.5\r\n");
  // Two answers for two triggers. The first file lacks a Location column and the second does not
  // exist, and neither gets a preview, so no WithModal is needed.
  files.answers = {(folder / "names.csv").string(), (folder / "absent.csv").string()};
  window.Action(WindowAction::ImportCsv)->trigger();
  window.Action(WindowAction::ImportCsv)->trigger();
  ASSERT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(prompt.shown[0].text, "The file has no column \"Location\".");
  EXPECT_EQ(prompt.shown[0].title, "Import CSV");
  // A file that cannot be read gets a short text of its own.
  EXPECT_EQ(prompt.shown[1].text, "file error.");
}

TEST_F(CsvCommandsTest, NothingToStoreLeavesOkDisabled) {
  MainWindow& window = Window();
  // 118.1 MHz lies in neither band, so the only row is refused and there is nothing to store.
  WriteText(folder / "air.csv", "Location,Frequency\r\n1,118.1\r\n");
  files.answers = {(folder / "air.csv").string()};
  WithModal([&] { window.Action(WindowAction::ImportCsv)->trigger(); },
            [](QDialog& modal) {
              auto& preview = static_cast<CsvImportDialog&>(modal);
              EXPECT_EQ(preview.Summary()->text(), "No row of the file could be imported.");
              EXPECT_FALSE(preview.OkButton()->isEnabled());
              preview.reject();
            });
}

TEST_F(CsvCommandsTest, ExportWritesTheFileAndReportsWhatItCannotHold) {
  MainWindow& window = Window();
  // Busy lock is set on channel 1 so that the export has a setting the CSV file has no column for.
  workspace.Data.Channels.records[FindChannel(workspace.Data.Channels, 1)].BusyLock = 1;
  const std::filesystem::path path = folder / "out.csv";
  files.answers = {path.string()};
  window.Action(WindowAction::ExportCsv)->trigger();
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "Export CSV");
  EXPECT_EQ(prompt.shown[0].text,
            "2 channels written to out.csv.\nChannel 1: the file cannot hold busy lock.");
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
  const std::string text = ReadText(path);
  EXPECT_TRUE(text.starts_with("Location,Name,Frequency,Duplex,Offset,Tone,")) << text;
  // Channel 1's line shows an empty name and frequencies written with six decimals.
  EXPECT_NE(text.find("\r\n1,,435.500000,,0.000000,,88.5,"), std::string::npos) << text;
  // The name offered in the save dialog is recorded, and it is expected to be new.csv.
  EXPECT_EQ(files.presets, std::vector<std::string>{"new.csv"});
}

TEST_F(CsvCommandsTest, AnExportThatCannotBeWrittenSaysSo) {
  MainWindow& window = Window();
  // The "missing" folder is never made, so the write fails.
  files.answers = {(folder / "missing" / "out.csv").string()};
  window.Action(WindowAction::ExportCsv)->trigger();
  ASSERT_EQ(prompt.shown.size(), 1u);
  const std::string path = (folder / "missing" / "out.csv").string();
  // The message appends the system's error text to the path, and the icon is Critical.
  EXPECT_EQ(prompt.shown[0].text, path + " cannot be written: No such file or directory.");
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Critical);
}

// The preview as the user sees it, in both languages; written to $ZRK71_SCREENSHOT_DIR when set.
TEST_F(CsvCommandsTest, PreviewScreenshots) {
  Window();
  for (const Language language : {Language::English, Language::Chinese}) {
    // The dialog is built directly from a read result rather than through the menu, once for each
    // language.
    const LanguageTexts languageTexts(folder.path(), language);
    const auto import = ReadChannelCsvFile(kClubList, workspace);
    ASSERT_TRUE(import);
    CsvImportDialog preview(*import, languageTexts);
    preview.show();
    // grab renders the shown dialog into a pixmap without a display; a null picture would mean
    // nothing was drawn.
    const QPixmap picture = preview.grab();
    EXPECT_FALSE(picture.isNull());
    if (const char* dir = std::getenv("ZRK71_SCREENSHOT_DIR")) {
      const char* name = language == Language::English ? "csv-import.png" : "csv-import-zh.png";
      EXPECT_TRUE(picture.save(QString::fromUtf8(dir) + "/" + name));
    }
    preview.hide();
  }
}

}  // namespace
}  // namespace zrk71::testing
