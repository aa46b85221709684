/*
 * Builds and drives the 5-tone editor. LoadFiveToneForm copies the settings into a FiveToneForm
 * working copy and fills its text boxes. FiveToneFields returns a table of fields whose value and
 * setValue lambdas read and write that copy through member pointers, while the grid functions read
 * and commit call rows directly in form.settings. The self-ID, PTT ID and shown information-code
 * boxes are strings kept beside the settings; they reach the settings only through
 * SaveFiveToneControls or ShowFiveToneInfoCode, so every check or store saves the controls first.
 * StoreFiveToneForm is the last step: it copies the settings into RadioData and repairs the
 * channel and alarm references.
 */
#include "editors/five_tone_form.h"

#include <charconv>

#include "editors/alert_settings.h"
#include "editors/channel_list.h"
#include "base/fixed_text.h"
#include "editors/five_tone_lists.h"
#include "editors/five_tone_rules.h"
#include "editors/five_tone_special.h"
#include "records/five_tone_texts.h"
#include "records/tone_standards.h"

namespace zrk71 {

namespace {

using Form = FiveToneForm;
using S = FiveToneSettings;

// Label and header text ids, looked up through the TextSource.
constexpr int kStandardLabelId = 60061;
constexpr int kAnswerLabelId = 60070;
constexpr int kCodeLabelId = 60079;
constexpr int kToneTimeLabelId = 60080;
constexpr int kNameLabelId = 60305;
constexpr int kSideToneLabelId = 60312;
constexpr int kInfoFunctionLabelId = 60064;
constexpr int kPttIdBeginGroupId = 60302;
constexpr int kPttIdEndGroupId = 60303;
constexpr int kNumberHeaderId = 60053;
constexpr int kSpecialHeaderId = 60062;
// Length limit of each PTT ID code box.
constexpr int kPttIdCodeChars = 24;

// Turns a list's entries into field choices, keeping each entry's stored value (narrowed to int16)
// as the choice's third member; the middle member is always 0 here.
std::vector<FieldChoice> Choices(FiveToneList list, const TextSource& texts) {
  std::vector<FieldChoice> choices;
  for (const FiveToneEntry& entry : FiveToneListEntries(list, texts)) {
    choices.push_back({entry.text, 0, std::int16_t(entry.stored)});
  }
  return choices;
}

// A list over a member of the settings, whatever its width.
template <class Member>
FormField<Form> SettingsList(std::string name, FiveToneList list, Member S::*member,
                             const TextSource& texts, int groupId = 0) {
  FormField<Form> field;
  field.name = std::move(name);
  field.kind = FieldKind::List;
  field.labelId = FiveToneListLabelId(list);
  field.groupId = groupId;
  field.choices = Choices(list, texts);
  // The member is read through the pointer and widened to int, so one template serves uint8_t and
  // wider members; setValue casts back to Member, which truncates values too wide for it.
  field.value = [member](const Form& f) { return int(f.settings.*member); };
  field.setValue = [member](Form& f, int v) { f.settings.*member = Member(v); };
  return field;
}

// Choosing a standard shows its table and sets its tone time to the standard's default.
void StandardChosen(Form& form, int standard, std::uint8_t& toneTime, const TextSource& texts) {
  const std::string_view name = ToneStandardName(standard);
  // The tip is replaced only when the standard has tip text; otherwise the previous tip stays
  // shown.
  if (const auto tip = ToneStandardTipText(name, texts)) form.tip = *tip;
  // toneTime is written only when the standard has a default duration. It is a reference, so
  // callers pass either a settings member or a local copy (as CommitCallCell does) and decide
  // later whether to keep it.
  if (const auto duration = ToneStandardDefaultDuration(name)) {
    toneTime = std::uint8_t(*duration);
  }
}

// Appends three fields for one PTT ID frame, in this order: the code text box bound to a form
// string, then the standard and tone-time lists bound to the CallRecord reached through `record`.
// The code box edits only the shown string; the record's code is written later by
// SaveFiveToneControls.
void PttIdFrame(std::vector<FormField<Form>>& fields, const char* boxName, const char* prefix,
                CallRecord S::*record, std::string Form::*box, int groupId,
                const TextSource& texts) {
  FormField<Form> code =
      TextField<Form>(boxName, kCodeLabelId, box, CharRule::HexCode, kPttIdCodeChars);
  code.groupId = groupId;
  fields.push_back(code);
  FormField<Form> standard;
  standard.name = std::string(prefix) + "Standard";
  standard.kind = FieldKind::List;
  standard.labelId = kStandardLabelId;
  standard.groupId = groupId;
  standard.choices = Choices(FiveToneList::SystemStandard, texts);
  standard.value = [record](const Form& f) { return int((f.settings.*record).Standard); };
  // Picking a standard stores it and then overwrites this frame's tone time with the standard's
  // default, so the tone-time list shows the new value only after this setter runs.
  standard.setValue = [record, &texts](Form& f, int v) {
    CallRecord& ptt = f.settings.*record;
    ptt.Standard = std::uint8_t(v);
    StandardChosen(f, v, ptt.ToneTime, texts);
  };
  fields.push_back(standard);
  FormField<Form> toneTime;
  toneTime.name = std::string(prefix) + "ToneTime";
  toneTime.kind = FieldKind::List;
  toneTime.labelId = kToneTimeLabelId;
  toneTime.groupId = groupId;
  toneTime.choices = Choices(FiveToneList::ToneDuration, texts);
  toneTime.value = [record](const Form& f) { return int((f.settings.*record).ToneTime); };
  toneTime.setValue = [record](Form& f, int v) { (f.settings.*record).ToneTime = std::uint8_t(v); };
  fields.push_back(toneTime);
}

// The controls of the information code shown (ShowInfoCode).
void ShowInfoControls(Form& form) {
  // infoShown is used as an index without a check; in this file it is only changed by
  // ShowFiveToneInfoCode, which rejects indices outside 0..kInfoCodeCount-1.
  const InfoCodeRecord& info = form.settings.InfoCodes[std::size_t(form.infoShown)];
  form.infoFunction = info.Function;
  form.infoAnswer = info.Answer;
  form.infoCode = ShownInfoCode(info);
  // The name box is emptied for functions that carry no name, matching the name field's enabled
  // rule.
  form.infoName = InfoCodeHasName(info.Function) ? TrimFixed(info.Name) : std::string();
}

// Refreshes every text box from the settings. It is used on load and after an accepted self ID, so
// box edits that have not been saved are overwritten.
void ShowBoxes(Form& form) {
  // After TrimFixed, trailing blanks are also stripped, so a padded self ID shows only its
  // characters.
  form.selfId = TrimFixed(form.settings.SelfId);
  while (!form.selfId.empty() && form.selfId.back() == ' ') form.selfId.pop_back();
  form.pttIdBegin = ShownCallCode(form.settings.PttIdBegin);
  form.pttIdEnd = ShownCallCode(form.settings.PttIdEnd);
  ShowInfoControls(form);
}

// Rows are indexed without a check; CommitCallCell checks its row before this, and
// NewFiveToneSpecialCall clamps the row that a composer later passes in.
CallRecord& Call(Form& form, int row) {
  return form.settings.Calls[std::size_t(row)];
}
const CallRecord& Call(const Form& form, int row) {
  return form.settings.Calls[std::size_t(row)];
}

}  // namespace

// Order matters: the copy is guarded before the boxes are filled from it, and acceptedSelfId is
// taken from the box after filling. A later AcceptFiveToneSelfId therefore compares against the
// self ID as shown.
FiveToneForm LoadFiveToneForm(const FiveToneSettings& settings, const TextSource& texts) {
  FiveToneForm form;
  form.settings = settings;
  GuardFiveToneForDisplay(form.settings);
  ShowBoxes(form);
  form.acceptedSelfId = form.selfId;
  // The opening tip follows the system standard; a standard without tip text leaves tip at its
  // empty default.
  if (const auto tip =
          ToneStandardTipText(ToneStandardName(form.settings.SystemStandard), texts)) {
    form.tip = *tip;
  }
  return form;
}

// Field order is table order: self ID, the system lists, side tone, the begin and end PTT ID
// frames, then the information-code selector and its four controls. Several returned lambdas
// capture `texts` by reference, so the TextSource must outlive the table.
std::vector<FormField<FiveToneForm>> FiveToneFields(const TextSource& texts) {
  std::vector<FormField<Form>> fields;
  fields.push_back(TextField<Form>(kFiveToneSelfIdBox, kFiveToneSelfIdLabelId, &Form::selfId,
                                   CharRule::Digits, int(kSelfIdDigits)));
  FormField<Form> standard =
      SettingsList("ComboStandard", FiveToneList::SystemStandard, &S::SystemStandard, texts);
  // The generic setter is replaced so that choosing a system standard also resets the system tone
  // duration and the tip.
  standard.setValue = [&texts](Form& f, int v) {
    f.settings.SystemStandard = std::uint8_t(v);
    StandardChosen(f, v, f.settings.ToneDuration, texts);
  };
  fields.push_back(standard);
  fields.push_back(SettingsList("ComboAnswerMode", FiveToneList::AnswerMode, &S::AnswerMode, texts));
  fields.push_back(
      SettingsList("ComboToneDuration", FiveToneList::ToneDuration, &S::ToneDuration, texts));
  fields.push_back(SettingsList("ComboSettingA", FiveToneList::SettingA, &S::SettingA, texts));
  fields.push_back(SettingsList("ComboSettingD", FiveToneList::SettingD, &S::SettingD, texts));
  fields.push_back(SettingsList("ComboSettingB", FiveToneList::SettingB, &S::SettingB, texts));
  fields.push_back(SettingsList("ComboSettingC", FiveToneList::SettingC, &S::SettingC, texts));
  fields.push_back(SettingsList("ComboFirstDigitDelay", FiveToneList::FirstDigitDelay,
                                &S::FirstDigitDelay, texts));
  fields.push_back(
      SettingsList("ComboPauseDigit", FiveToneList::PauseDigit, &S::PauseDigit, texts));
  FormField<Form> pause =
      SettingsList("ComboPauseTime", FiveToneList::PauseTime, &S::PauseTime, texts);
  // The pause-digit entries are built once and captured by value. The stored pause digit is mapped
  // to its entry position, and position 0 (none, or an unmatched value) disables the pause time;
  // for example, PauseDigit 0xC is entry 2, so the list is enabled.
  pause.enabled = [digits = FiveToneListEntries(FiveToneList::PauseDigit, texts)](const Form& f) {
    return PauseTimeEnabled(ShownFiveToneEntry(digits, f.settings.PauseDigit));
  };
  fields.push_back(pause);
  fields.push_back(CheckField<Form>("CheckSideTone", kSideToneLabelId, &Form::settings,
                                    &S::SideTone));

  PttIdFrame(fields, kFiveTonePttIdBeginBox, "ComboPttIdBegin", &S::PttIdBegin, &Form::pttIdBegin,
             kPttIdBeginGroupId, texts);
  PttIdFrame(fields, kFiveTonePttIdEndBox, "ComboPttIdEnd", &S::PttIdEnd, &Form::pttIdEnd,
             kPttIdEndGroupId, texts);

  FormField<Form> info;
  info.name = "ComboInfoCode";
  info.kind = FieldKind::List;
  info.labelId = kFiveToneInfoCodeLabelId;
  // The group id reuses the label id, so the selector and its four controls share one group.
  info.groupId = kFiveToneInfoCodeLabelId;
  // Choice texts are 1-based while stored values are 0-based entry indices; for example, choice
  // "3" stores 2.
  for (int i = 0; i < int(kInfoCodeCount); ++i) {
    info.choices.push_back({std::to_string(i + 1), 0, std::int16_t(i)});
  }
  info.value = [](const Form& f) { return f.infoShown; };
  // Using ShowFiveToneInfoCode as the setter means that picking another entry never loses the
  // edits in the boxes of the entry being left.
  info.setValue = ShowFiveToneInfoCode;
  fields.push_back(info);
  FormField<Form> function =
      ListField<Form>("ComboInfoFunction", kInfoFunctionLabelId, &Form::infoFunction,
                      Choices(FiveToneList::InfoFunction, texts));
  function.groupId = kFiveToneInfoCodeLabelId;
  // Choosing a function without a name clears the name box at once, so a later store does not
  // write a stale name.
  function.changed = [](Form& f) {
    if (!InfoCodeHasName(f.infoFunction)) f.infoName.clear();
  };
  fields.push_back(function);
  FormField<Form> answer = ListField<Form>("ComboInfoAnswer", kAnswerLabelId, &Form::infoAnswer,
                                           Choices(FiveToneList::AnswerMode, texts));
  answer.groupId = kFiveToneInfoCodeLabelId;
  fields.push_back(answer);
  FormField<Form> code = TextField<Form>("TextInfoCode", kCodeLabelId, &Form::infoCode,
                                         CharRule::HexCode, int(kInfoCodeDigits));
  code.groupId = kFiveToneInfoCodeLabelId;
  fields.push_back(code);
  FormField<Form> name = TextField<Form>("TextInfoName", kNameLabelId, &Form::infoName,
                                         CharRule::Any, int(kFiveToneNameWidth));
  name.groupId = kFiveToneInfoCodeLabelId;
  name.enabled = [](const Form& f) { return InfoCodeHasName(f.infoFunction); };
  fields.push_back(name);
  return fields;
}

void ShowFiveToneInfoCode(FiveToneForm& form, int index) {
  // Out-of-range indices are ignored before anything is stored, so such a pick changes neither the
  // shown entry nor the stored entries.
  if (index < 0 || index >= int(kInfoCodeCount)) return;
  // The boxes are stored under the old infoShown first; moving infoShown before this would write
  // them into the new entry.
  StoreInfoCode(form.settings.InfoCodes[std::size_t(form.infoShown)],
                std::uint8_t(form.infoFunction), std::uint8_t(form.infoAnswer), form.infoCode,
                form.infoName);
  form.infoShown = index;
  ShowInfoControls(form);
}

void SaveFiveToneControls(FiveToneForm& form) {
  FiveToneSettings& settings = form.settings;
  // A self ID left as it was keeps its bytes; another is stored as the radio gives it back.
  if (form.selfId != TrimFixed(settings.SelfId)) {
    SetSelfId(settings, form.selfId);
  } else {
    // An unchanged self ID only has its length recomputed, capped at kSelfIdWidth; a box longer
    // than the width stores the width.
    settings.SelfIdLength = std::uint8_t(std::min(form.selfId.size(), kSelfIdWidth));
  }
  // The PTT ID and call codes are stored against the self ID in the box, not the one held in the
  // settings.
  StoreTypedCode(settings.PttIdBegin, form.pttIdBegin, form.selfId);
  StoreTypedCode(settings.PttIdEnd, form.pttIdEnd, form.selfId);
  SaveCallCodes(settings, form.selfId);
  // The shown information code is stored last; the other entries were stored when they were left.
  StoreInfoCode(settings.InfoCodes[std::size_t(form.infoShown)], std::uint8_t(form.infoFunction),
                std::uint8_t(form.infoAnswer), form.infoCode, form.infoName);
}

bool AcceptFiveToneSelfId(FiveToneForm& form, const TextSource& texts, UserPrompt& prompt) {
  // A rejected self ID returns here with nothing saved and acceptedSelfId unchanged.
  if (!CheckFiveDigitId(form.selfId, texts, prompt)) return false;
  SaveFiveToneControls(form);
  // The controls are saved first so FollowSelfIdChange works on the codes as typed. It receives
  // the previously accepted self ID before acceptedSelfId moves on, and ShowBoxes then shows the
  // rewritten codes.
  FollowSelfIdChange(form.settings, form.acceptedSelfId, form.selfId);
  form.acceptedSelfId = form.selfId;
  ShowBoxes(form);
  return true;
}

bool FiveToneFormAcceptable(FiveToneForm& form, const TextSource& texts, UserPrompt& prompt,
                            bool& selfIdBack) {
  // selfIdBack is assigned on every call, so it is false when the failure comes from the
  // information-code check instead.
  selfIdBack = !CheckFiveDigitId(form.selfId, texts, prompt);
  if (selfIdBack) return false;
  SaveFiveToneControls(form);
  // The information-code rules run on the saved settings, so the controls stay saved even when
  // this returns false.
  return IsInfoKillStunWakenOK(form.settings, texts, prompt);
}

// The Standard column has no header text; the others reuse the texts of the number, special, code,
// tone-time and name labels.
std::string CallColumnHeader(CallColumn column, const TextSource& texts) {
  switch (column) {
    case CallColumn::Number:
      return OptionText(texts, kNumberHeaderId);
    case CallColumn::Special:
      return OptionText(texts, kSpecialHeaderId);
    case CallColumn::Code:
      return OptionText(texts, kCodeLabelId);
    case CallColumn::Standard:
      return {};
    case CallColumn::ToneTime:
      return OptionText(texts, kToneTimeLabelId);
    case CallColumn::Name:
      return OptionText(texts, kNameLabelId);
  }
  // Reached only for a value outside the named columns.
  return {};
}

std::string CallCellText(const FiveToneForm& form, int row, CallColumn column,
                         const TextSource& texts) {
  const CallRecord& call = Call(form, row);
  switch (column) {
    case CallColumn::Number:
      return std::to_string(row + 1);
    case CallColumn::Special:
      // The description is derived from the shown code and the box's self ID. An empty result
      // marks a row that is not a special call, which ResetSpecialCall relies on.
      return SpecialCallDescription(ShownCallCode(call), form.selfId, texts);
    case CallColumn::Code:
      return ShownCallCode(call);
    case CallColumn::Standard:
      return std::string(ToneStandardName(call.Standard));
    case CallColumn::ToneTime:
      return std::to_string(call.ToneTime);
    case CallColumn::Name:
      return TrimFixed(call.Name);
  }
  return {};
}

bool CallCellEditable(CallColumn column) {
  return column != CallColumn::Number && column != CallColumn::Special;
}

void CommitCallCell(FiveToneForm& form, int row, CallColumn column, std::string_view text,
                    const TextSource& texts) {
  // A row outside 0..kCallCount-1 is dropped without any change.
  if (row < 0 || row >= int(kCallCount)) return;
  CallRecord& call = Call(form, row);
  switch (column) {
    case CallColumn::Code:
      CommitCallCode(call, text, form.selfId);
      return;
    case CallColumn::Standard: {
      // Text that names no standard leaves the row unchanged.
      const auto index = ToneStandardIndex(text);
      if (!index) return;
      // A standard chosen anew brings its own tone time; the same one left as it was keeps the
      // time the row has (leaving the cell's list without a choice changes nothing).
      std::uint8_t toneTime = call.ToneTime;
      // The default goes into a local copy, and the row's time changes only when the standard
      // differs. Re-picking the row's own standard keeps a tone time of 90 even if that standard's
      // default differs, while the tip is updated either way.
      StandardChosen(form, *index, toneTime, texts);
      if (*index != call.Standard) call.ToneTime = toneTime;
      call.Standard = std::uint8_t(*index);
      return;
    }
    case CallColumn::ToneTime: {
      int ms = 0;
      // The whole text must parse as a decimal within kMinToneTime..kMaxToneTime; text such as
      // "45ms", an empty text or an out-of-range value leaves the time unchanged.
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
      if (error == std::errc() && end == text.data() + text.size() && ms >= kMinToneTime &&
          ms <= kMaxToneTime) {
        call.ToneTime = std::uint8_t(ms);
      }
      return;
    }
    case CallColumn::Name: {
      // The text is cut to kFiveToneNameWidth characters before trimming, and trailing blanks are
      // dropped before it goes into the fixed-width name.
      std::string name = TrimFixed(text.substr(0, std::min(text.size(), kFiveToneNameWidth)));
      while (!name.empty() && name.back() == ' ') name.pop_back();
      SetFixed(call.Name, name);
      return;
    }
    // These columns are not editable (see CallCellEditable), so commits to them are ignored.
    case CallColumn::Number:
    case CallColumn::Special:
      return;
  }
}

// The settings are copied first because both repairs read data.FiveTone.
void StoreFiveToneForm(const FiveToneForm& form, RadioData& data) {
  data.FiveTone = form.settings;
  RepairSignalCodes(data.Channels, data.Dtmf.TwoTone, data.FiveTone, {});
  RepairAlarmIdCode(data.Alert, FiveToneUsableCodes(data.FiveTone));
}

bool ResetSpecialCall(FiveToneForm& form, int row, const TextSource& texts, UserPrompt& prompt) {
  // Only rows with a non-empty special description can be reset; any answer other than OK also
  // returns false and leaves the row untouched.
  if (CallCellText(form, row, CallColumn::Special, texts).empty()) return false;
  if (prompt.Ask(kResetSpecialCallQuestion, {}, PromptButtons::OkCancel, PromptIcon::Question) !=
      PromptAnswer::Ok) {
    return false;
  }
  CallRecord& call = Call(form, row);
  // Only the code and its length are cleared; the standard, tone time and name stay as they are.
  SetFixed(call.Code, "");
  call.CodeLength = 0;
  return true;
}

FiveToneSpecialForm NewFiveToneSpecialCall(SpecialCallTarget target, int currentRow) {
  FiveToneSpecialForm call;
  call.target = target;
  // A row outside 0..kCallCount-1, such as -1 for no current row, becomes call 0.
  call.call = std::int16_t(currentRow >= 0 && currentRow < int(kCallCount) ? currentRow : 0);
  return call;
}

std::vector<FormField<FiveToneSpecialForm>> FiveToneSpecialFields(const TextSource& texts) {
  using C = FiveToneSpecialForm;
  constexpr int kCallLabelId = 60063;
  constexpr int kKindLabelId = 60064;
  constexpr int kAniTargetLabelId = 60076;
  constexpr int kMessageTargetLabelId = 60077;
  constexpr int kMessageLabelId = 60078;
  constexpr int kSeparatorLabelId = 60313;
  // isMessage compares the stored kind with SpecialCallKind::Message; the ComboKind choices below
  // store 0 for the message entry and 1 for ANI. The result decides which frame's fields are
  // visible.
  const auto isMessage = [](const C& c) { return c.kind == std::int16_t(SpecialCallKind::Message); };
  std::vector<FormField<C>> fields;

  FormField<C> call;
  call.name = "ComboCall";
  call.kind = FieldKind::List;
  call.labelId = kCallLabelId;
  for (int i = 0; i < int(kCallCount); ++i) {
    call.choices.push_back({std::to_string(i + 1), 0, std::int16_t(i)});
  }
  call.value = [](const C& c) { return int(c.call); };
  call.setValue = [](C& c, int v) { c.call = std::int16_t(v); };
  // The call picker is enabled only for a call target and hidden only for the end PTT ID, so for
  // the begin PTT ID it is visible but disabled.
  call.enabled = [](const C& c) { return c.target == SpecialCallTarget::Call; };
  call.visible = [](const C& c) { return c.target != SpecialCallTarget::PttIdEnd; };
  fields.push_back(call);
  fields.push_back(ListField<C>("ComboKind", kKindLabelId, &C::kind,
                                {{OptionText(texts, kTextMessageCall), 0, 0}, {"ANI", 0, 1}}));
  FormField<C> messageTarget = TextField<C>("TextMessageTarget", kMessageTargetLabelId,
                                            &C::messageTarget, CharRule::Digits,
                                            int(kTargetIdLength));
  messageTarget.visible = isMessage;
  fields.push_back(messageTarget);
  FormField<C> message = TextField<C>("TextMessage", kMessageLabelId, &C::message, CharRule::Any,
                                      int(kMaxMessageLength));
  message.visible = isMessage;
  fields.push_back(message);
  FormField<C> aniTarget = TextField<C>("TextAniTarget", kAniTargetLabelId, &C::aniTarget,
                                        CharRule::Digits, int(kTargetIdLength));
  aniTarget.visible = [isMessage](const C& c) { return !isMessage(c); };
  fields.push_back(aniTarget);
  std::vector<FieldChoice> digits;
  // Sixteen choices, one per hexadecimal digit, each storing its own value; for example, "A"
  // stores 10.
  for (std::int16_t digit = 0; digit < 16; ++digit) {
    digits.push_back({std::string(1, "0123456789ABCDEF"[digit]), 0, digit});
  }
  FormField<C> separator = ListField<C>("ComboSeparator", kSeparatorLabelId, &C::separator, digits);
  // The separator shares the ANI target's visibility, so it is shown only when the kind is not a
  // message.
  separator.visible = aniTarget.visible;
  fields.push_back(separator);
  return fields;
}

bool PlaceFiveToneSpecialCall(const FiveToneSpecialForm& call, FiveToneForm& form,
                              const TextSource& texts, UserPrompt& prompt) {
  SpecialCallRequest request;
  request.kind = SpecialCallKind(call.kind);
  request.target = call.target;
  const bool message = request.kind == SpecialCallKind::Message;
  // Only the target box of the chosen kind is passed; the text in the other kind's box is ignored.
  request.targetId = message ? call.messageTarget : call.aniTarget;
  request.message = call.message;
  request.separator = call.separator;
  const std::optional<std::string> code = ComposeSpecialCall(request, form.selfId, texts, prompt);
  // When no code is composed, the form is left unchanged.
  if (!code) return false;
  switch (call.target) {
    case SpecialCallTarget::PttIdBegin:
      // For PTT ID targets only the shown box is filled; the settings receive the code when the
      // controls are saved.
      form.pttIdBegin = *code;
      break;
    case SpecialCallTarget::PttIdEnd:
      form.pttIdEnd = *code;
      break;
    case SpecialCallTarget::Call: {
      CallRecord& record = Call(form, call.call);
      SetFixed(record.Code, *code);
      // For a call target the code is written straight into the row: the length is capped at
      // kCallCodeDigits, and Empty is 1 only for an empty code.
      record.CodeLength = std::uint8_t(std::min(code->size(), kCallCodeDigits));
      record.Empty = record.CodeLength == 0 ? 1 : 0;
      break;
    }
  }
  return true;
}

}  // namespace zrk71
