// File > Print Preview... and Export PDF... driven through the main window's menu with the
// real language files: the options dialog's choices reach the printout (the selected rows,
// the card), the PDF reads back as text, and the preview shows every page of the layout.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableView>

#include "app/print_commands.h"
#include "editors/channel_list.h"
#include "editors/form_dialog.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

// The tests use the shipped language files, so captions such as "Print" and "Power" are the real
// ones.
class PrintCommandsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseShippedLanguageFiles();
  }

  // Channels 1 to `count` named N1, N2, ...
  void FillChannels(int count) {
    ChannelTable& table = workspace.Data.Channels;
    // The table is reset first, so no default records remain beyond `count`.
    table = ChannelTable{};
    for (int i = 0; i < count; ++i) {
      ChannelRecord record = NewChannelRecord(i + 1, "438.50000");
      SetFixed(record.Name, "N" + std::to_string(i + 1));
      table.records[std::size_t(i)] = record;
    }
    table.ChannelCount = std::int16_t(count);
    Window().ShowListByData();
  }

  // The PDF as text, as pdftotext (poppler-utils) reads it.
  static std::string PdfText(const std::string& path) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    // The wait is capped at 30 seconds. A missing pdftotext or a failed run shows up as a failed
    // expectation, with stderr attached.
    EXPECT_TRUE(pdftotext.waitForFinished(30000));
    EXPECT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().toStdString();
    return pdftotext.readAllStandardOutput().toStdString();
  }
};

TEST_F(PrintCommandsTest, ExportPdfPrintsTheSelectedRowsWithTheTicksOfTheDialog) {
  MainWindow& window = Window();
  FillChannels(12);
  QTableView* grid = window.ChannelGrid();
  grid->selectionModel()->clearSelection();
  // Model rows 2 and 7 are channels 3 and 8, because row numbers are 1-based.
  for (const int row : {2, 7}) {
    grid->selectionModel()->select(grid->model()->index(row, 1), QItemSelectionModel::Select);
  }
  EXPECT_EQ(window.SelectedChannels(), (std::vector<int>{3, 8}));
  const std::string pdf = (folder / "plan.pdf").string();
  files.answers = {pdf};
  bool asked = false;
  WithModal([&] { window.Action(WindowAction::ExportPdf)->trigger(); },
            [&](QDialog& modal) {
              asked = true;
              auto* dialog = dynamic_cast<FormDialog<PrintChoices>*>(&modal);
              ASSERT_NE(dialog, nullptr);
              EXPECT_EQ(dialog->windowTitle(), "Print");
              FormBuilder& fields = dialog->Fields();
              ASSERT_TRUE(fields.List("ComboRows")->isEnabled());
              // Index 1 of ComboRows limits the printout to the selected rows. activated is
              // emitted by hand because setCurrentIndex does not emit it.
              fields.List("ComboRows")->setCurrentIndex(1);
              emit fields.List("ComboRows")->activated(1);
              // The click turns the power column off; the second round checks that it is still
              // off.
              fields.Check("CheckColumn_power")->click();
              EXPECT_FALSE(fields.List("ComboCardSize")->isEnabled());
              dialog->CommandOK_Click();
            });
  ASSERT_TRUE(asked);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("N3"), std::string::npos) << text;
  EXPECT_NE(text.find("N8"), std::string::npos) << text;
  // The trailing space keeps "N1 " from matching inside "N10" to "N12". "Power" must be absent
  // because its column was turned off.
  for (const char* absent : {"N1 ", "N2 ", "N4 ", "N12", "Power"}) {
    EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
  }
  EXPECT_TRUE(prompt.shown.empty());

  // The choices stay for the next printout of the run: the rows, and the power column off.
  files.answers = {pdf};
  WithModal([&] { window.Action(WindowAction::ExportPdf)->trigger(); },
            [&](QDialog& modal) {
              auto* dialog = dynamic_cast<FormDialog<PrintChoices>*>(&modal);
              ASSERT_NE(dialog, nullptr);
              EXPECT_EQ(dialog->Fields().List("ComboRows")->currentIndex(), 1);
              EXPECT_FALSE(dialog->Fields().Check("CheckColumn_power")->isChecked());
              modal.reject();
            });
}

TEST_F(PrintCommandsTest, APdfThatCannotBeWrittenIsReported) {
  MainWindow& window = Window();
  FillChannels(3);
  // The folder "missing" is never created, so the PDF cannot be written. The message must name the
  // path, and no file may appear.
  const std::string pdf = (folder / "missing" / "plan.pdf").string();
  files.answers = {pdf};
  prompt.answers = {PromptAnswer::Ok};
  WithModal([&] { window.Action(WindowAction::ExportPdf)->trigger(); },
            [&](QDialog& modal) {
              dynamic_cast<FormDialog<PrintChoices>&>(modal).CommandOK_Click();
            });
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text.find("The PDF file could not be written."), std::string::npos);
  EXPECT_NE(prompt.shown[0].text.find(pdf), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PrintCommandsTest, ThePreviewShowsEveryPageOfTheLayout) {
  Window();
  // 200 channels are enough to need at least two pages, both as a card and as a list with a
  // settings page.
  FillChannels(200);
  for (const bool card : {false, true}) {
    PrintOptions options;
    options.card = card;
    options.settingsPage = !card;
    const std::unique_ptr<PrintPreview> preview = MakePrintPreview(*session, options, &Window());
    preview->show();
    QApplication::processEvents();
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    // The preview's page count must match the layout's own page list.
    EXPECT_EQ(pages->pageCount(), int(preview->Layout().pages.size()));
    EXPECT_GE(pages->pageCount(), 2);
    preview->close();
  }
}

}  // namespace
}  // namespace zrk71::testing
