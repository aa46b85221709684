/*
 * Simulates the serial line between the program and a VirtualRadio on a virtual microsecond clock.
 * Send queues the frame's echo and every reply piece the radio gives back, each stamped with the
 * time its last byte arrives. Run hands these to the receiver in time order, mixed with the single
 * wait timer that Start arms. Every queued time is at or after lineFreeAt_, and so at or after the
 * entry queued before it, which makes the front of inFlight_ the next delivery. Counters and fault
 * switches let tests see the traffic and break the port.
 */
#include "link/virtual_line.h"

#include <algorithm>

namespace zrk71 {

namespace {
constexpr int kBitsPerByte = 10;  // start bit, 8 data bits, stop bit
constexpr std::int64_t kMicrosecondsPerSecond = 1000000;
}  // namespace

VirtualLine::VirtualLine(VirtualRadio& radio, int baud, Duration replyLatency)
    : radio_(radio), baud_(baud), replyLatency_(replyLatency) {}

// A byte is 10 bits. At 9600 baud, 1 byte takes 10,000,000 / 9600 = 1041 µs after integer
// division, and 4 bytes take 4166 µs. A baud rate of zero or below costs no time.
VirtualLine::Duration VirtualLine::ByteTime(std::size_t count) const {
  if (baud_ <= 0) return Duration{0};
  return Duration{static_cast<std::int64_t>(count) * kBitsPerByte * kMicrosecondsPerSecond / baud_};
}

// Opening clears an earlier port loss. A set openFailure text is returned and leaves the port
// closed.
std::string VirtualLine::Open() {
  if (!openFailure.empty()) return openFailure;
  open_ = true;
  portLost_ = false;
  return {};
}

void VirtualLine::Close() {
  open_ = false;
}

// Returns false only when the port is closed. Frames and bytes are counted before the lost-port
// check, so frames sent to a lost port are counted too.
bool VirtualLine::Send(std::span<const std::uint8_t> frame) {
  if (!open_) return false;
  ++framesSent;
  bytesSent += static_cast<std::int64_t>(frame.size());
  // With losePortAfterFrames = 2, the third frame queues an empty delivery instead of an echo.
  // When Run reaches it, Deliver closes the port and reports the loss; the radio never sees the
  // frame.
  if (losePortAfterFrames >= 0 && framesSent > losePortAfterFrames) {
    portLost_ = true;
    inFlight_.push_back({std::max(now_, lineFreeAt_), {}});
    return true;
  }
  // The frame leaves byte by byte while the cable echoes it; the radio answers once it has all.
  const Duration start = std::max(now_, lineFreeAt_);
  const Duration frameEnd = start + ByteTime(frame.size());
  inFlight_.push_back({frameEnd, Bytes(frame.begin(), frame.end())});
  lineFreeAt_ = frameEnd;
  // The radio starts answering replyLatency_ after the frame's last byte. Each piece starts once
  // the previous piece has ended, so the pieces follow one another on the line.
  Duration replyStart = frameEnd + replyLatency_;
  for (Bytes& piece : radio_.Receive(frame)) {
    const Duration pieceEnd = std::max(replyStart, lineFreeAt_) + ByteTime(piece.size());
    inFlight_.push_back({pieceEnd, std::move(piece)});
    lineFreeAt_ = pieceEnd;
    replyStart = pieceEnd;
  }
  return true;
}

// Arming replaces any armed deadline. The deadline counts from the current virtual time.
void VirtualLine::Start(std::chrono::milliseconds interval) {
  timerDeadline_ = now_ + std::chrono::duration_cast<Duration>(interval);
}

// The lost-port check comes before the counting, so the delivery that reports the loss adds
// nothing to bytesReceived.
void VirtualLine::Deliver(const Bytes& bytes) {
  if (!open_) return;  // bytes reaching a closed port are lost
  if (portLost_) {
    open_ = false;
    if (receiver_ != nullptr) receiver_->OnPortLost("The serial port was removed.");
    return;
  }
  bytesReceived += static_cast<std::int64_t>(bytes.size());
  if (receiver_ != nullptr) receiver_->OnReceive(bytes);
}

void VirtualLine::Run() {
  constexpr int kEventLimit = 10'000'000;  // a runaway loop fails instead of hanging
  for (int events = 0; events < kEventLimit; ++events) {
    const bool delivery = !inFlight_.empty();
    if (!delivery && !timerDeadline_) return;
    // When a delivery and the timer fall due at the same time, the delivery goes first. now_ only
    // moves forward, so bytes queued for an earlier time arrive at the current time.
    if (delivery && (!timerDeadline_ || inFlight_.front().at <= *timerDeadline_)) {
      Delivery next = std::move(inFlight_.front());
      inFlight_.pop_front();
      now_ = std::max(now_, next.at);
      Deliver(next.bytes);
    } else {
      now_ = std::max(now_, *timerDeadline_);
      // The deadline is cleared before Expire runs, so Expire can arm a new one through Start
      // without losing it.
      timerDeadline_.reset();
      Expire();
    }
  }
}

}  // namespace zrk71
