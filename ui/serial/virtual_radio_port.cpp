/*
 * Plays a virtual radio on a port. Send queues the frame's echo and then the radio's answers, all
 * at the same instant, on a PacedLine. A single-shot precise timer fires when the next bytes are
 * due; Deliver hands them on and reschedules until the line is empty.
 */
#include "serial/virtual_radio_port.h"

#include <algorithm>

namespace zrk71 {

VirtualRadioPort::VirtualRadioPort(VirtualRadio& radio, int baud, QObject* parent)
    : QObject(parent), radio_(radio), line_(baud) {
  deliveryTimer_.setSingleShot(true);
  deliveryTimer_.setTimerType(Qt::PreciseTimer);
  connect(&deliveryTimer_, &QTimer::timeout, this, &VirtualRadioPort::Deliver);
}

std::string VirtualRadioPort::Open() {
  open_ = true;
  return {};
}

void VirtualRadioPort::Close() {
  open_ = false;
}

bool VirtualRadioPort::Send(std::span<const std::uint8_t> frame) {
  if (!open_) return false;
  const PacedLine::Clock::time_point now = PacedLine::Clock::now();
  // The echo is queued before the answers, so it arrives first.
  line_.Queue(Bytes(frame.begin(), frame.end()), now);  // the cable's echo
  for (const Bytes& piece : radio_.Receive(frame)) line_.Queue(piece, now);
  ScheduleDelivery();
  return true;
}

void VirtualRadioPort::ScheduleDelivery() {
  if (line_.empty()) return;
  // The wait is never negative and is rounded up to whole milliseconds, so the timer never fires
  // early; for example, 1.2 ms becomes 2 ms.
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(
      std::max(PacedLine::Clock::duration::zero(), line_.next() - PacedLine::Clock::now()));
  deliveryTimer_.start(static_cast<int>(wait.count()));
}

void VirtualRadioPort::Deliver() {
  const Bytes due = line_.Due(PacedLine::Clock::now());
  // Bytes that reach a closed port are lost, as on a cable.
  if (open_ && !due.empty() && receiver_ != nullptr) receiver_->OnReceive(due);
  ScheduleDelivery();
}

}  // namespace zrk71
