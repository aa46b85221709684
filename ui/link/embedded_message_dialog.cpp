/*
 * Builds a read-only view of one RadioInfo record. Two combo lists look normal but cannot be
 * changed: one shows the model, the other the band. Below the band list is its frequency text, and
 * the remaining fields sit in line edits grouped into radio, maintenance and dealer columns. Each
 * labelled row is recorded under its FixedTextId in two maps, so Caption and Value can read a
 * row's label and shown text after construction. All raw text bytes from the record pass through
 * RadioInfoText. Close rejects the dialog, and Help shows a message through the UserPrompt.
 */
#include "link/embedded_message_dialog.h"

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/localize_widget.h"
#include "base/band.h"

namespace zrk71 {

// The QByteArray is built from exactly bytes.size() bytes, so zero bytes inside the field are kept
// rather than ending the text. If this Qt build has no GBK decoder, or the bytes are not valid
// GBK, the whole field is read as Latin-1. Latin-1 maps every byte to one character and so cannot
// fail. Empty input gives an empty string on either path.
QString RadioInfoText(const std::string& bytes) {
  const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QStringDecoder gbk("GBK");
  if (gbk.isValid()) {
    const QString text = gbk(raw);
    // hasError is read after the whole buffer is decoded, so one unreadable byte anywhere discards
    // the entire GBK result.
    if (!gbk.hasError()) return text;
  }
  return QString::fromLatin1(raw);
}

EmbeddedMessageDialog::EmbeddedMessageDialog(const RadioInfo& info, const TextSource& texts,
                                             UserPrompt& prompt, const QString& modelName,
                                             QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmEmbeddedMessage");
  const auto fixed = [&texts](FixedTextId id) {
    return QString::fromStdString(FixedText(texts, id));
  };
  setWindowTitle(fixed(FixedTextId::InfoCaption));

  // Adds a labelled row and records its label and value widget under `id`. Each id is passed once
  // below, because a repeated id would replace the earlier map entries.
  const auto row = [&](QFormLayout* form, FixedTextId id, QWidget* value) {
    auto* label = new QLabel(fixed(id));
    form->addRow(label, value);
    labels_[id] = label;
    values_[id] = value;
  };
  const auto box = [](const std::string& text) {
    auto* edit = new QLineEdit(RadioInfoText(text));
    edit->setReadOnly(true);
    edit->setMinimumWidth(160);
    return edit;
  };

  auto* radioType = new QComboBox;
  radioType->setObjectName("cboRadioType");
  radioType->addItem(modelName);
  auto* band = new QComboBox;
  band->setObjectName("cboFrequency");
  for (const int id : kBandNameTextIds) {
    band->addItem(QString::fromStdString(texts.LookupText(id)));
  }
  // The list holds one entry per kBandNameTextIds id, in that order, and InfoBandEntry gives the
  // position to show for this record.
  band->setCurrentIndex(static_cast<int>(InfoBandEntry(info)));
  // Lists that only show: they look as usual, but the user cannot pick another entry.
  for (QComboBox* list : {radioType, band}) {
    // NoFocus keeps the keyboard away and WA_TransparentForMouseEvents lets clicks pass through.
    // The selection therefore cannot change, while the list still paints as enabled instead of
    // greyed out.
    list->setFocusPolicy(Qt::NoFocus);
    list->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  const QString rangeText = QString::fromStdString(BandDisplayText(info.InfoBand));
  auto* ranges = new QPlainTextEdit(rangeText);
  ranges->setObjectName("txtBandRanges");
  ranges->setReadOnly(true);
  ranges->setLineWrapMode(QPlainTextEdit::NoWrap);
  ranges->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ranges->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The box is sized to its widest trimmed line because wrapping and both scroll bars are off. For
  // example, lines measuring 200 and 150 px with a frame of 1 and a document margin of 4 give
  // margins 2*(1+4)=10 and a minimum width of 200+10+4=214.
  int widest = 0;
  for (const QString& line : rangeText.split('\n')) {
    widest = std::max(widest, ranges->fontMetrics().horizontalAdvance(line.trimmed()));
  }
  const int margins =
      2 * (ranges->frameWidth() + static_cast<int>(ranges->document()->documentMargin()));
  ranges->setMinimumWidth(widest + margins + 4);
  // The height fits exactly two text lines plus the margins.
  ranges->setFixedHeight(ranges->fontMetrics().lineSpacing() * 2 + margins + 2);
  bandRanges_ = ranges;

  auto* radio = new QFormLayout;
  row(radio, FixedTextId::InfoRadioType, radioType);
  row(radio, FixedTextId::InfoFrequency, band);
  // This row has no label and is not in the maps; BandRanges reads it through bandRanges_ instead.
  radio->addRow(QString(), ranges);
  row(radio, FixedTextId::InfoSerialNumber, box(info.InfoSerialNumber));
  row(radio, FixedTextId::InfoProductionDate, box(info.InfoProductionDate));
  row(radio, FixedTextId::InfoManufactureCode, box(info.InfoManufactureCode));
  row(radio, FixedTextId::InfoRfFirmware, box(info.InfoRfFirmware));
  row(radio, FixedTextId::InfoLcdFirmware, box(info.InfoLcdFirmware));
  row(radio, FixedTextId::InfoUserCode, box(info.InfoUserCode));
  row(radio, FixedTextId::InfoAreaCode, box(info.InfoAreaCode));

  auto* maintained = new QGroupBox(fixed(FixedTextId::InfoMaintained));
  maintained->setObjectName("fraMaintained");
  auto* maintainedForm = new QFormLayout(maintained);
  row(maintainedForm, FixedTextId::InfoMaintenanceDate, box(info.InfoMaintenanceDate));
  auto* description = new QPlainTextEdit(RadioInfoText(info.InfoDescription));
  description->setObjectName("txtDescription");
  description->setReadOnly(true);
  description->setFixedHeight(description->fontMetrics().lineSpacing() * 4);
  row(maintainedForm, FixedTextId::InfoDescription, description);

  auto* dealer = new QGroupBox(fixed(FixedTextId::InfoDealerFrame));
  dealer->setObjectName("fraDealer");
  auto* dealerForm = new QFormLayout(dealer);
  row(dealerForm, FixedTextId::InfoDealerCode, box(info.InfoDealerCode));
  row(dealerForm, FixedTextId::InfoStockDate, box(info.InfoStockDate));
  row(dealerForm, FixedTextId::InfoSellDate, box(info.InfoSellDate));
  row(dealerForm, FixedTextId::InfoSeller, box(info.InfoSeller));

  auto* buttons = new QDialogButtonBox;
  // The Close and Help captions start empty and are set by the SetCloseHelpCaptions callback at
  // the end of the constructor.
  QPushButton* close = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
  close->setObjectName("CommandClose");
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  QPushButton* help = buttons->addButton(QString(), QDialogButtonBox::HelpRole);
  help->setObjectName("CommandHelp");
  // `texts` and `prompt` are captured by reference and used when Help is clicked, so both must
  // outlive the dialog.
  connect(help, &QPushButton::clicked, this, [&texts, &prompt] {
    prompt.Show(texts.LookupText(kTextEmbeddedMessageHelp), {}, PromptIcon::Information);
  });

  auto* right = new QVBoxLayout;
  right->addWidget(maintained);
  right->addWidget(dealer);
  right->addStretch(1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(radio, 1);
  columns->addSpacing(12);
  columns->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(buttons);
  // Localization runs last, once every widget exists, so the callback can caption the Close and
  // Help buttons.
  LocalizeWidget(*this, texts, [&texts](Form& form) { SetCloseHelpCaptions(form, texts); });
}

// An id never passed to `row`, such as the range box, gives an empty string.
QString EmbeddedMessageDialog::Caption(FixedTextId label) const {
  const auto found = labels_.find(label);
  return found == labels_.end() ? QString() : found->second->text();
}

QString EmbeddedMessageDialog::Value(FixedTextId label) const {
  const auto found = values_.find(label);
  if (found == values_.end()) return {};
  // Only the three widget kinds that `row` receives are handled; for InfoFrequency this is the
  // band list's current entry.
  if (auto* edit = qobject_cast<QLineEdit*>(found->second)) return edit->text();
  if (auto* text = qobject_cast<QPlainTextEdit*>(found->second)) return text->toPlainText();
  if (auto* list = qobject_cast<QComboBox*>(found->second)) return list->currentText();
  return {};
}

QString EmbeddedMessageDialog::BandRanges() const {
  // The static_cast holds because bandRanges_ is assigned only the QPlainTextEdit created in the
  // constructor.
  return static_cast<QPlainTextEdit*>(bandRanges_)->toPlainText();
}

}  // namespace zrk71
