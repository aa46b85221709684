/*
 * Builds and drives the channel editor's form: LoadChannel copies a table record into a
 * ChannelForm whose text boxes hold the receive, offset and transmit frequencies, the name and the
 * own tone, and ChannelEditorFields returns a field table whose callbacks read and write that
 * form. Leaving a frequency box revalidates it and recomputes the others, and ApplyChannelEditor
 * then stores, appends or deletes the record and clamps the option channel indexes.
 * SetChannelFields replays cell edits for many channels through the same field table, on copies of
 * the table. Its ReasonPrompt turns every message into a refusal reason instead of showing it.
 * SetForSelectedFields and SetForSelectedValues turn a tick-and-list form into those edits.
 */
#include "editors/channel_editor.h"

#include <algorithm>
#include <cmath>

#include "base/decimal_text.h"
#include "base/user_prompt.h"
#include "base/fixed_messages.h"
#include "base/fixed_text.h"
#include "editors/channel_list.h"
#include "records/channel_texts.h"

namespace zrk71 {

namespace {

// Range for a user-defined CTCSS tone; Check_DefindCTCSS clamps into it, while ParseToneText
// refuses values outside it.
constexpr int kOwnToneLow = 50;    // Hz
constexpr int kOwnToneHigh = 260;  // Hz
// Values of OffsetDir, matching the direction list's choice values 0 to 3. With
// kDirectionSeparateTx the offset text holds the transmit frequency itself rather than a
// difference.
constexpr int kDirectionNone = 0;
constexpr int kDirectionPlus = 1;
constexpr int kDirectionMinus = 2;
constexpr int kDirectionSeparateTx = 3;
// Values of RxToneType and TxToneType, matching the tone type list's choice values 0, 1 and 2.
constexpr int kToneNone = 0;
constexpr int kToneCtcss = 1;
constexpr int kToneDcs = 2;
// Values of OptSignal; these are choice values, not positions, so 5Tone stays 3 even when the
// 2Tone choice is left out.
constexpr int kSignalDtmf = 1;
constexpr int kSignalTwoTone = 2;
constexpr int kSignalFiveTone = 3;

// Every frequency computed from parsed numbers goes through here, so computed boxes always show
// five decimals.
std::string Mhz(double value) {
  return FormatDecimal(value, 1, 5);  // "#0.00000"
}

// LoadChannel passes the stored tenths divided by 10, so a stored CustomCtcss of 885 shows as
// 88.5.
std::string OwnToneText(double hz) {
  return FormatDecimal(hz, 1, 1);  // "#0.0"
}

// Only these numbers may be left empty and deleted in ApplyChannelEditor, and only these enable
// the scan-add box.
bool IsOrdinary(int number) {
  return number >= 1 && number <= kNormalChannelCount;
}

// Each code is shown as decimal text and stored as its own value, so the list's value is the code
// itself, not its position.
std::vector<FieldChoice> NumberChoices(const std::vector<int>& codes) {
  std::vector<FieldChoice> choices;
  for (const int code : codes) {
    choices.push_back({std::to_string(code), 0, static_cast<std::int16_t>(code)});
  }
  return choices;
}

// Choice values are indexes into CtcssTable. The last choice gives its text by id instead of a
// literal and stores kCustomCtcssIndex, which selects the own tone.
std::vector<FieldChoice> CtcssChoices() {
  std::vector<FieldChoice> choices;
  for (std::size_t i = 0; i < CtcssTable.size(); ++i) {
    choices.push_back({std::string(CtcssTable[i]), 0, static_cast<std::int16_t>(i)});
  }
  choices.push_back({{}, kTextOwnCtcssChoice, static_cast<std::int16_t>(kCustomCtcssIndex)});
  return choices;
}

// Values 0 to kDcsCodeCount - 1 are the code part of the DCS member, the bits the DCS list reads
// after masking.
std::vector<FieldChoice> DcsChoices() {
  std::vector<FieldChoice> choices;
  for (int code = 0; code < kDcsCodeCount; ++code) {
    choices.push_back({DcsCodeText(code), 0, static_cast<std::int16_t>(code)});
  }
  return choices;
}

// Sixteen DTMF codes, shown M1 to M16 and stored as 0 to 15.
std::vector<FieldChoice> DtmfCodeChoices() {
  std::vector<FieldChoice> choices;
  for (int code = 0; code < 16; ++code) {
    choices.push_back({"M" + std::to_string(code + 1), 0, static_cast<std::int16_t>(code)});
  }
  return choices;
}

// The receive or transmit tone: its type list, CTCSS list, DCS list and inverted box.
void AddToneFields(std::vector<FormField<ChannelForm>>& fields, const char* side, int groupId,
                   std::int16_t ChannelRecord::*type, std::int16_t ChannelRecord::*ctcss,
                   std::int16_t ChannelRecord::*dcs) {
  using F = FormField<ChannelForm>;
  F typeList;
  typeList.name = std::string("Combo") + side + "ToneType";
  typeList.kind = FieldKind::List;
  typeList.labelId = 1107;
  typeList.groupId = groupId;
  // Choice values follow kToneNone, kToneCtcss and kToneDcs, which the visible callbacks below
  // compare against.
  typeList.choices = {{{}, kToneOffTextId, 0}, {"CTCSS", 0, 1}, {"DCS", 0, 2}};
  typeList.value = [type](const ChannelForm& f) { return int(f.record.*type); };
  typeList.setValue = [type](ChannelForm& f, int v) { f.record.*type = std::int16_t(v); };
  // A tone change can remove squelch modes from the offered set (see OfferedSquelchModes), so the
  // stored mode is reset when it is no longer offered.
  typeList.changed = KeepOfferedSquelchMode;
  fields.push_back(typeList);

  F ctcssList;
  ctcssList.name = std::string("Combo") + side + "Ctcss";
  ctcssList.kind = FieldKind::List;
  ctcssList.groupId = groupId;
  ctcssList.choices = CtcssChoices();
  ctcssList.value = [ctcss](const ChannelForm& f) { return int(f.record.*ctcss); };
  ctcssList.setValue = [ctcss](ChannelForm& f, int v) { f.record.*ctcss = std::int16_t(v); };
  ctcssList.visible = [type](const ChannelForm& f) { return f.record.*type == kToneCtcss; };
  fields.push_back(ctcssList);

  F dcsList;
  dcsList.name = std::string("Combo") + side + "Dcs";
  dcsList.kind = FieldKind::List;
  dcsList.groupId = groupId;
  dcsList.choices = DcsChoices();
  // The DCS member packs the code and the kDcsInverted flag; the list shows only the masked code,
  // and its setter keeps the flag bit while replacing the code.
  dcsList.value = [dcs](const ChannelForm& f) { return f.record.*dcs & kDcsCodeMask; };
  dcsList.setValue = [dcs](ChannelForm& f, int v) {
    f.record.*dcs = std::int16_t((f.record.*dcs & kDcsInverted) | (v & kDcsCodeMask));
  };
  dcsList.visible = [type](const ChannelForm& f) { return f.record.*type == kToneDcs; };
  fields.push_back(dcsList);

  F inverted;
  inverted.name = std::string("Check") + side + "DcsInverted";
  inverted.kind = FieldKind::Check;
  inverted.labelId = 1301;
  inverted.groupId = groupId;
  // The check box reads only the flag, and its setter keeps the code bits, so list and box can be
  // set in either order.
  inverted.value = [dcs](const ChannelForm& f) { return (f.record.*dcs & kDcsInverted) ? 1 : 0; };
  inverted.setValue = [dcs](ChannelForm& f, int v) {
    f.record.*dcs = std::int16_t((f.record.*dcs & kDcsCodeMask) | (v ? kDcsInverted : 0));
  };
  // Shares the DCS list's visibility, so the box only appears when the tone type is DCS.
  inverted.visible = dcsList.visible;
  fields.push_back(inverted);
}

}  // namespace

// The caption is the looked-up text, then the separator, then the channel's display name.
std::string ChannelEditorCaption(int number, const TextSource& texts) {
  return texts.LookupText(kChannelEditorCaptionId) + std::string(kChannelCaptionSeparator) +
         ChannelDisplayName(number);
}

// A number missing from the table gets ChannelTemplate(number) and exists = false. The prompt
// receives any messages StoredToFrequency gives while the stored texts are converted.
ChannelForm LoadChannel(const ChannelTable& table, int number, UserPrompt& prompt) {
  ChannelForm form;
  form.number = number;
  const int position = FindChannel(table, number);
  form.exists = position >= 0;
  form.record =
      form.exists ? table.records[static_cast<std::size_t>(position)] : ChannelTemplate(number);
  const ChannelRecord& r = form.record;
  // Any Used value other than 1 ends with an empty receive text because of the clear below; the
  // offset is still converted so that typing a receive frequency later gives a transmit text.
  form.rxText = r.Used != 0 ? StoredToFrequency(TrimFixed(r.RxFreq), prompt) : std::string();
  form.offsetText = StoredToFrequency(TrimFixed(r.TxFreq), prompt);
  // The transmit box is derived, not stored: from receive, direction and offset.
  form.txText = TxFrequencyText(form.rxText, r.OffsetDir, form.offsetText);
  form.nameText = TrimFixed(r.Name).substr(0, kChannelNameWidth);
  // The stored own tone is in tenths of a hertz.
  form.ownToneText = OwnToneText(r.CustomCtcss / 10.0);
  // A record that is not in use shows no frequency, so nothing but the receive box is enabled.
  if (r.Used != 1) form.rxText.clear();
  return form;
}

// Example: rx 145.50000 with offset 0.60000 gives 146.10000 for plus and 144.90000 for minus. A
// separate transmit direction returns the offset reformatted, since it holds the transmit
// frequency. Either text unparsable gives an empty string, and an unknown direction returns rx
// unchanged.
std::string TxFrequencyText(std::string_view rx, int direction, std::string_view offset) {
  if (direction == kDirectionNone) return std::string(rx);
  const std::optional<double> off = ParseDecimal(offset);
  if (direction == kDirectionSeparateTx) return off ? Mhz(*off) : std::string();
  const std::optional<double> receive = ParseDecimal(rx);
  if (!receive || !off) return {};
  if (direction == kDirectionPlus) return Mhz(*receive + *off);
  if (direction == kDirectionMinus) return Mhz(*receive - *off);
  return std::string(rx);
}

// Unparsable text falls back to the default tone; a number is clamped, so 300 becomes 260.0 and 45
// becomes 50.0.
std::string Check_DefindCTCSS(std::string_view text) {
  const std::optional<double> hz = ParseDecimal(text);
  if (!hz) return OwnToneText(kCustomCtcssDefault / 10.0);
  return OwnToneText(std::clamp<double>(*hz, kOwnToneLow, kOwnToneHigh));
}

// An empty receive box means an empty channel, so nothing is validated or derived. Otherwise the
// stored receive frequency is the fallback for an invalid entry, and the transmit text follows the
// corrected receive text.
void LeaveRxBox(ChannelForm& form, const FrequencyChecks& checks) {
  if (form.rxText.empty()) return;
  form.rxText = ValidateRxFrequency(form.rxText, TrimFixed(form.record.RxFreq), checks);
  form.txText = TxFrequencyText(form.rxText, form.record.OffsetDir, form.offsetText);
}

// Derives direction and offset from the typed transmit frequency. Example: rx 145.50000 and tx
// 144.90000 in the same band give minus and offset 0.60000; rx 145.50000 and tx 435.00000 in
// different bands give a separate transmit direction with offset 435.00000.
void LeaveTxBox(ChannelForm& form, const FrequencyChecks& checks) {
  if (form.rxText.empty()) return;
  form.rxText = ValidateRxFrequency(form.rxText, TrimFixed(form.record.RxFreq), checks);
  // An entry out of band falls back to the transmit frequency the channel had, never to the
  // offset the record keeps for a plus or minus direction.
  const std::string previousTx =
      FrequencyToStored(TxFrequencyText(form.rxText, form.record.OffsetDir, form.offsetText));
  form.txText = ValidateRxFrequency(form.txText, previousTx, checks);
  const std::optional<double> rx = ParseDecimal(form.rxText);
  const std::optional<double> tx = ParseDecimal(form.txText);
  if (!rx || !tx) return;
  // Within one band, equal frequencies mean no direction, and the offset is the absolute
  // difference.
  if (SameBand(form.rxText, form.txText, checks.bands)) {
    form.record.OffsetDir = std::int16_t(*tx == *rx  ? kDirectionNone
                                         : *rx > *tx ? kDirectionMinus
                                                     : kDirectionPlus);
    form.offsetText = Mhz(std::fabs(*tx - *rx));
  } else {
    form.record.OffsetDir = kDirectionSeparateTx;
    form.offsetText = Mhz(*tx);
  }
}

// In separate transmit mode the offset box holds a frequency, so it is validated like one against
// the stored TxFreq. Otherwise ComputeOffset checks it as an offset against the receive frequency
// and direction.
void LeaveOffset(ChannelForm& form, const FrequencyChecks& checks) {
  if (form.rxText.empty()) return;
  form.rxText = ValidateRxFrequency(form.rxText, TrimFixed(form.record.RxFreq), checks);
  if (form.record.OffsetDir == kDirectionSeparateTx) {
    form.offsetText = ValidateRxFrequency(form.offsetText, TrimFixed(form.record.TxFreq), checks);
  } else {
    form.offsetText = ComputeOffset(form.offsetText, form.rxText, form.record.OffsetDir, checks);
  }
  // The transmit box is recomputed last so it reflects both corrected texts.
  form.txText = TxFrequencyText(form.rxText, form.record.OffsetDir, form.offsetText);
}

// Talk-around and reverse exclude each other. Both feed OfferedSquelchModes, so the squelch mode
// is refiltered after either changes.
void TalkAroundChanged(ChannelForm& form) {
  if (form.record.TalkAround) form.record.Reverse = 0;
  KeepOfferedSquelchMode(form);
}

void ReverseChanged(ChannelForm& form) {
  if (form.record.Reverse) form.record.TalkAround = 0;
  KeepOfferedSquelchMode(form);
}

// DTMF and five-tone PTT ID exclude each other: setting one to a nonzero value clears the other.
void DtmfPttIdChanged(ChannelForm& form) {
  if (form.record.DtmfPttId != 0) form.record.FiveTonePttId = 0;
}

void FiveTonePttIdChanged(ChannelForm& form) {
  if (form.record.FiveTonePttId != 0) form.record.DtmfPttId = 0;
}

// Choosing a signalling resets its code: DTMF to code 0, two-tone and five-tone to the first
// configured code, or 0 when none are configured. Choosing none leaves every code as it was.
void SignallingChanged(ChannelForm& form, const ChannelEditorContext& context) {
  ChannelRecord& r = form.record;
  auto first = [](const std::vector<int>& codes) {
    return std::int16_t(codes.empty() ? 0 : codes.front());
  };
  if (r.OptSignal == kSignalDtmf) r.DtmfCode = 0;
  if (r.OptSignal == kSignalTwoTone) r.TwoToneCode = first(context.twoToneCodes);
  if (r.OptSignal == kSignalFiveTone) r.FiveToneCode = first(context.fiveToneCodes);
  KeepOfferedSquelchMode(form);
}

// The results are positions in the five-entry squelch list, and every result contains 0. Reverse
// without talk-around offers only 0. Otherwise the tone that counts is the transmit tone under
// talk-around and the receive tone without it. Tone plus signalling offers all five, a tone alone
// offers 0 and 1, signalling alone offers 0 and 2, and neither offers 0.
std::vector<std::size_t> OfferedSquelchModes(const ChannelRecord& record) {
  if (record.Reverse && !record.TalkAround) return {0};
  const int tone = record.TalkAround ? record.TxToneType : record.RxToneType;
  const bool signalling = record.OptSignal != 0;
  if (tone != kToneNone) {
    if (!signalling) return {0, 1};
    return {0, 1, 2, 3, 4};
  }
  if (signalling) return {0, 2};
  return {0};
}

// A negative mode is mapped to 0 before the size_t search so the conversion cannot wrap, and is
// then reset anyway. An unoffered mode falls back to 0, which every offered set contains.
void KeepOfferedSquelchMode(ChannelForm& form) {
  const std::vector<std::size_t> offered = OfferedSquelchModes(form.record);
  const int chosen = form.record.SquelchMode;
  if (std::find(offered.begin(), offered.end(), std::size_t(std::max(chosen, 0))) ==
          offered.end() ||
      chosen < 0) {
    form.record.SquelchMode = 0;
  }
}

// With an empty receive box only the receive box can be filled, so these fields stay disabled.
bool ChannelFieldsEnabled(const ChannelForm& form) {
  return !form.rxText.empty();
}

// Reverse is also unavailable for kTrfNumber and when the transmit frequency is separate, because
// a separate frequency has no offset to reverse.
bool ReverseEnabled(const ChannelForm& form) {
  return ChannelFieldsEnabled(form) && form.number != kTrfNumber &&
         form.record.OffsetDir != kDirectionSeparateTx;
}

bool ScanAddEnabled(const ChannelForm& form) {
  return ChannelFieldsEnabled(form) && IsOrdinary(form.number);
}

// The callbacks capture a pointer to context, so the context must outlive the returned fields.
// SetChannelFields builds this table from a context whose prompt collects reasons.
std::vector<FormField<ChannelForm>> ChannelEditorFields(const ChannelEditorContext& context) {
  using F = FormField<ChannelForm>;
  using R = ChannelRecord;
  const ChannelEditorContext* ctx = &context;
  constexpr int kSettingsBox = 1;  // a second box without title
  // Makes a list bound to one int16 member of the record, placed in the untitled settings box and
  // enabled only while the channel has a receive frequency.
  auto onRecord = [](std::string name, int labelId, std::int16_t R::*member,
                     std::vector<FieldChoice> choices) {
    F form;
    form.name = std::move(name);
    form.kind = FieldKind::List;
    form.labelId = labelId;
    form.choices = std::move(choices);
    form.value = [member](const ChannelForm& f) { return int(f.record.*member); };
    form.setValue = [member](ChannelForm& f, int v) { f.record.*member = std::int16_t(v); };
    form.groupNumber = kSettingsBox;
    form.enabled = ChannelFieldsEnabled;
    return form;
  };
  // A check box is the same binding with no choices, storing 0 or 1 in the member.
  auto check = [&](std::string name, int labelId, std::int16_t R::*member) {
    F field = onRecord(std::move(name), labelId, member, {});
    field.kind = FieldKind::Check;
    return field;
  };
  constexpr int kFrequencyGroup = 0;
  constexpr int kRxToneGroup = 1112;
  constexpr int kTxToneGroup = 1113;

  std::vector<F> fields;
  F rx = TextField<ChannelForm>("TextRxFreq", 1101, &ChannelForm::rxText, CharRule::Frequency, 10);
  rx.groupId = kFrequencyGroup;
  rx.left = [ctx](ChannelForm& f) { LeaveRxBox(f, ctx->checks); };
  fields.push_back(rx);

  // The direction list is always disabled, so OffsetDir normally changes only through LeaveTxBox.
  // If it is set anyway, the handler revalidates the offset for the new direction.
  F direction = onRecord("ComboDirection", 0, &R::OffsetDir,
                         {{{}, 1210, 0}, {"+", 0, 1}, {"-", 0, 2}, {"TX", 0, 3}});
  direction.groupId = kFrequencyGroup;
  direction.groupNumber = 0;
  direction.labelText = "+/-";
  direction.enabled = [](const ChannelForm&) { return false; };
  direction.changed = [ctx](ChannelForm& f) { LeaveOffset(f, ctx->checks); };
  fields.push_back(direction);

  F offset =
      TextField<ChannelForm>("TextOffset", 1102, &ChannelForm::offsetText, CharRule::Frequency, 10);
  offset.groupId = kFrequencyGroup;
  // The offset box is also disabled; users edit the transmit box, and LeaveTxBox writes the
  // offset.
  offset.enabled = [](const ChannelForm&) { return false; };
  offset.left = [ctx](ChannelForm& f) { LeaveOffset(f, ctx->checks); };
  fields.push_back(offset);

  F tx = TextField<ChannelForm>("TextTxFreq", 1140, &ChannelForm::txText, CharRule::Frequency, 10);
  tx.groupId = kFrequencyGroup;
  tx.enabled = ChannelFieldsEnabled;
  // Leaving the transmit box rewrites direction and offset, as traced in LeaveTxBox.
  tx.left = [ctx](ChannelForm& f) { LeaveTxBox(f, ctx->checks); };
  fields.push_back(tx);

  F name;
  name.name = "TextName";
  name.kind = FieldKind::CharBoxes;
  name.labelId = 1103;
  name.groupId = kFrequencyGroup;
  name.rule = CharRule::Name;
  name.maxLength = kChannelNameWidth;
  name.text = [](const ChannelForm& f) { return f.nameText; };
  name.setText = [](ChannelForm& f, const std::string& t) { f.nameText = t; };
  name.enabled = ChannelFieldsEnabled;
  fields.push_back(name);

  fields.push_back(onRecord("ComboStep", 1104, &R::Step, ChannelColumnChoices("Step")));
  fields.push_back(onRecord("ComboBandwidth", 1106, &R::Bandwidth, ChannelColumnChoices("WN")));
  fields.push_back(onRecord("ComboPower", 1109, &R::Power, ChannelColumnChoices("Power")));

  // Two-tone is offered only when the context allows it; the other choices are always present.
  std::vector<FieldChoice> signalling{{{}, kToneOffTextId, 0}, {"DTMF", 0, kSignalDtmf}};
  if (context.twoToneOffered) signalling.push_back({"2Tone", 0, kSignalTwoTone});
  signalling.push_back({"5Tone", 0, kSignalFiveTone});
  F signal = onRecord("ComboOptSignal", 1110, &R::OptSignal, std::move(signalling));
  signal.changed = [ctx](ChannelForm& f) { SignallingChanged(f, *ctx); };
  fields.push_back(signal);

  F dtmf = onRecord("ComboDtmfCode", 0, &R::DtmfCode, DtmfCodeChoices());
  dtmf.visible = [](const ChannelForm& f) { return f.record.OptSignal == kSignalDtmf; };
  fields.push_back(dtmf);
  // ShowNothing makes a stored code that is missing from the configured list show as blank instead
  // of as some other code.
  F twoTone = onRecord("ComboTwoToneCode", 0, &R::TwoToneCode, NumberChoices(context.twoToneCodes));
  twoTone.unmatched = Unmatched::ShowNothing;
  twoTone.visible = [ctx](const ChannelForm& f) {
    return ctx->twoToneOffered && f.record.OptSignal == kSignalTwoTone;
  };
  fields.push_back(twoTone);
  F fiveTone =
      onRecord("ComboFiveToneCode", 0, &R::FiveToneCode, NumberChoices(context.fiveToneCodes));
  fiveTone.unmatched = Unmatched::ShowNothing;
  fiveTone.visible = [](const ChannelForm& f) { return f.record.OptSignal == kSignalFiveTone; };
  fields.push_back(fiveTone);

  // AddToneFields sets no enabled rule, so all eight tone fields get the channel rule here,
  // starting from this recorded index.
  const std::size_t rxToneStart = fields.size();
  AddToneFields(fields, "Rx", kRxToneGroup, &R::RxToneType, &R::RxCtcss, &R::RxDcs);
  AddToneFields(fields, "Tx", kTxToneGroup, &R::TxToneType, &R::TxCtcss, &R::TxDcs);
  for (std::size_t i = rxToneStart; i < fields.size(); ++i)
    fields[i].enabled = ChannelFieldsEnabled;

  F ownTone = TextField<ChannelForm>("TextDefineCtcss", kTextOwnCtcssLabel,
                                     &ChannelForm::ownToneText, CharRule::Frequency, 5);
  ownTone.groupId = kTxToneGroup;
  ownTone.enabled = ChannelFieldsEnabled;
  // On leaving, the own tone is normalised or clamped to one decimal within 50 to 260 Hz.
  ownTone.left = [](ChannelForm& f) { f.ownToneText = Check_DefindCTCSS(f.ownToneText); };
  fields.push_back(ownTone);

  // Both PTT ID lists use the same four texts and values 0 to 3, and their handlers clear each
  // other.
  const std::vector<FieldChoice> pttIds = TextChoices({1755, 1765, 1766, 1767});
  F dtmfPtt = onRecord("ComboDtmfPttId", 1743, &R::DtmfPttId, pttIds);
  dtmfPtt.changed = DtmfPttIdChanged;
  fields.push_back(dtmfPtt);
  F fivePtt = onRecord("ComboFiveTonePttId", 1744, &R::FiveTonePttId, pttIds);
  fivePtt.changed = FiveTonePttIdChanged;
  fields.push_back(fivePtt);

  F squelch = onRecord("ComboSquelchMode", 1745, &R::SquelchMode,
                       TextChoices({1784, 1785, 1786, 1787, 1788}));
  // The list shows only the positions OfferedSquelchModes allows for the current record.
  squelch.offered = [](const ChannelForm& f) { return OfferedSquelchModes(f.record); };
  fields.push_back(squelch);
  fields.push_back(
      onRecord("ComboBusyLock", 1717, &R::BusyLock,
               {{{}, 1755, 0}, {{}, kTextBusyLockRepeater, 1}, {{}, kTextBusyLockBusy, 2}}));

  fields.push_back(check("CheckTxForbid", 1105, &R::TxForbid));
  F talkAround = check("CheckTalkAround", 1207, &R::TalkAround);
  talkAround.changed = TalkAroundChanged;
  fields.push_back(talkAround);
  F reverse = check("CheckReverse", 1114, &R::Reverse);
  reverse.changed = ReverseChanged;
  // Talk-around and reverse handlers each clear the other box before the squelch mode is
  // refiltered.
  reverse.enabled = ReverseEnabled;
  fields.push_back(reverse);
  fields.push_back(check("CheckScramble", 1213, &R::Scramble));
  F scanAdd = check("CheckScanAdd", 1111, &R::ScanAdd);
  scanAdd.enabled = ScanAddEnabled;
  fields.push_back(scanAdd);
  return fields;
}

// Writes the form back into form.record. The receive text is validated once more, and TxFreq takes
// the offset text, which holds either an offset or a separate transmit frequency; an empty one
// becomes kNoOffset. The own tone is stored in tenths with half-even rounding, so 88.5 becomes
// 885. The record is marked used.
void ChannelData_Save(ChannelForm& form, const FrequencyChecks& checks) {
  ChannelRecord& r = form.record;
  r.Number = std::int16_t(form.number);
  SetFixed(r.RxFreq,
           FrequencyToStored(ValidateRxFrequency(form.rxText, TrimFixed(r.RxFreq), checks)));
  SetFixed(r.TxFreq, FrequencyToStored(form.offsetText));
  if (TrimFixed(r.TxFreq).empty()) SetFixed(r.TxFreq, kNoOffset);
  // A name left as it was keeps its bytes; another is stored as the radio gives it back.
  std::string name = form.nameText.substr(0, kChannelNameWidth);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name != TrimFixed(r.Name)) SetChannelName(r.Name, name);
  const double hz = ParseDecimal(Check_DefindCTCSS(form.ownToneText)).value_or(0);
  r.CustomCtcss = std::int16_t(RoundHalfEven(hz * 10));
  r.Used = 1;
}

