// The radio commands' platform on Qt: its event loop, serial port and timer, shared with the
// window.
#include <QCoreApplication>
#include <QTimer>

#include "cli_support.h"
#include "radio_line.h"
#include "serial/backup_folder.h"
#include "serial/port_list.h"
#include "serial/qt_link_timer.h"
#include "serial/serial_link_port.h"
#include "serial/virtual_radio_port.h"

namespace zrk71::cli {

namespace {

// One QtRadioLine owns the application and the protocol's timer. Members are built in declaration
// order, so application_ exists before timer_ and outlives it.
class QtRadioLine : public RadioLine {
 public:
  std::unique_ptr<LinkPort> SerialPort(const std::string& name, const TextSource& texts) override {
    auto serial = std::make_unique<SerialLinkPort>(texts);
    serial->SetPortName(QString::fromStdString(name));
    return serial;
  }
  std::unique_ptr<LinkPort> VirtualPort(VirtualRadio& radio) override {
    return std::make_unique<VirtualRadioPort>(radio);
  }
  LinkTimer& Timer() override { return timer_; }
  // Returns at once if `ended` already holds. Otherwise a QTimer asks `ended` every 20 ms and
  // quits the event loop when it holds. The port is not used here.
  void Run(LinkPort&, const std::function<bool()>& ended) override {
    if (ended()) return;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&ended] {
      if (ended()) QCoreApplication::quit();
    });
    watch.start(kWatchMilliseconds);
    QCoreApplication::exec();
  }
  std::filesystem::path BackupFolder() const override { return DefaultBackupFolder(); }

 private:
  static constexpr int kWatchMilliseconds = 20;
  // Qt requires argc and argv to stay valid while the application lives. As members declared
  // before application_, they are built before it and destroyed after it.
  int argc_ = 1;
  char name_[10] = "zrk71-cli";
  char* argv_[2] = {name_, nullptr};
  QCoreApplication application_{argc_, argv_};  // before any port or timer
  QtLinkTimer timer_;
};

}  // namespace

std::unique_ptr<RadioLine> MakeRadioLine() {
  return std::make_unique<QtRadioLine>();
}

// Prints one tab-separated line per port. An extra path is passed on to ListSerialPorts. Success
// is returned even when no port is found.
int ListPorts(const std::optional<std::string>& extraPath) {
  QStringList paths;
  if (extraPath) paths << QString::fromStdString(*extraPath);
  const QList<SerialPortEntry> ports = ListSerialPorts(paths);
  if (ports.isEmpty()) std::cerr << "No serial port found.\n";
  for (const SerialPortEntry& port : ports) {
    std::cout << port.number << '\t' << port.name.toStdString() << '\t'
              << port.location.toStdString() << '\t' << port.description.toStdString() << '\n';
  }
  return kExitOk;
}

}  // namespace zrk71::cli
