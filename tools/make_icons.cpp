// Draws the program's icon resources/linux/icons/zrk71-<size>.png in the sizes the desktop's
// hicolor theme uses. Run once when the design changes; the pictures are committed. Build and run:
//   g++ -std=c++20 -fPIC tools/make_icons.cpp -o /tmp/make_icons \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/make_icons \
//       resources/linux/icons
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A hand-held radio in the splash picture's blue: body, antenna, display and keypad.
QImage Draw(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 256.0, size / 256.0);

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(40, 40, 48));
  painter.drawRoundedRect(QRectF(150, 8, 22, 80), 8, 8);  // antenna

  QLinearGradient body(0, 60, 0, 250);
  body.setColorAt(0, QColor(30, 60, 190));
  body.setColorAt(1, QColor(0, 0, 130));
  painter.setBrush(body);
  painter.drawRoundedRect(QRectF(62, 60, 132, 190), 26, 26);

  painter.setBrush(QColor(190, 230, 200));  // display
  painter.drawRoundedRect(QRectF(82, 84, 92, 50), 8, 8);
  painter.setBrush(QColor(20, 70, 40));
  for (int bar = 0; bar < 4; ++bar) {
    painter.drawRect(QRectF(92 + bar * 12, 118 - bar * 7, 8, 8 + bar * 7));
  }

  painter.setBrush(QColor(235, 240, 250));  // keypad
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      painter.drawRoundedRect(QRectF(84 + column * 32, 150 + row * 30, 24, 20), 5, 5);
    }
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    if (!Draw(size).save(QStringLiteral("%1/zrk71-%2.png").arg(folder).arg(size))) return 1;
  }
  return 0;
}