// A form whose number is no longer in the table shows a message and stores nothing; otherwise the
// saved record replaces the one at the found position.
bool ModifyUFreData(ChannelTable& table, ChannelForm& form, const FrequencyChecks& checks) {
  const int position = FindChannel(table, form.number);
  if (position < 0) {
    checks.prompt.Show(FixedText(checks.texts, FixedTextId::NoFindData));
    return false;
  }
  ChannelData_Save(form, checks);
  table.records[static_cast<std::size_t>(position)] = form.record;
  return true;
}

// Appends at index ChannelCount; when the count is negative or the table is full, nothing is saved
// or appended.
void AddNewUFreData(ChannelTable& table, ChannelForm& form, const FrequencyChecks& checks) {
  if (table.ChannelCount < 0 || table.ChannelCount >= kChannelTableSize) return;
  ChannelData_Save(form, checks);
  table.records[static_cast<std::size_t>(table.ChannelCount)] = form.record;
  ++table.ChannelCount;
}

// An unparsable receive text asks for deletion. Non-ordinary numbers may not be empty, a missing
// channel leaves nothing to delete, and a table below kMinChannelCountForDelete refuses. Otherwise
// the channel is deleted. Refusals and NothingStored return before the option indexes are clamped.
ChannelOkResult ApplyChannelEditor(ChannelForm& form, ChannelTable& table, OptionSettings& options,
                                   const FrequencyChecks& checks) {
  form.ownToneText = Check_DefindCTCSS(form.ownToneText);
  const bool exists = ChannelExists(table, form.number);
  ChannelOkResult result = ChannelOkResult::Stored;
  if (!ParseDecimal(form.rxText)) {
    if (!IsOrdinary(form.number)) {
      checks.prompt.Show(FixedText(checks.texts, FixedTextId::VfoCannotBeNull));
      return ChannelOkResult::Refused;
    }
    if (!exists) return ChannelOkResult::NothingStored;
    if (table.ChannelCount < kMinChannelCountForDelete) {
      checks.prompt.Show(FixedText(checks.texts, FixedTextId::LeaveOneNormalChannel));
      return ChannelOkResult::Refused;
    }
    DeleteChannel(table, form.number);
    result = ChannelOkResult::Deleted;
  } else {
    // A transmit box left empty (a channel typed into an empty row) means no offset, not a
    // transmit frequency to be corrected to a band edge.
    if (form.txText.empty()) LeaveRxBox(form, checks);
    // Re-deriving direction and offset from the transmit box makes the stored TxFreq agree with
    // what the transmit box shows.
    LeaveTxBox(form, checks);
    if (exists) {
      if (!ModifyUFreData(table, form, checks)) result = ChannelOkResult::NothingStored;
    } else {
      AddNewUFreData(table, form, checks);
    }
  }
  // After a deletion or an append both remembered channel indexes are clamped to the table as it
  // now is.
  options.ChannelIndexA = std::int16_t(ClampChannelIndex(table, options.ChannelIndexA));
  options.ChannelIndexB = std::int16_t(ClampChannelIndex(table, options.ChannelIndexB));
  return result;
}

