#pragma once
// The read and write commands around the protocol: confirmations, the identity checks with their
// messages, the password dialog, progress, and what a finished transfer does.
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/fixed_messages.h"
#include "base/texts.h"
#include "base/user_prompt.h"
#include "link/link_driver.h"
#include "link/link_protocol.h"
#include "link/radio_backups.h"
#include "link/link_texts.h"
#include "records/radio_data.h"

namespace zrk71 {

// The data side of a transfer: the window's (or the command-line tool's) working data.
class TransferData {
 public:
  virtual ~TransferData() = default;
  virtual bool DataChanged() const = 0;
  // The save command, asked for before a read replaces changed data.
  virtual void SaveDataFirst() = 0;
  virtual int CurrentBandCode() const = 0;
  // Encodes every area into the cleared image; false after the failing encoder's message.
  virtual bool EncodeImage(RadioImage& image, UserPrompt& prompt) = 0;
  virtual ChannelPresence ChannelsPresent() const = 0;
  // A read has succeeded: take the radio's band and model, decode the image, count as untitled
  // "new.dat", refresh the file copy and redraw.
  virtual void AcceptRead(RadioImage& image, const RadioIdentity& radio) = 0;
  // The information block has been read: show it.
  virtual void ShowRadioInfo(const InfoBuffer& info) = 0;
};

// The progress window. Open shows the title and label at 0 % and then calls `start`; a modal
// window calls it once it is on screen.
class TransferProgress {
 public:
  virtual ~TransferProgress() = default;
  virtual void Open(const std::string& title, const std::string& label,
                    const std::function<void()>& start) = 0;
  virtual void SetProgressValue(int percent) = 0;
  // A write runs in phases (backup, write, check) in one window: the phase now running.
  virtual void SetPhase(const std::string& /*phase*/) {}
  virtual void Close() = 0;
};

class PasswordDialog {
 public:
  virtual ~PasswordDialog() = default;
  // Opens with `current` filled in; the typed text, or nullopt when cancelled.
  virtual std::optional<std::string> AskPassword(const std::string& current) = 0;
};

// What a write does besides writing: a backup of the radio first (also kept after each read),
// a read-back of the written blocks after.
// With a backup, the backup's read is the baseline: only the blocks that differ from it are
// written and read back, unless `full` asks for every block.
struct WriteSafety {
  bool backup = true;
  bool verify = true;
  bool full = false;
  std::filesystem::path backupFolder;  // empty: no backups at all
  std::function<BackupStamp()> clock;  // the clock that names backups (unset: the machine's)
};

// What a write will change, put to the user after the baseline read when blocks differ: the
// radio's configuration and the one to be written, each decoded from its image.
struct WriteChanges {
  const RadioData& radio;
  const RadioData& written;
  int bandCode = 0;  // of both: a write goes only to a radio of the data's band
  int blocksChanged = 0;
  int blocksTotal = 0;  // what a full write sends
};

// How the last write ended.
enum class WriteOutcome {
  None,
  Written,    // every block written (and checked, when asked)
  Unchanged,  // the radio already held the configuration: nothing written
  Differs,    // a dry run found differences: nothing written
  Cancelled,  // the user cancelled after seeing the changes: nothing written
  Failed,
};
struct WriteReport {
  WriteOutcome outcome = WriteOutcome::None;
  bool partial = false;  // only the blocks that differ from the baseline were sent
  int blocksChanged = 0;  // blocks that differ from the baseline (or are not known there)
  int blocksSent = 0;
  int blocksTotal = 0;  // what a full write sends
};

struct TransferFaces {
  UserPrompt& prompt;
  const TextSource& texts;
  TransferProgress& progress;
  PasswordDialog& password;
};

// "Band Error!" with the radio's band and the data's, each with its ranges, and what to do.
std::string BandMismatchText(int radioBand, int dataBand, const TextSource& texts);

class RadioTransfers : public LinkHost {
 public:
  RadioTransfers(LinkPort& port, LinkTimer& timer, RadioImage& image, TransferData& data,
                 TransferFaces faces);

  void ReadFromRadio();
  void WriteToRadio();
  // Reads the radio, compares it with the data and writes nothing: the changes are put to
  // `confirmChanges` (its answer is ignored) and the outcome is Unchanged or Differs.
  void DryRunWrite();
  void ReadRMGDataFromRadio();
  // The end of each transfer, after its messages: the mode and whether it succeeded.
  std::function<void(LinkMode, bool)> onEnded;

