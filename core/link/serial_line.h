#pragma once
// The machine's serial port through the system's own calls (termios on Linux, the
// communications functions on Windows), for the loop of the standard library: 9600 baud, 8 data
// bits, no parity, one stop bit, no flow control, raw bytes. The window and the tool on Linux
// use Qt's serial port instead; both give the same messages.
#include <memory>
#include <string>
#include <vector>

#include "base/texts.h"
#include "link/link_loop.h"
#include "link/port_trouble.h"

namespace zrk71 {

// Why a port could not be opened, as both serial layers tell it apart.
enum class SerialOpenFailure {
  NotThere,      // no such port (or it went away)
  NoPermission,  // the user may not open it
  Busy,          // another program holds it
  AlreadyOpen,   // this program holds it already
  Other,         // anything else: the system's own words follow
};

// The message of a port that could not be opened, with the group to join, the program that
// holds the port or the service that claims the cable where `system` can tell.
std::string SerialOpenFailureText(const std::string& port, SerialOpenFailure failure,
                                  const std::string& systemText, const TextSource& texts,
                                  const PortSystem& system = MachinePortSystem());
// The message of a port that went away while open.
std::string SerialStoppedText(const std::string& port, const TextSource& texts,
                              const PortSystem& system = MachinePortSystem());

// A serial port the system lists.
struct SystemSerialPort {
  std::string name;         // "COM3", "ttyUSB0"
  std::string description;  // the driver's device ("\\Device\\Serial0"), may be empty
};

// The machine's serial ports, unsorted: the COM ports of Windows' device map, or the USB serial
// devices of Linux.
std::vector<SystemSerialPort> SystemSerialPorts();

class SerialLine : public PolledLinkPort {
 public:
  // `port`: a name ("COM3", "ttyUSB0") or a path ("/dev/pts/4", "\\.\COM12").
  SerialLine(std::string port, const TextSource& texts,
             const PortSystem& system = MachinePortSystem());
  ~SerialLine() override;
  SerialLine(const SerialLine&) = delete;
  SerialLine& operator=(const SerialLine&) = delete;

  std::string Open() override;
  void Close() override;
  bool IsOpen() const override;
  bool Send(std::span<const std::uint8_t> frame) override;
  void DiscardInput() override;
  void Poll(std::chrono::milliseconds wait) override;

  // The path the system opens for `port`: "/dev/ttyUSB0" for "ttyUSB0", "\\.\COM12" for "COM12".
  static std::string DevicePath(const std::string& port);

 private:
  // The port failed while open: close it and tell the receiver.
  void Lost();

  struct Handle;
  std::string port_;
  const TextSource& texts_;
  const PortSystem& system_;
  std::unique_ptr<Handle> handle_;
};

}  // namespace zrk71