namespace {

// Language-file ids ("OTHER") of the cell edits' reasons and report.
constexpr int kTextRefusedChannel = 7531;     // Channel %1: %2
constexpr int kTextChannelsChanged = 7532;    // %1 channels changed. Left as they were:
constexpr int kTextFieldNotHere = 7533;       // %1 cannot be set on this channel.
constexpr int kTextNotATone = 7534;           // "%1" is no CTCSS tone or DCS code.
constexpr int kTextNameRule = 7535;           // A name holds up to 5 characters: ...
constexpr int kTextFrequencyRefused = 7537;   // The frequency is out of range or not a number ...

// Every message the editor's rules give, kept as the reason instead of being shown; a warning
// that a frequency was corrected becomes the words of a refusal.
class ReasonPrompt : public UserPrompt {
 public:
  // Stands in for the user during cell edits: nothing is shown, and each text is collected into
  // reason.
  explicit ReasonPrompt(const TextSource& texts) : texts_(texts) {}
  PromptAnswer Ask(const std::string& text, const std::string&, PromptButtons buttons,
                   PromptIcon) override {
    // The out-of-band warning is reworded as a refusal, so a corrected frequency turns the edit
    // into a refusal rather than a silent correction.
    std::string said = text == texts_.LookupText(kOutOfBandTextId)
                           ? texts_.LookupText(kTextFrequencyRefused)
                           : text;
    // A text already contained in the reason is not added again, so repeated validations of one
    // box give one sentence.
    if (reason.find(said) == std::string::npos) reason += (reason.empty() ? "" : " ") + said;
    // Answering with the first button lets the rule continue as if the user had accepted its first
    // offer.
    return FirstButtonAnswer(buttons);
  }
  // Public so SetChannelFields can clear it before each channel and read it after
  // ApplyChannelEditor.
  std::string reason;