  WriteSafety safety;
  // The write confirmation's check boxes were changed (the window remembers them).
  std::function<void(const WriteSafety&)> onSafetyChosen;
  // The data file of the last backup kept, with its folder (empty: none).
  const std::filesystem::path& lastBackup() const { return lastBackup_; }
  // Asked with the changes before a write that has a baseline; false cancels the write. Unset:
  // the write goes on.
  std::function<bool(const WriteChanges&)> confirmChanges;
  const WriteReport& lastWrite() const { return lastWrite_; }
  // How a backup is put back into the radio, as the user is told after a write that failed
  // once it had begun to change the radio: the command line's command for the backup's data
  // file. Unset: the window's way, through File > Restore Backup....
  std::function<std::string(const std::filesystem::path& backup)> restoreCommand;
  // Opens the window's Restore Backup dialog; when set, the message of such a failure has a
  // button for it.
  std::function<void()> openRestoreBackup;
  // Whether the write running (or the last one) has begun to change the radio: a block of it
  // has been sent.
  bool WriteReachedRadio() const {
    return writeReachedRadio_ || (phase_ == Phase::Write && protocol_.blockDone() > 0);
  }
  // The blocks the write running (or the last one) has sent to the radio so far, the one
  // waiting for its acknowledgement included: a write that ends early is logged with them.
  int BlocksWritten() const {
    return blocksWritten_ + (phase_ == Phase::Write ? protocol_.blockDone() : 0);
  }
  // What the user is told when such a write ends without success: the radio may hold a partial
  // configuration, the backup's full path and how to put it back.
  std::string PartialWriteText() const;

  // The port the link opens, as the user chose it; a radio that does not answer names it.
  void SetPortName(std::string name) { portName_ = std::move(name); }
  // The text that names that port (%1) when the radio does not answer, with the way to choose
  // another where the port was chosen: the window's menu, the tool's --port, a fleet's list.
  int noAnswerOnPortText = kTextNoAnswerOnPort;

  LinkProtocol& protocol() { return protocol_; }
  bool busy() const { return protocol_.mode() != LinkMode::Idle; }

  // LinkHost
  bool AcceptIdentity(const RadioIdentity& radio, LinkMode mode) override;
  std::optional<std::string> AskPassword(const std::string& current) override;
  bool AskRetry() override;
  void ShowPortFailure(const std::string& detail) override;
  void OnProgress(int percent) override;
  void OnLinkEnded(LinkMode mode, bool ok, const std::string& portLost) override;

 private:
  enum class Phase { None, Backup, Write, Check };
  void CompleteTransfer(LinkMode mode, bool ok, const std::string& portLost);
  void StartWrite(bool dryRun);
  void StartPhase(Phase phase);
  // After the baseline read: chooses the blocks to send and asks about the changes; false when
  // the write ends here.
  bool PlanWrite();
  void FinishWrite(bool ok, const std::string& portLost, const std::string& failure);
  void NextPhase(bool ok, const std::string& portLost);
  bool KeepBackup();
  void OpenProgress(FixedTextId title);
  std::string Pair(FixedTextId id) const { return FixedText(faces_.texts, id); }
  void Error(const std::string& text) { faces_.prompt.Show(text, {}, PromptIcon::Critical); }

  RadioImage& image_;
  TransferData& data_;
  TransferFaces faces_;
  LinkProtocol protocol_;
  LinkDriver driver_;
  bool progressOpen_ = false;
  std::string portName_;
  Phase phase_ = Phase::None;
  RadioImage written_{};
  SkipRanges writeSkips_;  // what the write phase skips (and so what its check compares)
  SkipRanges fullSkips_;   // what a full write skips
  ChannelPresence writePresent_;
  std::filesystem::path lastBackup_;
  bool dryRun_ = false;
  bool partial_ = false;
  BlockSet sendBlocks_;
  WriteReport lastWrite_;
  std::error_code backupError_;  // why the last backup could not be saved
  bool writeReachedRadio_ = false;
  int blocksWritten_ = 0;  // by the write phases that have ended
};

}  // namespace zrk71
