/*
 * Builds the modal progress window of a transfer and drives it. The constructor stacks a hidden
 * phase line, the label, and a row holding the bar and its percentage. Open resets all of these,
 * queues the start callback, then blocks in exec until Close calls done. SetProgressValue and
 * SetPhase are called while the window is open.
 */
#include "link/progress_window.h"

#include "app/accessible_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace zrk71 {

ProgressWindow::ProgressWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("frmProgress");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  phase_ = new QLabel;
  phase_->setObjectName("lblPhase");
  phase_->hide();
  label_ = new QLabel;
  label_->setObjectName("lblLabel");
  bar_ = new QProgressBar;
  bar_->setObjectName("ProgressBar1");
  bar_->setRange(0, 100);
  bar_->setTextVisible(false);
  percent_ = new QLabel;
  percent_->setObjectName("lblPercent");
  // The percentage is sized to fit "100%" plus a margin, so the bar keeps its width as the number
  // grows from one digit to three.
  percent_->setMinimumWidth(percent_->fontMetrics().horizontalAdvance("100%") + 8);
  percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* row = new QHBoxLayout;
  row->addWidget(bar_, 1);
  row->addWidget(percent_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(phase_);
  layout->addWidget(label_);
  layout->addLayout(row);
  setMinimumWidth(360);
}

void ProgressWindow::Open(const std::string& title, const std::string& label,
                          const std::function<void()>& start) {
  setWindowTitle(QString::fromStdString(title));
  label_->setText(QString::fromStdString(label));
  // A screen reader reads the bar by the label beside it, and by the phase once there is one.
  bar_->setAccessibleName(SpokenText(label_->text()));
  phase_->clear();
  phase_->hide();
  SetProgressValue(0);
  // A zero-delay timer runs the start only once exec's event loop is running, so the window is on
  // screen before the transfer begins.
  QTimer::singleShot(0, this, [start] { start(); });
  exec();
}

void ProgressWindow::SetProgressValue(int percent) {
  // Values out of range are held at the ends: 130 shows as 100% and -5 as 0%.
  const int value = std::clamp(percent, 0, 100);
  bar_->setValue(value);
  percent_->setText(QString::number(value) + "%");
}

void ProgressWindow::SetPhase(const std::string& phase) {
  phase_->setText(QString::fromStdString(phase));
  phase_->setVisible(!phase.empty());
  bar_->setAccessibleName(SpokenText(phase.empty() ? label_->text() : phase_->text()));
  // Each new phase starts its bar again from zero.
  SetProgressValue(0);
}

void ProgressWindow::Close() {
  // reject is overridden to do nothing, so done with Accepted is the way out of exec.
  done(QDialog::Accepted);
}

}  // namespace zrk71