 private:
  const TextSource& texts_;
};

// Maps each editable cell to its field name in the editor's table; both tone cells map to their
// tone type lists.
const char* FieldName(ChannelField field) {
  switch (field) {
    case ChannelField::RxFreq:
      return "TextRxFreq";
    case ChannelField::TxFreq:
      return "TextTxFreq";
    case ChannelField::Name:
      return "TextName";
    case ChannelField::Step:
      return "ComboStep";
    case ChannelField::Bandwidth:
      return "ComboBandwidth";
    case ChannelField::ScanAdd:
      return "CheckScanAdd";
    case ChannelField::Power:
      return "ComboPower";
    case ChannelField::RxTone:
      return "ComboRxToneType";
    case ChannelField::TxTone:
      return "ComboTxToneType";
    case ChannelField::BusyLock:
      return "ComboBusyLock";
    case ChannelField::TxForbid:
      return "CheckTxForbid";
  }
  // A value outside the switch gives an empty name, and SetField refuses any name it cannot find,
  // with an empty reason.
  return "";
}

using Fields = std::vector<FormField<ChannelForm>>;

// A list or check box of the editor's table, chosen as the user would choose it.
void Choose(ChannelForm& form, const Fields& fields, std::string_view name, int value) {
  const FormField<ChannelForm>* field = FindField(fields, name);
  if (!field || !field->setValue) return;
  field->setValue(form, value);
  // Runs the changed handler as a user's choice would, so dependent resets such as squelch
  // filtering and PTT exclusion still happen.
  if (field->changed) field->changed(form);
}

// A text box of the editor's table, typed into and left.
void Type(ChannelForm& form, const Fields& fields, std::string_view name, const std::string& text) {
  const FormField<ChannelForm>* field = FindField(fields, name);
  if (!field || !field->setText) return;
  field->setText(form, text);
  // The left handler runs the validation and derivation that leaving the box would run, with
  // messages going to the current prompt.
  if (field->left) field->left(form);
}

// Puts one value into the working copy; the reason when the field cannot take it.
std::optional<std::string> SetField(ChannelForm& form, const Fields& fields,
                                    const ChannelFieldSetting& setting, const TextSource& texts) {
  // Setting is a pair of the field and a value that carries both text and a stored number.
  const auto& [which, value] = setting;
  const FormField<ChannelForm>* field = FindField(fields, FieldName(which));
  if (!field) return std::string();
  if (field->enabled && !field->enabled(form)) {
    // A disabled tone field is named by 1112 or 1113, the same numbers the editor uses for the
    // tone groups, instead of the type list's own label.
    const int labelId = which == ChannelField::RxTone   ? 1112
                        : which == ChannelField::TxTone ? 1113
                                                        : field->labelId;
    return FillText(texts.LookupText(kTextFieldNotHere), {texts.LookupText(labelId)});
  }
  switch (which) {
    case ChannelField::RxFreq:
    case ChannelField::TxFreq:
      // Frequencies are typed without checks here; the box's left handler validates them, and any
      // warning becomes the channel's reason through ReasonPrompt.
      Type(form, fields, field->name, value.text);
      return std::nullopt;
    case ChannelField::Name: {
      // A name that fails the character rule or is longer than kChannelNameWidth is refused, never
      // cut short.
      const std::optional<std::string> name = FilterBoxesText(CharRule::Name, value.text);
      if (!name || name->size() > static_cast<std::size_t>(kChannelNameWidth)) {
        return texts.LookupText(kTextNameRule);
      }
      Type(form, fields, field->name, *name);
      return std::nullopt;
    }
    case ChannelField::RxTone:
    case ChannelField::TxTone: {
      // The type is chosen first so squelch filtering follows it. A CTCSS index, an own tone text,
      // or a DCS code with its polarity are then set through the same fields; Choose ignores
      // visibility.
      const std::optional<ToneValue> tone = ParseToneText(value.text, texts);
      if (!tone) return FillText(texts.LookupText(kTextNotATone), {value.text});
      const std::string side = which == ChannelField::RxTone ? "Rx" : "Tx";
      Choose(form, fields, "Combo" + side + "ToneType", tone->type);
      if (tone->type == kToneCtcss) Choose(form, fields, "Combo" + side + "Ctcss", tone->ctcss);
      if (!tone->ownTone.empty()) Type(form, fields, "TextDefineCtcss", tone->ownTone);
      if (tone->type == kToneDcs) {
        Choose(form, fields, "Combo" + side + "Dcs", tone->dcs & kDcsCodeMask);
        Choose(form, fields, "Check" + side + "DcsInverted", (tone->dcs & kDcsInverted) ? 1 : 0);
      }
      return std::nullopt;
    }
    default:
      break;
  }
  // Lists and check boxes: a value among the field's choices (0 or 1 for a check box).
  const bool offered =
      field->kind == FieldKind::Check
          ? (value.stored == 0 || value.stored == 1)
          : std::any_of(field->choices.begin(), field->choices.end(),
                        [stored = value.stored](const FieldChoice& c) { return c.value == stored; });
  // A value the list does not hold, or a check value other than 0 or 1, is refused with the
  // field's label.
  if (!offered) return FillText(texts.LookupText(kTextFieldNotHere), {texts.LookupText(field->labelId)});
  Choose(form, fields, field->name, value.stored);
  return std::nullopt;
}

// True when every setting is a receive frequency, which lets rows with no channel be created. It
// is also true for an empty list, since all_of holds over no elements.
bool TakesEmptyRow(std::span<const ChannelFieldSetting> values) {
  return std::all_of(values.begin(), values.end(), [](const ChannelFieldSetting& setting) {
    return setting.first == ChannelField::RxFreq;
  });
}

}  // namespace

