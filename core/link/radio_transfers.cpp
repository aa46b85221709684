#include "link/radio_transfers.h"

#include <algorithm>

#include "base/band.h"
#include "base/model_identity.h"
#include "link/image_compare.h"

namespace zrk71 {

RadioTransfers::RadioTransfers(LinkPort& port, LinkTimer& timer, RadioImage& image,
                               TransferData& data, TransferFaces faces)
    : image_(image),
      data_(data),
      faces_(faces),
      protocol_(image),
      driver_(port, timer, *this, protocol_, faces.texts) {}

void RadioTransfers::ReadFromRadio() {
  if (busy()) return;
  if (data_.DataChanged()) {
    const PromptAnswer answer =
        faces_.prompt.Ask(faces_.texts.LookupSectionText(kMessageSection, kMsgSaveChangedData), {},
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
  std::vector<PromptCheck> checks{{faces_.texts.LookupText(kTextBackupBeforeWrite), safety.backup},
                                  {faces_.texts.LookupText(kTextCheckAfterWrite), safety.verify}};
  if (faces_.prompt.AskWithChecks(Pair(FixedTextId::WriteConfirmation), {},
                                  PromptButtons::OkCancel, PromptIcon::Question,
                                  checks) != PromptAnswer::Ok) {
    driver_.CloseLink();
    return;
  }
  if (checks[0].checked != safety.backup || checks[1].checked != safety.verify) {
    safety.backup = checks[0].checked;
    safety.verify = checks[1].checked;
    if (onSafetyChosen) onSafetyChosen(safety);
  }
  ClearRadioImage(image_);
  const bool encodeOk = data_.EncodeImage(image_, faces_.prompt);
  writePresent_ = data_.ChannelsPresent();
  protocol_.SetSkipForWrite(writePresent_);
  if (!encodeOk) {
    driver_.CloseLink();  // the encoder has shown its message; the port is not left open
    return;
  }
  written_ = image_;
  writeSkips_ = protocol_.skipRanges();
  lastBackup_.clear();
  const bool backup = safety.backup && !safety.backupFolder.empty();
  progressOpen_ = true;
  faces_.progress.Open(Pair(FixedTextId::WriteProgressTitle), Pair(FixedTextId::ProgressLabel),
                       [this, backup] { StartPhase(backup ? Phase::Backup : Phase::Write); });
}

void RadioTransfers::StartPhase(Phase phase) {
  phase_ = phase;
  const bool write = phase == Phase::Write;
  if (phase != Phase::Write || safety.backup || safety.verify) {
    const int text = phase == Phase::Backup  ? kTextPhaseBackup
                     : phase == Phase::Write ? kTextPhaseWrite
                                             : kTextPhaseCheck;
    faces_.progress.SetPhase(faces_.texts.LookupText(text));
  }
  // Each phase is a transfer of its own; the port of the one before is closed.
  if (!driver_.OpenLink(write ? LinkMode::Write : LinkMode::Read)) {
    NextPhase(false, {});
    return;
  }
  if (write) {
    image_ = written_;
    protocol_.SetSkipForWrite(writePresent_);
  } else if (phase == Phase::Check) {
    // The check reads back exactly the blocks the write sent. A read of its own would skip the
    // slot of a channel kept with Used 0 (its bit in the channel map is clear) and find it
    // differing from what was written.
    ClearRadioImage(image_);
    protocol_.SetSkipForWrite(writePresent_);
  } else {
    ClearRadioImage(image_);
    protocol_.SetSkipForRead(false);
  }
  driver_.StartTransfer();
}

// The end of one phase of a write: the next phase, or the end of the whole write.
void RadioTransfers::NextPhase(bool ok, const std::string& portLost) {
  const Phase ended = phase_;
  phase_ = Phase::None;
  std::string failure;
  if (ok && ended == Phase::Backup) {
    if (KeepBackup()) {
      StartPhase(Phase::Write);
      return;
    }
    ok = false;
    failure = FillText(faces_.texts.LookupText(kTextBackupFailed), {safety.backupFolder.string()});
  } else if (ok && ended == Phase::Write && safety.verify) {
    StartPhase(Phase::Check);
    return;
  } else if (ok && ended == Phase::Check) {
    const std::vector<std::int32_t> differing = DifferingBlocks(written_, image_, writeSkips_);
    if (!differing.empty()) {
      constexpr std::size_t kNamed = 4;
      std::string addresses;
      for (std::size_t i = 0; i < differing.size() && i < kNamed; ++i) {
        addresses += (i == 0 ? "" : ", ") + std::to_string(differing[i]);
      }
      if (differing.size() > kNamed) addresses += ", ...";
      const std::string backup = lastBackup_.empty() ? faces_.texts.LookupText(kTextNoBackup)
                                                     : lastBackup_.string();
      ok = false;
      failure = FillText(faces_.texts.LookupText(kTextCheckFailed), {addresses, backup});
    }
  }
  if (progressOpen_) {
    progressOpen_ = false;
    faces_.progress.Close();
  }
  if (!failure.empty()) Error(failure);
  CompleteTransfer(LinkMode::Write, ok, portLost);
  if (onEnded) onEnded(LinkMode::Write, ok);
}

bool RadioTransfers::KeepBackup() {
  if (safety.backupFolder.empty() || !protocol_.radioIdentity()) return true;
  const BackupStamp stamp = safety.clock ? safety.clock() : BackupStampNow();
  const SavedBackup saved = SaveBackup(safety.backupFolder,
                                       BackupName(stamp, *protocol_.radioIdentity()), image_,
                                       *protocol_.radioIdentity(), faces_.texts);
  if (!saved) return false;
  lastBackup_ = saved.dataFile;
  return true;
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
  // The backup before a write is refused what the write would be refused, and a band code the
  // radio's variants do not have is refused for a read as for a write.
  const bool write = mode == LinkMode::Write || phase_ == Phase::Backup;
  const bool unknownBand = (write || mode == LinkMode::Read) && !IsKnownBandCode(radio.bandCode);
  if (unknownBand || (write && radio.bandCode != data_.CurrentBandCode())) {
    Error(Pair(FixedTextId::BandMismatch));
    accepted = false;
  }
  return accepted;
}

std::optional<std::string> RadioTransfers::AskPassword(const std::string& current) {
  return faces_.password.AskPassword(current);
}

bool RadioTransfers::AskRetry() {
  std::string text = faces_.texts.LookupText(kTextNoAnswer);
  if (!portName_.empty()) {
    text = FillText(faces_.texts.LookupText(kTextNoAnswerOnPort), {portName_}) + "\r\n" + text;
  }
  return faces_.prompt.Ask(text, {}, PromptButtons::RetryCancel, PromptIcon::Warning) ==
         PromptAnswer::Retry;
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
  if (phase_ != Phase::None) {
    NextPhase(ok, portLost);
    return;
  }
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
        if (safety.backup) KeepBackup();  // a read is a backup at no extra cost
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
