#pragma once
// Runs the protocol over a port and a timer: hands it what the port receives and the timer's
// expiries, carries out the actions it returns, and puts its questions to the host on the next
// turn of the event loop (the timer armed at 0 ms), never from inside the port's receive event.
#include <optional>
#include <string>

#include "base/texts.h"
#include "link/link_port.h"
#include "link/link_protocol.h"

namespace zrk71 {

// The transfer's answers to the protocol's questions, and what it learns of the transfer.
class LinkHost {
 public:
  virtual ~LinkHost() = default;
  // Checks the radio's identity, showing the messages of a mismatch; false ends the transfer.
  virtual bool AcceptIdentity(const RadioIdentity& radio, LinkMode mode) = 0;
  // The password dialog, opened with the current password; nullopt when cancelled.
  virtual std::optional<std::string> AskPassword(const std::string& current) = 0;
  // No valid reply after three sends: true for Retry, false for Cancel.
  virtual bool AskRetry() = 0;
  // The port could not be opened; `detail` says why.
  virtual void ShowPortFailure(const std::string& detail) = 0;
  virtual void OnProgress(int percent) = 0;
  // The transfer has ended; port closed, timer stopped, protocol idle. `portLost` holds the
  // reason when the port failed mid-transfer.
  virtual void OnLinkEnded(LinkMode mode, bool ok, const std::string& portLost) = 0;
};

class LinkDriver : private LinkReceiver {
 public:
  // `texts` gives the message of a port that does not take the data.
  LinkDriver(LinkPort& port, LinkTimer& timer, LinkHost& host, LinkProtocol& protocol,
             const TextSource& texts);
  ~LinkDriver() override;
  LinkDriver(const LinkDriver&) = delete;
  LinkDriver& operator=(const LinkDriver&) = delete;

  // Prepares a transfer and opens the port; false (after the port message) when it cannot.
  bool OpenLink(LinkMode mode);
  // Sends the handshake.
  void StartTransfer();
  // Ends a transfer that was opened but not started (a cancelled confirmation).
  void CloseLink();

 private:
  void OnReceive(std::span<const std::uint8_t> bytes) override;
  void OnPortLost(const std::string& reason) override;
  void OnTimer();
  void Carry(LinkActions actions);
  LinkActions AskHost(LinkQuestion question);

  LinkPort& port_;
  LinkTimer& timer_;
  LinkHost& host_;
  LinkProtocol& protocol_;
  const TextSource& texts_;
  // A question the protocol asked, put to the host when the timer next expires.
  LinkQuestion pending_ = LinkQuestion::None;
};

}  // namespace zrk71
