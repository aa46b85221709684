/*
 * Turns two configurations into a list of readable change lines. Each line carries its area, a
 * channel number where it has one, and a key into the text form. CompareConfigurations runs one
 * compare per area, in a fixed order, into a single LineBuilder that owns the growing list. Most
 * areas load both sides into the working forms their editor uses and walk that editor's field
 * table, so a line names a field as the editor labels it and shows values as the editor would. An
 * area whose records differ while every shown field agrees gets one "other values" line; this is
 * found by comparing the builder's count with the count taken when the area began.
 */
#include "editors/configuration_diff.h"

#include <functional>
#include <string_view>
#include <utility>

#include "base/fixed_messages.h"
#include "base/fixed_text.h"
#include "base/user_prompt.h"
#include "editors/channel_editor.h"
#include "editors/channel_list.h"
#include "editors/commu_book_form.h"
#include "editors/dtmf_form.h"
#include "editors/five_tone_form.h"
#include "editors/function_settings_form.h"
#include "editors/key_settings_form.h"
#include "editors/alert_form.h"
#include "editors/roger_beep_form.h"
#include "editors/scan_form.h"
#include "editors/scan_settings.h"
#include "editors/two_tone_form.h"
#include "editors/option_first_texts.h"
#include "editors/option_lists.h"
#include "records/channel_texts.h"
#include "records/frequency_text.h"

namespace zrk71 {

namespace {

// The area titles, as the menus and the tree name them.
constexpr int kModelTitleId = 2301;
constexpr int kChannelsTitleId = 3006;
constexpr int kFunctionSettingsTitleId = 1021;
constexpr int kKeysTitleId = 5000;
constexpr int kDtmfTitleId = 1023;
constexpr int kTwoToneTitleId = 1024;
constexpr int kFiveToneTitleId = 1025;
constexpr int kBookTitleId = 1804;
constexpr int kScanTitleId = 2400;
constexpr int kAlertTitleId = 2601;
constexpr int kRogerBeepTitleId = 12014;
// Texts of values: a check box's two states, the band, the broadcast grid's columns.
constexpr int kOnTextId = 1756;
constexpr int kOffTextId = 1755;
constexpr int kBandLabelId = 2302;
constexpr int kRxFreqLabelId = 1101;
constexpr int kBroadcastScanLabelId = 1143;
constexpr int kBroadcastScanDelId = 1144;
constexpr int kBroadcastScanAddId = 1145;
constexpr int kToneTypeLabelId = 1107;  // "CTCSS/DCS"

// The tone-type values ToneLabel tests to name a tone CTCSS or DCS when both sides share the type.
constexpr int kToneTypeCtcss = 1;
constexpr int kToneTypeDcs = 2;

// Texts of the stored frequencies are read without asking anyone: a compare shows, it never
// repairs.
class SilentPrompt : public UserPrompt {
 public:
  PromptAnswer Ask(const std::string&, const std::string&, PromptButtons buttons,
                   PromptIcon) override {
    // Never shows anything and takes the first button, so loading a malformed stored value yields
    // whatever the loader does by default, with no dialog.
    return FirstButtonAnswer(buttons);
  }
};

// The text form's key of an area's settings.
std::string AreaKey(DiffArea area) {
  switch (area) {
    // The model area has no key of its own, so its lines carry an empty key.
    case DiffArea::Model: return {};
    case DiffArea::Channels: return "channels";
    case DiffArea::Broadcast: return "broadcast";
    case DiffArea::FunctionSettings: return "function_settings";
    case DiffArea::Keys: return "keys";
    case DiffArea::Dtmf: return "dtmf";
    case DiffArea::TwoTone: return "two_tone";
    case DiffArea::FiveTone: return "five_tone";
    case DiffArea::Book: return "communication_book";
    case DiffArea::Scan: return "scan";
    case DiffArea::Alert: return "alert";
    case DiffArea::RogerBeep: return "roger_beep";
    case DiffArea::Other: return "value_6962";
  }
  return {};
}

// The key of an entry of an area ("communication_book.5", "five_tone.calls.3").
std::string EntryKey(DiffArea area, const std::string& list, const std::string& entry) {
  // An empty list name drops its segment, so the book gets "communication_book.5" and not
  // "communication_book..5".
  return AreaKey(area) + (list.empty() ? "" : "." + list) + "." + entry;
}

// Owns the lines produced so far and builds their texts from language patterns; every compare
// appends through it, and Count lets an area tell whether it has added anything yet.
class LineBuilder {
 public:
  explicit LineBuilder(const TextSource& texts) : texts_(texts) {}

