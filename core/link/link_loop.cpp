/*
 * Runs timer and port on one thread. Each turn either fires a due deadline or polls for the
 * shorter of kLongestWait and the time left. PacedVirtualPort queues the echo and the radio's
 * replies on a PacedLine, which Poll hands over as they fall due.
 */
#include "link/link_loop.h"

#include <algorithm>
#include <thread>

namespace zrk71 {

void LinkLoop::Run(PolledLinkPort& port, const std::function<bool()>& ended) {
  while (!ended()) {
    const Clock::time_point now = Clock::now();
    if (deadline_ && *deadline_ <= now) {
      // Cleared before Expire, so a Start made inside the expiry is not wiped.
      deadline_.reset();
      Expire();
      continue;
    }
    std::chrono::milliseconds wait = kLongestWait;
    if (deadline_) {
      // Rounded up so the loop does not wake just short of the deadline and turn again without
      // firing.
      wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - now));
    }
    if (port.IsOpen()) {
      port.Poll(wait);
    } else {
      std::this_thread::sleep_for(wait);
    }
  }
}

std::string PacedVirtualPort::Open() {
  open_ = true;
  return {};
}

bool PacedVirtualPort::Send(std::span<const std::uint8_t> frame) {
  if (!open_) return false;
  const PacedLine::Clock::time_point now = PacedLine::Clock::now();
  line_.Queue(Bytes(frame.begin(), frame.end()), now);  // the cable's echo
  for (const Bytes& piece : radio_.Receive(frame)) line_.Queue(piece, now);
  return true;
}

void PacedVirtualPort::Poll(std::chrono::milliseconds wait) {
  const PacedLine::Clock::time_point until = PacedLine::Clock::now() + wait;
  if (line_.empty() || line_.next() > until) {
    std::this_thread::sleep_until(until);
    return;
  }
  // One delivery per call; later bytes wait for the next Poll.
  std::this_thread::sleep_until(line_.next());
  const Bytes due = line_.Due(PacedLine::Clock::now());
  // Bytes that reach a closed port are lost, as on a cable.
  if (open_ && !due.empty() && receiver_ != nullptr) receiver_->OnReceive(due);
}

}  // namespace zrk71
