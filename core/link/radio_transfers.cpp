#include "link/radio_transfers.h"

#include "base/model_identity.h"

namespace zrk71 {

RadioTransfers::RadioTransfers(LinkPort& port, LinkTimer& timer, RadioImage& image,
                               TransferData& data, TransferFaces faces)
    : image_(image),
      data_(data),
      faces_(faces),
      protocol_(image),
      driver_(port, timer, *this, protocol_) {}

void RadioTransfers::ReadFromRadio() {
  if (busy()) return;
  if (data_.DataChanged()) {
    const PromptAnswer answer =
        faces_.prompt.Ask(faces_.texts.LookupSectionText(kMsgSection, kMsgSaveChangedData), {},
                          PromptButtons::YesNoCancel, PromptIcon::Warning);
    if (answer == PromptAnswer::Yes) data_.SaveDataFirst();
  }
  if (!driver_.OpenLink(LinkMode::Read)) return;
  if (faces_.prompt.Ask(Pair(FixedTextId::ReadConfirmation), {}, PromptButtons::OkCancel,
                        PromptIcon::Question) != PromptAnswer::Ok) {
    driver_.CloseLink();
    return;
  }
  ClearRadioImage(image_);
  protocol_.SetSkipForRead(false);
  OpenProgress(FixedTextId::ReadProgressTitle);
}

void RadioTransfers::WriteToRadio() {
  if (busy()) return;
  if (!driver_.OpenLink(LinkMode::Write)) return;
  if (faces_.prompt.Ask(Pair(FixedTextId::WriteConfirmation), {}, PromptButtons::OkCancel,
                        PromptIcon::Question) != PromptAnswer::Ok) {
    driver_.CloseLink();
    return;
  }
  ClearRadioImage(image_);
  const bool encodeOk = data_.EncodeImage(image_, faces_.prompt);
  protocol_.SetSkipForWrite(data_.ChannelsPresent());
  if (!encodeOk) {
    driver_.CloseLink();  // the encoder has shown its message; the port is not left open
    return;
  }
  OpenProgress(FixedTextId::WriteProgressTitle);
}

void RadioTransfers::ReadRMGDataFromRadio() {
  if (busy()) return;
  if (!driver_.OpenLink(LinkMode::InfoRead)) return;
  protocol_.SetSkipMode(true);
  driver_.StartTransfer();
}

void RadioTransfers::OpenProgress(FixedTextId title) {
  progressOpen_ = true;
  faces_.progress.Open(Pair(title), Pair(FixedTextId::ProgressLabel),
                       [this] { driver_.StartTransfer(); });
}

bool RadioTransfers::AcceptIdentity(const RadioIdentity& radio, LinkMode mode) {
  bool accepted = true;
  if (radio.model != kModelId || radio.version != kVersionText) {
    Error(
        Pair(radio.model != kModelId ? FixedTextId::ModelMismatch : FixedTextId::VersionMismatch));
    accepted = false;
  }
  if (mode == LinkMode::Write && radio.bandCode != data_.CurrentBandCode()) {
    Error(Pair(FixedTextId::BandMismatch));
    accepted = false;
  }
  return accepted;
}

std::optional<std::string> RadioTransfers::AskPassword(const std::string& current) {
  return faces_.password.AskPassword(current);
}

bool RadioTransfers::AskRetry() {
  return faces_.prompt.Ask(faces_.texts.LookupText(kTextNoAnswer), {}, PromptButtons::RetryCancel,
                           PromptIcon::Warning) == PromptAnswer::Retry;
}

void RadioTransfers::ShowPortFailure(const std::string& detail) {
  std::string text = faces_.texts.LookupText(kTextPortFailure);
  if (!detail.empty()) text += (text.empty() ? "" : "\r\n") + detail;
  Error(text);
}

void RadioTransfers::OnProgress(int percent) {
  if (progressOpen_) faces_.progress.SetProgressValue(percent);
}

void RadioTransfers::OnLinkEnded(LinkMode mode, bool ok, const std::string& portLost) {
  if (progressOpen_) {
    progressOpen_ = false;
    faces_.progress.Close();
  }
  CompleteTransfer(mode, ok, portLost);
  if (onEnded) onEnded(mode, ok);
}

void RadioTransfers::CompleteTransfer(LinkMode mode, bool ok, const std::string& portLost) {
  if (ok) {
    switch (mode) {
      case LinkMode::Read:
        data_.AcceptRead(image_, *protocol_.radioIdentity());
        faces_.prompt.Show(faces_.texts.LookupText(kTextReadDone));
        break;
      case LinkMode::Write:
        faces_.prompt.Show(faces_.texts.LookupText(kTextWriteDone));
        break;
      case LinkMode::InfoRead:
        data_.ShowRadioInfo(protocol_.infoBuffer());
        break;
      case LinkMode::Idle:
      case LinkMode::LinkCheck:
        break;
    }
    return;
  }
  int failed = kTextReadFailed;
  if (mode == LinkMode::Write) failed = kTextWriteFailed;
  if (mode == LinkMode::InfoRead) failed = kTextInfoReadFailed;
  std::string text = faces_.texts.LookupText(failed);
  if (!portLost.empty()) text = portLost + "\r\n" + text;
  Error(text);
}

}  // namespace zrk71
