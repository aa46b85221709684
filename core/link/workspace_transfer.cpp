/*
 * Connects a Workspace to the transfer code's TransferData interface. The change check, image
 * encoding and channel presence read the workspace, and a finished read replaces its data and
 * resets its file state. The window's actions are optional callbacks that are skipped when not
 * set.
 */
#include "link/workspace_transfer.h"

#include "document/image_file.h"

namespace zrk71 {

ChannelPresence ChannelsPresent(const ChannelTable& table) {
  ChannelPresence present;
  // The loop stops at both ChannelCount and the table size. Numbers outside 1 to
  // kNormalChannelCount are ignored, and channel n sets bit n - 1.
  for (int i = 0; i < table.ChannelCount && i < kChannelTableSize; ++i) {
    const int number = table.records[static_cast<std::size_t>(i)].Number;
    if (number >= 1 && number <= kNormalChannelCount)
      present.set(static_cast<std::size_t>(number - 1));
  }
  return present;
}

bool WorkspaceTransfer::DataChanged() const {
  return zrk71::DataChanged(workspace_);
}

void WorkspaceTransfer::SaveDataFirst() {
  if (saveCommand) saveCommand();
}

bool WorkspaceTransfer::EncodeImage(RadioImage& image, UserPrompt& prompt) {
  return EncodeWorkspaceImage(workspace_, image, prompt);
}

ChannelPresence WorkspaceTransfer::ChannelsPresent() const {
  return zrk71::ChannelsPresent(workspace_.Data.Channels);
}

// The band and model come from the radio's identity, and then the image is decoded into the data.
// The workspace becomes untitled with a new file copy and an empty history, so an earlier undo
// cannot bring back data from before the read.
void WorkspaceTransfer::AcceptRead(RadioImage& image, const RadioIdentity& radio) {
  workspace_.Band.Select(static_cast<std::int16_t>(radio.bandCode));
  workspace_.ModelId = radio.model;
  GetCommData(image, workspace_.Data);
  workspace_.Untitled = true;
  workspace_.CurrentFilePath = kUntitledFileName;
  PrepareFileCopy(workspace_);
  ClearHistory(workspace_);
  if (redraw) redraw();
}

void WorkspaceTransfer::ShowRadioInfo(const InfoBuffer& info) {
  if (showInfo) showInfo(info);
}

}  // namespace zrk71