namespace {
// Only ASCII letters are changed; other bytes pass through untouched.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}
}  // namespace

std::optional<ToneValue> ParseToneText(std::string_view typed, const TextSource& texts) {
  std::string text(typed);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  if (text.empty() || Upper(text) == Upper(texts.LookupText(kToneOffTextId))) return ToneValue{};
  const std::string upper = Upper(text);
  if (upper.front() == 'D') {
    std::string digits = upper.substr(1);
    bool inverted = false;
    if (!digits.empty() && (digits.back() == 'N' || digits.back() == 'I')) {
      inverted = digits.back() == 'I';
      digits.pop_back();
    }
    if (digits.empty() || digits.size() > 3 ||
        digits.find_first_not_of("01234567") != std::string::npos) {
      return std::nullopt;
    }
    int code = 0;
    for (const char c : digits) code = code * 8 + (c - '0');
    return ToneValue{kToneDcs, 0, {}, code + (inverted ? kDcsInverted : 0)};
  }
  const std::optional<double> hz = ParseDecimal(text);
  if (!hz) return std::nullopt;
  // Comparing in tenths with half-even rounding makes 67.04 and 67.0 both 670, so small typing
  // differences still match a table tone.
  const double tenths = RoundHalfEven(*hz * 10);
  for (std::size_t i = 0; i < CtcssTable.size(); ++i) {
    if (RoundHalfEven(ParseDecimal(CtcssTable[i]).value_or(0) * 10) == tenths) {
      return ToneValue{kToneCtcss, static_cast<int>(i), {}, 0};
    }
  }
  // A tone outside the table becomes the own tone only within 50 to 260 Hz, stored with one
  // decimal.
  if (*hz < kOwnToneLow || *hz > kOwnToneHigh) return std::nullopt;
  return ToneValue{kToneCtcss, kCustomCtcssIndex, OwnToneText(tenths / 10.0), 0};
}

