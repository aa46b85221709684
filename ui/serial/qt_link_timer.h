#pragma once
// The protocol's wait timer on the Qt event loop.
#include <QObject>
#include <QTimer>

#include "link/link_port.h"

namespace zrk71 {

class QtLinkTimer : public QObject, public LinkTimer {
  Q_OBJECT

 public:
  explicit QtLinkTimer(QObject* parent = nullptr) : QObject(parent) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { Expire(); });
  }
  void Start(std::chrono::milliseconds interval) override {
    timer_.start(static_cast<int>(interval.count()));
  }
  void Stop() override { timer_.stop(); }

 private:
  QTimer timer_;
};

}  // namespace zrk71
