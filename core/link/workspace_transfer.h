#pragma once
// The data side of a transfer over a Workspace: what the window and the command-line tool use.
#include <functional>

#include "document/workspace.h"
#include "link/radio_transfers.h"

namespace zrk71 {

// Channel numbers 1 to 200 that the table holds.
ChannelPresence ChannelsPresent(const ChannelTable& table);

class WorkspaceTransfer : public TransferData {
 public:
  explicit WorkspaceTransfer(Workspace& workspace) : workspace_(workspace) {}

  // The window's save command (asked for before a read replaces changed data).
  std::function<void()> saveCommand;
  // Redraws the channel list after a read.
  std::function<void()> redraw;
  // Opens the embedded-message dialog.
  std::function<void(const InfoBuffer&)> showInfo;

  bool DataChanged() const override;
  void SaveDataFirst() override;
  int CurrentBandCode() const override { return workspace_.Band.BandCode; }
  bool EncodeImage(RadioImage& image, UserPrompt& prompt) override;
  ChannelPresence ChannelsPresent() const override;
  void AcceptRead(RadioImage& image, const RadioIdentity& radio) override;
  void ShowRadioInfo(const InfoBuffer& info) override;

 private:
  Workspace& workspace_;
};

}  // namespace zrk71
