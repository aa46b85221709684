// The serial port on Windows, where the program is built without Qt Serial Port: the system's
// communications calls (link/serial_line.h), polled by a timer of the event loop.
#include <QTimer>
#include <chrono>

#include "link/serial_line.h"
#include "serial/port_list.h"
#include "serial/serial_link_port.h"

namespace zrk71 {

namespace {
// At 9600 baud a byte takes about a millisecond; the system keeps what arrives between polls.
constexpr std::chrono::milliseconds kPollInterval{5};
}  // namespace

struct SerialLinkPort::Line : LinkReceiver {
  explicit Line(SerialLinkPort& owner) : owner(owner) {}
  void OnReceive(std::span<const std::uint8_t> bytes) override { owner.Deliver(bytes); }
  void OnPortLost(const std::string& reason) override {
    poll.stop();
    owner.ReportLost(reason);
  }

  SerialLinkPort& owner;
  std::unique_ptr<SerialLine> line;
  QTimer poll;
};

SerialLinkPort::SerialLinkPort(const TextSource& texts, QObject* parent,
                               const PortSystem& system)
    : QObject(parent), texts_(texts), system_(system), line_(std::make_unique<Line>(*this)) {
  line_->poll.setInterval(kPollInterval);
  connect(&line_->poll, &QTimer::timeout, this, [this] {
    if (line_->line) line_->line->Poll(std::chrono::milliseconds(0));
  });
}

SerialLinkPort::~SerialLinkPort() {
  Close();
}

std::string SerialLinkPort::Open() {
  if (IsOpen()) return {};
  line_->line = std::make_unique<SerialLine>(portName_.toStdString(), texts_, system_);
  line_->line->SetReceiver(line_.get());
  std::string failure = line_->line->Open();
  if (!failure.empty()) {
    line_->line.reset();
    return failure;
  }
  line_->poll.start();
  return {};
}

void SerialLinkPort::Close() {
  line_->poll.stop();
  if (line_->line) line_->line->Close();
}

bool SerialLinkPort::IsOpen() const {
  return line_->line && line_->line->IsOpen();
}

bool SerialLinkPort::Send(std::span<const std::uint8_t> frame) {
  return IsOpen() && line_->line->Send(frame);
}

void SerialLinkPort::DiscardInput() {
  if (IsOpen()) line_->line->DiscardInput();
}

QList<SerialPortEntry> MachineSerialPorts() {
  QList<SerialPortEntry> entries;
  for (const SystemSerialPort& port : SystemSerialPorts()) {
    // The device map's driver names ("\Device\Serial0") tell a user nothing; the COM name does.
    entries.append({0, QString::fromStdString(port.name),
                    QString::fromStdString(SerialLine::DevicePath(port.name)), QString()});
  }
  return entries;
}

}  // namespace zrk71
