/*
 * Shows the model dialog: a disabled list holding only the model name, a band list, and a
 * read-only box describing the chosen band. OK asks, with a warning, whether the frequency data
 * may be cleared; only an OK answer accepts, and any other answer rejects the dialog. The caller
 * reads the chosen band through SelectedBand.
 */
#include "image/model_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/fixed_messages.h"
#include "app/localize_widget.h"
#include "base/band.h"
#include "editors/radio_info.h"

namespace zrk71 {

ModelDialog::ModelDialog(const TextSource& texts, UserPrompt& prompt,
                         const QString& modelDisplayName, int bandCode, QWidget* parent)
    : QDialog(parent), texts_(texts), prompt_(prompt) {
  setObjectName("frmModel");
  setProperty("tag", "2300");
  auto* model = new QComboBox;
  model->setObjectName("ComboModel");
  model->addItem(modelDisplayName);
  model->setEnabled(false);
  band_ = new QComboBox;
  band_->setObjectName("ComboBand");
  // The band list follows the order of kBandNameTextIds, and its index is what BandDisplayText and
  // SelectedBand use.
  for (const int id : kBandNameTextIds) band_->addItem(QString::fromStdString(texts.LookupText(id)));
  bandText_ = new QPlainTextEdit;
  bandText_->setObjectName("TextBand");
  bandText_->setReadOnly(true);
  bandText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  bandText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Fixed at three lines plus 16 pixels, with scroll bars off, so the description never scrolls.
  bandText_->setFixedHeight(bandText_->fontMetrics().lineSpacing() * 3 + 16);
  bandText_->setMinimumWidth(
      bandText_->fontMetrics().horizontalAdvance("VHF{Rx(144 - 148 MHz) Tx(144 - 148 MHz)}") + 30);
  connect(band_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Carriage returns are removed so that CR-LF line ends leave no stray characters.
    bandText_->setPlainText(QString::fromStdString(BandDisplayText(index)).remove('\r'));
  });

  auto* modelLabel = new QLabel;
  modelLabel->setObjectName("LabelModel");
  modelLabel->setProperty("tag", "2301");
  auto* bandLabel = new QLabel;
  bandLabel->setObjectName("LabelBand");
  bandLabel->setProperty("tag", "2302");
  auto* form = new QFormLayout;
  form->addRow(modelLabel, model);
  form->addRow(bandLabel, band_);
  form->addRow(bandText_);

  const OkCancelButtons buttons = MakeOkCancelButtons(*this);
  connect(buttons.ok, &QPushButton::clicked, this, &ModelDialog::CommandOK_Click);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons.box);
  LocalizeDialog(*this, texts_);
  // A bandCode of 1 selects the second band; every other value selects the first.
  band_->setCurrentIndex(bandCode == 1 ? 1 : 0);
  // Selecting index 0, which is already current, emits no change signal, so the description is
  // filled here explicitly.
  bandText_->setPlainText(
      QString::fromStdString(BandDisplayText(band_->currentIndex())).remove('\r'));
}

int ModelDialog::SelectedBand() const {
  return band_->currentIndex();
}

void ModelDialog::CommandOK_Click() {
  const PromptAnswer answer = prompt_.Ask(FixedText(texts_, FixedTextId::FrequencyDataCleared),
                                          FixedText(texts_, FixedTextId::WarningTitle),
                                          PromptButtons::OkCancel, PromptIcon::Warning);
  if (answer == PromptAnswer::Ok) {
    accept();
  } else {
    // Cancelling the warning closes the whole dialog rather than returning to it.
    reject();
  }
}

}  // namespace zrk71
