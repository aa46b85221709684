#pragma once
// The main window's link to the radio: Read, Write and Embedded message over the chosen port,
// with the progress window, the password dialog and the embedded-message dialog; the port
// dialogs; and the virtual radio that the port list always offers last, which keeps what is
// written to it while the program runs.
#include <QObject>
#include <memory>

#include "app/session.h"
#include "link/password_dialog.h"
#include "link/port_dialog.h"
#include "link/port_switch.h"
#include "link/progress_window.h"
#include "link/radio_transfers.h"
#include "link/virtual_radio.h"
#include "link/workspace_transfer.h"
#include "serial/qt_link_timer.h"

namespace zrk71 {

// The machine's serial ports as the dialogs list them: "COM3", or "/dev/ttyUSB0 (description)".
std::vector<PortEntry> PresentSerialPorts();

class WindowLink : public QObject {
  Q_OBJECT

 public:
  struct WindowHooks {
    std::function<void()> save;    // the window's Save command
    std::function<void()> redraw;  // ShowListByData
    // File > Restore Backup..., offered when a write fails after it began to change the radio.
    std::function<void()> restoreBackup;
  };
  WindowLink(Session& session, QWidget& window, WindowHooks hooks);
  ~WindowLink() override;

  void ReadFromRadio();
  void WriteToRadio();
  void EmbeddedMessage();
  // Reads the radio without changing the open data and without a backup; `done` gets the
  // configuration read when the read succeeded.
  void ReadForCompare(std::function<void(const Workspace& radio)> done);
  void PortSettings();
  void InitialSetup();

  // The virtual radio, loaded with the demonstration configuration on first use.
  VirtualRadio& Radio();
  // Line speed of the virtual radio (9600; 0 delivers at once, for tests).
  void SetVirtualBaud(int baud) { virtualBaud_ = baud; }
  // The ports present now; tests replace it.
  PortLister listPorts = PresentSerialPorts;
  // Shows what a write will change and returns whether to write; by default the write preview
  // dialog (ShowChanges). Tests replace it.
  std::function<bool(const WriteChanges&)> askChanges;
  bool ShowChanges(const WriteChanges& changes);
  RadioTransfers& Transfers() { return *transfers_; }
  // Where the reads and writes keep their backups of the radio.
  const std::filesystem::path& BackupFolder() const { return transfers_->safety.backupFolder; }
  ProgressWindow& Progress() { return *progress_; }
  std::unique_ptr<LinkPort> MakePort(const PortEntry& entry);

 signals:
  // A transfer has ended, after its messages and dialogs.
  void TransferEnded(int mode, bool ok);

 private:
  bool SelectPort();
  void ShowRadioInfo(const InfoBuffer& block);

  Session& session_;
  QWidget& window_;
  VirtualRadio radio_;
  bool radioLoaded_ = false;
  int virtualBaud_ = 9600;
  std::unique_ptr<ProgressWindow> progress_;
  QtPasswordDialog password_;
  PortSwitch switch_;
  QtLinkTimer timer_;
  std::unique_ptr<LinkPort> port_;
  RadioImage image_{};
  WorkspaceTransfer data_;
  // What a read goes into: the open data, or during a compare the workspace of the compare.
  class DataTarget : public TransferData {
   public:
    explicit DataTarget(TransferData& open) : open_(open), target_(&open) {}
    void Redirect(TransferData* other) { target_ = other != nullptr ? other : &open_; }
    bool DataChanged() const override { return target_->DataChanged(); }
    void SaveDataFirst() override { target_->SaveDataFirst(); }
    int CurrentBandCode() const override { return target_->CurrentBandCode(); }
    bool EncodeImage(RadioImage& image, UserPrompt& prompt) override {
      return target_->EncodeImage(image, prompt);
    }
    ChannelPresence ChannelsPresent() const override { return target_->ChannelsPresent(); }
    void AcceptRead(RadioImage& image, const RadioIdentity& radio) override {
      target_->AcceptRead(image, radio);
    }
    void ShowRadioInfo(const InfoBuffer& info) override { target_->ShowRadioInfo(info); }

   private:
    TransferData& open_;
    TransferData* target_;
  };
  DataTarget target_{data_};
  std::unique_ptr<Workspace> compared_;
  std::unique_ptr<WorkspaceTransfer> comparedData_;
  std::function<void(const Workspace&)> compareDone_;
  bool compareKeptBackup_ = true;
  std::unique_ptr<RadioTransfers> transfers_;
};

}  // namespace zrk71
