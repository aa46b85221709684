/*
 * Runs the two CSV commands against the session: each asks for a file through the session's file
 * chooser, calls the channel CSV reader or writer on the workspace, and reports through the
 * session's prompt. An import stops with a message on a read failure or a file-level problem.
 * Otherwise it is shown in the preview dialog, stored only when the preview is accepted, and
 * followed by the owner's redraw callback. An export offers the workspace file's name with a .csv
 * extension and lists what the written file lost.
 */
#include "app/csv_commands.h"

#include <QWidget>

#include "app/csv_import_dialog.h"
#include "base/fixed_messages.h"
#include "base/texts.h"
#include "editors/channel_csv.h"

namespace zrk71 {

namespace {

constexpr int kLossLinesShown = 15;       // a message box taller than this scrolls off the screen
constexpr int kTextCsvMoreLosses = 7042;  // and %1 more channels.

}  // namespace

CsvCommands::CsvCommands(Session& session, QWidget& window, std::function<void()> redraw)
    : session_(session), window_(window), redraw_(std::move(redraw)) {}

FileFilter CsvCommands::CsvFileFilter() const {
  return {session_.texts.LookupText(kTextCsvFilterName), "*.csv", {}};
}

void CsvCommands::ImportCsv() {
  const std::optional<std::string> path = session_.files.ChooseFileToOpenOf(CsvFileFilter());
  if (!path) return;
  const std::string title = session_.texts.LookupText(kTextCsvImportCaption);
  const auto import = ReadChannelCsvFile(*path, session_.workspace);
  if (!import) {
    std::string said = CsvReadFailureText(import.Error, *path, session_.texts);
    // A failure with no specific text still gets a message: the fixed file-error text.
    if (said.empty()) said = FixedText(session_.texts, FixedTextId::FileError);
    session_.prompt.Show(said, title, PromptIcon::Critical);
    return;
  }
  // A file-level problem stops the import before the preview, so nothing is stored.
  if (import->problem != CsvFileProblem::None) {
    session_.prompt.Show(CsvProblemText(*import, session_.texts), title, PromptIcon::Warning);
    return;
  }
  CsvImportDialog preview(*import, session_.texts, &window_);
  if (preview.exec() != QDialog::Accepted) return;
  ImportChannelCsv(*import, session_.workspace);
  // The callback may be empty; it runs only once the rows were stored.
  if (redraw_) redraw_();
}

void CsvCommands::ExportCsv() {
  const std::filesystem::path preset =
      std::filesystem::path(session_.workspace.CurrentFilePath).replace_extension(".csv");
  const std::optional<std::string> path =
      session_.files.ChooseFileToSaveOf(preset.string(), CsvFileFilter());
  if (!path) return;
  const std::string title = session_.texts.LookupText(kTextCsvExportCaption);
  const auto written = WriteChannelCsvFile(session_.workspace, *path);
  if (!written) {
    session_.prompt.Show(
        FillText(session_.texts.LookupText(kTextCsvCannotWrite), {*path, written.Reason()}),
        title, PromptIcon::Critical);
    return;
  }
  std::string report =
      CsvExportSummary(*written, std::filesystem::path(*path).filename().string(), session_.texts);
  const int losses = static_cast<int>(written->losses.size());
  for (int i = 0; i < losses && i < kLossLinesShown; ++i) {
    report += "\n" + CsvLossText(written->losses[static_cast<std::size_t>(i)], session_.texts);
  }
  // Example: 20 losses give 15 loss lines and then the remaining-count line with %1 = 5.
  if (losses > kLossLinesShown) {
    report += "\n" + QString::fromStdString(session_.texts.LookupText(kTextCsvMoreLosses))
                         .arg(losses - kLossLinesShown)
                         .toStdString();
  }
  // The icon tells a full export from a lossy one: Information when nothing was lost, Warning
  // otherwise.
  session_.prompt.Show(report, title,
                       written->losses.empty() ? PromptIcon::Information : PromptIcon::Warning);
}

}  // namespace zrk71
