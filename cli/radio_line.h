#pragma once
// What a radio command needs of the platform: a serial port, the virtual radio as a port, the
// protocol's timer and an event loop. On Linux these are Qt's (the window's own serial layer);
// where Qt is not built (the tool for Windows) they are the standard library's loop over the
// system's serial calls.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/texts.h"
#include "link/link_port.h"
#include "link/virtual_radio.h"

namespace zrk71::cli {

class RadioLine {
 public:
  virtual ~RadioLine() = default;
  virtual std::unique_ptr<LinkPort> SerialPort(const std::string& name, const TextSource& texts) = 0;
  virtual std::unique_ptr<LinkPort> VirtualPort(VirtualRadio& radio) = 0;
  virtual LinkTimer& Timer() = 0;
  // Turns the event loop until `ended` holds; `ended` is asked at least every 50 ms.
  virtual void Run(LinkPort& port, const std::function<bool()>& ended) = 0;
  // Where the radio's backups go when no --backup-dir is given.
  virtual std::filesystem::path BackupFolder() const = 0;
};

std::unique_ptr<RadioLine> MakeRadioLine();

}  // namespace zrk71::cli
