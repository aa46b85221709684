/*
 * Links the main window to the radio transfers. WindowLink owns the port switch, timer, image,
 * progress window and password dialog that RadioTransfers works with. Every command first calls
 * SelectPort, which builds a fresh port from the stored choice. Reads land through DataTarget,
 * either in the open data or, during a compare, in a separate workspace. The write-safety choice
 * is read from and stored in the settings folder, and onEnded undoes the compare state before
 * emitting TransferEnded.
 */
#include "link/window_link.h"

#include "app/write_preview.h"
#include "app/write_safety_settings.h"
#include "document/new_data.h"
#include "editors/configuration_check.h"
#include "link/demo_radio.h"
#include "link/embedded_message_dialog.h"
#include "link/write_preview_dialog.h"
#include "serial/backup_folder.h"
#include "serial/port_list.h"
#include "serial/serial_link_port.h"
#include "serial/virtual_radio_port.h"

namespace zrk71 {

std::vector<PortEntry> PresentSerialPorts() {
  std::vector<PortEntry> ports;
  for (const SerialPortEntry& port : ListSerialPorts()) {
    QString label = port.Label();
    // A port without a COM number is labelled by its location, with the description in brackets
    // when there is one.
    if (ComPortNumber(port.name) == 0) {
      label = port.description.isEmpty()
                  ? port.location
                  : QStringLiteral("%1 (%2)").arg(port.location, port.description);
    }
    ports.push_back({port.number, port.name.toStdString(), label.toStdString()});
  }
  return ports;
}

WindowLink::WindowLink(Session& session, QWidget& window, WindowHooks hooks)
    : session_(session),
      window_(window),
      progress_(std::make_unique<ProgressWindow>(&window)),
      password_(session.texts, &window),
      data_(session.workspace) {
  data_.saveCommand = std::move(hooks.save);
  data_.redraw = std::move(hooks.redraw);
  data_.showInfo = [this](const InfoBuffer& block) { ShowRadioInfo(block); };
  // RadioTransfers holds references to switch_, timer_, image_ and target_; as the last member it
  // is destroyed before any of them.
  transfers_ = std::make_unique<RadioTransfers>(
      switch_, timer_, image_, target_,
      TransferFaces{session.prompt, session.texts, *progress_, password_});
  transfers_->safety.backupFolder = DefaultBackupFolder();
  transfers_->openRestoreBackup = std::move(hooks.restoreBackup);
  const WriteSafetyChoice remembered = ReadWriteSafety(session.SettingsFolder());
  transfers_->safety.backup = remembered.backup;
  transfers_->safety.verify = remembered.verify;
  transfers_->safety.full = remembered.full;
  transfers_->onSafetyChosen = [this](const WriteSafety& chosen) {
    // A setup file that cannot be written keeps the choice for this run only.
    (void)StoreWriteSafety(session_.SettingsFolder(), {chosen.backup, chosen.verify, chosen.full});
  };
  // confirmChanges goes through askChanges, so a replacement set later takes effect, and an empty
  // askChanges declines the write.
  askChanges = [this](const WriteChanges& changes) { return ShowChanges(changes); };
  transfers_->confirmChanges = [this](const WriteChanges& changes) {
    return askChanges && askChanges(changes);
  };
  transfers_->onEnded = [this](LinkMode mode, bool ok) {
    // A set compareDone_ means this end belongs to ReadForCompare.
    if (compareDone_) {
      // The end of a compare's read: the open data was never touched.
      std::function<void(const Workspace&)> done = std::move(compareDone_);
      compareDone_ = nullptr;
      target_.Redirect(nullptr);
      // The backup setting that ReadForCompare turned off is put back.
      transfers_->safety.backup = compareKeptBackup_;
      // The callback runs only after a successful read; a failed one ends without it.
      if (ok) done(*compared_);
    }
    emit TransferEnded(static_cast<int>(mode), ok);
  };
}

WindowLink::~WindowLink() {
  transfers_.reset();  // the protocol lets go of the port switch first
  // port_ is destroyed before switch_, so the switch is emptied first to leave it no pointer to a
  // destroyed port.
  switch_.Select(nullptr);
}

VirtualRadio& WindowLink::Radio() {
  if (!radioLoaded_) {
    // The flag makes the demo configuration load on the first call only, so later writes to the
    // virtual radio are kept.
    radioLoaded_ = true;
    LoadDemoRadio(radio_, session_.programFolder);
  }
  return radio_;
}

std::unique_ptr<LinkPort> WindowLink::MakePort(const PortEntry& entry) {
  if (entry.name == kVirtualPortName) {
    // virtualBaud_ is read when the port is made, so SetVirtualBaud affects only ports made
    // afterwards.
    return std::make_unique<VirtualRadioPort>(Radio(), virtualBaud_);
  }
  auto port = std::make_unique<SerialLinkPort>(session_.texts);
  port->SetPortName(QString::fromStdString(entry.name));
  return port;
}

bool WindowLink::SelectPort() {
  // While a transfer is running the port is left alone and the command is dropped.
  if (transfers_->busy()) return false;
  const std::optional<PortEntry> chosen =
      ChosenPort(PortChoices(listPorts(), false, session_.texts), session_.run);
  std::unique_ptr<LinkPort> next = chosen ? MakePort(*chosen) : nullptr;
  // The switch takes the new port before the move below destroys the old one in port_.
  switch_.Select(next.get(), session_.texts.LookupText(kTextNoPortChosen));
  port_ = std::move(next);
  transfers_->SetPortName(chosen ? chosen->label : std::string());
  return true;
}

void WindowLink::ReadFromRadio() {
  if (SelectPort()) transfers_->ReadFromRadio();
}

void WindowLink::ReadForCompare(std::function<void(const Workspace& radio)> done) {
  if (!SelectPort()) return;
  compared_ = std::make_unique<Workspace>();
  NewData(*compared_, session_.programFolder);
  comparedData_ = std::make_unique<WorkspaceTransfer>(*compared_);
  target_.Redirect(comparedData_.get());
  compareDone_ = std::move(done);
  compareKeptBackup_ = transfers_->safety.backup;
  // A compare makes no backup; the user's setting waits in compareKeptBackup_.
  transfers_->safety.backup = false;
  transfers_->ReadFromRadio();
  // If the read ended synchronously, onEnded has already cleared compareDone_ and this is skipped.
  if (!transfers_->busy() && compareDone_) {
    // Refused before it began (no port, the confirmation cancelled): nothing to compare.
    compareDone_ = nullptr;
    target_.Redirect(nullptr);
    transfers_->safety.backup = compareKeptBackup_;
  }
}

void WindowLink::WriteToRadio() {
  // A configuration the whole check refuses stops here, before the port is chosen or opened.
  const std::string refusal =
      ConfigurationRefusal(CheckWorkspace(session_.workspace, session_.texts, CheckFor::Radio),
                           session_.texts);
  if (!refusal.empty()) {
    session_.prompt.Show(refusal, {}, PromptIcon::Critical);
    return;
  }
  // The port is chosen only after the configuration check has passed.
  if (SelectPort()) transfers_->WriteToRadio();
}

void WindowLink::EmbeddedMessage() {
  if (SelectPort()) transfers_->ReadRMGDataFromRadio();
}

bool WindowLink::ShowChanges(const WriteChanges& changes) {
  WritePreviewDialog dialog(WriteChangeLines(changes, session_.texts), changes.blocksChanged,
                            changes.blocksTotal, session_.texts, &window_);
  // Accepted only by the write button; any other close means no write.
  return dialog.exec() == QDialog::Accepted;
}

void WindowLink::ShowRadioInfo(const InfoBuffer& block) {
  EmbeddedMessageDialog dialog(DecodeRadioInfo(block), session_.texts, session_.prompt,
                               QString::fromStdString(session_.run.ModelDisplayName), &window_);
  dialog.exec();
}

void WindowLink::PortSettings() {
  // listPorts is passed as it stands, so a replacement set by tests also fills the dialogs.
  PortDialog dialog(session_.texts, session_.run, session_.SettingsFolder(), listPorts, &window_);
  dialog.exec();
}

void WindowLink::InitialSetup() {
  InitialSetupDialog dialog(
      session_.texts, session_.prompt, session_.run, session_.SettingsFolder(), listPorts,
      [this](const PortEntry& entry) { return MakePort(entry); }, &window_);
  dialog.exec();
}

}  // namespace zrk71
