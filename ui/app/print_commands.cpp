/*
 * The three print commands share one path through AskOptions. It reads the grid's selection and
 * runs the options dialog over choices kept in the object for the run. It turns them into
 * PrintOptions and refuses any choice that would print no channel. Print then goes through the
 * system printer dialog, PrintPreview opens a preview that paints on request, and ExportPdf asks
 * for a file name and writes a PDF. Each lays out the session's data with LayOutWithFont and names
 * the document with the title text filled with the header's model.
 */
#include "app/print_commands.h"

#include "app/accessible_names.h"

#include <QPainter>
#include <QPrintDialog>
#include <filesystem>

#include "editors/form_dialog.h"
#include "print/print_painter.h"

namespace zrk71 {

namespace {

// The title text is looked up by id and its placeholder filled with the model from the print
// header.
QString PrintTitle(const Session& session, const PrintHeader& header) {
  return QString::fromStdString(
      FillText(session.texts.LookupText(kPrintTitleTextId), {header.model}));
}

void PaintAll(const PrintLayout& layout, QPrinter& printer, const QString& family) {
  QPainter painter;
  // If the painter cannot begin on the printer, nothing is painted and end is not called.
  if (!painter.begin(&printer)) return;
  // A three-page layout paints pages 0 through 2. The empty check also keeps size() - 1 from
  // wrapping around below zero.
  if (!layout.pages.empty()) PaintPrintPages(layout, painter, printer, family, 0, layout.pages.size() - 1);
  painter.end();
}

void PreparePrinter(QPrinter& printer, const PrintOptions& options) {
  // Full-page mode puts the painter's origin at the paper's corner rather than the printable
  // area's, before SetPrintPage applies the page settings.
  printer.setFullPage(true);
  SetPrintPage(printer, options);
}

}  // namespace

std::unique_ptr<QDialog> MakePrintOptionsDialog(Session& session, PrintChoices& choices,
                                                QWidget* parent) {
  return std::make_unique<FormDialog<PrintChoices>>(
      "frmPrint", kPrintDialogCaptionId, choices, PrintFields(session.texts), session.texts, 3,
      [&choices](PrintChoices& working) {
        choices = working;
        return true;
      },
      parent);
}

PrintPreview::PrintPreview(PrintLayout layout, const PrintOptions& options, QString family,
                           QWidget* parent)
    : QPrintPreviewDialog(&previewPrinter, parent),
      layout_(std::move(layout)),
      family_(std::move(family)) {
  setObjectName("frmPrintPreview");
  PreparePrinter(previewPrinter, options);
  // The preview may ask to paint many times. The layout and font family are kept in the object, so
  // each request paints the same pages.
  connect(this, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { PaintAll(layout_, *target, family_); });
}

std::unique_ptr<PrintPreview> MakePrintPreview(Session& session, const PrintOptions& options,
                                               QWidget* parent) {
  const PrintHeader header = PrintHeaderFor(session.workspace);
  PrintLayout layout = LayOutWithFont(session.workspace.Data, options, header, session.texts);
  auto preview = std::make_unique<PrintPreview>(std::move(layout), options,
                                                PrintFontFamily(session.texts), parent);
  preview->setWindowTitle(PrintTitle(session, header));
  // Qt's own preview has no labels beside its page box and pages: they take the window's name.
  NameControls(*preview);
  return preview;
}

PrintCommands::PrintCommands(Session& session, QWidget& window,
                             std::function<std::vector<int>()> selected)
    : session_(session), window_(window), selected_(std::move(selected)) {}

std::optional<PrintOptions> PrintCommands::AskOptions() {
  // Without a selection function the selection counts as empty.
  const std::vector<int> selected = selected_ ? selected_() : std::vector<int>{};
  choices_.rowsSelected = !selected.empty();
  // choices_ lasts across calls. With nothing selected now, the selected-rows choice left from an
  // earlier call is reset to 0.
  if (!choices_.rowsSelected) choices_.selectedRows = 0;
  const std::unique_ptr<QDialog> dialog = MakePrintOptionsDialog(session_, choices_, &window_);
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  const PrintOptions options = PrintOptionsFrom(choices_, selected);
  // The check runs on the options as chosen. Printing nothing shows a warning and gives nullopt,
  // just as a cancel does.
  if (ChannelsToPrint(session_.workspace.Data, options).empty()) {
    session_.prompt.Show(session_.texts.LookupText(kTextPrintNothing),
                         session_.texts.LookupText(kPrintDialogCaptionId), PromptIcon::Warning);
    return std::nullopt;
  }
  return options;
}

void PrintCommands::Print() {
  const std::optional<PrintOptions> options = AskOptions();
  if (!options) return;
  // The real printer uses high resolution; the preview's printer uses screen resolution.
  QPrinter printer(QPrinter::HighResolution);
  PreparePrinter(printer, *options);
  const PrintHeader header = PrintHeaderFor(session_.workspace);
  printer.setDocName(PrintTitle(session_, header));
  // Cancelling the system dialog ends the command before anything is laid out.
  QPrintDialog dialog(&printer, &window_);
  if (dialog.exec() != QDialog::Accepted) return;
  const PrintLayout layout =
      LayOutWithFont(session_.workspace.Data, *options, header, session_.texts);
  PaintAll(layout, printer, PrintFontFamily(session_.texts));
}

void PrintCommands::PrintPreview() {
  const std::optional<PrintOptions> options = AskOptions();
  if (!options) return;
  // The preview is modal and, held by a temporary unique_ptr, is destroyed as soon as exec
  // returns.
  MakePrintPreview(session_, *options, &window_)->exec();
}

void PrintCommands::ExportPdf() {
  const std::optional<PrintOptions> options = AskOptions();
  if (!options) return;
  // The preset is the current file's path with a .pdf extension, so "new.dat" becomes "new.pdf".
  const std::filesystem::path preset =
      std::filesystem::path(session_.workspace.CurrentFilePath).replace_extension(".pdf");
  const std::optional<std::string> path = session_.files.ChooseFileToSaveOf(
      preset.string(), {session_.texts.LookupText(kTextPdfFilter), "*.pdf", {}});
  // An empty path is treated as a cancel.
  if (!path || path->empty()) return;
  // The result is not needed here: on failure WritePdf has already told the user why.
  WritePdf(*options, *path);
}

bool PrintCommands::WritePdf(const PrintOptions& options, const std::string& path) {
  const PrintHeader header = PrintHeaderFor(session_.workspace);
  const PrintLayout layout = LayOutWithFont(session_.workspace.Data, options, header, session_.texts);
  const FileStatus written = WritePrintPdf(layout, options, PrintFontFamily(session_.texts),
                                           PrintTitle(session_, header), path, RealFileSystem());
  // A successful status converts to true. Otherwise the message names the path and the status's
  // reason.
  if (written) return true;
  session_.prompt.Show(session_.texts.LookupText(kTextPdfNotWritten) + "\n" + path + ": " +
                           written.Reason(),
                       session_.texts.LookupText(kPrintDialogCaptionId), PromptIcon::Critical);
  return false;
}

}  // namespace zrk71
