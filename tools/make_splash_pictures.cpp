// Draws the start-up pictures resources/StartE.jpg and resources/StartC.jpg. Run once when the
// design changes; the pictures are committed. Build and run:
//   g++ -std=c++20 -fPIC tools/make_splash_pictures.cpp -o /tmp/make_splash \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/make_splash
//       resources
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

// Draw renders one 520 by 300 picture and writes it to path; the title and layout are shared,
// while the caller supplies the language-specific subtitle and note.
void Draw(const QString& path, const QString& subtitle, const QString& note) {
  // Format_RGB32 has no alpha channel, and the gradient fill below covers every pixel, so no
  // earlier fill is needed.
  QImage image(520, 300, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient background(0, 0, 0, image.height());
  background.setColorAt(0, QColor(250, 251, 253));
  background.setColorAt(1, QColor(226, 233, 244));
  painter.fillRect(image.rect(), background);
  // This draws an 8-pixel band across the top in the title's blue.
  painter.fillRect(QRect(0, 0, image.width(), 8), QColor(0, 0, 155));

  QFont title("DejaVu Sans", 40, QFont::Bold);
  painter.setFont(title);
  painter.setPen(QColor(0, 0, 155));
  painter.drawText(QRect(0, 70, image.width(), 80), Qt::AlignCenter, "ZR-K71TAX");

  QFont sub("WenQuanYi Micro Hei", 16);
  painter.setFont(sub);
  painter.setPen(QColor(60, 60, 80));
  painter.drawText(QRect(0, 150, image.width(), 40), Qt::AlignCenter, subtitle);

  // An alpha of 90 out of 255 makes the divider about a third opaque; it runs from x 140 to 380,
  // centred on the 520-pixel width.
  painter.setPen(QColor(0, 0, 155, 90));
  painter.drawLine(140, 200, image.width() - 140, 200);
  QFont small("WenQuanYi Micro Hei", 10);
  painter.setFont(small);
  painter.setPen(QColor(90, 90, 110));
  painter.drawText(QRect(0, 210, image.width(), 30), Qt::AlignCenter, note);
  painter.end();
  image.save(path, "JPG", 92);
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  // Without an argument, both pictures are written to the current directory.
  const QString folder = argc > 1 ? argv[1] : ".";
  Draw(folder + "/StartE.jpg", "Programming Software", "VHF / UHF dual-band hand-held radio");
  // fromUtf8 decodes the Chinese text from the source file's UTF-8 bytes.
  Draw(folder + "/StartC.jpg", QString::fromUtf8("写频软件"),
       QString::fromUtf8("VHF / UHF 双段手持对讲机"));
  return 0;
}