// The order is the off text, every table tone, every DCS code with N, then every code with I.
// SetForSelected stores positions in this list, so the order must stay fixed.
std::vector<std::string> ToneCellChoices(const TextSource& texts) {
  std::vector<std::string> choices;
  choices.reserve(1 + CtcssTable.size() + 2 * kDcsCodeCount);
  choices.push_back(texts.LookupText(kToneOffTextId));
  for (const std::string_view tone : CtcssTable) choices.emplace_back(tone);
  for (const char polarity : {'N', 'I'}) {
    for (int code = 0; code < kDcsCodeCount; ++code) {
      choices.push_back("D" + DcsCodeText(code) + polarity);
    }
  }
  return choices;
}

// For each number, the channel is loaded and the settings are applied in order, stopping at the
// first refusal. It is then stored on copies of the table and options. The copies are kept only
// when there was no refusal, no collected message, and something actually changed.
ChannelFieldsResult SetChannelFields(ChannelTable& table, OptionSettings& options,
                                     std::span<const int> numbers,
                                     std::span<const ChannelFieldSetting> values,
                                     const ChannelEditorContext& context) {
  ChannelFieldsResult result;
  const TextSource& texts = context.checks.texts;
  ReasonPrompt reasons(texts);
  // Every check and every field callback uses the collecting prompt, so no dialog appears during
  // the edits.
  const FrequencyChecks checks{context.checks.bands, reasons, texts};
  ChannelEditorContext quiet{checks, context.twoToneOffered, context.twoToneCodes,
                             context.fiveToneCodes};
  const Fields fields = ChannelEditorFields(quiet);
  const bool createsChannels = TakesEmptyRow(values);
  for (const int number : numbers) {
    // Cleared per channel so one channel's messages never refuse the next.
    reasons.reason.clear();
    // Without a receive-only edit, numbers with no channel are skipped rather than created.
    if (!ChannelExists(table, number) && !createsChannels) continue;
    ChannelForm form = LoadChannel(table, number, reasons);
    std::optional<std::string> refused;
    for (const ChannelFieldSetting& setting : values) {
      refused = SetField(form, fields, setting, texts);
      if (refused) break;
    }
    ChannelTable changed = table;
    OptionSettings changedOptions = options;
    if (!refused) {
      const ChannelOkResult ok = ApplyChannelEditor(form, changed, changedOptions, checks);
      // Any collected message refuses the channel, even when ApplyChannelEditor stored it.
      // NothingStored without a message is not a refusal.
      if (ok == ChannelOkResult::Refused || !reasons.reason.empty()) refused = reasons.reason;
    }
    if (refused) {
      result.refused.push_back({number, *refused});
      continue;
    }
    // A channel whose edit leaves table and options equal is neither refused nor counted as
    // changed.
    if (changed == table && changedOptions == options) continue;
    table = changed;
    options = changedOptions;
    result.changed.push_back(number);
  }
  return result;
}

