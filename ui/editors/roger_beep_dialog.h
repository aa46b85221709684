#pragma once
// The roger-beep dialog: a page for each of the eight sets (a tab bar over one table of fields,
// editors/roger_beep_form.h), the diagram of the set shown, and Play and Stop on the computer's
// sound output. Every change goes into the dialog's copy at once; OK stores the eight sets as one
// undo step.
#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/session.h"
#include "editors/roger_beep_form.h"
#include "sound/sound_output.h"

class QPushButton;
class QTabBar;

namespace zrk71 {

class FormBuilder;

// The diagram of a set: each tone a bar as wide as its share of the set's length inside a
// margin of 50 on either side, as high as its frequency; a silent gap a line on the base.
class RogerBeepDiagram : public QWidget {
 public:
  explicit RogerBeepDiagram(const RogerBeepSet& set, QWidget* parent = nullptr);
  void Show(const RogerBeepSet& set);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const RogerBeepSet* set_;
};

class RogerBeepDialog : public QDialog {
 public:
  RogerBeepDialog(Session& session, QWidget* parent = nullptr);
  ~RogerBeepDialog() override;

  FormBuilder& Fields() const { return *builder_; }
  QTabBar* Tabs() const { return tabs_; }
  RogerBeepDiagram* Diagram() const { return diagram_; }
  const RogerBeepForm& Working() const { return working_; }
  bool Playing() const;

  // Whether the computer has a sound output; the tests put another answer here.
  std::function<bool()> AudioOutputPresent;

  void Play();
  void Stop();
  void CommandOK_Click();

 private:
  void ShowSet(int index);

  Session& session_;
  RogerBeepForm working_;
  FormBuilder* builder_ = nullptr;
  QTabBar* tabs_ = nullptr;
  RogerBeepDiagram* diagram_ = nullptr;
  QPushButton* play_ = nullptr;
  QPushButton* stop_ = nullptr;
  SoundOutput sound_;
};

}  // namespace zrk71
