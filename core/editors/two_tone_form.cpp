/*
 * Edits the two-tone part of DtmfSettings through TwoToneForm, which holds a copy of the settings
 * plus the text of six frequency boxes. LoadTwoToneForm fills the boxes from the block. Most
 * fields then write single settings bytes directly, while the boxes stay text, tidied when left.
 * Only StoreTwoToneForm turns the boxes into frequencies, and it also copies the settings into
 * RadioData. The code table's grid reads and edits the form's code entries one cell at a time.
 */
#include "editors/two_tone_form.h"

#include <algorithm>
#include <cmath>

#include "base/decimal_text.h"
#include "base/fixed_text.h"
#include "editors/channel_list.h"
#include "records/two_tone.h"

namespace zrk71 {

namespace {

using Form = TwoToneForm;
namespace settings = two_tone_settings;

constexpr int kFirstToneLabelId = 60044;
constexpr int kSecondToneLabelId = 60045;
constexpr int kCallFormatLabelId = 60046;
constexpr std::array<int, 3> kDurationLabelIds{60047, 60048, 60049};
constexpr int kDelayLabelId = 60050;
constexpr int kDecodeFormatLabelId = 60051;
constexpr int kNumberHeaderId = 60053;
constexpr std::array<int, 4> kToneLabelIds{60054, 60055, 60056, 60304};
constexpr int kNameHeaderId = 60305;
constexpr int kAutoResetLabelId = 60307;
constexpr int kSideToneLabelId = 60312;
constexpr int kToneBoxChars = 6;

std::vector<FieldChoice> Positions(const std::vector<std::string>& texts) {
  std::vector<FieldChoice> choices;
  // Each choice shows its text and stores its list position.
  for (std::size_t p = 0; p < texts.size(); ++p) choices.push_back({texts[p], 0, std::int16_t(p)});
  return choices;
}

std::vector<FieldChoice> CallFormats() {
  std::vector<FieldChoice> choices;
  const auto& texts = CallFormatTexts();
  for (std::size_t p = 0; p < texts.size(); ++p) {
    // Same as Positions, but over the call-format texts, each copied into a std::string.
    choices.push_back({std::string(texts[p]), 0, std::int16_t(p)});
  }
  return choices;
}

// A list over one byte of the settings block, storing the position plus `offset`.
FormField<Form> ByteList(std::string name, int labelId, std::size_t byte,
                         std::vector<FieldChoice> choices) {
  FormField<Form> field;
  field.name = std::move(name);
  field.kind = FieldKind::List;
  field.labelId = labelId;
  field.choices = std::move(choices);
  field.value = [byte](const Form& f) { return int(f.dtmf.TwoTone.Settings[byte]); };
  field.setValue = [byte](Form& f, int v) { f.dtmf.TwoTone.Settings[byte] = std::uint8_t(v); };
  return field;
}

// A frequency box's tone, the same whether the box was left or OK pressed while it had the
// focus: 0 is a tone not set (new data holds none); not a number 2000 Hz; otherwise held to
// 280 .. 3106 Hz.
double BoxHertz(const std::string& text) {
  const std::optional<double> value = ParseDecimal(text);
  // Zero is returned before LimitSettingsTone sees the text, so "0" and "0.0" stay a tone not set
  // instead of being held to the range.
  if (value && *value == 0) return 0;
  return LimitSettingsTone(text);
}

FormField<Form> ToneBox(std::string name, int labelId, std::string Form::*member) {
  FormField<Form> field =
      TextField<Form>(std::move(name), labelId, member, CharRule::Frequency, kToneBoxChars);
  // On leaving the box, its text is rewritten from the tone BoxHertz reads, so the box shows what
  // will be stored.
  field.left = [member](Form& f) { f.*member = ToneBoxText(BoxHertz(f.*member)); };
  return field;
}

TwoToneCodeEntry& Code(Form& form, int row) {
  return form.dtmf.TwoTone.Codes[std::size_t(row)];
}

}  // namespace

std::string ToneBoxText(double hertz) {
  // The tenths are rounded first: 1234.5 gives 12345, which takes one decimal, while 999.98 gives
  // 10000, which takes none.
  const bool whole = std::lround(hertz * 10) % 10 == 0;
  return FormatDecimal(hertz, 1, whole ? 0 : 1);
}

TwoToneForm LoadTwoToneForm(const DtmfSettings& dtmf) {
  TwoToneForm form;
  form.dtmf = dtmf;
  // Applied before the boxes are filled, so the boxes show the tones the block holds after the
  // defaults.
  ApplyShownDefaults(form.dtmf.TwoTone);
  form.firstTone = ToneBoxText(SettingsTone(form.dtmf.TwoTone, 0));
  form.secondTone = ToneBoxText(SettingsTone(form.dtmf.TwoTone, 1));
  for (std::size_t i = 0; i < form.tones.size(); ++i) {
    form.tones[i] = ToneBoxText(SettingsFrequency(form.dtmf.TwoTone, int(i)));
  }
  return form;
}

std::vector<FormField<TwoToneForm>> TwoToneFields() {
  std::vector<FormField<Form>> fields;
  fields.push_back(ToneBox("TextFirstTone", kFirstToneLabelId, &Form::firstTone));
  fields.push_back(ToneBox("TextSecondTone", kSecondToneLabelId, &Form::secondTone));
  fields.push_back(ByteList("ComboCallFormat", kCallFormatLabelId, settings::kCallFormat,
                            CallFormats()));
  fields.push_back(ByteList("ComboDecodeFormat", kDecodeFormatLabelId,
                            settings::kSecondCallFormat, CallFormats()));
  std::vector<FieldChoice> durations = Positions(DurationTexts());
  // The duration lists store the position plus kDurationPositionOffset, unlike the other byte
  // lists, which store the position itself.
  for (FieldChoice& choice : durations) choice.value += kDurationPositionOffset;
  for (std::size_t i = 0; i < settings::kDurations.size(); ++i) {
    fields.push_back(ByteList("ComboDuration" + std::to_string(i + 1), kDurationLabelIds[i],
                              settings::kDurations[i], durations));
  }
  fields.push_back(ByteList("ComboAutoResetTime", kAutoResetLabelId, settings::kTimeSelector,
                            Positions(TimeSelectorTexts())));
  fields.push_back(
      ByteList("ComboDelay", kDelayLabelId, settings::kDelaySelector, Positions(DelayTexts())));
  for (std::size_t i = 0; i < kToneLabelIds.size(); ++i) {
    FormField<Form> tone;
    // The fields are named TextToneA to TextToneD, one for each entry of kToneLabelIds.
    tone.name = "TextTone" + std::string(1, char('A' + i));
    tone.kind = FieldKind::Text;
    tone.labelId = kToneLabelIds[i];
    tone.rule = CharRule::Frequency;
    tone.maxLength = kToneBoxChars;
    tone.text = [i](const Form& f) { return f.tones[i]; };
    tone.setText = [i](Form& f, const std::string& t) { f.tones[i] = t; };
    // Tidied on leaving, the same way as the first and second tone boxes.
    tone.left = [i](Form& f) { f.tones[i] = ToneBoxText(BoxHertz(f.tones[i])); };
    fields.push_back(std::move(tone));
  }
  FormField<Form> side;
  side.name = "CheckSideTone";
  side.kind = FieldKind::Check;
  side.labelId = kSideToneLabelId;
  side.value = [](const Form& f) { return SideTone(f.dtmf.TwoTone); };
  side.setValue = [](Form& f, int v) {
    // Any nonzero value stores 1; zero stores 0.
    f.dtmf.TwoTone.Settings[settings::kSideTone] = std::uint8_t(v != 0);
  };
  fields.push_back(std::move(side));
  return fields;
}

void StoreTwoToneForm(TwoToneForm& form, RadioData& data) {
  TwoToneSettings& block = form.dtmf.TwoTone;
  // The boxes are read through BoxHertz again, so a box that still has the focus when OK is
  // pressed stores the same tone as a box that was left.
  SetSettingsTone(block, 0, BoxHertz(form.firstTone));
  SetSettingsTone(block, 1, BoxHertz(form.secondTone));
  for (std::size_t i = 0; i < form.tones.size(); ++i) {
    SetSettingsFrequency(block, int(i), BoxHertz(form.tones[i]));
  }
  // The check box is stored as shown before the settings are copied out.
  StoreChecksAsShown(TwoToneFields(), form);
  data.Dtmf = form.dtmf;
  // Runs after the copy, so it is given the new two-tone block along with the channels and the
  // five-tone data.
  RepairSignalCodes(data.Channels, data.Dtmf.TwoTone, data.FiveTone, {});
}

std::string TwoToneColumnHeader(TwoToneColumn column, const TextSource& texts) {
  switch (column) {
    case TwoToneColumn::Number:
      return texts.LookupText(kNumberHeaderId);
    case TwoToneColumn::FirstTone:
      // The tone columns reuse the tone boxes' label texts.
      return texts.LookupText(kFirstToneLabelId);
    case TwoToneColumn::SecondTone:
      return texts.LookupText(kSecondToneLabelId);
    case TwoToneColumn::Name:
      return texts.LookupText(kNameHeaderId);
  }
  return {};
}

std::string TwoToneCellText(const TwoToneForm& form, int row, TwoToneColumn column) {
  const TwoToneCodeEntry& entry = form.dtmf.TwoTone.Codes[std::size_t(row)];
  switch (column) {
    case TwoToneColumn::Number:
      // row counts from 0, and the Number column shows it counting from 1.
      return std::to_string(row + 1);
    case TwoToneColumn::FirstTone:
      return CodeToneText(entry, 0);
    case TwoToneColumn::SecondTone:
      return CodeToneText(entry, 1);
    case TwoToneColumn::Name:
      return TrimFixed(entry.Name);
  }
  return {};
}

bool TwoToneCellEditable(TwoToneColumn column) {
  return column != TwoToneColumn::Number;
}

void CommitTwoToneCell(TwoToneForm& form, int row, TwoToneColumn column, std::string_view text) {
  // Rows outside the code table are ignored.
  if (row < 0 || row >= kTwoToneCodeCount) return;
  TwoToneCodeEntry& entry = Code(form, row);
  switch (column) {
    case TwoToneColumn::FirstTone:
    case TwoToneColumn::SecondTone: {
      const int which = column == TwoToneColumn::FirstTone ? 0 : 1;
      // An empty first tone goes to ClearCode and an empty second tone goes to
      // ClearSecondCodeTone; in both cases the text is not parsed.
      if (text.empty()) {
        if (which == 0) {
          ClearCode(entry);
        } else {
          ClearSecondCodeTone(entry);
        }
        return;
      }
      // Text that is not a number leaves the entry unchanged.
      if (const std::optional<double> hertz = ParseDecimal(text)) SetCodeTone(entry, which, *hertz);
      return;
    }
    case TwoToneColumn::Name: {
      // Text beyond kTwoToneCodeNameWidth is dropped before trimming, and trailing spaces are
      // removed before the name is stored.
      std::string name = TrimFixed(text.substr(0, std::min(text.size(), kTwoToneCodeNameWidth)));
      while (!name.empty() && name.back() == ' ') name.pop_back();
      SetFixed(entry.Name, name);
      return;
    }
    case TwoToneColumn::Number:
      return;
  }
}

}  // namespace zrk71
