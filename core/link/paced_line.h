#pragma once
// Bytes on their way back to the program, released at the line speed on an absolute clock:
// byte k of a burst leaves at start + (k + 1) x 10 bits / baud, so long transfers take as long
// as on a real cable, within a few parts per million.
#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

namespace zrk71 {

class PacedLine {
 public:
  using Clock = std::chrono::steady_clock;

  explicit PacedLine(int baud) : baud_(baud) {}

  // Queues bytes to leave after everything queued so far, and not before `earliest`.
  void Queue(const std::vector<std::uint8_t>& bytes, Clock::time_point earliest);
  // Takes the bytes whose time has come.
  std::vector<std::uint8_t> Due(Clock::time_point now);
  bool empty() const { return pending_.empty(); }
  Clock::time_point next() const { return pending_.front().at; }
  // When the last queued byte leaves.
  Clock::time_point freeAt() const { return freeAt_; }

 private:
  struct Pending {
    Clock::time_point at;
    std::uint8_t byte;
  };
  int baud_;
  Clock::time_point freeAt_{};
  std::deque<Pending> pending_;
};

}  // namespace zrk71
