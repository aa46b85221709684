#pragma once
// The port dialog and the initial setup dialog: a port list refreshed every 3000 ms while the
// dialog is open, the stored choice ("comPort", "comPortName"), and in the initial setup dialog
// a test of the link with the radio's handshake.
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "app/port_choice.h"
#include "app/run_settings.h"
#include "base/texts.h"
#include "base/user_prompt.h"
#include "link/link_driver.h"
#include "link/link_port.h"
#include "serial/qt_link_timer.h"

class QComboBox;
class QPlainTextEdit;

namespace zrk71 {

// The ports present now, without the virtual radio.
using PortLister = std::function<std::vector<PortEntry>()>;
// A port of its own for the link test.
using PortMaker = std::function<std::unique_ptr<LinkPort>(const PortEntry&)>;

inline constexpr int kPortRefreshMs = 3000;

// The list of a port dialog with its refresh timer and the current choice (`PortChoice`). A
// device path the system does not list (a pseudo-terminal) can be typed into it.
class PortSelector : public QObject {
  Q_OBJECT

 public:
  PortSelector(QComboBox& list, const RunSettings& settings, PortLister lister,
               const TextSource& texts, QObject* parent = nullptr);
  // Lists the ports again; the choice stays selected while it is listed, else none is.
  void Refresh();
  const std::optional<PortEntry>& choice() const { return choice_; }
  QTimer& timer() { return timer_; }

 private:
  void Fill();
  void Select(std::optional<std::size_t> index);
  void Type(const QString& text);

  QComboBox& list_;
  bool allComNumbers_;
  PortLister lister_;
  const TextSource& texts_;
  std::vector<PortEntry> entries_;
  std::optional<PortEntry> choice_;
  bool typed_ = false;  // the choice is a typed name, not an entry of the list
  QTimer timer_;
};

class PortDialog : public QDialog {
  Q_OBJECT

 public:
  PortDialog(const TextSource& texts, RunSettings& settings, std::filesystem::path settingsFolder,
             PortLister lister, QWidget* parent = nullptr);
  QComboBox* List() const { return list_; }
  PortSelector& Selector() { return *selector_; }

 private:
  void CommandOK_Click();

  RunSettings& settings_;
  std::filesystem::path settingsFolder_;
  QComboBox* list_ = nullptr;
  PortSelector* selector_ = nullptr;
};

inline constexpr int kLinkTestEndMs = 100;

// Tests the cable with the protocol's handshake, sent once.
class InitialSetupDialog : public QDialog, private LinkHost {
  Q_OBJECT

 public:
  InitialSetupDialog(const TextSource& texts, UserPrompt& prompt, RunSettings& settings,
                     std::filesystem::path settingsFolder, PortLister lister, PortMaker maker,
                     QWidget* parent = nullptr);
  ~InitialSetupDialog() override;
  QComboBox* List() const { return list_; }
  QPlainTextEdit* Instructions() const { return instructions_; }
  PortSelector& Selector() { return *selector_; }

 protected:
  void done(int result) override;

 private:
  void CommandOK_Click();
  void ClosePort();
  // LinkHost: the handshake asks no question.
  bool AcceptIdentity(const RadioIdentity&, LinkMode) override { return false; }
  std::optional<std::string> AskPassword(const std::string&) override { return {}; }
  bool AskRetry() override { return false; }
  void ShowPortFailure(const std::string& detail) override;
  void OnProgress(int) override {}
  void OnLinkEnded(LinkMode mode, bool ok, const std::string& portLost) override;

  const TextSource& texts_;
  UserPrompt& prompt_;
  RunSettings& settings_;
  std::filesystem::path settingsFolder_;
  PortMaker maker_;
  QComboBox* list_ = nullptr;
  QPlainTextEdit* instructions_ = nullptr;
  PortSelector* selector_ = nullptr;
  std::unique_ptr<LinkPort> port_;
  QtLinkTimer linkTimer_;
  RadioImage image_{};
  LinkProtocol protocol_{image_};
  std::unique_ptr<LinkDriver> driver_;
  QTimer endTimer_;
};

}  // namespace zrk71
