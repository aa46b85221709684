#pragma once
// Qt's serial port errors in the words of the program's own serial layer.
#include <QSerialPort>
#include <QString>
#include <string>

#include "base/texts.h"
#include "link/port_trouble.h"

namespace zrk71 {

// Why a port could not be opened, in words the user can act on: with the group to join, the
// program that holds the port or the service that claims the cable, where `system` can tell.
std::string OpenFailureText(const QString& portName, QSerialPort::SerialPortError error,
                            const QString& systemText, const TextSource& texts,
                            const PortSystem& system = MachinePortSystem());

}  // namespace zrk71
