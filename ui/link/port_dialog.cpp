/*
 * PortSelector keeps an editable QComboBox in step with the ports a PortLister reports. It refills
 * the list on a timer and keeps the user's choice, whether a listed entry or a typed path.
 * PortDialog wraps one selector and stores its choice in the settings on OK. InitialSetupDialog
 * adds instructions, stores the choice, opens the port through the PortMaker and runs a link check
 * with a LinkDriver. A successful check clears FirstRun and accepts after kLinkTestEndMs; a
 * failure is reported through the UserPrompt and the dialog stays open.
 */
#include "link/port_dialog.h"

#include <algorithm>
#include <array>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/localize_widget.h"
#include "link/link_frames.h"
#include "link/link_protocol.h"
#include "link/link_texts.h"

namespace zrk71 {

namespace {

#ifdef Q_OS_WIN
// On Windows with Nt60Host set, the list offers every COM number instead of the ports the lister
// reports.
constexpr bool kComNumberedPorts = true;
#else
constexpr bool kComNumberedPorts = false;
#endif

// Message ids of the setup instruction lines, shown in this order, one per line.
constexpr std::array<int, 5> kInstructionIds{9014, 9010, 9011, 9012, 9013};

QPushButton* AddButton(QDialogButtonBox& box, const char* name, QDialogButtonBox::ButtonRole role) {
  QPushButton* button = box.addButton(QString(), role);
  button->setObjectName(name);
  return button;
}

}  // namespace

PortSelector::PortSelector(QComboBox& list, const RunSettings& settings, PortLister lister,
                           const TextSource& texts, QObject* parent)
    : QObject(parent),
      list_(list),
      allComNumbers_(settings.Nt60Host && kComNumberedPorts),
      lister_(std::move(lister)),
      texts_(texts) {
  // The list is editable so a path can be typed, and NoInsert keeps typed text from becoming a
  // list entry.
  list_.setEditable(true);
  list_.setInsertPolicy(QComboBox::NoInsert);
  Fill();
  auto stored = FindPort(entries_, settings.SerialPortNumber, settings.SerialPortName);
  // A stored name starting with '/' that is not listed is restored as typed text. For example, an
  // absent "/dev/ttyUSB3" still becomes the choice.
  if (!stored && settings.SerialPortName.starts_with('/')) {
    Type(QString::fromStdString(settings.SerialPortName));  // a path typed earlier
  } else {
    // A stored port that is not present gives way to the first one, as at start-up.
    if (!stored && !entries_.empty()) stored = 0;
    Select(stored);
  }
  // textEdited fires only on the user's edits, not on setEditText, so Type's own edits do not call
  // it again.
  connect(list_.lineEdit(), &QLineEdit::textEdited, this, &PortSelector::Type);
  timer_.setInterval(kPortRefreshMs);
  connect(&timer_, &QTimer::timeout, this, &PortSelector::Refresh);
  connect(&list_, &QComboBox::activated, this,
          [this](int index) { Select(static_cast<std::size_t>(index)); });
  timer_.start();
}

void PortSelector::Fill() {
  // With allComNumbers_ set, the lister is not called and PortChoices receives an empty list.
  entries_ =
      PortChoices(allComNumbers_ ? std::vector<PortEntry>{} : lister_(), allComNumbers_, texts_);
  list_.clear();
  for (const PortEntry& entry : entries_) list_.addItem(QString::fromStdString(entry.label));
}

void PortSelector::Type(const QString& text) {
  const std::string name = text.trimmed().toStdString();
  const auto listed = std::find_if(entries_.begin(), entries_.end(), [&](const PortEntry& e) {
    return e.label == name || e.name == name;
  });
  if (listed != entries_.end()) {
    Select(static_cast<std::size_t>(listed - entries_.begin()));
    // Select replaces the edit text with the entry's label, so the text as typed is put back.
    list_.setEditText(text);
    return;
  }
  typed_ = !name.empty();
  if (typed_) {
    // A typed path has number 0 and uses the text as both name and label.
    choice_ = PortEntry{0, name, name};
  } else {
    choice_.reset();
  }
  // The edit text is reset only when it differs, so a keystroke does not reset the text being
  // typed.
  if (list_.currentText() != text) {
    list_.setCurrentIndex(-1);
    list_.setEditText(text);
  }
}

void PortSelector::Select(std::optional<std::size_t> index) {
  typed_ = false;
  // An empty or out-of-range index leaves nothing selected and no choice.
  if (!index || *index >= entries_.size()) {
    list_.setCurrentIndex(-1);
    choice_.reset();
    return;
  }
  list_.setCurrentIndex(static_cast<int>(*index));
  choice_ = entries_[*index];
}

void PortSelector::Refresh() {
  const std::optional<PortEntry> before = choice_;
  // For a typed path, the list is refilled and the saved text runs through Type again, so a path
  // that has now appeared becomes a selected entry.
  if (typed_) {
    const QString text = list_.currentText();
    Fill();
    Type(text);
    return;
  }
  Fill();
  // A listed choice is found again by number and name. If it has gone, nothing is selected, unlike
  // the constructor, which falls back to the first entry.
  Select(before ? FindPort(entries_, before->number, before->name) : std::nullopt);
}

PortDialog::PortDialog(const TextSource& texts, RunSettings& settings,
                       std::filesystem::path settingsFolder, PortLister lister, QWidget* parent)
    : QDialog(parent), settings_(settings), settingsFolder_(std::move(settingsFolder)) {
  setObjectName("frmCom");
  setProperty("tag", "1401");
  auto* label = new QLabel;
  label->setObjectName("lblPort");
  label->setProperty("tag", "1402");
  list_ = new QComboBox;
  list_->setObjectName("cboPort");
  list_->setMinimumWidth(260);
  selector_ = new PortSelector(*list_, settings_, std::move(lister), texts, this);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = AddButton(*buttons, "CommandOK", QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  QPushButton* cancel = AddButton(*buttons, "CommandCancel", QDialogButtonBox::RejectRole);
  connect(ok, &QPushButton::clicked, this, &PortDialog::CommandOK_Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Stopping the timer on finish keeps a closed dialog from refilling its list.
  connect(this, &QDialog::finished, &selector_->timer(), &QTimer::stop);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  LocalizeDialog(*this, texts);
}

void PortDialog::CommandOK_Click() {
  StorePortChoice(settings_, selector_->choice(), settingsFolder_);
  accept();
}

InitialSetupDialog::InitialSetupDialog(const TextSource& texts, UserPrompt& prompt,
                                       RunSettings& settings, std::filesystem::path settingsFolder,
                                       PortLister lister, PortMaker maker, QWidget* parent)
    : QDialog(parent),
      texts_(texts),
      prompt_(prompt),
      settings_(settings),
      settingsFolder_(std::move(settingsFolder)),
      maker_(std::move(maker)) {
  setObjectName("frmInitialSetup");
  setProperty("tag", QString::number(kTextInitialSetupCaption));
  instructions_ = new QPlainTextEdit;
  instructions_->setObjectName("txtInstructions");
  instructions_->setReadOnly(true);
  QString text;
  for (const int id : kInstructionIds) {
    text += QString::fromStdString(texts.LookupSectionText(kMessageSection, id)) + "\n";
  }
  instructions_->setPlainText(text);
  list_ = new QComboBox;
  list_->setObjectName("cboPort");
  selector_ = new PortSelector(*list_, settings_, std::move(lister), texts, this);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = AddButton(*buttons, "CommandOK", QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  QPushButton* cancel = AddButton(*buttons, "CommandCancel", QDialogButtonBox::RejectRole);
  connect(ok, &QPushButton::clicked, this, &InitialSetupDialog::CommandOK_Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  endTimer_.setSingleShot(true);
  endTimer_.setInterval(kLinkTestEndMs);
  connect(&endTimer_, &QTimer::timeout, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(instructions_, 1);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  LocalizeDialog(*this, texts);
  setMinimumSize(420, 300);
}

InitialSetupDialog::~InitialSetupDialog() {
  ClosePort();
}

// The driver is reset before the port is closed because it was built on *port_.
void InitialSetupDialog::ClosePort() {
  driver_.reset();  // stops the timer and lets go of the port
  if (!port_) return;
  port_->Close();
  port_.reset();
}

// Every close path stops both timers and the port before the base class ends the dialog.
void InitialSetupDialog::done(int result) {
  selector_->timer().stop();
  endTimer_.stop();
  ClosePort();
  QDialog::done(result);
}

// The choice is stored even if opening fails, and any port from an earlier OK is closed, so each
// OK starts a fresh check.
void InitialSetupDialog::CommandOK_Click() {
  StorePortChoice(settings_, selector_->choice(), settingsFolder_);
  ClosePort();
  const std::optional<PortEntry> chosen = selector_->choice();
  // With no choice there is no port, and the no-port message is shown.
  port_ = chosen ? maker_(*chosen) : nullptr;
  if (!port_) {
    ShowPortFailure(texts_.LookupText(kTextNoPortChosen));
    return;
  }
  LinkHost& host = *this;
  driver_ = std::make_unique<LinkDriver>(*port_, linkTimer_, host, protocol_, texts_);
  if (!driver_->OpenLink(LinkMode::LinkCheck)) {
    ClosePort();
    return;
  }
  driver_->StartTransfer();
}

void InitialSetupDialog::ShowPortFailure(const std::string& detail) {
  prompt_.Show(texts_.LookupText(kTextCannotOpenPort) + "\r\n" + detail, {}, PromptIcon::Critical);
}

// On success, FirstRun is cleared and the dialog accepts when endTimer_ fires. On failure, the
// warning adds the lost-port text, or the no-answer advice when that text is empty, and the dialog
// stays open for another try.
void InitialSetupDialog::OnLinkEnded(LinkMode, bool ok, const std::string& portLost) {
  if (ok) {
    settings_.FirstRun = false;
    endTimer_.start();
    return;
  }
  prompt_.Show(texts_.LookupText(kTextCommunicationError) + "\r\n" +
                   (portLost.empty() ? texts_.LookupText(kTextNoAnswerAdvice) : portLost),
               {}, PromptIcon::Warning);
}

}  // namespace zrk71
