#pragma once
// The programming cable and a virtual radio in one process, on a virtual clock: bytes take their
// time on the line (10 bits each at the line speed), the echo travels while the frame is sent,
// and the timer fires at its virtual deadline. A transfer that takes a minute at 9600 baud
// runs here in milliseconds.
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "link/link_port.h"
#include "link/virtual_radio.h"

namespace zrk71 {

class VirtualLine : public LinkPort, public LinkTimer {
 public:
  using Duration = std::chrono::microseconds;

  explicit VirtualLine(VirtualRadio& radio, int baud = 9600, Duration replyLatency = Duration{0});

  // Runs until nothing is in flight and no timer is armed (the transfer has ended).
  void Run();
  Duration Now() const { return now_; }

  // Fault injection on the program's side.
  std::string openFailure;       // Open() fails with this text when set
  int losePortAfterFrames = -1;  // the port is lost when this many frames have been sent
  int framesSent = 0;
  std::int64_t bytesSent = 0;
  std::int64_t bytesReceived = 0;

  std::string Open() override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  bool Send(std::span<const std::uint8_t> frame) override;
  // The wait timer on the virtual clock.
  void Start(std::chrono::milliseconds interval) override;
  void Stop() override { timerDeadline_.reset(); }

 private:
  struct Delivery {
    Duration at;
    Bytes bytes;
  };
  Duration ByteTime(std::size_t count) const;
  void Deliver(const Bytes& bytes);

  VirtualRadio& radio_;
  int baud_;
  Duration replyLatency_;
  Duration now_{0};
  Duration lineFreeAt_{0};  // when the line back to the program is free again
  bool open_ = false;
  bool portLost_ = false;
  std::deque<Delivery> inFlight_;
  std::optional<Duration> timerDeadline_;
};

}  // namespace zrk71
