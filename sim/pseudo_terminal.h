#pragma once
// The emulator's end of a pseudo-terminal: the program opens the other end as its serial port.
#include <chrono>
#include <memory>
#include <string>

namespace zrk71::sim {

class PseudoTerminal {
 public:
  // A raw pseudo-terminal whose other end stays usable while no program has it open; nullptr
  // with `error` set when the system refuses one.
  static std::unique_ptr<PseudoTerminal> Open(std::string& error);
  virtual ~PseudoTerminal() = default;

  // The path a program opens as its serial port.
  virtual const std::string& path() const = 0;
  // Waits until bytes arrive, a signal comes or the timeout passes; true when bytes are there.
  virtual bool Wait(std::chrono::microseconds timeout) = 0;
  // Reads what has arrived (possibly nothing) into `buffer`; -1 on a hard error.
  virtual long Read(unsigned char* buffer, unsigned long size) = 0;
  virtual bool Write(const unsigned char* bytes, unsigned long size) = 0;
};

}  // namespace zrk71::sim
