#pragma once
// File > Print..., Print Preview... and Export PDF...: the print options dialog (a field table,
// core/print/print_form.h), then the printer's dialog, the preview or the PDF file. All three
// paint the layout of core/print/print_layout.h with ui/print, as zrk71-cli print does.
#include <QDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "print/print_form.h"
#include "app/session.h"

class QWidget;

namespace zrk71 {

// The print options dialog over `choices`, which OK changes ("print" for --dialog).
std::unique_ptr<QDialog> MakePrintOptionsDialog(Session& session, PrintChoices& choices,
                                                QWidget* parent);

// The printer a preview paints on, made before the preview that holds it.
struct PreviewPrinter {
  QPrinter previewPrinter{QPrinter::ScreenResolution};
};

// The preview of a layout: every page, painted when the preview asks.
class PrintPreview : private PreviewPrinter, public QPrintPreviewDialog {
 public:
  PrintPreview(PrintLayout layout, const PrintOptions& options, QString family, QWidget* parent);
  const PrintLayout& Layout() const { return layout_; }

 private:
  PrintLayout layout_;
  QString family_;
};

// The preview of the session's data as the choices make it ("print-preview" for --dialog).
std::unique_ptr<PrintPreview> MakePrintPreview(Session& session, const PrintOptions& options,
                                               QWidget* parent);

class PrintCommands {
 public:
  // `selected` gives the channel numbers of the rows selected in the channel grid.
  PrintCommands(Session& session, QWidget& window, std::function<std::vector<int>()> selected);

  void Print();
  void PrintPreview();
  void ExportPdf();

  // The options dialog; nullopt when it was cancelled or nothing would be printed (said).
  std::optional<PrintOptions> AskOptions();
  // The PDF of `options` written to `path`; false after saying why.
  bool WritePdf(const PrintOptions& options, const std::string& path);

 private:
  Session& session_;
  QWidget& window_;
  std::function<std::vector<int>()> selected_;
  PrintChoices choices_ = DefaultPrintChoices();  // as the user left them, for the run
};

}  // namespace zrk71
