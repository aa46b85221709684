#pragma once
// The virtual radio as a port: the radio model answers in-process, its bytes paced at the line
// speed by a timer of the event loop, so a transfer looks and takes as long as with a real radio
// and the cable's echo. No pseudo-terminal, no hardware.
#include <QObject>
#include <QTimer>

#include "link/link_port.h"
#include "link/paced_line.h"
#include "link/virtual_radio.h"

namespace zrk71 {

class VirtualRadioPort : public QObject, public LinkPort {
  Q_OBJECT

 public:
  // baud 0: as fast as the event loop goes.
  explicit VirtualRadioPort(VirtualRadio& radio, int baud = 9600, QObject* parent = nullptr);

  std::string Open() override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  bool Send(std::span<const std::uint8_t> frame) override;

 private:
  void ScheduleDelivery();
  void Deliver();

  VirtualRadio& radio_;
  PacedLine line_;
  bool open_ = false;
  QTimer deliveryTimer_;
};

}  // namespace zrk71
