#pragma once
// The radio link over a real serial port: QSerialPort for the bytes, QTimer for the wait timer.
// Event-driven, never blocking: received bytes are handed to the protocol from the port's
// readyRead once the receive threshold is reached.
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include "link/link_port.h"

namespace zrk71 {

class SerialLinkPort : public QObject, public LinkPort {
  Q_OBJECT

 public:
  explicit SerialLinkPort(QObject* parent = nullptr);
  ~SerialLinkPort() override;

  // A port name the system lists ("ttyUSB0", "COM3") or a path ("/dev/pts/4", a symlink).
  void SetPortName(const QString& nameOrPath) { portName_ = nameOrPath; }
  const QString& portName() const { return portName_; }

  std::string Open() override;
  void Close() override;
  bool IsOpen() const override { return port_.isOpen(); }
  bool Send(std::span<const std::uint8_t> frame) override;
  void SetReceiveThreshold(std::size_t bytes) override { gate_.SetThreshold(bytes); }
  void DiscardInput() override;
  void StartWaitTimer(std::chrono::milliseconds interval) override;
  void StopWaitTimer() override { timer_.stop(); }

 private:
  void OnReadyRead();
  void OnError(QSerialPort::SerialPortError error);

  QString portName_;
  QSerialPort port_;
  QTimer timer_;
  ReceiveGate gate_;
};

// Why a port could not be opened, in words the user can act on.
std::string OpenFailureText(const QString& portName, QSerialPort::SerialPortError error,
                            const QString& systemText);

}  // namespace zrk71
