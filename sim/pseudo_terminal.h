#pragma once
// The emulator's end of a pseudo-terminal: the program opens the other end as its serial port.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace zrk71::sim {

class PseudoTerminal {
 public:
  // A raw pseudo-terminal whose other end stays usable while no program has it open; nullptr
  // with `error` set when the system refuses one.
  static std::unique_ptr<PseudoTerminal> Open(std::string& error);
  virtual ~PseudoTerminal() = default;

  // The path a program opens as its serial port.
  virtual const std::string& path() const = 0;
  // Waits until bytes arrive at any of the terminals, a signal comes or the timeout passes;
  // for each terminal whether bytes are there.
  static std::vector<bool> WaitAny(const std::vector<PseudoTerminal*>& terminals,
                                   std::chrono::microseconds timeout);
  // Reads what has arrived (possibly nothing) into `buffer`; -1 on a hard error.
  virtual long Read(unsigned char* buffer, unsigned long size) = 0;
  virtual bool Write(const unsigned char* bytes, unsigned long size) = 0;
};

}  // namespace zrk71::sim
