#pragma once
// The radio link over a real serial port. Event-driven, never blocking: received bytes are handed
// over as they come. On Linux the port is Qt's serial port, its bytes handed over at its
// readyRead; on Windows, where the program is built without Qt Serial Port, the system's own
// serial calls (link/serial_line.h) polled by a timer of the event loop. Both give the same
// messages.
#include <QObject>
#include <QString>
#include <memory>

#include "base/texts.h"
#include "link/link_port.h"
#include "link/port_trouble.h"
#include "link/serial_line.h"

namespace zrk71 {

class SerialLinkPort : public QObject, public LinkPort {
  Q_OBJECT

 public:
  // `texts` gives the messages of a port that cannot be opened or stops working, `system` what
  // the machine tells about the port's trouble.
  explicit SerialLinkPort(const TextSource& texts, QObject* parent = nullptr,
                          const PortSystem& system = MachinePortSystem());
  ~SerialLinkPort() override;

  // A port name the system lists ("ttyUSB0", "COM3") or a path ("/dev/pts/4", a symlink).
  void SetPortName(const QString& nameOrPath) { portName_ = nameOrPath; }
  const QString& portName() const { return portName_; }

  std::string Open() override;
  void Close() override;
  bool IsOpen() const override;
  bool Send(std::span<const std::uint8_t> frame) override;
  void DiscardInput() override;

 private:
  void Deliver(std::span<const std::uint8_t> bytes) {
    if (!bytes.empty() && receiver_ != nullptr) receiver_->OnReceive(bytes);
  }
  // The port failed while open and is closed already.
  void ReportLost(const std::string& reason) {
    if (receiver_ != nullptr) receiver_->OnPortLost(reason);
  }

  struct Line;  // the platform's port
  const TextSource& texts_;
  const PortSystem& system_;
  QString portName_;
  std::unique_ptr<Line> line_;
};

// The message of a port that went away while open.
inline std::string PortStoppedText(const QString& portName, const TextSource& texts,
                                   const PortSystem& system = MachinePortSystem()) {
  return SerialStoppedText(portName.toStdString(), texts, system);
}

}  // namespace zrk71
