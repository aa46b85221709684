#pragma once
// Paints a printout's layout (core/print/print_layout.h) on a paged device: the PDF writer of
// zrk71-cli and of Export PDF, the printer and the print preview of the window. Qt Gui only,
// so that the command-line tool paints without the window's libraries.
#include <QByteArray>
#include <QFont>
#include <QString>
#include <string>

#include "print/print_layout.h"
#include "base/file_system.h"
#include "document/workspace.h"

class QPagedPaintDevice;
class QPainter;

namespace zrk71 {

// Measures with the font the printout is painted in.
class QtTextMeasure final : public TextMeasure {
 public:
  explicit QtTextMeasure(const QString& family);
  double WidthMm(std::string_view utf8, double pointSize, bool bold) const override;

 private:
  QFont regular_;
  QFont bold_;
};

// The font family of the printout in the active language (one with every character the
// language's texts use: the Chinese texts print in a font that has them).
QString PrintFontFamily(const TextSource& texts);

// The header of the printout of `workspace`: the model, its band, the file's name and today.
PrintHeader PrintHeaderFor(const Workspace& workspace);

// The layout measured with the printout's font.
PrintLayout LayOutWithFont(const RadioData& data, const PrintOptions& options,
                           const PrintHeader& header, const TextSource& texts);

// Paints the pages `first` to `last` (from 0) onto a painter begun on `device`, whose page
// is the layout's page at full size (no margins); a new page is begun between two.
void PaintPrintPages(const PrintLayout& layout, QPainter& painter, QPagedPaintDevice& device,
                     const QString& family, std::size_t first, std::size_t last);
// Sets the device's page to the layout's paper and orientation, without margins.
void SetPrintPage(QPagedPaintDevice& device, const PrintOptions& options);

// The PDF of the layout; its fonts are embedded. Empty when it cannot be made.
QByteArray PrintPdf(const PrintLayout& layout, const PrintOptions& options,
                    const QString& family, const QString& title);

// The PDF written to `path` through the safe save of `files`.
FileStatus WritePrintPdf(const PrintLayout& layout, const PrintOptions& options,
                         const QString& family, const QString& title, const std::string& path,
                         FileSystem& files);

}  // namespace zrk71
