/*
 * Builds the function-settings dialog over a working copy of the option record.
 * LoadFunctionSettings copies the record and derives the strings the power-on text and password
 * boxes edit. FunctionSettingsFields builds the field table: mostly one list field per option
 * list, each reading and writing the copy through a member pointer. SaveFunctionSettings writes
 * the two box strings back into the copy's fixed fields, and only when they differ as shown.
 * ChannelLockChanged and the enabled callbacks tie the side A display mode and both memory modes
 * to ChannelLock.
 */
#include "editors/function_settings_form.h"

#include "editors/channel_list.h"
#include "editors/option_lists.h"
#include "base/fixed_text.h"

namespace zrk71 {

namespace {

using Form = FunctionSettingsForm;
using O = OptionSettings;

// Group ids the fields carry, one for each section of the table FunctionSettingsFields builds.
constexpr int kDisplayGroup = 5400;
constexpr int kSoundGroup = 5401;
constexpr int kPowerGroup = 5402;
constexpr int kScanGroup = 5403;
constexpr int kWorkingChannelsGroup = 5404;
constexpr int kOthersGroup = 5405;

// Dereferences FindOptionList without a check, so `member` must have a list in
// FunctionOptionLists. The field name is "Combo" plus the label id, for example "Combo5100" for
// ChannelLock. The value is read as int and written back cut to int16.
FormField<Form> OptionField(std::int16_t O::*member, int groupId) {
  const OptionList& list = *FindOptionList(member);
  FormField<Form> field;
  field.name = "Combo" + std::to_string(list.labelId);
  field.kind = FieldKind::List;
  field.labelId = list.labelId;
  field.groupId = groupId;
  field.choices = list.entries;
  field.value = [member](const Form& f) { return int(f.options.*member); };
  field.setValue = [member](Form& f, int v) { f.options.*member = std::int16_t(v); };
  return field;
}

// Built like OptionField, but the label id and choices come from the caller, because the channel
// lists are not among the option lists.
FormField<Form> ChannelField(std::int16_t O::*member, int labelId,
                             const std::vector<FieldChoice>& channels) {
  FormField<Form> field;
  field.name = "Combo" + std::to_string(labelId);
  field.kind = FieldKind::List;
  field.labelId = labelId;
  field.groupId = kWorkingChannelsGroup;
  field.choices = channels;
  field.value = [member](const Form& f) { return int(f.options.*member); };
  field.setValue = [member](Form& f, int v) { f.options.*member = std::int16_t(v); };
  return field;
}

// The text of a fixed field as its boxes show it: no blanks at its end, even before a NUL.
std::string BoxText(std::string_view field) {
  std::string text = TrimFixed(field);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The memory-mode lists are enabled unless side A shows entry 1, and DisplayModeAShownEntry also
// gives entry 1 whenever ChannelLock is 1.
bool MemoryModesEnabledFor(const Form& f) {
  return MemoryModesEnabled(DisplayModeAShownEntry(f.options));
}

}  // namespace

// The text is cut to kPowerOnTextLength characters. The password goes through TrimFixed and then
// PasswordFromBox, which cuts at the first NUL and drops trailing blanks.
FunctionSettingsForm LoadFunctionSettings(const OptionSettings& options) {
  FunctionSettingsForm form;
  form.options = options;
  form.powerOnText = BoxText(FixedView(options.PowerOnText)).substr(0, kPowerOnTextLength);
  form.password = PasswordFromBox(TrimFixed(options.PowerOnPassword));
  return form;
}

// The DisplayModeA list stores positions, so storing entry 1 also stores the value 1.
void ChannelLockChanged(FunctionSettingsForm& form) {
  if (DisplayModeALocked(form.options)) {
    form.options.DisplayModeA = std::int16_t(kLockedDisplayModeEntry);
  }
}

std::vector<FormField<FunctionSettingsForm>> FunctionSettingsFields(const ChannelTable& channels) {
  std::vector<FieldChoice> channelChoices;
  // Each channel number n is shown as its text and stores n - 1; channel 12 stores index 11.
  for (const int number : FillChannelNumberList(channels)) {
    channelChoices.push_back({std::to_string(number), 0, std::int16_t(number - 1)});
  }
  std::vector<FormField<Form>> fields;
  // The returned pointer is valid only until the next push_back, which may reallocate the vector.
  // Every caller therefore sets callbacks on it before adding another field.
  auto add = [&fields](std::int16_t O::*member, int groupId) {
    fields.push_back(OptionField(member, groupId));
    return &fields.back();
  };

  add(&O::ChannelLock, kWorkingChannelsGroup)->changed = ChannelLockChanged;
  FormField<Form>* displayA = add(&O::DisplayModeA, kWorkingChannelsGroup);
  // The field shows entry 1 while ChannelLock is 1, whatever DisplayModeA holds, and it is
  // disabled in that state.
  displayA->value = [](const Form& f) { return int(DisplayModeAShownEntry(f.options)); };
  displayA->enabled = [](const Form& f) { return !DisplayModeALocked(f.options); };
  add(&O::MemoryModeA, kWorkingChannelsGroup)->enabled = MemoryModesEnabledFor;
  fields.push_back(ChannelField(&O::ChannelIndexA, kChannelIndexALabelId, channelChoices));
  FormField<Form> sideB;
  // Side B's list has no member, so OptionField cannot build it. This takes the last list of
  // FunctionOptionLists, which the table keeps as side B. Its value lives in the form, so nothing
  // of it reaches the record.
  const OptionList& sideBList = FunctionOptionLists().back();
  sideB.name = "Combo" + std::to_string(sideBList.labelId);
  sideB.kind = FieldKind::List;
  sideB.labelId = sideBList.labelId;
  sideB.groupId = kWorkingChannelsGroup;
  sideB.choices = sideBList.entries;
  sideB.value = [](const Form& f) { return int(f.sideBDisplayMode); };
  sideB.setValue = [](Form& f, int v) { f.sideBDisplayMode = std::int16_t(v); };
  fields.push_back(sideB);
  add(&O::MemoryModeB, kWorkingChannelsGroup)->enabled = MemoryModesEnabledFor;
  fields.push_back(ChannelField(&O::ChannelIndexB, kChannelIndexBLabelId, channelChoices));
  add(&O::MainSubDirection, kWorkingChannelsGroup);
  add(&O::ChannelMode, kWorkingChannelsGroup);

  add(&O::BacklightLevel, kDisplayGroup);
  add(&O::ScreenDirection, kDisplayGroup);
  add(&O::MicKeyBrightness, kDisplayGroup);
  // One box for each character, up to kPowerOnTextLength, restricted by the Name rule.
  FormField<Form> text;
  text.name = "TextPowerOn";
  text.kind = FieldKind::CharBoxes;
  text.labelId = kPowerOnTextLabelId;
  text.groupId = kDisplayGroup;
  text.rule = CharRule::Name;
  text.maxLength = int(kPowerOnTextLength);
  text.text = [](const Form& f) { return f.powerOnText; };
  text.setText = [](Form& f, const std::string& t) { f.powerOnText = t; };
  fields.push_back(text);

  add(&O::KeyBeep, kSoundGroup);
  add(&O::SpeakerVolume, kSoundGroup);
  add(&O::SpeakerSwitch, kSoundGroup);
  add(&O::TailEliminationFrequency, kSoundGroup);
  add(&O::TailEliminationMode, kSoundGroup);
  add(&O::ToneBurst, kSoundGroup);

  add(&O::AutoPowerOn, kPowerGroup);
  add(&O::AutoPowerOff, kPowerGroup);
  add(&O::PowerOnResetAllowed, kPowerGroup);
  add(&O::TimeOutTimer, kPowerGroup);
  // The checkbox writes options.PowerOnPasswordEnabled; the password field after it is visible
  // only while that is nonzero.
  FormField<Form> check = CheckField<Form>("CheckPassword", kPowerOnPasswordCheckId,
                                           &Form::options, &O::PowerOnPasswordEnabled);
  check.groupId = kPowerGroup;
  fields.push_back(check);
  FormField<Form> password =
      TextField<Form>("TextPassword", 0, &Form::password, CharRule::Digits,
                      int(kPowerOnPasswordLength));
  password.groupId = kPowerGroup;
  password.visible = [](const Form& f) { return f.options.PowerOnPasswordEnabled != 0; };
  fields.push_back(password);

  add(&O::ScanMode, kScanGroup);
  add(&O::ScanResumeTime, kScanGroup);

  add(&O::SquelchLevelA, kOthersGroup);
  add(&O::SquelchLevelB, kOthersGroup);
  add(&O::ChannelStorage, kOthersGroup);
  add(&O::SqlKeyFunction, kOthersGroup);
  add(&O::FrequencyStep, kOthersGroup);
  add(&O::KnobMode, kOthersGroup);
  add(&O::TrfEnable, kOthersGroup);
  return fields;
}

void SaveFunctionSettings(FunctionSettingsForm& form) {
  // A text the user left as it was keeps its bytes as they were.
  std::vector<std::string> boxes;
  // A blank becomes an empty box, and JoinPowerOnText turns empty boxes back into blanks and pads
  // to kPowerOnTextLength. For example, "AB" comes out as "AB" followed by blanks up to that
  // length.
  for (const char c : form.powerOnText) boxes.push_back(c == ' ' ? std::string() : std::string(1, c));
  const std::string text = JoinPowerOnText(boxes);
  // Comparing both sides through BoxText ignores trailing blanks and what follows a NUL, so
  // padding differences alone do not rewrite the field.
  if (BoxText(text) != BoxText(FixedView(form.options.PowerOnText))) {
    SetFixed(form.options.PowerOnText, text);
  }
  const std::string password = PasswordFromBox(form.password);
  // The stored password is normalized the same way before comparing, so an unchanged password
  // leaves the fixed bytes untouched.
  if (password != PasswordFromBox(TrimFixed(form.options.PowerOnPassword))) {
    SetFixed(form.options.PowerOnPassword, password);
  }
}

}  // namespace zrk71
