#pragma once
// What the protocol's driver needs of the serial line and of a timer. A port only opens, closes
// and moves bytes: the Qt adapter over a serial port, the in-process virtual radio, the line on a
// virtual clock. The timer is the event loop's (or the virtual clock's).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "link/link_frames.h"

namespace zrk71 {

// The driver's side of a port: bytes as they arrive, and a lost port.
class LinkReceiver {
 public:
  virtual ~LinkReceiver() = default;
  virtual void OnReceive(std::span<const std::uint8_t> bytes) = 0;
  // The port failed while open (cable unplugged); it is closed already.
  virtual void OnPortLost(const std::string& reason) = 0;
};

class LinkPort {
 public:
  virtual ~LinkPort() = default;
  void SetReceiver(LinkReceiver* receiver) { receiver_ = receiver; }

  // 9600 8N1, no flow control. Returns an empty text on success, otherwise what went wrong in
  // words the user can act on.
  virtual std::string Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual bool Send(std::span<const std::uint8_t> frame) = 0;
  // Drops bytes the system has received and not handed over yet (stale replies).
  virtual void DiscardInput() {}

 protected:
  LinkReceiver* receiver_ = nullptr;
};

// A single-shot timer of the event loop.
class LinkTimer {
 public:
  virtual ~LinkTimer() = default;
  void SetExpiry(std::function<void()> onExpiry) { onExpiry_ = std::move(onExpiry); }
  // (Re)arms the timer; an interval of 0 expires on the next turn of the event loop.
  virtual void Start(std::chrono::milliseconds interval) = 0;
  virtual void Stop() = 0;

 protected:
  void Expire() {
    if (onExpiry_) onExpiry_();
  }

 private:
  std::function<void()> onExpiry_;
};

}  // namespace zrk71