  const TextSource& Texts() const { return texts_; }

  std::string Value(std::string text) const {
    // An empty value is shown through the empty-value text so a change from nothing reads clearly.
    return text.empty() ? texts_.LookupText(kDiffEmptyValueTextId) : text;
  }
  std::string Change(const std::string& label, const std::string& before,
                     const std::string& after, const std::string& unit = {}) const {
    std::string shownAfter = Value(after);
    // The unit goes only after the new value: "label before → after MHz".
    if (!unit.empty()) shownAfter += " " + unit;
    return FillText(texts_.LookupText(kDiffChangeTextId), {label, Value(before), shownAfter});
  }
  std::string Joined(const std::vector<std::string>& changes) const {
    std::string joined;
    for (const std::string& change : changes) {
      // Folds the changes pairwise through the join pattern: a, b and c become Join(Join(a, b),
      // c).
      joined = joined.empty() ? change
                              : FillText(texts_.LookupText(kDiffJoinTextId), {joined, change});
    }
    return joined;
  }
  std::string Prefixed(const std::string& head, const std::string& rest) const {
    return FillText(texts_.LookupText(kDiffLineTextId), {head, rest});
  }
  std::string OtherValues() const { return texts_.LookupText(kDiffOtherValuesTextId); }

  // One line of the area per change.
  void AddEach(DiffArea area, const std::vector<std::string>& changes) {
    // Each change becomes its own line under the area title, and each carries the area's key.
    for (const std::string& change : changes) {
      lines_.push_back({area, 0, Prefixed(DiffAreaTitle(area, texts_), change), AreaKey(area)});
    }
  }
  // One line of the area for an item ("Call 3: ..."), its changes joined.
  void AddItem(DiffArea area, const std::string& item, const std::vector<std::string>& changes,
               std::string key) {
    // An item with no changes adds nothing.
    if (changes.empty()) return;
    lines_.push_back({area, 0,
                      Prefixed(DiffAreaTitle(area, texts_), Prefixed(item, Joined(changes))),
                      std::move(key)});
  }
  void AddChannel(int number, const std::string& details) {
    // Channel keys use "channels:" followed by the number, or by the list label for special
    // channels.
    const std::string key = number >= 1 && number <= kNormalChannelCount
                                ? std::to_string(number)
                                : ChannelListLabel(number);
    lines_.push_back({DiffArea::Channels, number, Prefixed(ChannelName(number), details),
                      "channels:" + key});
  }
  // A line saying that values differ which no field shows, when no line came since
  // `linesBefore` (the start of the record's compare).
  void AddOtherValues(DiffArea area, std::size_t linesBefore) {
    // Any line added since linesBefore means the difference was already shown, and the fallback is
    // skipped.
    if (lines_.size() > linesBefore) return;
    lines_.push_back({area, 0, Prefixed(DiffAreaTitle(area, texts_), OtherValues()), AreaKey(area)});
  }

  std::size_t Count() const { return lines_.size(); }
  // Moves the lines out; this is called once, at the end of CompareConfigurations.
  std::vector<DiffLine> Take() { return std::move(lines_); }

  std::string ChannelName(int number) const {
    // Normal channels are named through the channel pattern with their number; others by their
    // list label, such as the VFO entries.
    if (number >= 1 && number <= kNormalChannelCount) {
      return FillText(texts_.LookupText(kDiffChannelTextId), {std::to_string(number)});
    }
    return ChannelListLabel(number);
  }

