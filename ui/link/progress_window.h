#pragma once
// The modal progress window of a transfer: title, label, a bar from 0 to 100 and the percentage.
// Open runs it modally and starts the transfer once it is on screen; Close ends it.
#include <QDialog>

#include "link/radio_transfers.h"

class QLabel;
class QProgressBar;

namespace zrk71 {

class ProgressWindow : public QDialog, public TransferProgress {
  Q_OBJECT

 public:
  explicit ProgressWindow(QWidget* parent = nullptr);

  void Open(const std::string& title, const std::string& label,
            const std::function<void()>& start) override;
  void SetProgressValue(int percent) override;
  // The phase of a write, above the label.
  void SetPhase(const std::string& phase) override;
  void Close() override;

  QLabel* Label() const { return label_; }
  QLabel* Phase() const { return phase_; }
  QLabel* Percent() const { return percent_; }
  QProgressBar* Bar() const { return bar_; }

 protected:
  // The window closes only when the transfer ends: the retry question is the way to stop.
  void reject() override {}

 private:
  QLabel* phase_ = nullptr;
  QLabel* label_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QLabel* percent_ = nullptr;
};

}  // namespace zrk71
