#pragma once
// One LinkPort for the protocol over several real ones: the window keeps one protocol (and with
// it the password entered in this run) while the user moves between serial ports and the
// virtual radio. With no port selected, opening fails with `noPortText`.
#include <string>

#include "link/link_port.h"

namespace zrk71 {

class PortSwitch : public LinkPort, private LinkReceiver {
 public:
  // Closes the port used before; `port` may be null (no port chosen).
  void Select(LinkPort* port, std::string noPortText = {}) {
    if (port_ != nullptr && port_ != port) {
      port_->Close();
      port_->SetReceiver(nullptr);
    }
    port_ = port;
    noPortText_ = std::move(noPortText);
    if (port_ != nullptr) port_->SetReceiver(this);
  }
  LinkPort* selected() const { return port_; }

  std::string Open() override { return port_ != nullptr ? port_->Open() : noPortText_; }
  void Close() override {
    if (port_ != nullptr) port_->Close();
  }
  bool IsOpen() const override { return port_ != nullptr && port_->IsOpen(); }
  bool Send(std::span<const std::uint8_t> frame) override {
    return port_ != nullptr && port_->Send(frame);
  }
  void DiscardInput() override {
    if (port_ != nullptr) port_->DiscardInput();
  }

 private:
  void OnReceive(std::span<const std::uint8_t> bytes) override {
    if (receiver_ != nullptr) receiver_->OnReceive(bytes);
  }
  void OnPortLost(const std::string& reason) override {
    if (receiver_ != nullptr) receiver_->OnPortLost(reason);
  }

  LinkPort* port_ = nullptr;
  std::string noPortText_;
};

}  // namespace zrk71
