/*
 * Drives the protocol from port and timer events. Each event goes to the protocol, and the
 * LinkActions it returns go through Carry, which may feed follow-up actions back through itself.
 * Questions are parked in pending_ with the timer armed at zero, so OnTimer later either asks the
 * host or reports the protocol's wait timer.
 */
#include "link/link_driver.h"

#include "link/link_texts.h"

namespace zrk71 {

namespace {
constexpr std::chrono::milliseconds kNextTurn{0};
}  // namespace

LinkDriver::LinkDriver(LinkPort& port, LinkTimer& timer, LinkHost& host, LinkProtocol& protocol,
                       const TextSource& texts)
    : port_(port), timer_(timer), host_(host), protocol_(protocol), texts_(texts) {
  // Registered here and cleared in the destructor, so neither callback reaches a destroyed driver.
  port_.SetReceiver(this);
  timer_.SetExpiry([this] { OnTimer(); });
}

LinkDriver::~LinkDriver() {
  timer_.Stop();
  timer_.SetExpiry(nullptr);
  port_.SetReceiver(nullptr);
}

bool LinkDriver::OpenLink(LinkMode mode) {
  // Drops any earlier timer or parked question. A port left open is closed below so that Open
  // starts afresh.
  timer_.Stop();
  pending_ = LinkQuestion::None;
  protocol_.Prepare(mode);
  if (port_.IsOpen()) port_.Close();
  const std::string failure = port_.Open();
  if (!failure.empty()) {
    // Back to Idle, so a failed open leaves the protocol in no transfer mode.
    protocol_.Prepare(LinkMode::Idle);
    host_.ShowPortFailure(failure);
    return false;
  }
  return true;
}

void LinkDriver::StartTransfer() {
  Carry(protocol_.Start());
}

void LinkDriver::CloseLink() {
  timer_.Stop();
  pending_ = LinkQuestion::None;
  port_.Close();
  protocol_.Prepare(LinkMode::Idle);
}

void LinkDriver::OnReceive(std::span<const std::uint8_t> bytes) {
  Carry(protocol_.Receive(bytes));
}

void LinkDriver::OnPortLost(const std::string& reason) {
  Carry(protocol_.OnPortLost(reason));
}

void LinkDriver::OnTimer() {
  if (pending_ == LinkQuestion::None) {
    Carry(protocol_.OnWaitTimer());
    return;
  }
  const LinkQuestion question = pending_;
  // Cleared before asking, so a question raised by the answer's own actions is parked rather than
  // wiped.
  pending_ = LinkQuestion::None;
  Carry(AskHost(question));
}

LinkActions LinkDriver::AskHost(LinkQuestion question) {
  switch (question) {
    case LinkQuestion::Identity:
      // Expects the protocol to hold the radio's identity whenever it asks this question.
      return protocol_.AnswerIdentity(
          host_.AcceptIdentity(*protocol_.radioIdentity(), protocol_.mode()));
    case LinkQuestion::Password:
      return protocol_.AnswerPassword(host_.AskPassword(protocol_.linkPassword()));
    case LinkQuestion::Retry:
      return protocol_.AnswerRetry(host_.AskRetry());
    case LinkQuestion::None:
      break;
  }
  return {};
}

void LinkDriver::Carry(LinkActions actions) {
  if (actions.closePort) port_.Close();
  if (actions.reopenPort) {
    const std::string failure = port_.Open();
    if (!failure.empty()) {
      Carry(protocol_.OnOpenFailed(failure));
      return;
    }
  }
  if (actions.timer == LinkActions::Timer::Stop) timer_.Stop();
  if (actions.send) {
    // The wait timer is armed before sending and stale input is dropped, so bytes received before
    // this send are not taken as its reply.
    if (actions.timer == LinkActions::Timer::Arm) timer_.Start(kWaitTimerInterval);
    port_.DiscardInput();
    if (!port_.Send(*actions.send)) {
      Carry(protocol_.OnPortLost(texts_.LookupText(kTextPortRefusedData)));
      return;
    }
  }
  if (actions.progress) host_.OnProgress(*actions.progress);
  if (actions.question != LinkQuestion::None) {
    pending_ = actions.question;
    // Re-arms the single timer at 0 ms, replacing any wait armed above until the host has
    // answered.
    timer_.Start(kNextTurn);
  }
  if (actions.end) {
    pending_ = LinkQuestion::None;
    if (!actions.end->openFailure.empty()) host_.ShowPortFailure(actions.end->openFailure);
    host_.OnLinkEnded(actions.end->mode, actions.end->ok, actions.end->portLost);
  }
}

}  // namespace zrk71
