/*
 * Lets the user tick serial ports, fill an identity template and preview each radio's values in a
 * grid before writing them all at once. ShowPlan rebuilds plan_ whenever the ticked ports or the
 * template change, and it enables or disables Write and sets the status line. Write asks for
 * confirmation, checks the log file and the configurations, then gives plan_.radios to a
 * FleetTransfers. That object reports back through onChanged, which updates one grid row in
 * ShowRadio, and through onFinished, which summarises, appends the log and re-enables the
 * controls. While transfers run, ShowPlan, Write and reject return at once, so the plan and grid
 * stay fixed under the running fleet.
 */
#include "link/fleet_dialog.h"
#include "app/q_text.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/localize_widget.h"
#include "app/port_choice.h"
#include "fleet/fleet_log.h"
#include "editors/form_builder.h"
#include "link/link_texts.h"
#include "serial/fleet_links.h"

namespace zrk71 {

namespace {

// Each list item shows a label but keeps the port name under this role; ChosenPorts and AddPort
// compare and return the name, never the label.
constexpr int kPortNameRole = Qt::UserRole;

}  // namespace

FleetDialog::FleetDialog(Session& session, const std::vector<PortEntry>& ports,
                         VirtualRadio* virtualRadio, WriteSafety safety, QWidget* parent,
                         int virtualBaud)
    : QDialog(parent),
      session_(session),
      safety_(std::move(safety)),
      links_(std::make_unique<QtFleetLinks>(session.texts, virtualRadio, virtualBaud)) {
  const TextSource& texts = session.texts;
  setObjectName("frmFleet");
  setProperty("tag", QString::number(kTextFleetCaption));

  // The ports: those present, the virtual radio, and paths typed in.
  auto* portsTitle = new QLabel(Q(texts.LookupText(kTextFleetPortsGroup)));
  ports_ = new QListWidget;
  ports_->setObjectName("ListPorts");
  // Entries start unchecked but checkable; ticking one emits itemChanged, which re-plans.
  const auto addEntry = [this](const QString& label, const std::string& name) {
    auto* item = new QListWidgetItem(label, ports_);
    item->setData(kPortNameRole, Q(name));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  };
  for (const PortEntry& port : ports) addEntry(Q(port.label), port.name);
  if (virtualRadio != nullptr) {
    addEntry(Q(texts.LookupText(kTextVirtualPort)), std::string(kVirtualPortName));
  }
  // Any item change, a tick included, rebuilds the plan and the grid.
  connect(ports_, &QListWidget::itemChanged, this, [this] { ShowPlan(); });
  typed_ = new QLineEdit;
  typed_->setObjectName("TextPortPath");
  auto* add = new QPushButton(Q(texts.LookupText(kTextFleetAddButton)));
  add->setObjectName("CommandAddPort");
  // Text that is blank after trimming adds nothing, and the field is cleared either way.
  connect(add, &QPushButton::clicked, this, [this] {
    if (!typed_->text().trimmed().isEmpty()) AddPort(typed_->text().trimmed());
    typed_->clear();
  });
  portsTitle->setBuddy(ports_);
  auto* typedLabel = new QLabel(Q(texts.LookupText(kTextFleetAddPortLabel)));
  typedLabel->setBuddy(typed_);
  auto* typedRow = new QHBoxLayout;
  typedRow->addWidget(typedLabel);
  typedRow->addWidget(typed_, 1);
  typedRow->addWidget(add);
  auto* portsColumn = new QVBoxLayout;
  portsColumn->addWidget(portsTitle);
  portsColumn->addWidget(ports_, 1);
  portsColumn->addLayout(typedRow);

  // The identity template, from its table of fields.
  builder_ = new FormBuilder(BindFields(FleetTemplateFields(), template_), texts, this);
  QWidget* identity = builder_->BuildLayout(1);
  connect(builder_, &FormBuilder::Edited, this, [this] { ShowPlan(); });
  auto* hint = new QLabel(Q(texts.LookupText(kTextFleetIdentityHint)));
  hint->setWordWrap(true);
  auto* identityColumn = new QVBoxLayout;
  identityColumn->addWidget(identity);
  identityColumn->addWidget(hint);
  identityColumn->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(portsColumn, 1);
  top->addLayout(identityColumn, 1);

  // A row per chosen port: its values, then its progress and how it ended.
  grid_ = new QTableWidget(0, kFleetColumnCount);
  grid_->setObjectName("GridRadios");
  grid_->setAccessibleName(Q(texts.LookupText(kTextFleetGridName)));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setTabKeyNavigation(false);  // Tab goes on to the buttons
  grid_->verticalHeader()->hide();
  grid_->setWordWrap(false);
  QStringList headings;
  headings << Q(texts.LookupText(kTextFleetPortHeading));
  // The identity headings use consecutive text ids counted from kTextFleetDtmfIdLabel by each
  // key's value. The kIdentityKeys order must match the kFleetDtmfId..kFleetPowerOnText columns,
  // because ShowPlan fills the cells in the same order.
  for (const IdentityKey key : kIdentityKeys) {
    headings << Q(texts.LookupText(kTextFleetDtmfIdLabel + static_cast<int>(key)));
  }
  headings << Q(texts.LookupText(kTextFleetProgressHeading))
           << Q(texts.LookupText(kTextFleetResultHeading))
           << Q(texts.LookupText(kTextFleetBlocksHeading))
           << Q(texts.LookupText(kTextFleetBackupHeading))
           << Q(texts.LookupText(kTextFleetTimeHeading));
  grid_->setHorizontalHeaderLabels(headings);
  // The progress column takes its longest text ("Checking what was written 100%"), the backup
  // column the room left, with a long path shortened in its middle (its tool tip holds it whole).
  QHeaderView* header = grid_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The progress width is the larger of the header's own hint and each phase text plus " 100%"
  // plus 24 px. For example, if the widest phase text with " 100%" measures 190 px, the column
  // gets 214 px.
  int progressWidth = header->sectionSizeHint(kFleetProgress);
  for (const int phase : {kTextPhaseBackup, kTextPhaseWrite, kTextPhaseCheck}) {
    progressWidth = std::max(
        progressWidth, fontMetrics().horizontalAdvance(Q(texts.LookupText(phase)) + " 100%") + 24);
  }
  // A fixed width keeps the column from resizing as the bars' texts change during a run.
  header->setSectionResizeMode(kFleetProgress, QHeaderView::Fixed);
  header->resizeSection(kFleetProgress, progressWidth);
  header->setSectionResizeMode(kFleetBackup, QHeaderView::Stretch);
  grid_->setTextElideMode(Qt::ElideMiddle);

  status_ = new QLabel;
  status_->setObjectName("LabelStatus");
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  write_ = new QPushButton(Q(texts.LookupText(kTextFleetWriteButton)));
  write_->setObjectName("CommandWrite");
  write_->setDefault(true);
  connect(write_, &QPushButton::clicked, this, [this] { Write(); });
  close_ = new QPushButton(Q(texts.LookupText(kTextFleetCloseButton)));
  close_->setObjectName("CommandClose");
  connect(close_, &QPushButton::clicked, this, [this] { reject(); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(status_, 1);
  buttons->addWidget(write_);
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  LocalizeWidget(*this, texts);
  setWindowTitle(Q(texts.LookupText(kTextFleetCaption)));
  resize(1100, 620);
  // Planning once here sets the first state: the grid matches the ticked ports, and Write is
  // enabled only for a usable, non-empty plan.
  ShowPlan();
}

FleetDialog::~FleetDialog() = default;

// Matching is by the stored name, so a path typed again ticks the existing entry instead of adding
// a duplicate.
void FleetDialog::AddPort(const QString& port) {
  for (int i = 0; i < ports_->count(); ++i) {
    if (ports_->item(i)->data(kPortNameRole).toString() == port) {
      ports_->item(i)->setCheckState(Qt::Checked);
      return;
    }
  }
  auto* item = new QListWidgetItem(port, ports_);
  item->setData(kPortNameRole, port);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Checked);  // itemChanged shows the plan
}

// The names are returned in list order and include only ticked items.
std::vector<std::string> FleetDialog::ChosenPorts() const {
  std::vector<std::string> chosen;
  for (int i = 0; i < ports_->count(); ++i) {
    const QListWidgetItem* item = ports_->item(i);
    if (item->checkState() == Qt::Checked) {
      chosen.push_back(item->data(kPortNameRole).toString().toStdString());
    }
  }
  return chosen;
}

void FleetDialog::ShowPlan() {
  if (Running()) return;
  const TextSource& texts = session_.texts;
  const std::vector<std::string> chosen = ChosenPorts();
  std::optional<PerRadioFile> perRadio;
  std::string perRadioError;
  // The per-radio file is read only when one is named. A read error replaces the whole plan with
  // an empty FleetPlan carrying that error, so no rows are shown.
  if (!template_.perRadioFile.empty()) {
    perRadio = ReadPerRadioFile(template_.perRadioFile, texts, perRadioError);
  }
  plan_ = perRadioError.empty() ? PlanFleet(chosen, FleetTemplateSets(template_), perRadio, texts)
                                : FleetPlan{};
  if (!perRadioError.empty()) plan_.error = perRadioError;
  // Dropping the last fleet clears its per-radio states; this point is reached only when nothing
  // is running.
  fleet_.reset();
  grid_->setRowCount(static_cast<int>(plan_.radios.size()));
  for (std::size_t r = 0; r < plan_.radios.size(); ++r) {
    const FleetRadio& radio = plan_.radios[r];
    const int row = static_cast<int>(r);
    std::vector<std::string> cells{radio.port};
    // Each row gets a port cell, then one cell per identity key, with an empty string for a
    // missing value.
    for (const IdentityKey key : kIdentityKeys) cells.push_back(radio.identity[key].value_or(""));
    // Every column, progress to time included, gets an item, because ShowRadio later calls setText
    // on these items without creating them.
    for (int c = 0; c < kFleetColumnCount; ++c) {
      const std::size_t at = static_cast<std::size_t>(c);
      grid_->setItem(row, c, new QTableWidgetItem(at < cells.size() ? Q(cells[at]) : QString()));
    }
    // Removes a progress bar left from an earlier run.
    grid_->removeCellWidget(row, kFleetProgress);
  }
  // The status stays blank when the plan is usable. It also stays blank when no port is ticked, no
  // per-radio file was read and it raised no error, so an untouched dialog shows no error text.
  // Otherwise plan_.error appears in the highlight colour.
  const bool ready = plan_ && !plan_.radios.empty();
  const bool quiet = plan_ || (chosen.empty() && perRadioError.empty() && !perRadio);
  write_->setEnabled(ready);
  status_->setStyleSheet(quiet ? QString() : QStringLiteral("color: #b00020"));
  SetStatus(quiet ? QString() : Q(plan_.error));
}

void FleetDialog::Write() {
  if (Running()) return;
  // Planning again first makes the write use the ports and template exactly as they are now.
  ShowPlan();
  if (!plan_ || plan_.radios.empty()) return;
  const TextSource& texts = session_.texts;
  // The confirmation text is filled with the number of radios to be written.
  if (session_.prompt.Ask(FillText(texts.LookupText(kTextFleetConfirm),
                                   {std::to_string(plan_.radios.size())}),
                          {}, PromptButtons::OkCancel, PromptIcon::Question) != PromptAnswer::Ok) {
    return;
  }
  // A log that cannot take the rows is said before any radio is touched.
  if (!template_.logFile.empty()) {
    if (const std::string problem = FleetLogProblem(template_.logFile, texts); !problem.empty()) {
      session_.prompt.Show(problem, {}, PromptIcon::Critical);
      return;
    }
  }
  FleetOptions options;
  options.command = FleetCommand::Write;
  options.safety = safety_;
  if (!template_.password.empty()) options.password = template_.password;
  // fleet_ is declared after links_, so it is destroyed first and never outlives the links it was
  // given.
  fleet_ = std::make_unique<FleetTransfers>(session_.workspace, plan_.radios, options, *links_,
                                            texts);
  // A bad configuration drops the fleet before any progress bar is placed or any transfer starts.
  if (const std::string problem = fleet_->CheckConfigurations(); !problem.empty()) {
    fleet_.reset();
    session_.prompt.Show(problem, {}, PromptIcon::Critical);
    return;
  }
  for (int row = 0; row < grid_->rowCount(); ++row) {
    auto* bar = new QProgressBar;
    bar->setRange(0, 100);
    bar->setValue(0);
    grid_->setCellWidget(row, kFleetProgress, bar);
  }
  // Both callbacks are attached before Start, so no report from the fleet is lost.
  fleet_->onChanged = [this](std::size_t radio) { ShowRadio(radio); };
  fleet_->onFinished = [this] { Finished(); };
  // Write, Close and the port list stay disabled until Finished. Template edits still emit Edited,
  // but ShowPlan ignores them while the fleet runs.
  write_->setEnabled(false);
  close_->setEnabled(false);
  ports_->setEnabled(false);
  status_->setStyleSheet({});
  SetStatus(Q(texts.LookupText(kTextFleetRunning)));
  fleet_->Start();
}

bool FleetDialog::Running() const {
  return fleet_ && fleet_->Running();
}

void FleetDialog::ShowRadio(std::size_t radio) {
  const TextSource& texts = session_.texts;
  const FleetRadioState& state = fleet_->state(radio);
  const int row = static_cast<int>(radio);
  if (auto* bar = qobject_cast<QProgressBar*>(grid_->cellWidget(row, kFleetProgress))) {
    // Once a radio has ended, its bar shows 100 whatever percent it reached. The format puts the
    // phase name before the percentage when there is one.
    bar->setValue(state.result == FleetResult::Running ? state.percent : 100);
    bar->setFormat(state.phase.empty() ? QStringLiteral("%p%") : Q(state.phase) + " %p%");
    // What the bar shows is what a screen reader says: "Checking what was written 31%".
    bar->setAccessibleName(bar->text());
  }
  const bool ended = state.result != FleetResult::Running;
  grid_->item(row, kFleetResult)->setText(Q(FleetResultText(state.result, texts)));
  grid_->item(row, kFleetResult)->setToolTip(Q(state.message));
  // Blocks and time are shown only after the radio has ended.
  grid_->item(row, kFleetBlocks)->setText(ended ? QString::number(state.blocksWritten) : QString());
  grid_->item(row, kFleetBackup)->setText(Q(state.backup.string()));
  grid_->item(row, kFleetBackup)->setToolTip(Q(state.backup.string()));
  grid_->item(row, kFleetTime)->setText(ended ? Q(FleetSecondsText(state.took, texts)) : QString());
  // A failed radio's result cell carries its message in the cell itself, with line breaks
  // flattened because the grid does not wrap.
  if (ended && !FleetResultSucceeded(state.result)) {
    grid_->item(row, kFleetResult)->setForeground(QColor(0xb0, 0x00, 0x20));
    grid_->item(row, kFleetResult)->setText(Q(FleetResultText(state.result, texts)) + ": " +
                                            Q(state.message).replace('\n', ' '));
  }
}

// Counts the successful radios for the summary and appends the log rows after the run. A log
// problem is added on a new line of the summary. fleet_ is kept, so Fleet() still gives the final
// states until the next ShowPlan.
void FleetDialog::Finished() {
  int succeeded = 0;
  for (std::size_t i = 0; i < fleet_->size(); ++i) {
    if (FleetResultSucceeded(fleet_->state(i).result)) ++succeeded;
  }
  QString summary = Q(FillText(session_.texts.LookupText(kTextFleetSummary),
                               {std::to_string(succeeded), std::to_string(fleet_->size())}));
  if (!template_.logFile.empty()) {
    const std::string problem =
        AppendFleetLog(template_.logFile, fleet_->LogRows(), session_.texts);
    if (!problem.empty()) summary += "\n" + Q(problem);
  }
  SetStatus(summary);
  close_->setEnabled(true);
  ports_->setEnabled(true);
  write_->setEnabled(true);
}

void FleetDialog::SetStatus(const QString& text) {
  status_->setText(text);
  // The line can be selected and copied; empty, it is nothing a screen reader could read.
  status_->setFocusPolicy(text.isEmpty() ? Qt::NoFocus : Qt::ClickFocus);
}

// Escape and the window's close button both arrive here, so neither can close the dialog while
// radios are being written.
void FleetDialog::reject() {
  if (Running()) return;  // the radios are being written
  QDialog::reject();
}

}  // namespace zrk71
