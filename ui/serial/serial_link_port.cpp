// The serial port on Qt's serial port (Linux).
#include "serial/serial_link_port.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>

#include "link/serial_line.h"
#include "serial/port_list.h"
#include "serial/qt_serial_failure.h"

namespace zrk71 {

namespace {
// The line runs at 9600 baud, 8 data bits, no parity, one stop bit and no flow control.
constexpr qint32 kLineBaud = 9600;
}  // namespace

struct SerialLinkPort::Line {
  QSerialPort port;
};

SerialLinkPort::SerialLinkPort(const TextSource& texts, QObject* parent,
                               const PortSystem& system)
    : QObject(parent), texts_(texts), system_(system), line_(std::make_unique<Line>()) {
  QSerialPort& port = line_->port;
  // Everything available is read on each readyRead and passed on; Deliver drops empty reads.
  connect(&port, &QSerialPort::readyRead, this, [this, &port] {
    const QByteArray bytes = port.readAll();
    Deliver(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                      static_cast<std::size_t>(bytes.size())));
  });
  connect(&port, &QSerialPort::errorOccurred, this, [this, &port](QSerialPort::SerialPortError error) {
    // A vanished device keeps raising read errors until the port is closed: close it at the
    // first.
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError &&
        error != QSerialPort::WriteError) {
      return;
    }
    // Errors raised after the port is closed are ignored, so a loss is reported only once.
    if (!port.isOpen()) return;
    // The reason is taken first, the port is then closed, and only then is the receiver told, so
    // the receiver sees a closed port.
    const std::string reason = PortStoppedText(portName_, texts_, system_);
    Close();
    ReportLost(reason);
  });
}

// Closes the port before the Line and its QSerialPort are destroyed.
SerialLinkPort::~SerialLinkPort() {
  line_->port.close();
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
      // A bare name is looked up under /dev (for example "ttyUSB0" becomes "/dev/ttyUSB0"). A file
      // that exists but cannot be read or written means no permission; any other case, including a
      // missing file, is taken as busy.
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

std::string SerialLinkPort::Open() {
  QSerialPort& port = line_->port;
  // Opening an open port succeeds; an empty string always means success.
  if (port.isOpen()) return {};
  port.setPortName(portName_);
  if (!port.open(QIODevice::ReadWrite)) {
    return OpenFailureText(portName_, port.error(), port.errorString(), texts_, system_);
  }
  // The line settings are applied after a successful open.
  port.setBaudRate(kLineBaud);
  port.setDataBits(QSerialPort::Data8);
  port.setParity(QSerialPort::NoParity);
  port.setStopBits(QSerialPort::OneStop);
  port.setFlowControl(QSerialPort::NoFlowControl);
  // The port starts with no error recorded from opening and setup.
  port.clearError();
  return {};
}

void SerialLinkPort::Close() {
  if (line_->port.isOpen()) line_->port.close();
}

bool SerialLinkPort::IsOpen() const {
  return line_->port.isOpen();
}

bool SerialLinkPort::Send(std::span<const std::uint8_t> frame) {
  QSerialPort& port = line_->port;
  if (!port.isOpen()) return false;
  const QByteArray bytes(reinterpret_cast<const char*>(frame.data()),
                         static_cast<qsizetype>(frame.size()));
  // A partial write counts as a failed send.
  if (port.write(bytes) != bytes.size()) return false;
  port.flush();  // hand the frame to the system now rather than on the next event-loop pass
  return true;
}

void SerialLinkPort::DiscardInput() {
  QSerialPort& port = line_->port;
  if (port.isOpen()) {
    // Drops bytes Qt has already buffered, then the system's pending input.
    port.readAll();
    port.clear(QSerialPort::Input);
  }
}

// Entries get number 0 here; ListSerialPorts assigns the numbers.
QList<SerialPortEntry> MachineSerialPorts() {
  QList<SerialPortEntry> entries;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    entries.append({0, info.portName(), info.systemLocation(), info.description()});
  }
  return entries;
}

}  // namespace zrk71
