/*
 * Turns a print layout given in millimetres into painted pages and PDF bytes. QtTextMeasure gives
 * the layout its text widths: each string is measured with an unhinted 1000-pixel font and scaled
 * to millimetres. LayOutWithFont measures with the family from PrintFontFamily, so PaintPrintPages
 * must be given that same family for the texts to fit their boxes. PrintPdf sets the page before
 * the painter begins, paints every page into an in-memory buffer, and returns empty bytes on
 * failure. WritePrintPdf turns empty bytes into an error and otherwise hands the bytes to the file
 * system's atomic write.
 */
#include "print/print_painter.h"

#include <QBuffer>
#include <QDate>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <filesystem>
#include <span>
#include <system_error>

#include "app/run_settings.h"

namespace zrk71 {

namespace {

// Widths are measured at this size in pixels and scaled: no hinting skews them.
constexpr int kMeasurePixels = 1000;
// Measured widths are taken a little wider, so that a text laid out to fit its box is never
// clipped by a renderer's rounding.
constexpr double kMeasureAllowance = 1.02;
// The PDF's resolution: the unit its coordinates are rounded to.
constexpr int kPdfDotsPerInch = 1200;
constexpr double kMmPerInch = 25.4;

// Measuring at 1000 pixels without hinting gives widths that scale linearly with point size, so
// one font per weight serves every size.
QFont MeasureFont(const QString& family, bool bold) {
  QFont font(family);
  font.setPixelSize(kMeasurePixels);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  // No ligatures: a copied or searched "Offset" stays six letters.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

// Uses the same hinting and shaping choices as the measuring font, so painted widths stay close to
// measured ones.
QFont PaintFont(const QString& family, double points, bool bold) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

QPageLayout PageLayoutFor(const PrintOptions& options) {
  // Any paper value other than Letter prints on A4.
  const QPageSize size(options.paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4);
  const QPageLayout::Orientation orientation = options.orientation == PageOrientation::Landscape
                                                   ? QPageLayout::Landscape
                                                   : QPageLayout::Portrait;
  // With zero margins the layout's millimetre coordinates start at the paper's corner, and the
  // whole sheet is the page.
  return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

QtTextMeasure::QtTextMeasure(const QString& family)
    : regular_(MeasureFont(family, false)), bold_(MeasureFont(family, true)) {}

// The advance in pixels divided by 1000 gives ems. For example, 500 pixels is 0.5 em, which at 10
// pt is 5 pt; that is converted to millimetres and then widened by 2%.
double QtTextMeasure::WidthMm(std::string_view utf8, double pointSize, bool bold) const {
  const QFontMetricsF metrics(bold ? bold_ : regular_);
  const double ems = metrics.horizontalAdvance(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))) /
                     double(kMeasurePixels);
  return ems * pointSize * kMmPerPoint * kMeasureAllowance;
}

QString PrintFontFamily(const TextSource& texts) {
  return QString::fromStdString(texts.LookupText(kPrintFontTextId));
}

PrintHeader PrintHeaderFor(const Workspace& workspace) {
  PrintHeader header;
  header.model = ModelDisplayNameFor(workspace.ModelId);
  header.bandCode = workspace.Band.BandCode;
  // Only the last part of the path is kept, so a folder name never reaches the header.
  header.fileName = std::filesystem::path(workspace.CurrentFilePath).filename().string();
  // Today's local date in ISO form (year-month-day).
  header.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
  return header;
}

PrintLayout LayOutWithFont(const RadioData& data, const PrintOptions& options,
                           const PrintHeader& header, const TextSource& texts) {
  // The family used here must also be passed to PaintPrintPages; a different font would make the
  // measured boxes wrong.
  const QtTextMeasure measure(PrintFontFamily(texts));
  return LayOutPrint(data, options, header, texts, measure);
}

void SetPrintPage(QPagedPaintDevice& device, const PrintOptions& options) {
  device.setPageLayout(PageLayoutFor(options));
}

void PaintPrintPages(const PrintLayout& layout, QPainter& painter, QPagedPaintDevice& device,
                     const QString& family, std::size_t first, std::size_t last) {
  // Millimetres to the device's units; fonts are given in points, which the device scales.
  const double scaleX = device.logicalDpiX() / kMmPerInch;
  // For the PDF writer at 1200 dpi, 1 mm is about 47.2 device units, so a 10 mm box is about 472
  // units wide.
  const double scaleY = device.logicalDpiY() / kMmPerInch;
  const auto rect = [&](const MmRect& r) {
    return QRectF(r.x * scaleX, r.y * scaleY, r.width * scaleX, r.height * scaleY);
  };
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Stops at `last` or at the end of the pages, whichever comes first; a `first` past either bound
  // paints nothing.
  for (std::size_t index = first; index <= last && index < layout.pages.size(); ++index) {
    // The device is already on a page when painting begins, so a new page is needed only between
    // two pages.
    if (index != first) device.newPage();
    const PrintPage& page = layout.pages[index];
    for (const PrintLine& line : page.lines) {
      // The single gray value is used for red, green and blue alike; the pen width is scaled
      // horizontally only.
      QPen pen(QColor(line.gray, line.gray, line.gray));
      pen.setWidthF(line.widthMm * scaleX);
      // Flat caps end a rule exactly at its end points instead of extending it by half its width.
      pen.setCapStyle(Qt::FlatCap);
      painter.setPen(pen);
      painter.drawLine(QPointF(line.x1 * scaleX, line.y1 * scaleY),
                       QPointF(line.x2 * scaleX, line.y2 * scaleY));
    }
    // Texts are always black; this resets the gray pen left by the rules.
    painter.setPen(Qt::black);
    for (const PrintText& text : page.texts) {
      painter.setFont(PaintFont(family, text.pointSize, text.bold));
      // Each text is centred vertically in its box and kept on one line, never wrapped.
      int flags = Qt::AlignVCenter | Qt::TextSingleLine;
      flags |= text.align == TextAlign::Right    ? Qt::AlignRight
               : text.align == TextAlign::Center ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
      painter.drawText(rect(text.box), flags, QString::fromStdString(text.text));
    }
  }
}

QByteArray PrintPdf(const PrintLayout& layout, const PrintOptions& options,
                    const QString& family, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // An empty result means failure, which WritePrintPdf reports as an I/O error.
  if (!buffer.open(QIODevice::WriteOnly)) return {};
  {
    // The writer lives in its own scope, so it is finished and gone before the buffer is closed
    // and the bytes are returned.
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfDotsPerInch);
    writer.setTitle(title);
    // The page must be set before the painter begins, because the painter opens the first page
    // with that layout.
    SetPrintPage(writer, options);
    QPainter painter;
    if (!painter.begin(&writer)) return {};
    // A layout with no pages paints nothing.
    if (!layout.pages.empty()) {
      PaintPrintPages(layout, painter, writer, family, 0, layout.pages.size() - 1);
    }
    painter.end();
  }
  buffer.close();
  return bytes;
}

FileStatus WritePrintPdf(const PrintLayout& layout, const PrintOptions& options,
                         const QString& family, const QString& title, const std::string& path,
                         FileSystem& files) {
  const QByteArray pdf = PrintPdf(layout, options, family, title);
  // Nothing is written when no PDF could be made.
  if (pdf.isEmpty()) return FileStatus{std::make_error_code(std::errc::io_error)};
  const auto* data = reinterpret_cast<const std::uint8_t*>(pdf.constData());
  return files.WriteFileAtomically(path, std::span<const std::uint8_t>(data, std::size_t(pdf.size())));
}

}  // namespace zrk71