// The first line holds the count of changed channels, followed by one line for each refused
// channel with its display name and reason.
std::string ChannelFieldsReport(const ChannelFieldsResult& result, const TextSource& texts) {
  std::string report =
      FillText(texts.LookupText(kTextChannelsChanged), {std::to_string(result.changed.size())});
  for (const ChannelRefusal& refusal : result.refused) {
    report += "\n" + FillText(texts.LookupText(kTextRefusedChannel),
                              {ChannelDisplayName(refusal.number), refusal.reason});
  }
  return report;
}

// Each row gives a tick box and a list, and the list is enabled only while its tick is set. The
// tick writes set[i] as 0 or 1, so row i must match entry i of SetForSelectedValues. The tone
// lists store positions in ToneCellChoices.
std::vector<FormField<SetForSelectedForm>> SetForSelectedFields(const TextSource& texts) {
  using F = FormField<SetForSelectedForm>;
  using S = SetForSelectedForm;
  std::vector<F> fields;
  std::vector<FieldChoice> tones;
  const std::vector<std::string> toneTexts = ToneCellChoices(texts);
  for (std::size_t i = 0; i < toneTexts.size(); ++i) {
    tones.push_back({toneTexts[i], 0, static_cast<std::int16_t>(i)});
  }
  struct Row {
    const char* name;
    int labelId;
    std::int16_t S::*member;
    std::vector<FieldChoice> choices;
  };
  const Row rows[] = {
      {"Step", 1104, &S::step, ChannelColumnChoices("Step")},
      {"Bandwidth", 1106, &S::bandwidth, ChannelColumnChoices("WN")},
      {"Power", 1109, &S::power, ChannelColumnChoices("Power")},
      {"ScanAdd", 1111, &S::scanAdd, ChannelColumnChoices("Scan")},
      {"RxTone", 1112, &S::rxTone, tones},
      {"TxTone", 1113, &S::txTone, tones},
      {"BusyLock", 1717,  &S::busyLock,
       {{{}, 1755, 0}, {{}, kTextBusyLockRepeater, 1}, {{}, kTextBusyLockBusy, 2}}},
      {"TxForbid", 1105, &S::txForbid, ChannelColumnChoices("TxForbid")},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    F tick;
    tick.name = std::string("CheckSet") + rows[i].name;
    tick.kind = FieldKind::Check;
    tick.labelId = rows[i].labelId;
    tick.value = [i](const S& f) { return int(f.set[i] != 0); };
    tick.setValue = [i](S& f, int v) { f.set[i] = std::int16_t(v != 0); };
    fields.push_back(tick);
    F list = ListField<S, std::int16_t>(std::string("Combo") + rows[i].name, 0, rows[i].member,
                                        rows[i].choices);
    list.enabled = [i](const S& f) { return f.set[i] != 0; };
    fields.push_back(list);
  }
  return fields;
}

