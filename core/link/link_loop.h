#pragma once
// An event loop of the standard library for the radio commands where Qt's is not at hand (the
// command-line tool for Windows): it asks the port for bytes, waiting at most until the
// protocol's timer falls due, and fires the timer at its deadline.
#include <chrono>
#include <functional>
#include <optional>

#include "link/link_port.h"
#include "link/paced_line.h"
#include "link/virtual_radio.h"

namespace zrk71 {

// A port that hands over its bytes when the loop asks.
class PolledLinkPort : public LinkPort {
 public:
  // Waits at most `wait` for bytes and hands those that came to the receiver (or reports a lost
  // port to it). Returns at once when bytes are there.
  virtual void Poll(std::chrono::milliseconds wait) = 0;
};

class LinkLoop : public LinkTimer {
 public:
  using Clock = std::chrono::steady_clock;
  // The loop looks at `ended` at least this often, so that a caught signal ends it quickly.
  static constexpr std::chrono::milliseconds kLongestWait{50};

  void Start(std::chrono::milliseconds interval) override { deadline_ = Clock::now() + interval; }
  void Stop() override { deadline_.reset(); }

  // Turns until `ended` holds: the port's bytes and the timer's expiry, as they come.
  void Run(PolledLinkPort& port, const std::function<bool()>& ended);

 private:
  std::optional<Clock::time_point> deadline_;
};

// The virtual radio as a polled port: its answers paced at the line speed, as a cable gives them.
class PacedVirtualPort : public PolledLinkPort {
 public:
  explicit PacedVirtualPort(VirtualRadio& radio, int baud = 9600) : radio_(radio), line_(baud) {}

  std::string Open() override;
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  bool Send(std::span<const std::uint8_t> frame) override;
  void Poll(std::chrono::milliseconds wait) override;

 private:
  VirtualRadio& radio_;
  PacedLine line_;
  bool open_ = false;
};

}  // namespace zrk71
