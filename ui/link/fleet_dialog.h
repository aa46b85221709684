#pragma once
// Program > Write to Several Radios...: the ports to write (those present, the virtual radio, a
// path typed in), the identity template with each radio's values as they will be written, a
// progress bar and state per port, and the summary. The transfers run side by side on the event
// loop through the core's fleet (app/fleet_transfers.h), as zrk71-cli runs them.
#include <QDialog>
#include <filesystem>
#include <memory>
#include <vector>

#include "fleet/fleet_form.h"
#include "fleet/fleet_transfers.h"
#include "app/session.h"
#include "link/port_dialog.h"
#include "link/virtual_radio.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace zrk71 {

class FormBuilder;
class QtFleetLinks;

enum FleetColumn {
  kFleetPort,
  kFleetDtmfId,
  kFleetSelfId,
  kFleetPowerOnText,
  kFleetProgress,
  kFleetResult,
  kFleetBlocks,
  kFleetBackup,
  kFleetTime,
  kFleetColumnCount,
};

class FleetDialog : public QDialog {
  Q_OBJECT

 public:
  // `ports` are listed to choose from; `virtualRadio` (none: not offered) last, answering at
  // `virtualBaud`. Writes keep their backups as `safety` says.
  FleetDialog(Session& session, const std::vector<PortEntry>& ports, VirtualRadio* virtualRadio,
              WriteSafety safety, QWidget* parent = nullptr, int virtualBaud = 9600);
  ~FleetDialog() override;

  // A port typed in (a path the list cannot show), chosen.
  void AddPort(const QString& port);
  // Shows each chosen port's values, or why they cannot be written.
  void ShowPlan();
  // Asks for confirmation and writes every chosen port.
  void Write();
  bool Running() const;

  FleetTemplateForm& Template() { return template_; }
  FormBuilder& Fields() const { return *builder_; }
  QListWidget* Ports() const { return ports_; }
  QTableWidget* Grid() const { return grid_; }
  QLabel* Status() const { return status_; }
  QPushButton* WriteButton() const { return write_; }
  const FleetTransfers* Fleet() const { return fleet_.get(); }

  void reject() override;

 private:
  std::vector<std::string> ChosenPorts() const;
  void ShowRadio(std::size_t radio);
  void Finished();
  void SetStatus(const QString& text);

  Session& session_;
  WriteSafety safety_;
  FleetTemplateForm template_;
  FleetPlan plan_;
  std::unique_ptr<QtFleetLinks> links_;
  std::unique_ptr<FleetTransfers> fleet_;
  FormBuilder* builder_ = nullptr;
  QListWidget* ports_ = nullptr;
  QLineEdit* typed_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* write_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace zrk71
