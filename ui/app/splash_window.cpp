/*
 * Shows a frameless splash picture centred on the primary screen. It signals Finished once, when
 * its single-shot timer runs out or the window is clicked, whichever comes first.
 */
#include "app/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace zrk71 {

SplashWindow::SplashWindow(const QString& picturePath, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("frmSplash");
  auto* picture = new QLabel(this);
  picture->setObjectName("imgSplash");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture);
  QPixmap pixmap;
  if (!picturePath.isEmpty() && pixmap.load(picturePath)) {
    hasPicture_ = true;
    picture->setPixmap(pixmap);
    setFixedSize(pixmap.size());
  } else {
    // Without a loadable picture, the window keeps a fixed size of 480 by 300.
    setFixedSize(480, 300);
  }
  timer_.setSingleShot(true);
  timer_.setInterval(kSplashMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &SplashWindow::Finish);
}

void SplashWindow::Start() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centred in the screen's available area, which leaves out areas such as task bars.
    move(screen->availableGeometry().center() - rect().center());
  }
  show();
  // repaint draws the picture at once rather than waiting for the event loop.
  repaint();
  timer_.start();
}

void SplashWindow::mousePressEvent(QMouseEvent*) {
  Finish();
}

void SplashWindow::Finish() {
  // The flag keeps a click after the timer, or a second click, from emitting Finished again.
  if (finished_) return;
  finished_ = true;
  timer_.stop();
  hide();
  emit Finished();
}

}  // namespace zrk71
