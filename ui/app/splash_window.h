#pragma once
// The start-up picture: shown for 2000 ms, or until it is clicked.
#include <QTimer>
#include <QWidget>

namespace zrk71 {

inline constexpr int kSplashMilliseconds = 2000;

class SplashWindow : public QWidget {
  Q_OBJECT

 public:
  // An empty or missing picture shows an empty window.
  explicit SplashWindow(const QString& picturePath, QWidget* parent = nullptr);
  void Start();
  bool HasPicture() const { return hasPicture_; }

 signals:
  // Emitted once, by the timer or the click that comes first.
  void Finished();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Finish();

  QTimer timer_;
  bool hasPicture_ = false;
  bool finished_ = false;
};

}  // namespace zrk71
