#pragma once
// The ports and timers of a fleet's transfers on the Qt event loop: serial ports by name or
// path, and "virtual" for a virtual radio of the caller's.
#include <QString>
#include <memory>

#include "fleet/fleet_transfers.h"
#include "app/port_choice.h"
#include "serial/qt_link_timer.h"
#include "serial/serial_link_port.h"
#include "serial/virtual_radio_port.h"

namespace zrk71 {

class QtFleetLinks : public FleetLinks {
 public:
  // `virtualRadio` answers on the port "virtual" (none: that port is a serial port's name).
  explicit QtFleetLinks(const TextSource& texts, VirtualRadio* virtualRadio = nullptr,
                        int virtualBaud = 9600)
      : texts_(texts), virtualRadio_(virtualRadio), virtualBaud_(virtualBaud) {}

  std::unique_ptr<LinkPort> MakePort(const std::string& port) override {
    if (virtualRadio_ != nullptr && port == kVirtualPortName) {
      return std::make_unique<VirtualRadioPort>(*virtualRadio_, virtualBaud_);
    }
    auto serial = std::make_unique<SerialLinkPort>(texts_);
    serial->SetPortName(QString::fromStdString(port));
    return serial;
  }
  std::unique_ptr<LinkTimer> MakeTimer() override { return std::make_unique<QtLinkTimer>(); }

 private:
  const TextSource& texts_;
  VirtualRadio* virtualRadio_;
  int virtualBaud_;
};

}  // namespace zrk71