std::vector<ChannelFieldSetting> SetForSelectedValues(const SetForSelectedForm& form,
                                                      const TextSource& texts) {
  const std::vector<std::string> tones = ToneCellChoices(texts);
  // A position outside the tone list falls back to the first entry, the off text.
  const auto tone = [&tones](std::int16_t position) {
    return position >= 0 && static_cast<std::size_t>(position) < tones.size()
               ? tones[static_cast<std::size_t>(position)]
               : tones.front();
  };
  // Same row order as SetForSelectedFields, since both index form.set. Tones travel as text and
  // are parsed again by ParseToneText in SetField.
  const std::array<ChannelFieldSetting, 8> all{{
      {ChannelField::Step, {{}, form.step}},
      {ChannelField::Bandwidth, {{}, form.bandwidth}},
      {ChannelField::Power, {{}, form.power}},
      {ChannelField::ScanAdd, {{}, form.scanAdd}},
      {ChannelField::RxTone, {tone(form.rxTone), 0}},
      {ChannelField::TxTone, {tone(form.txTone), 0}},
      {ChannelField::BusyLock, {{}, form.busyLock}},
      {ChannelField::TxForbid, {{}, form.txForbid}},
  }};
  std::vector<ChannelFieldSetting> values;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Only ticked rows become settings, kept in row order, which sets the order SetField applies
    // them in.
    if (form.set[i] != 0) values.push_back(all[i]);
  }
  return values;
}

}  // namespace zrk71