 private:
  const TextSource& texts_;
  std::vector<DiffLine> lines_;
};

// What a field of a table shows for a working copy: a list's entry, a check box's state, a
// box's text; a stored value that no entry holds shows as its number.
template <class Form>
std::string ShownValue(const FormField<Form>& field, const Form& form, const LineBuilder& lines) {
  switch (field.kind) {
    case FieldKind::List: {
      const int value = field.value(form);
      if (const auto entry = ChoiceFor(field.choices, value)) {
        return ChoiceLabel(field.choices[*entry], lines.Texts());
      }
      // A list that shows nothing for such a value reads empty; one that shows its first entry
      // would hide the value, so the number is given.
      return field.unmatched == Unmatched::ShowNothing ? std::string() : std::to_string(value);
    }
    case FieldKind::Check:
      // Any non-zero stored value reads as the checked state.
      return lines.Texts().LookupText(field.value(form) != 0 ? kOnTextId : kOffTextId);
    case FieldKind::Text:
    case FieldKind::CharBoxes:
      return field.text(form);
  }
  return {};
}

template <class Form>
std::string OwnLabel(const FormField<Form>& field, const TextSource& texts) {
  // A label id of 0 means the field carries literal label text instead of a language id.
  return field.labelId != 0 ? texts.LookupText(field.labelId) : field.labelText;
}

// Key and roger-beep fields repeat across groups, so their labels need the group prefix; channel
// and DTMF fields do not.
enum class GroupInLabel { No, Yes };

// Compares two working copies field by field: "label before → after" for every field whose
// shown value differs and that both copies show. A field without a label of its own carries
// the label before it (the code list after "Opt Signal"). `special` takes over a field by
// returning true.
template <class Form>
void CompareFields(
    const std::vector<FormField<Form>>& fields, const Form& before, const Form& after,
    const LineBuilder& lines, const TextSource& texts, GroupInLabel group,
    std::vector<std::string>& changes,
    const std::function<bool(const FormField<Form>&, std::vector<std::string>&)>& special = {}) {
  std::string lastLabel;
  for (const FormField<Form>& field : fields) {
    std::string label = OwnLabel(field, texts);
    // The label carries forward before the special hook and the visibility test, so a field
    // handled or hidden there still passes its label on.
    if (label.empty()) label = lastLabel;
    lastLabel = label;
    if (special && special(field, changes)) continue;
    // A field hidden on either side is left out, because its value there means nothing to the
    // user.
    if (field.visible && (!field.visible(before) || !field.visible(after))) continue;
    const std::string a = ShownValue(field, before, lines);
    const std::string b = ShownValue(field, after, lines);
    if (a == b) continue;
    if (group == GroupInLabel::Yes && field.groupId != 0) {
      std::string groupText = texts.LookupText(field.groupId);
      // A group number is appended after a space, so group text G with number 3 becomes "G 3",
      // then combined with the label through the item pattern.
      if (field.groupNumber != 0) groupText += " " + std::to_string(field.groupNumber);
      label = FillText(texts.LookupText(kDiffItemTextId), {groupText, label});
    }
    changes.push_back(lines.Change(label, a, b));
  }
}

// ---- Channels ----

std::string ToneLabel(int typeBefore, int typeAfter, int patternId, const TextSource& texts) {
  std::string kind = texts.LookupText(kToneTypeLabelId);
  // Mixed or unknown types keep the generic "CTCSS/DCS" label.
  if (typeBefore == typeAfter && typeBefore == kToneTypeCtcss) kind = "CTCSS";
  if (typeBefore == typeAfter && typeBefore == kToneTypeDcs) kind = "DCS";
  return FillText(texts.LookupText(patternId), {kind});
}

void CompareChannel(const ChannelTable& before, const ChannelTable& after, int number,
                    const std::vector<FormField<ChannelForm>>& fields, LineBuilder& lines) {
  const int a = FindChannel(before, number);
  const int b = FindChannel(after, number);
  // FindChannel gives a negative index when the number is absent; absent on both sides means
  // nothing to report.
  if (a < 0 && b < 0) return;
  const TextSource& texts = lines.Texts();
  if (a < 0) return lines.AddChannel(number, texts.LookupText(kDiffNewTextId));
  if (b < 0) return lines.AddChannel(number, texts.LookupText(kDiffDeletedTextId));
  const ChannelRecord& recordA = before.records[std::size_t(a)];
  const ChannelRecord& recordB = after.records[std::size_t(b)];
  // Byte-equal records are skipped before the slower form loading.
  if (recordA == recordB) return;

  SilentPrompt silent;
  const ChannelForm formA = LoadChannel(before, number, silent);
  const ChannelForm formB = LoadChannel(after, number, silent);
  const std::string mhz = texts.LookupText(kDiffMhzTextId);
  // Compares the decoded or encoded tone as one text, so type, code and inversion fields all
  // collapse into a single change.
  auto tone = [&](ToneKind kind, std::int16_t ChannelRecord::*type, int patternId,
                  std::vector<std::string>& changes) {
    // ToneText is given copies of the records, not the stored ones.
    ChannelRecord copyA = recordA;
    ChannelRecord copyB = recordB;
    const std::string toneA = ToneText(kind, copyA, texts);
    const std::string toneB = ToneText(kind, copyB, texts);
    if (toneA == toneB) return;
    changes.push_back(lines.Change(ToneLabel(recordA.*type, recordB.*type, patternId, texts),
                                   toneA, toneB));
  };
  const std::function<bool(const FormField<ChannelForm>&, std::vector<std::string>&)> special =
      [&](const FormField<ChannelForm>& field, std::vector<std::string>& changes) {
        const std::string_view name = field.name;
        // Frequencies are compared as the boxes show them and get the MHz unit after the new
        // value.
        if (name == "TextRxFreq" || name == "TextTxFreq") {
          const std::string textA = field.text(formA);
          const std::string textB = field.text(formB);
          if (textA != textB) {
            changes.push_back(lines.Change(OwnLabel(field, texts), textA, textB, mhz));
          }
          return true;
        }
        if (name == "ComboRxToneType") {
          tone(ToneKind::Decode, &ChannelRecord::RxToneType, kDiffDecodeTextId, changes);
          return true;
        }
        if (name == "ComboTxToneType") {
          tone(ToneKind::Encode, &ChannelRecord::TxToneType, kDiffEncodeTextId, changes);
          return true;
        }
        // The offset and its direction follow from the two frequencies; the tone lists are
        // shown as one tone each.
        return name == "ComboDirection" || name == "TextOffset" || name == "ComboRxCtcss" ||
               name == "ComboRxDcs" || name == "CheckRxDcsInverted" || name == "ComboTxCtcss" ||
               name == "ComboTxDcs" || name == "CheckTxDcsInverted";
      };
  std::vector<std::string> changes;
  CompareFields(fields, formA, formB, lines, texts, GroupInLabel::No, changes, special);
  // A channel always gets exactly one line: its joined changes, or "other values" when only
  // unshown bytes differ.
  lines.AddChannel(number, changes.empty() ? lines.OtherValues() : lines.Joined(changes));
}

void CompareChannels(const RadioData& before, const RadioData& after, LineBuilder& lines) {
  if (before.Channels == after.Channels) return;
  // Every code a record may hold is named, whatever the lists offer today.
  const BandState band;
  SilentPrompt silent;
  ChannelEditorContext context{.checks = {band.limits, silent, lines.Texts()},
                               .twoToneOffered = true,
                               .twoToneCodes = {},
                               .fiveToneCodes = {}};
  // Every 2-tone and 5-tone code is offered so that list fields find an entry for any stored code,
  // instead of falling back to a bare number.
  for (int code = 0; code < kTwoToneCodeCount; ++code) context.twoToneCodes.push_back(code);
  for (int code = 0; code < int(kCallCount); ++code) context.fiveToneCodes.push_back(code);
  const std::vector<FormField<ChannelForm>> fields = ChannelEditorFields(context);
  // Every possible channel number is tried, so channels added, deleted or changed on either side
  // are all reported, in ascending order.
  for (int number = 1; number <= kChannelTableSize; ++number) {
    CompareChannel(before.Channels, after.Channels, number, fields, lines);
  }
}

// ---- Broadcast channels ----

void CompareBroadcast(const RadioData& before, const RadioData& after, LineBuilder& lines) {
  const TextSource& texts = lines.Texts();
  SilentPrompt silent;
  auto scanText = [&](int scan) {
    // Scan 0 and 1 are named by the del and add texts; any other stored value shows as its number.
    if (scan == 0) return texts.LookupText(kBroadcastScanDelId);
    if (scan == 1) return texts.LookupText(kBroadcastScanAddId);
    return std::to_string(scan);
  };
  const std::size_t start = lines.Count();
  // Both lists are indexed by the before list's length, so the after list must be at least as
  // long.
  for (std::size_t i = 0; i < before.Broadcast.size(); ++i) {
    const BroadcastChannelEntry& a = before.Broadcast[i];
    const BroadcastChannelEntry& b = after.Broadcast[i];
    if (a == b) continue;
    std::vector<std::string> changes;
    const std::string freqA = StoredToBroadcast(TrimFixed(a.Frequency), silent);
    const std::string freqB = StoredToBroadcast(TrimFixed(b.Frequency), silent);
    if (freqA != freqB) {
      changes.push_back(lines.Change(texts.LookupText(kRxFreqLabelId), freqA, freqB,
                                     texts.LookupText(kDiffMhzTextId)));
    }
    if (a.Scan != b.Scan) {
      changes.push_back(lines.Change(texts.LookupText(kBroadcastScanLabelId), scanText(a.Scan),
                                     scanText(b.Scan)));
    }
    if (changes.empty()) changes.push_back(lines.OtherValues());
    // The last broadcast entry is the VFO and is labelled so; the others are numbered from 1.
    const bool vfo = i + 1 == before.Broadcast.size();
    const std::string entry = vfo ? std::string("VFO") : std::to_string(i + 1);
    lines.AddItem(DiffArea::Broadcast, entry, changes, EntryKey(DiffArea::Broadcast, {}, entry));
  }
  // Catches differences the per-entry loop did not show.
  if (before.Broadcast != after.Broadcast) lines.AddOtherValues(DiffArea::Broadcast, start);
}

// ---- Function settings and keys ----

void CompareOptions(const RadioData& before, const RadioData& after, LineBuilder& lines) {
  if (before.Options == after.Options) return;
  const TextSource& texts = lines.Texts();
  const std::size_t start = lines.Count();

  std::vector<FormField<FunctionSettingsForm>> fields = FunctionSettingsFields(after.Channels);
  // The working-channel lists name any channel index, not only the channels of one side.
  std::vector<FieldChoice> everyChannel;
  for (int number = 1; number <= kNormalChannelCount; ++number) {
    everyChannel.push_back({std::to_string(number), 0, std::int16_t(number - 1)});
  }
  for (FormField<FunctionSettingsForm>& field : fields) {
    if (field.labelId == kChannelIndexALabelId || field.labelId == kChannelIndexBLabelId) {
      field.choices = everyChannel;
    }
  }
  std::vector<std::string> changes;
  CompareFields(fields, LoadFunctionSettings(before.Options), LoadFunctionSettings(after.Options),
                lines, texts, GroupInLabel::No, changes);
  lines.AddEach(DiffArea::FunctionSettings, changes);

  changes.clear();
  CompareFields(KeySettingsFields(), LoadKeySettings(before.Options),
                LoadKeySettings(after.Options), lines, texts, GroupInLabel::Yes, changes);
  lines.AddEach(DiffArea::Keys, changes);

  // The fallback is attributed to function settings even when key values are the ones that differ.
  lines.AddOtherValues(DiffArea::FunctionSettings, start);
}

// ---- DTMF and 2-tone ----

void CompareTwoTone(const RadioData& before, const RadioData& after, LineBuilder& lines) {
  // Wraps the language texts; both the field table and the grid headers are read through the
  // wrapper.
  const OptionFirstTexts texts(lines.Texts());
  const std::size_t start = lines.Count();
  const TwoToneForm formA = LoadTwoToneForm(before.Dtmf);
  const TwoToneForm formB = LoadTwoToneForm(after.Dtmf);
  std::vector<std::string> changes;
  CompareFields(TwoToneFields(), formA, formB, lines, texts, GroupInLabel::No, changes);
  lines.AddEach(DiffArea::TwoTone, changes);
  // Rows are numbered from 1 in labels and keys; AddItem drops rows whose three cells agree.
  for (int row = 0; row < kTwoToneCodeCount; ++row) {
    changes.clear();
    for (const TwoToneColumn column :
         {TwoToneColumn::FirstTone, TwoToneColumn::SecondTone, TwoToneColumn::Name}) {
      const std::string a = TwoToneCellText(formA, row, column);
      const std::string b = TwoToneCellText(formB, row, column);
      if (a != b) changes.push_back(lines.Change(TwoToneColumnHeader(column, texts), a, b));
    }
    lines.AddItem(DiffArea::TwoTone,
                  FillText(texts.LookupText(kDiffBookEntryTextId), {std::to_string(row + 1)}),
                  changes, EntryKey(DiffArea::TwoTone, "codes", std::to_string(row + 1)));
  }
  lines.AddOtherValues(DiffArea::TwoTone, start);
}

void CompareDtmf(const RadioData& before, const RadioData& after, LineBuilder& lines) {
  // Copying before and taking after's 2-tone part lets the test see only the DTMF values, so
  // 2-tone edits alone do not start a DTMF compare.
  DtmfSettings withoutTwoTone = before.Dtmf;
  withoutTwoTone.TwoTone = after.Dtmf.TwoTone;
  if (withoutTwoTone != after.Dtmf) {
    const std::size_t start = lines.Count();
    std::vector<std::string> changes;
    CompareFields(DtmfFields(), LoadDtmfForm(before.Dtmf), LoadDtmfForm(after.Dtmf), lines,
                  lines.Texts(), GroupInLabel::No, changes);
    lines.AddEach(DiffArea::Dtmf, changes);
    lines.AddOtherValues(DiffArea::Dtmf, start);
  }
  // 2-tone values live inside the DTMF record but are compared and reported as their own area.
  if (before.Dtmf.TwoTone != after.Dtmf.TwoTone) CompareTwoTone(before, after, lines);
}

// ---- 5-tone ----

bool IsInfoCodeField(const FormField<FiveToneForm>& field) {
  return field.groupId == kFiveToneInfoCodeLabelId;
}

void CompareFiveTone(const RadioData& before, const RadioData& after, LineBuilder& lines) {
  if (before.FiveTone == after.FiveTone) return;
  const OptionFirstTexts texts(lines.Texts());
  const std::size_t start = lines.Count();
  const std::vector<FormField<FiveToneForm>> fields = FiveToneFields(texts);
  const FiveToneForm formA = LoadFiveToneForm(before.FiveTone, texts);
  const FiveToneForm formB = LoadFiveToneForm(after.FiveTone, texts);

  std::vector<std::string> changes;
  // Information-code fields are skipped here, since their shared boxes show only one code at a
  // time and are compared per code below.
  CompareFields<FiveToneForm>(fields, formA, formB, lines, texts, GroupInLabel::Yes, changes,
                              [](const FormField<FiveToneForm>& field, std::vector<std::string>&) {
                                return IsInfoCodeField(field);
                              });
  lines.AddEach(DiffArea::FiveTone, changes);

  std::vector<FormField<FiveToneForm>> infoFields;
  for (const FormField<FiveToneForm>& field : fields) {
    // The code selector itself is left out: it picks which code the other fields show and is not a
    // stored value.
    if (IsInfoCodeField(field) && field.name != "ComboInfoCode") infoFields.push_back(field);
  }
  for (int i = 0; i < int(kInfoCodeCount); ++i) {
    if (formA.settings.InfoCodes[std::size_t(i)] == formB.settings.InfoCodes[std::size_t(i)]) {
      continue;
    }
    FiveToneForm shownA = formA;
    FiveToneForm shownB = formB;
    // Points both copies at code i, so the shared information-code fields show that code's values.
    ShowFiveToneInfoCode(shownA, i);
    ShowFiveToneInfoCode(shownB, i);
    changes.clear();
    CompareFields(infoFields, shownA, shownB, lines, texts, GroupInLabel::No, changes);
    lines.AddItem(DiffArea::FiveTone,
                  FillText(texts.LookupText(kDiffInfoCodeTextId), {std::to_string(i + 1)}),
                  changes, EntryKey(DiffArea::FiveTone, "info_codes", std::to_string(i + 1)));
  }

  const FormField<FiveToneForm>* standard = FindField(fields, "ComboStandard");
  for (int row = 0; row < int(kCallCount); ++row) {
    if (formA.settings.Calls[std::size_t(row)] == formB.settings.Calls[std::size_t(row)]) {
      continue;
    }
    changes.clear();
    for (const CallColumn column :
         {CallColumn::Code, CallColumn::Standard, CallColumn::ToneTime, CallColumn::Name}) {
      const std::string a = CallCellText(formA, row, column, texts);
      const std::string b = CallCellText(formB, row, column, texts);
      if (a == b) continue;
      std::string label = CallColumnHeader(column, texts);
      // A call column with no header of its own borrows the standard list's label.
      if (label.empty() && standard != nullptr) label = OwnLabel(*standard, texts);
      changes.push_back(lines.Change(label, a, b));
    }
    // A call whose stored bytes differ while its cells read the same still gets a line.
    if (changes.empty()) changes.push_back(lines.OtherValues());
    lines.AddItem(DiffArea::FiveTone,
                  FillText(texts.LookupText(kDiffCallTextId), {std::to_string(row + 1)}), changes,
                  EntryKey(DiffArea::FiveTone, "calls", std::to_string(row + 1)));
  }
  lines.AddOtherValues(DiffArea::FiveTone, start);
}

// ---- The communication book ----

void CompareBook(const RadioData& before, const RadioData& after, LineBuilder& lines) {
  if (before.Book == after.Book) return;
  const std::size_t start = lines.Count();
  for (int row = 0; row < int(kCommuBookEntryCount); ++row) {
    // Entries are compared by their stored bytes; cell texts are cut at NUL and trimmed, so a
    // difference only in padding or after a NUL gives no text change and falls back to "other
    // values".
    if (before.Book.Entries[std::size_t(row)] == after.Book.Entries[std::size_t(row)]) continue;
    std::vector<std::string> changes;
    for (const BookColumn column : {BookColumn::CallId, BookColumn::Name}) {
      const std::string a = BookCellText(before.Book, row, column);
      const std::string b = BookCellText(after.Book, row, column);
      if (a != b) changes.push_back(lines.Change(BookColumnHeader(column, lines.Texts()), a, b));
    }
    if (changes.empty()) changes.push_back(lines.OtherValues());
    lines.AddItem(DiffArea::Book,
                  FillText(lines.Texts().LookupText(kDiffBookEntryTextId),
                           {std::to_string(row + 1)}),
                  changes, EntryKey(DiffArea::Book, {}, std::to_string(row + 1)));
  }
  lines.AddOtherValues(DiffArea::Book, start);
}

// ---- Scan, alerts and roger beep ----

// Channel lists that name any channel, not only the channels of one side.
template <class Form>
void OfferEveryChannel(std::vector<FormField<Form>>& fields, std::string_view namePrefix,
                       int (*stored)(int number)) {
  std::vector<FieldChoice> every;
  for (int number = 1; number <= kNormalChannelCount; ++number) {
    // The converter gives what the record stores for a channel; the choice's label is always the
    // channel number.
    every.push_back({std::to_string(number), 0, std::int16_t(stored(number))});
  }
  for (FormField<Form>& field : fields) {
    // Every field whose name starts with the prefix gets the full list.
    if (field.name.starts_with(namePrefix)) field.choices = every;
  }
}

void CompareScan(const RadioData& before, const RadioData& after, LineBuilder& lines) {
  if (before.Scan == after.Scan) return;
  const std::size_t start = lines.Count();
  std::vector<FormField<ScanSettings>> fields = ScanFields(after.Channels);
  // Priority lists store a converted value, given by PriorityChannelStored.
  OfferEveryChannel(fields, "ComboPriority",
                    [](int number) { return int(PriorityChannelStored(number)); });
  std::vector<std::string> changes;
  CompareFields(fields, before.Scan, after.Scan, lines, lines.Texts(), GroupInLabel::Yes, changes);
  lines.AddEach(DiffArea::Scan, changes);
  lines.AddOtherValues(DiffArea::Scan, start);
}

void CompareAlert(const RadioData& before, const RadioData& after, LineBuilder& lines) {
  if (before.Alert == after.Alert) return;
  const std::size_t start = lines.Count();
  // Every 5-tone code is named, whichever are in use on either side.
  std::array<bool, kCallCount> everyCode{};
  // With every code marked in use, the alert lists can name any stored code.
  everyCode.fill(true);
  std::vector<FormField<AlertSettings>> fields = AlertFields(after.Channels, everyCode);
  // Alarm-channel lists store the channel number itself.
  OfferEveryChannel(fields, "ComboAlarmChannel", [](int number) { return number; });
  std::vector<std::string> changes;
  CompareFields(fields, before.Alert, after.Alert, lines, lines.Texts(), GroupInLabel::No,
                changes);
  lines.AddEach(DiffArea::Alert, changes);
  lines.AddOtherValues(DiffArea::Alert, start);
}

void CompareRogerBeep(const RadioData& before, const RadioData& after, LineBuilder& lines) {
  if (before.RogerBeep == after.RogerBeep) return;
  const TextSource& texts = lines.Texts();
  const std::size_t start = lines.Count();
  const std::vector<FormField<RogerBeepForm>> fields = RogerBeepFields();
  for (int set = 0; set < kRogerBeepSetCount; ++set) {
    if (before.RogerBeep.Sets[std::size_t(set)] == after.RogerBeep.Sets[std::size_t(set)]) {
      continue;
    }
    // Each form views one set of the whole record by index, so the shared field table reads set
    // `set`.
    const RogerBeepForm formA{before.RogerBeep, set};
    const RogerBeepForm formB{after.RogerBeep, set};
    std::vector<std::string> changes;
    CompareFields(fields, formA, formB, lines, texts, GroupInLabel::Yes, changes);
    if (changes.empty()) changes.push_back(lines.OtherValues());
    lines.AddItem(DiffArea::RogerBeep,
                  texts.LookupText(kRogerBeepTabId) + " " + std::to_string(set + 1), changes,
                  EntryKey(DiffArea::RogerBeep, {}, std::to_string(set + 1)));
  }
  lines.AddOtherValues(DiffArea::RogerBeep, start);
}

}  // namespace

std::string DiffAreaTitle(DiffArea area, const TextSource& texts) {
  switch (area) {
    case DiffArea::Model:
      return texts.LookupText(kModelTitleId);
    case DiffArea::Channels:
      return texts.LookupText(kChannelsTitleId);
    case DiffArea::Broadcast:
      // The broadcast title comes from the fixed texts rather than a language id.
      return FixedText(texts, FixedTextId::BroadcastListNode);
    case DiffArea::FunctionSettings:
      return texts.LookupText(kFunctionSettingsTitleId);
    case DiffArea::Keys:
      return texts.LookupText(kKeysTitleId);
    case DiffArea::Dtmf:
      return texts.LookupText(kDtmfTitleId);
    case DiffArea::TwoTone:
      return texts.LookupText(kTwoToneTitleId);
    case DiffArea::FiveTone:
      return texts.LookupText(kFiveToneTitleId);
    case DiffArea::Book:
      return texts.LookupText(kBookTitleId);
    case DiffArea::Scan:
      return texts.LookupText(kScanTitleId);
    case DiffArea::Alert:
      return texts.LookupText(kAlertTitleId);
    case DiffArea::RogerBeep:
      return texts.LookupText(kRogerBeepTitleId);
    case DiffArea::Other:
      return texts.LookupText(kDiffOtherAreaTextId);
  }
  return {};
}

std::vector<DiffLine> CompareConfigurations(const RadioData& before, int beforeBand,
                                            const RadioData& after, int afterBand,
                                            const TextSource& texts) {
  LineBuilder lines(texts);
  if (beforeBand != afterBand) {
    lines.AddEach(DiffArea::Model,
                  {lines.Change(texts.LookupText(kBandLabelId), std::to_string(beforeBand + 1),
                                std::to_string(afterBand + 1))});
  }
  // Area order here fixes the order of the result.
  CompareChannels(before, after, lines);
  CompareBroadcast(before, after, lines);
  CompareOptions(before, after, lines);
  CompareDtmf(before, after, lines);
  CompareFiveTone(before, after, lines);
  CompareBook(before, after, lines);
  CompareScan(before, after, lines);
  CompareAlert(before, after, lines);
  CompareRogerBeep(before, after, lines);
  // Passing the current count forces the line whenever the value differs, since no field shows it.
  if (before.Value6962 != after.Value6962) lines.AddOtherValues(DiffArea::Other, lines.Count());
  return lines.Take();
}

}  // namespace zrk71
