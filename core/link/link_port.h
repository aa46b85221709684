#pragma once
// What the protocol asks of the serial line, and what the line reports back. The Qt adapter
// implements it over a serial port and a timer, the in-process line over a virtual radio.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "link/link_frames.h"

namespace zrk71 {

// The protocol's side: fed with received bytes, timer expiries and a lost port.
class LinkReceiver {
 public:
  virtual ~LinkReceiver() = default;
  // All bytes buffered once at least the receive threshold has arrived.
  virtual void OnReceive(std::span<const std::uint8_t> bytes) = 0;
  virtual void OnWaitTimer() = 0;
  // The port failed while open (cable unplugged); it is closed already.
  virtual void OnPortLost(const std::string& reason) = 0;
};

class LinkPort {
 public:
  virtual ~LinkPort() = default;
  void SetReceiver(LinkReceiver* receiver) { receiver_ = receiver; }

  // 9600 8N1, no flow control, receive threshold 1. Returns an empty text on success, otherwise
  // what went wrong in words the user can act on.
  virtual std::string Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual bool Send(std::span<const std::uint8_t> frame) = 0;
  // Received bytes are handed over once this many are buffered.
  virtual void SetReceiveThreshold(std::size_t bytes) = 0;
  virtual void DiscardInput() = 0;
  virtual void StartWaitTimer(std::chrono::milliseconds interval) = 0;
  virtual void StopWaitTimer() = 0;

 protected:
  LinkReceiver* receiver_ = nullptr;
};

// Holds received bytes until the threshold is reached, as the port's receive event does.
class ReceiveGate {
 public:
  void SetThreshold(std::size_t bytes) { threshold_ = bytes == 0 ? 1 : bytes; }
  void Clear() { buffered_.clear(); }
  // Adds bytes; returns true when the buffered bytes should be handed over (then Take them).
  bool Append(std::span<const std::uint8_t> bytes) {
    buffered_.insert(buffered_.end(), bytes.begin(), bytes.end());
    return !buffered_.empty() && buffered_.size() >= threshold_;
  }
  Bytes Take() {
    Bytes taken;
    taken.swap(buffered_);
    return taken;
  }
  std::size_t size() const { return buffered_.size(); }

 private:
  std::size_t threshold_ = 1;
  Bytes buffered_;
};

}  // namespace zrk71
