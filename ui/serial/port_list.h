#pragma once
// The serial ports to choose from: the machine's ports in a stable order, each with a number,
// its device name and description, then any ports given by path (pseudo-terminals and symlinks,
// which the system does not list).
#include <QList>
#include <QString>
#include <QStringList>

namespace zrk71 {

struct SerialPortEntry {
  int number = 0;         // COM number where the system has one, else the place in the list
  QString name;           // what SerialLinkPort opens: "ttyUSB0", "COM3" or a path
  QString location;       // "/dev/ttyUSB0", "\\.\COM3" or the path given
  QString description;    // "USB-Serial Controller", may be empty
  QString Label() const;  // "COM3" on Windows-like names, else "ttyUSB0 (USB-Serial ...)"
};

// The machine's ports as the system lists them, unsorted (defined with the platform's serial port).
QList<SerialPortEntry> MachineSerialPorts();

// The machine's ports sorted by name with numbers in natural order (ttyUSB2 before ttyUSB10),
// then each of `paths` that exists and is not listed already.
QList<SerialPortEntry> ListSerialPorts(const QStringList& paths = {});

// The number in a name such as "COM12" (12), or 0 when it has none.
int ComPortNumber(const QString& name);

}  // namespace zrk71
