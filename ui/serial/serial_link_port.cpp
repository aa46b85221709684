#include "serial/serial_link_port.h"

#include <QFileInfo>

#include "link/serial_line.h"

namespace zrk71 {

namespace {
constexpr qint32 kLineBaud = 9600;
}  // namespace

SerialLinkPort::SerialLinkPort(const TextSource& texts, QObject* parent,
                               const PortSystem& system)
    : QObject(parent), texts_(texts), system_(system) {
  connect(&port_, &QSerialPort::readyRead, this, &SerialLinkPort::OnReadyRead);
  connect(&port_, &QSerialPort::errorOccurred, this, &SerialLinkPort::OnError);
}

SerialLinkPort::~SerialLinkPort() {
  port_.close();
}

std::string OpenFailureText(const QString& portName, QSerialPort::SerialPortError error,
                            const QString& systemText, const TextSource& texts,
                            const PortSystem& system) {
  SerialOpenFailure failure = SerialOpenFailure::Other;
  switch (error) {
    case QSerialPort::DeviceNotFoundError:
      failure = SerialOpenFailure::NotThere;
      break;
    case QSerialPort::PermissionError: {
      // Qt says "permission" for a port that another program holds, too.
      const QFileInfo device(portName.startsWith('/') ? portName
                                                      : QStringLiteral("/dev/") + portName);
      failure = device.exists() && (!device.isReadable() || !device.isWritable())
                    ? SerialOpenFailure::NoPermission
                    : SerialOpenFailure::Busy;
      break;
    }
    case QSerialPort::OpenError:
      failure = SerialOpenFailure::AlreadyOpen;
      break;
    default:
      break;
  }
  return SerialOpenFailureText(portName.toStdString(), failure, systemText.toStdString(), texts,
                               system);
}

std::string PortStoppedText(const QString& portName, const TextSource& texts,
                            const PortSystem& system) {
  return SerialStoppedText(portName.toStdString(), texts, system);
}

std::string SerialLinkPort::Open() {
  if (port_.isOpen()) return {};
  port_.setPortName(portName_);
  if (!port_.open(QIODevice::ReadWrite)) {
    return OpenFailureText(portName_, port_.error(), port_.errorString(), texts_, system_);
  }
  port_.setBaudRate(kLineBaud);
  port_.setDataBits(QSerialPort::Data8);
  port_.setParity(QSerialPort::NoParity);
  port_.setStopBits(QSerialPort::OneStop);
  port_.setFlowControl(QSerialPort::NoFlowControl);
  port_.clearError();
  return {};
}

void SerialLinkPort::Close() {
  if (port_.isOpen()) port_.close();
}

bool SerialLinkPort::Send(std::span<const std::uint8_t> frame) {
  if (!port_.isOpen()) return false;
  const QByteArray bytes(reinterpret_cast<const char*>(frame.data()),
                         static_cast<qsizetype>(frame.size()));
  if (port_.write(bytes) != bytes.size()) return false;
  port_.flush();  // hand the frame to the system now rather than on the next event-loop pass
  return true;
}

void SerialLinkPort::DiscardInput() {
  if (port_.isOpen()) {
    port_.readAll();
    port_.clear(QSerialPort::Input);
  }
}

void SerialLinkPort::OnReadyRead() {
  const QByteArray bytes = port_.readAll();
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  if (!bytes.isEmpty() && receiver_ != nullptr) {
    receiver_->OnReceive(std::span(data, static_cast<std::size_t>(bytes.size())));
  }
}

void SerialLinkPort::OnError(QSerialPort::SerialPortError error) {
  // A vanished device keeps raising read errors until the port is closed: close it at the first.
  if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError &&
      error != QSerialPort::WriteError) {
    return;
  }
  if (!port_.isOpen()) return;
  const std::string reason = PortStoppedText(portName_, texts_, system_);
  Close();
  if (receiver_ != nullptr) receiver_->OnPortLost(reason);
}

}  // namespace zrk71
