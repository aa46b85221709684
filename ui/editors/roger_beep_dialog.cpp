/*
 * Implements the roger-beep diagram and dialog around one working form, which holds the sets and
 * the index of the set shown. A tab change sets that index, refreshes the fields and points the
 * diagram at the shown set, and every edit from the form builder repaints the diagram. Play
 * renders the shown set to samples and plays them. Stop is called before each play, on OK, when
 * the dialog finishes and on destruction, so sound never outlives the dialog. OK copies the sets
 * back into the workspace data and accepts.
 */
#include "editors/roger_beep_dialog.h"
#include "app/q_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/localize_widget.h"
#include "editors/form_builder.h"
#include "editors/roger_beep_sound.h"

namespace zrk71 {

namespace {

// Frequencies are kept in units of kToneUnitHz; a tone reaches the diagram's full height at
// kHighestHertz and is capped there.
constexpr double kHighestHertz = 2550;
constexpr int kToneUnitHz = 10;

}  // namespace

// Only a pointer to the set is kept, so the set must outlive the diagram, or Show must point it at
// another set first.
RogerBeepDiagram::RogerBeepDiagram(const RogerBeepSet& set, QWidget* parent)
    : QWidget(parent), set_(&set) {
  setObjectName("PictureDiagram");
  setMinimumHeight(120);
}

void RogerBeepDiagram::Show(const RogerBeepSet& set) {
  set_ = &set;
  update();
}

QSize RogerBeepDiagram::sizeHint() const {
  return {600, 140};
}

void RogerBeepDiagram::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  // DrawSpans gives each tone's left edge and width for the current widget width.
  const std::vector<ToneSpan> spans = DrawSpans(*set_, width());
  if (spans.empty()) return;  // a set without length draws nothing
  // The base line sits 20 pixels above the bottom, and the highest bar reaches 10 pixels below the
  // top.
  const double base = height() - 20;
  const double top = 10;
  painter.setPen(palette().mid().color());
  painter.drawLine(QPointF(kDrawMargin, base), QPointF(width() - kDrawMargin, base));
  painter.setPen(palette().text().color());
  for (const ToneSpan& span : spans) {
    const RogerBeepTone& tone = set_->Tones[std::size_t(span.tone)];
    if (tone.Frequency <= kSilentFrequencyValue) continue;  // a gap stays on the base line
    // With Frequency 100: 100 * 10 / 2550 ≈ 0.39, so at height 140 (base 120) y ≈ 120 - 0.39 * 110
    // ≈ 77. With Frequency 300 the share is capped at 1 and the bar reaches the top.
    const double share = std::min(1.0, tone.Frequency * kToneUnitHz / kHighestHertz);
    const double y = base - share * (base - top);
    const QRectF bar(span.left, y, span.width, base - y);
    painter.fillRect(bar, palette().highlight());
    painter.drawRect(bar);
  }
}

RogerBeepDialog::RogerBeepDialog(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), working_{session.workspace.Data.RogerBeep, 0} {
  // The default asks the sound output; tests replace this function before Play runs.
  AudioOutputPresent = SoundOutput::Present;
  setObjectName("frmRogerBeep");
  setProperty("tag", QString::number(kRogerBeepCaptionId));
  const TextSource& texts = session.texts;

  tabs_ = new QTabBar;
  tabs_->setObjectName("TabSets");
  // Tab labels count from 1 while the shown index counts from 0.
  for (int s = 1; s <= kRogerBeepSetCount; ++s) {
    tabs_->addTab(Q(texts.LookupText(kRogerBeepTabId)) + " " + QString::number(s));
  }
  builder_ = new FormBuilder(BindFields(RogerBeepFields(), working_), texts, this);
  QWidget* page = builder_->BuildLayout(4);
  // The diagram points into working_, which lives as long as the dialog.
  diagram_ = new RogerBeepDiagram(working_.Shown());
  connect(builder_, &FormBuilder::Edited, diagram_, [this] { diagram_->update(); });
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { ShowSet(index); });

  play_ = new QPushButton(Q(texts.LookupText(kRogerBeepPlayId)));
  play_->setObjectName("CommandPlay");
  // Without autoDefault off, Enter in a field could press Play.
  play_->setAutoDefault(false);
  connect(play_, &QPushButton::clicked, this, [this] { Play(); });
  stop_ = new QPushButton(Q(texts.LookupText(kRogerBeepStopId)));
  stop_->setObjectName("CommandStop");
  stop_->setAutoDefault(false);
  connect(stop_, &QPushButton::clicked, this, [this] { Stop(); });

  const OkCancelButtons buttons = MakeOkCancelButtons(*this);
  connect(buttons.ok, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  auto* sound = new QHBoxLayout;
  sound->addWidget(play_);
  sound->addWidget(stop_);
  sound->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(page);
  layout->addWidget(diagram_, 1);
  layout->addLayout(sound);
  layout->addWidget(buttons.box);
  LocalizeDialog(*this, texts);
  // Stops sound on Cancel and on closing as well, not only on OK.
  connect(this, &QDialog::finished, this, [this] { Stop(); });
}

RogerBeepDialog::~RogerBeepDialog() {
  Stop();
}

void RogerBeepDialog::ShowSet(int index) {
  // The tab bar can report -1, which would index outside the sets.
  if (index < 0 || index >= kRogerBeepSetCount) return;
  working_.shown = index;
  builder_->Refresh();
  diagram_->Show(working_.Shown());
}

bool RogerBeepDialog::Playing() const {
  return sound_.Playing();
}

void RogerBeepDialog::Play() {
  // Stopping first keeps two renderings from playing over each other.
  Stop();
  if (!AudioOutputPresent()) {
    session_.prompt.Show(session_.texts.LookupText(kTextNoSoundOutput), {}, PromptIcon::Warning);
    return;
  }
  const std::vector<std::int16_t> samples = RenderRogerBeep(working_.Shown());
  // A set that renders no samples plays nothing and shows no message.
  if (!samples.empty()) sound_.Play(samples, kRogerBeepSampleRate);
}

void RogerBeepDialog::Stop() {
  sound_.Stop();
}

void RogerBeepDialog::CommandOK_Click() {
  Stop();
  // Only the sets are stored; which set was shown is not.
  session_.workspace.Data.RogerBeep = working_.sets;
  accept();
}

}  // namespace zrk71
