/*
 * Runs reads, writes, dry runs and radio-info reads through the link driver, asking the user
 * through the prompt, progress and password faces. A read is one transfer; a write is a chain of
 * phases (Backup, a read of the radio; Write; Check) that each open their own link, and
 * OnLinkEnded hands each phase end to NextPhase while phase_ is set. PlanWrite compares the
 * backup's read with the encoded image to choose the blocks sent, and lastWrite_ carries the
 * outcome that FinishWrite and CompleteTransfer report. image_ is overwritten by every phase, so
 * written_ keeps the image meant for the radio.
 */
#include "link/radio_transfers.h"

#include <algorithm>

#include "base/band.h"
#include "base/decimal_text.h"
#include "base/model_identity.h"
#include "link/image_compare.h"
#include "image/radio_image.h"

namespace zrk71 {

// The protocol is built on the same image the transfers fill, and the driver calls back into this
// object for progress, identity and the end of each link.
RadioTransfers::RadioTransfers(LinkPort& port, LinkTimer& timer, RadioImage& image,
                               TransferData& data, TransferFaces faces)
    : image_(image),
      data_(data),
      faces_(faces),
      protocol_(image),
      driver_(port, timer, *this, protocol_, faces.texts) {}

void RadioTransfers::ReadFromRadio() {
  // A request while a transfer runs is ignored.
  if (busy()) return;
  // Only Yes leads to a save before the read.
  if (data_.DataChanged()) {
    const PromptAnswer answer =
        faces_.prompt.Ask(faces_.texts.LookupSectionText(kMessageSection, kMsgSaveChangedData), {},
                          PromptButtons::YesNoCancel, PromptIcon::Warning);
    if (answer == PromptAnswer::Yes) data_.SaveDataFirst();
  }
  // The link is opened before the confirmation; a cancel closes it again so no port stays open.
  if (!driver_.OpenLink(LinkMode::Read)) return;
  if (faces_.prompt.Ask(Pair(FixedTextId::ReadConfirmation), {}, PromptButtons::OkCancel,
                        PromptIcon::Question) != PromptAnswer::Ok) {
    driver_.CloseLink();
    return;
  }
  // The read fills a cleared image; the transfer itself starts from the progress window's
  // callback.
  ClearRadioImage(image_);
  protocol_.SetSkipForRead(false);
  OpenProgress(FixedTextId::ReadProgressTitle);
}

void RadioTransfers::WriteToRadio() {
  StartWrite(false);
}

void RadioTransfers::DryRunWrite() {
  StartWrite(true);
}

void RadioTransfers::StartWrite(bool dryRun) {
  if (busy()) return;
  if (!driver_.OpenLink(LinkMode::Write)) return;
  // A dry run asks nothing and leaves the safety choices as they are.
  if (!dryRun) {
    std::vector<PromptCheck> checks{
        {faces_.texts.LookupText(kTextBackupBeforeWrite), safety.backup},
        {faces_.texts.LookupText(kTextCheckAfterWrite), safety.verify},
        {faces_.texts.LookupText(kTextWriteEveryBlock), safety.full}};
    if (faces_.prompt.AskWithChecks(Pair(FixedTextId::WriteConfirmation), {},
                                    PromptButtons::OkCancel, PromptIcon::Question,
                                    checks) != PromptAnswer::Ok) {
      driver_.CloseLink();
      return;
    }
    // onSafetyChosen hears of the choices only when one of the three changed.
    if (checks[0].checked != safety.backup || checks[1].checked != safety.verify ||
        checks[2].checked != safety.full) {
      safety.backup = checks[0].checked;
      safety.verify = checks[1].checked;
      safety.full = checks[2].checked;
      if (onSafetyChosen) onSafetyChosen(safety);
    }
  }
  ClearRadioImage(image_);
  const bool encodeOk = data_.EncodeImage(image_, faces_.prompt);
  writePresent_ = data_.ChannelsPresent();
  protocol_.SetSkipForWrite(writePresent_);
  if (!encodeOk) {
    driver_.CloseLink();  // the encoder has shown its message; the port is not left open
    return;
  }
  dryRun_ = dryRun;
  partial_ = false;
  // written_ keeps the encoded image, since the backup and check reads overwrite image_.
  written_ = image_;
  fullSkips_ = protocol_.skipRanges();
  writeSkips_ = fullSkips_;
  // Every count starts at the protocol's block total; PlanWrite lowers the changed one and, for a
  // partial write, the sent one.
  lastWrite_ = {WriteOutcome::None, false, protocol_.blockTotal(), protocol_.blockTotal(),
                protocol_.blockTotal()};
  lastBackup_.clear();
  writeReachedRadio_ = false;
  blocksWritten_ = 0;
  // The baseline is the backup's read; a dry run reads the radio even without a backup. A dry
  // run only reads and compares, and its progress says so.
  const bool baseline = dryRun || (safety.backup && !safety.backupFolder.empty());
  progressOpen_ = true;
  // The first phase starts from the progress window's callback.
  faces_.progress.Open(Pair(dryRun ? FixedTextId::ReadProgressTitle : FixedTextId::WriteProgressTitle),
                       Pair(FixedTextId::ProgressLabel),
                       [this, baseline] { StartPhase(baseline ? Phase::Backup : Phase::Write); });
}

void RadioTransfers::StartPhase(Phase phase) {
  phase_ = phase;
  const bool write = phase == Phase::Write;
  // A plain write with neither backup nor check is a single phase and gets no phase text.
  if (phase != Phase::Write || safety.backup || safety.verify) {
    const int text = phase == Phase::Backup  ? (dryRun_ ? kTextPhaseCompare : kTextPhaseBackup)
                     : phase == Phase::Write ? kTextPhaseWrite
                                             : kTextPhaseCheck;
    faces_.progress.SetPhase(faces_.texts.LookupText(text));
  }
  // Each phase is a transfer of its own; the port of the one before is closed.
  if (!driver_.OpenLink(write ? LinkMode::Write : LinkMode::Read)) {
    // A port that does not open ends the phase as failed, through the same path as a failed
    // transfer.
    NextPhase(false, {});
    return;
  }
  const auto sendSkips = [this] {
    // A partial write sends only the blocks PlanWrite chose; otherwise the full write's skips
    // apply.
    if (partial_) {
      protocol_.SetSkipForBlocks(sendBlocks_);
    } else {
      protocol_.SetSkipForWrite(writePresent_);
    }
  };
  if (write) {
    // The write sends written_, not what the backup read left in image_.
    image_ = written_;
    sendSkips();
  } else if (phase == Phase::Check) {
    // The check reads back exactly the blocks the write sent. A read of its own would skip the
    // slot of a channel kept with Used 0 (its bit in the channel map is clear) and find it
    // differing from what was written.
    ClearRadioImage(image_);
    sendSkips();
  } else {
    ClearRadioImage(image_);
    protocol_.SetSkipForRead(false);
  }
  driver_.StartTransfer();
}

// Returns whether the Write phase should run; when it should not, lastWrite_.outcome says why:
// Unchanged, Cancelled or Differs.
bool RadioTransfers::PlanWrite() {
  // The blocks the read skipped (slots of channels the radio does not use) are not known, so
  // they are sent whenever a full write sends them.
  sendBlocks_ = BlocksToSend(written_, image_, fullSkips_, protocol_.skipRanges());
  const int changed = static_cast<int>(sendBlocks_.count());
  lastWrite_.blocksChanged = changed;
  // A dry run is never partial, so its writeSkips_ stay the full write's.
  partial_ = !safety.full && !dryRun_;
  lastWrite_.partial = partial_;
  if (partial_) {
    lastWrite_.blocksSent = changed;
    RadioImage scratch{};
    LinkProtocol planned(scratch);
    planned.SetSkipForBlocks(sendBlocks_);
    // A protocol on a scratch image turns the chosen blocks into skip ranges without touching
    // image_; the check later compares only outside them.
    writeSkips_ = planned.skipRanges();
  }
  // With nothing changed, a real write with safety.full set still sends every block; otherwise it
  // stops as Unchanged.
  if (changed == 0) {
    if (!dryRun_ && safety.full) return true;  // every block, as asked
    lastWrite_.outcome = WriteOutcome::Unchanged;
    return false;
  }
  if (confirmChanges) {
    RadioImage radioImage = image_;
    RadioImage writtenImage = written_;
    RadioData radio;
    RadioData written;
    GetCommData(radioImage, radio);
    GetCommData(writtenImage, written);
    // The answer can cancel only a real write; a dry run ends as Differs whatever it is.
    const bool go = confirmChanges({radio, written, data_.CurrentBandCode(), changed, lastWrite_.blocksTotal});
    if (!dryRun_ && !go) {
      lastWrite_.outcome = WriteOutcome::Cancelled;
      return false;
    }
  }
  if (dryRun_) {
    lastWrite_.outcome = WriteOutcome::Differs;
    return false;
  }
  return true;
}

// The end of one phase of a write: the next phase, or the end of the whole write.
void RadioTransfers::NextPhase(bool ok, const std::string& portLost) {
  // Recorded at every phase end; CompleteTransfer later reads writeReachedRadio_ to add the
  // partial-write text.
  writeReachedRadio_ = WriteReachedRadio();
  blocksWritten_ = BlocksWritten();
  const Phase ended = phase_;
  // Cleared before any next phase or finish, so StartPhase sets it afresh and OnLinkEnded treats
  // later link ends as plain transfers.
  phase_ = Phase::None;
  std::string failure;
  if (ok && ended == Phase::Backup) {
    if (dryRun_) {
      // A dry run changes nothing, so there is nothing to put back: it keeps no backup, which
      // would only push real ones out of those kept.
    } else if (!KeepBackup()) {
      // A backup that cannot be saved stops the write before any block is sent.
      FinishWrite(false, portLost,
                  FillText(faces_.texts.LookupText(kTextBackupFailed),
                           {safety.backupFolder.string()}) +
                      "\r\n" + backupError_.message());
      return;
    }
    if (PlanWrite()) {
      StartPhase(Phase::Write);
      return;
    }
    // Unchanged and Differs end as success; Cancelled ends as failure, keeping its outcome rather
    // than Failed.
    FinishWrite(lastWrite_.outcome != WriteOutcome::Cancelled, portLost, {});
    return;
  }
  // Without verify, a finished write ends here as Written.
  if (ok && ended == Phase::Write && safety.verify) {
    StartPhase(Phase::Check);
    return;
  }
  if (ok && ended == Phase::Check) {
    // Compared outside writeSkips_, so blocks that were not sent are not counted as differing.
    const std::vector<std::int32_t> differing = DifferingBlocks(written_, image_, writeSkips_);
    if (!differing.empty()) {
      constexpr std::size_t kNamed = 4;
      std::string addresses;
      // At most four addresses are named: six differing blocks give the first four and ", ...".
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
  if (ok) lastWrite_.outcome = WriteOutcome::Written;
  FinishWrite(ok, portLost, failure);
}

void RadioTransfers::FinishWrite(bool ok, const std::string& portLost,
                                 const std::string& failure) {
  // A failure that no outcome explains yet is recorded as Failed.
  if (!ok && lastWrite_.outcome == WriteOutcome::None) lastWrite_.outcome = WriteOutcome::Failed;
  if (progressOpen_) {
    progressOpen_ = false;
    faces_.progress.Close();
  }
  if (!failure.empty()) Error(failure);
  // Unchanged, Differs and Cancelled skip CompleteTransfer, so the user sees only their own
  // message or the changes already shown.
  switch (lastWrite_.outcome) {
    case WriteOutcome::Unchanged:
      faces_.prompt.Show(faces_.texts.LookupText(kTextRadioHoldsConfiguration));
      break;
    case WriteOutcome::Differs:
    case WriteOutcome::Cancelled:
      break;  // the changes were shown; nothing more to say
    case WriteOutcome::None:
    case WriteOutcome::Written:
    case WriteOutcome::Failed:
      CompleteTransfer(LinkMode::Write, ok, portLost);
      break;
  }
  if (onEnded) onEnded(LinkMode::Write, ok);
}

bool RadioTransfers::KeepBackup() {
  // No folder, or no identity read from the radio, means nothing is saved, and that counts as
  // success.
  if (safety.backupFolder.empty() || !protocol_.radioIdentity()) return true;
  // safety.clock, when set, gives the stamp instead of the system clock.
  const BackupStamp stamp = safety.clock ? safety.clock() : BackupStampNow();
  const SavedBackup saved = SaveBackup(safety.backupFolder,
                                       BackupName(stamp, *protocol_.radioIdentity()), image_,
                                       *protocol_.radioIdentity(), faces_.texts);
  backupError_ = saved.Error;
  // lastBackup_ is set only for a backup that was saved, so the restore offers later point at a
  // real pair.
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
  // The transfer starts only once the progress window calls back.
  faces_.progress.Open(Pair(title), Pair(FixedTextId::ProgressLabel),
                       [this] { driver_.StartTransfer(); });
}

namespace {
// "136 - 174 MHz and 400 - 490 MHz": a band code's receive ranges, VHF first.
std::string BandRanges(int bandCode) {
  BandState band;
  band.Select(static_cast<std::int16_t>(bandCode));
  const auto range = [&](int part) {
    const BandLimits& limits = band.limits[static_cast<std::size_t>(part)];
    return FormatDecimal(limits.RxLow, 1, 0) + " - " + FormatDecimal(limits.RxHigh, 1, 0) + " MHz";
  };
  return range(kVhfBand) + ", " + range(kUhfBand);
}
}  // namespace

std::string BandMismatchText(int radioBand, int dataBand, const TextSource& texts) {
  std::string text = FixedText(texts, FixedTextId::BandMismatch);
  // With an unknown band code there are no ranges to show, so the fixed text stands alone.
  if (!IsKnownBandCode(radioBand) || !IsKnownBandCode(dataBand)) return text;
  return text + "\r\n" +
         FillText(texts.LookupText(kTextBandMismatchDetail),
                  {std::to_string(radioBand), BandRanges(radioBand), std::to_string(dataBand),
                   BandRanges(dataBand)});
}

bool RadioTransfers::AcceptIdentity(const RadioIdentity& radio, LinkMode mode) {
  bool accepted = true;
  // The model is checked first: a wrong model gets ModelMismatch even when the version differs as
  // well.
  if (radio.model != kModelId || radio.version != kVersionText) {
    Error(
        Pair(radio.model != kModelId ? FixedTextId::ModelMismatch : FixedTextId::VersionMismatch));
    accepted = false;
  }
  // The backup before a write is refused what the write would be refused, and a band code the
  // radio's variants do not have is refused for a read as for a write.
  const bool write = mode == LinkMode::Write || phase_ == Phase::Backup;
  // An info read accepts any band code; only the model and version checks apply to it.
  const bool unknownBand = (write || mode == LinkMode::Read) && !IsKnownBandCode(radio.bandCode);
  if (unknownBand || (write && radio.bandCode != data_.CurrentBandCode())) {
    Error(BandMismatchText(radio.bandCode, data_.CurrentBandCode(), faces_.texts));
    accepted = false;
  }
  return accepted;
}

std::optional<std::string> RadioTransfers::AskPassword(const std::string& current) {
  return faces_.password.AskPassword(current);
}

bool RadioTransfers::AskRetry() {
  std::string text = faces_.texts.LookupText(kTextNoAnswer);
  // With a known port name, the no-answer text is preceded by a line naming that port.
  if (!portName_.empty()) {
    text = FillText(faces_.texts.LookupText(noAnswerOnPortText), {portName_}) + "\r\n" + text;
  }
  return faces_.prompt.Ask(text, {}, PromptButtons::RetryCancel, PromptIcon::Warning) ==
         PromptAnswer::Retry;
}

void RadioTransfers::ShowPortFailure(const std::string& detail) {
  std::string text = faces_.texts.LookupText(kTextPortFailure);
  // The detail goes on its own line, with no leading break when the base text is empty.
  if (!detail.empty()) text += (text.empty() ? "" : "\r\n") + detail;
  Error(text);
}

void RadioTransfers::OnProgress(int percent) {
  if (progressOpen_) faces_.progress.SetProgressValue(percent);
}

void RadioTransfers::OnLinkEnded(LinkMode mode, bool ok, const std::string& portLost) {
  // While a write's phase runs, its end goes to NextPhase rather than straight to the user.
  if (phase_ != Phase::None) {
    NextPhase(ok, portLost);
    return;
  }
  if (progressOpen_) {
    progressOpen_ = false;
    faces_.progress.Close();
  }
  // A read, info read or single transfer ends here; a write reaches CompleteTransfer through
  // FinishWrite instead.
  CompleteTransfer(mode, ok, portLost);
  if (onEnded) onEnded(mode, ok);
}

void RadioTransfers::CompleteTransfer(LinkMode mode, bool ok, const std::string& portLost) {
  if (ok) {
    switch (mode) {
      case LinkMode::Read: {
        // A read is a backup at no extra cost; one that cannot be saved does not undo the read,
        // but the user hears of it.
        std::string done = faces_.texts.LookupText(kTextReadDone);
        PromptIcon icon = PromptIcon::Information;
        // The backup is saved before AcceptRead takes the image; its failure only adds a line and
        // turns the icon into a warning.
        if (safety.backup && !KeepBackup()) {
          done += "\r\n" + FillText(faces_.texts.LookupText(kTextReadBackupFailed),
                                    {safety.backupFolder.string(), backupError_.message()});
          icon = PromptIcon::Warning;
        }
        data_.AcceptRead(image_, *protocol_.radioIdentity());
        faces_.prompt.Show(done, {}, icon);
        break;
      }
      case LinkMode::Write: {
        std::string text = faces_.texts.LookupText(kTextWriteDone);
        // Only a partial write reports how many blocks it changed out of the total.
        if (lastWrite_.partial) {
          text += "\r\n" + FillText(faces_.texts.LookupText(kTextBlocksChanged),
                                     {std::to_string(lastWrite_.blocksChanged),
                                      std::to_string(lastWrite_.blocksTotal)});
        }
        faces_.prompt.Show(text);
        break;
      }
      case LinkMode::InfoRead:
        data_.ShowRadioInfo(protocol_.infoBuffer());
        break;
      case LinkMode::Idle:
      case LinkMode::LinkCheck:
        break;
    }
    return;
  }
  // Read is the default; write and info read each get their own failure text.
  int failed = kTextReadFailed;
  if (mode == LinkMode::Write) failed = kTextWriteFailed;
  if (mode == LinkMode::InfoRead) failed = kTextInfoReadFailed;
  std::string text = faces_.texts.LookupText(failed);
  // The lost-port text goes first, with the failure on the next line.
  if (!portLost.empty()) text = portLost + "\r\n" + text;
  // A write that failed after reaching the radio explains the partial state; with a backup and a
  // restore handler the message offers to open it and returns without calling Error.
  if (mode == LinkMode::Write && writeReachedRadio_) {
    text += "\r\n" + PartialWriteText();
    if (!lastBackup_.empty() && openRestoreBackup) {
      if (faces_.prompt.ShowWithAction(text, faces_.texts.LookupText(kTextRestoreBackupMenu),
                                       PromptIcon::Critical)) {
        openRestoreBackup();
      }
      return;
    }
  }
  Error(text);
}

std::string RadioTransfers::PartialWriteText() const {
  // Without a backup there is nothing to restore from, so a separate text is used.
  if (lastBackup_.empty()) return faces_.texts.LookupText(kTextPartialWriteNoBackup);
  // restoreCommand turns the backup path into a text for the message; without it the window hint
  // is used.
  const std::string restore = restoreCommand ? restoreCommand(lastBackup_)
                                             : faces_.texts.LookupText(kTextRestoreInWindow);
  return FillText(faces_.texts.LookupText(kTextPartialWrite), {lastBackup_.string(), restore});
}

}  // namespace zrk71
