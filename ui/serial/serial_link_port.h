#pragma once
// The radio link over a real serial port. Event-driven, never blocking: received bytes are handed
// over from the port's readyRead as they come.
#include <QObject>
#include <QSerialPort>
#include <QString>

#include "base/texts.h"
#include "link/link_port.h"
#include "link/port_trouble.h"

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
  bool IsOpen() const override { return port_.isOpen(); }
  bool Send(std::span<const std::uint8_t> frame) override;
  void DiscardInput() override;

 private:
  void OnReadyRead();
  void OnError(QSerialPort::SerialPortError error);

  const TextSource& texts_;
  const PortSystem& system_;
  QString portName_;
  QSerialPort port_;
};

// Why a port could not be opened, in words the user can act on: with the group to join, the
// program that holds the port or the service that claims the cable, where `system` can tell.
std::string OpenFailureText(const QString& portName, QSerialPort::SerialPortError error,
                            const QString& systemText, const TextSource& texts,
                            const PortSystem& system = MachinePortSystem());
// The message of a port that went away while open.
std::string PortStoppedText(const QString& portName, const TextSource& texts,
                            const PortSystem& system = MachinePortSystem());

}  // namespace zrk71
