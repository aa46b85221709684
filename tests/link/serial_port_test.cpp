// The Qt serial adapter's own rules: names, the port list and the messages for a port that
// cannot be opened.
#if ZRK71_WITH_SERIAL
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include "serial/port_list.h"
#include "serial/serial_link_port.h"
#include "support/test_files.h"

namespace zrk71 {
namespace {

TEST(SerialPortTest, ComNumbersComeFromTheName) {
  EXPECT_EQ(ComPortNumber("COM12"), 12);
  EXPECT_EQ(ComPortNumber("com3"), 3);
  EXPECT_EQ(ComPortNumber("COM"), 0);
  EXPECT_EQ(ComPortNumber("ttyUSB0"), 0);
  const SerialPortEntry com{12, "COM12", "\\\\.\\COM12", "USB Serial"};
  EXPECT_EQ(com.Label(), "COM12");
  const SerialPortEntry usb{1, "ttyUSB0", "/dev/ttyUSB0", "CP2102 USB to UART"};
  EXPECT_EQ(usb.Label(), "ttyUSB0 (CP2102 USB to UART)");
}

TEST(SerialPortTest, PathsGivenAreListedAfterTheMachinePortsWhenTheyExist) {
  testing::TempDir dir;
  const QString present = QString::fromStdString((dir / "radio").string());
  QFile(present).open(QIODevice::WriteOnly);
  const QList<SerialPortEntry> ports = ListSerialPorts({present, "/dev/zrk71-not-there"});
  ASSERT_FALSE(ports.isEmpty());
  EXPECT_EQ(ports.back().name, present);
  EXPECT_EQ(ports.back().number, static_cast<int>(ports.size()));
  for (const SerialPortEntry& port : ports) EXPECT_NE(port.name, "/dev/zrk71-not-there");
}

TEST(SerialPortTest, PortThatCannotOpenSaysWhatToDo) {
  EXPECT_EQ(OpenFailureText("ttyUSB7", QSerialPort::DeviceNotFoundError, {}),
            "The serial port ttyUSB7 is not there: check that the programming cable is plugged "
            "in, or choose another port.");
  // A device this user may use but cannot open is held by another program.
  EXPECT_EQ(OpenFailureText("/dev/null", QSerialPort::PermissionError, {}),
            "The serial port /dev/null is busy: another program holds it. Close that program and "
            "try again.");
  SerialLinkPort port;
  port.SetPortName("/dev/zrk71-not-there");
  EXPECT_EQ(port.Open(),
            "The serial port /dev/zrk71-not-there is not there: check that the programming "
            "cable is plugged in, or choose another port.");
  EXPECT_FALSE(port.IsOpen());
}

}  // namespace
}  // namespace zrk71
#endif
