/*
 * Builds the DTMF dialog's field table over a DtmfForm working copy and moves data between the
 * DtmfSettings record and that copy. LoadDtmfForm copies and repairs the settings, then turns each
 * record code into its typed "*"/"#" text. The fields then edit either these strings or the
 * settings copy in place. Leaving the ID box runs DtmfIdLeft. At OK, DtmfFormRefusal may name a
 * box to return to, and SaveDtmfForm writes the strings back with their typed lengths. The
 * special-call composer finds its target string by box name through SpecialCallBox, the same
 * lookup TakesSpecialCall uses, and uses the separator as SeparatorShown gives it.
 */
#include "editors/dtmf_form.h"

#include "base/fixed_text.h"
#include "image/dtmf_codec.h"

namespace zrk71 {

namespace {

using Form = DtmfForm;
using S = DtmfSettings;

constexpr int kStoredCodesGroup = 1601;
constexpr int kPttIdCodesGroup = 1740;
constexpr int kRemoteControlGroup = 1654;
constexpr int kSystemGroup = 1655;
constexpr int kIdLabel = 1602;
constexpr int kSideToneLabel = 1603;
constexpr int kAnswerLabel = 1604;
constexpr int kSendTimeLabel = 1605;
constexpr int kPttIdLabel = 1606;
constexpr int kSeparatorLabel = 1607;
constexpr int kGroupDigitLabel = 1608;
constexpr int kDecodeAnswerLabel = 1609;
constexpr int kFirstDigitDelayLabel = 1610;
constexpr int kPreSendDelayLabel = 1611;
constexpr int kResetTimeLabel = 1612;
constexpr int kPostSendDelayLabel = 1613;
constexpr int kPauseTimeLabel = 1614;
constexpr int kPttIdBeginLabel = 60302;
constexpr int kPttIdEndLabel = 60303;
constexpr int kKillLabel = 60069;
constexpr int kStunLabel = 60093;
constexpr int kSpecialKindLabel = 60064;
constexpr int kSpecialPartyLabel = 60076;
constexpr int kOffText = 1620;
constexpr int kOnText = 1621;
constexpr int kMillisecondsText = 1710;
constexpr int kPauseOffText = 1755;
constexpr int kLongCodeBoxChars = int(kDtmfCodeDigits);
constexpr int kShortCodeBoxChars = int(kDtmfShortCodeChars);
// The delay lists have 251 entries from DelayChoices(0) and 250 from DelayChoices(1); the reset
// list has 251.
constexpr int kDelaySteps = 250;  // 10 ms steps up to 2500 ms; reset time in 0.1 s up to 25.0 s
constexpr int kShortestPause = 5;
constexpr int kLongestPause = 75;

// The digit lists show "A".."D", "*", "#" and store 10..15.
std::vector<FieldChoice> SpecialDigitChoices() {
  std::vector<FieldChoice> choices;
  // Six choices, stored values 10 to 15; each label is the digit's own character, and text id 0
  // means no language text is attached.
  for (std::int16_t digit = 10; digit <= 15; ++digit) {
    choices.push_back({std::string(1, DtmfDigitChar(digit)), 0, digit});
  }
  return choices;
}

// "0", "10", ... "2500" storing first..250 (the milliseconds are the stored value times 10).
std::vector<FieldChoice> DelayChoices(int first) {
  std::vector<FieldChoice> choices;
  // With first = 1 the list runs "10", "20", ... "2500", storing 1..250; first = 0 adds "0"
  // storing 0.
  for (int step = first; step <= kDelaySteps; ++step) {
    choices.push_back({std::to_string(step * 10), 0, std::int16_t(step)});
  }
  return choices;
}

std::vector<FieldChoice> ResetTimeChoices() {
  std::vector<FieldChoice> choices;
  // Stored tenths become a seconds text: 37 gives "3.7", 250 gives "25.0", 0 gives "0.0".
  for (int tenths = 0; tenths <= kDelaySteps; ++tenths) {
    choices.push_back(
        {std::to_string(tenths / 10) + "." + std::to_string(tenths % 10), 0, std::int16_t(tenths)});
  }
  return choices;
}

// TextField with the DTMF character rule and a length limit, plus a group and an optional literal
// label.
FormField<Form> CodeField(std::string name, int labelId, std::string labelText, int groupId,
                          int maxLength, std::string Form::*member) {
  FormField<Form> field = TextField<Form>(std::move(name), labelId, member, CharRule::DtmfCode,
                                          maxLength);
  field.labelText = std::move(labelText);
  field.groupId = groupId;
  return field;
}

// Built by hand because a member pointer cannot name one element of the storedCodes array; the
// lambdas capture the index instead. The label is the literal "M1".."M16", with no label id.
FormField<Form> StoredCodeField(std::size_t index) {
  FormField<Form> field;
  field.name = DtmfStoredCodeBox(index);
  field.kind = FieldKind::Text;
  field.labelText = "M" + std::to_string(index + 1);
  field.groupId = kStoredCodesGroup;
  field.rule = CharRule::DtmfCode;
  field.maxLength = kLongCodeBoxChars;
  field.text = [index](const Form& f) { return f.storedCodes[index]; };
  field.setText = [index](Form& f, const std::string& t) { f.storedCodes[index] = t; };
  return field;
}

// Every list made here sits in the system group; the value is the stored int16 widened to int, and
// a chosen value is narrowed back.
FormField<Form> SettingsList(std::string name, int labelId, std::int16_t S::*member,
                             std::vector<FieldChoice> choices) {
  FormField<Form> field;
  field.name = std::move(name);
  field.kind = FieldKind::List;
  field.labelId = labelId;
  field.groupId = kSystemGroup;
  field.choices = std::move(choices);
  field.value = [member](const Form& f) { return int(f.settings.*member); };
  field.setValue = [member](Form& f, int v) { f.settings.*member = std::int16_t(v); };
  return field;
}

template <std::size_t N>
std::string ShownCode(const DtmfCodeText<N>& code) {
  return DtmfToDisplay(DtmfCodeDigits(code));
}

// The separator as the dialog shows it, "*" for one out of range (as its list shows it).
char SeparatorShown(const DtmfSettings& settings) {
  // A zero character from DtmfDigitChar marks a stored digit with no symbol; the default separator
  // is used instead, so the ID rewrite and the separator list agree.
  const char shown = DtmfDigitChar(settings.SeparatorDigit);
  return shown ? shown : DtmfDigitChar(kDtmfDefaultSeparator);
}

// Only the stored and PTT ID boxes map to a string; kill, stun and the ID give null, so the
// composer never writes into them.
std::string* SpecialCallBox(const std::string& boxName, DtmfForm& form) {
  if (boxName == kDtmfPttIdBeginBox) return &form.pttIdBegin;
  if (boxName == kDtmfPttIdEndBox) return &form.pttIdEnd;
  for (std::size_t i = 0; i < kDtmfStoredCodeCount; ++i) {
    if (boxName == DtmfStoredCodeBox(i)) return &form.storedCodes[i];
  }
  return nullptr;
}

}  // namespace

std::string DtmfStoredCodeBox(std::size_t index) {
  // Index 0 gives "TextM1", index 15 gives "TextM16".
  return "TextM" + std::to_string(index + 1);
}

DtmfForm LoadDtmfForm(const DtmfSettings& settings) {
  DtmfForm form;
  form.settings = settings;
  // The repair must come before the codes and ID are read below, since they are read from
  // form.settings, not from the argument.
  PrepareDtmfForDialog(form.settings);
  for (std::size_t i = 0; i < kDtmfStoredCodeCount; ++i) {
    form.storedCodes[i] = ShownCode(form.settings.StoredCodes[i]);
  }
  form.pttIdBegin = ShownCode(form.settings.PttIdBeginCode);
  form.pttIdEnd = ShownCode(form.settings.PttIdEndCode);
  form.kill = ShownCode(form.settings.KillCode);
  form.stun = ShownCode(form.settings.StunCode);
  // IdLength decides how much of the fixed ID text is shown.
  form.id = DtmfIdForDisplay(FixedView(form.settings.DtmfId), form.settings.IdLength);
  return form;
}

std::vector<FormField<DtmfForm>> DtmfFields() {
  std::vector<FormField<Form>> fields;
  for (std::size_t i = 0; i < kDtmfStoredCodeCount; ++i) fields.push_back(StoredCodeField(i));
  fields.push_back(CodeField(kDtmfPttIdBeginBox, kPttIdBeginLabel, {}, kPttIdCodesGroup,
                             kLongCodeBoxChars, &Form::pttIdBegin));
  fields.push_back(CodeField(kDtmfPttIdEndBox, kPttIdEndLabel, {}, kPttIdCodesGroup,
                             kLongCodeBoxChars, &Form::pttIdEnd));
  fields.push_back(CodeField(kDtmfKillBox, kKillLabel, {}, kRemoteControlGroup, kShortCodeBoxChars,
                             &Form::kill));
  fields.push_back(CodeField(kDtmfStunBox, kStunLabel, {}, kRemoteControlGroup, kShortCodeBoxChars,
                             &Form::stun));

  FormField<Form> id =
      TextField<Form>(kDtmfIdBox, kIdLabel, &Form::id, CharRule::Digits, int(kDtmfIdChars));
  id.groupId = kSystemGroup;
  id.left = DtmfIdLeft;
  fields.push_back(id);
  FormField<Form> sideTone = CheckField<Form>("CheckSideTone", kSideToneLabel, &Form::settings,
                                              &S::SideTone);
  sideTone.groupId = kSystemGroup;
  fields.push_back(sideTone);
  fields.push_back(
      SettingsList("ComboAnswer", kAnswerLabel, &S::AnswerSetting, TextChoices({kOffText, kOnText})));
  std::vector<FieldChoice> sendTimes;
  for (const char* ms : {"50", "100", "200", "300", "500"}) {
    // The stored value is the position in the list: "50" stores 0, "200" stores 2, "500" stores 4.
    sendTimes.push_back({ms, kMillisecondsText, std::int16_t(sendTimes.size())});
  }
  fields.push_back(SettingsList("ComboSendTime", kSendTimeLabel, &S::SendTime, sendTimes));
  fields.push_back(SettingsList("ComboPttId", kPttIdLabel, &S::PttIdMode,
                                TextChoices({1625, 1626, 1627, 1628})));
  FormField<Form> separator =
      SettingsList("ComboSeparator", kSeparatorLabel, &S::SeparatorDigit, SpecialDigitChoices());
  // Out of range shows as "*", and so does the ID rewrite read it.
  separator.value = [](const Form& f) {
    // Only the shown value is replaced; setValue still writes whatever entry is chosen.
    return DtmfDigitChar(f.settings.SeparatorDigit) ? int(f.settings.SeparatorDigit)
                                                    : int(kDtmfDefaultSeparator);
  };
  fields.push_back(separator);
  // "Off" comes first and stores kDtmfNoGroupDigit; the value lambda below shows any stored digit
  // without a symbol as "Off".
  std::vector<FieldChoice> groupDigits{{{}, kOffText, kDtmfNoGroupDigit}};
  for (const FieldChoice& digit : SpecialDigitChoices()) groupDigits.push_back(digit);
  FormField<Form> group =
      SettingsList("ComboGroup", kGroupDigitLabel, &S::GroupDigit, std::move(groupDigits));
  group.value = [](const Form& f) {
    return DtmfDigitChar(f.settings.GroupDigit) ? int(f.settings.GroupDigit)
                                                : int(kDtmfNoGroupDigit);
  };
  fields.push_back(group);
  fields.push_back(SettingsList("ComboDecodeAnswer", kDecodeAnswerLabel, &S::DecodeAnswer,
                                TextChoices({1630, 1631, 1632})));
  fields.push_back(SettingsList("ComboFirstDigitDelay", kFirstDigitDelayLabel,
                                &S::FirstDigitDelay, DelayChoices(0)));
  // Pre- and post-send delays start at 10 ms; only the first-digit delay offers 0.
  fields.push_back(
      SettingsList("ComboPreSendDelay", kPreSendDelayLabel, &S::PreSendDelay, DelayChoices(1)));
  fields.push_back(
      SettingsList("ComboResetTime", kResetTimeLabel, &S::ResetTime, ResetTimeChoices()));
  fields.push_back(
      SettingsList("ComboPostSendDelay", kPostSendDelayLabel, &S::PostSendDelay, DelayChoices(1)));
  // "Off" stores 0 and the rest store 5..75, so a stored 1..4 matches no entry.
  std::vector<FieldChoice> pauses{{{}, kPauseOffText, 0}};
  for (int pause = kShortestPause; pause <= kLongestPause; ++pause) {
    pauses.push_back({std::to_string(pause), 0, std::int16_t(pause)});
  }
  fields.push_back(SettingsList("ComboPauseTime", kPauseTimeLabel, &S::PauseTime, pauses));
  return fields;
}

void DtmfIdLeft(DtmfForm& form) {
  // Padding first means the rewritten codes carry the padded ID.
  form.id = PadDtmfId(form.id);
  const char separator = SeparatorShown(form.settings);
  for (std::string& code : form.storedCodes) code = RewriteCodeForNewId(code, separator, form.id);
  form.pttIdBegin = RewriteCodeForNewId(form.pttIdBegin, separator, form.id);
  form.pttIdEnd = RewriteCodeForNewId(form.pttIdEnd, separator, form.id);
}

std::optional<std::string> DtmfFormRefusal(const DtmfForm& form) {
  // Storable exactly when KillAndStunCodesDiffer holds; otherwise the kill box is named for the
  // focus.
  if (KillAndStunCodesDiffer(form.kill, form.stun)) return std::nullopt;
  return std::string(kDtmfKillBox);
}

void SaveDtmfForm(DtmfForm& form) {
  DtmfSettings& settings = form.settings;
  for (std::size_t i = 0; i < kDtmfStoredCodeCount; ++i) {
    SetDtmfCode(settings.StoredCodes[i], form.storedCodes[i]);
  }
  SetDtmfCode(settings.PttIdBeginCode, form.pttIdBegin);
  SetDtmfCode(settings.PttIdEndCode, form.pttIdEnd);
  SetDtmfCode(settings.KillCode, form.kill);
  SetDtmfCode(settings.StunCode, form.stun);
  // Padded again because OK may come without the ID box ever being left; IdLength then follows the
  // padded length.
  form.id = PadDtmfId(form.id);
  SetFixed(settings.DtmfId, form.id);
  settings.IdLength = std::int16_t(form.id.size());
}

bool TakesSpecialCall(const std::string& boxName) {
  // SpecialCallBox needs a form to point into; this throwaway one is only used for the null check.
  DtmfForm probe;
  return SpecialCallBox(boxName, probe) != nullptr;
}

std::vector<FormField<DtmfSpecialCallForm>> DtmfSpecialCallFields() {
  using C = DtmfSpecialCallForm;
  std::vector<FormField<C>> fields;
  fields.push_back(ListField<C>("ComboKind", kSpecialKindLabel, &C::kind, FixedChoices({"ANI"})));
  FormField<C> party = TextField<C>("TextPartyCode", kSpecialPartyLabel, &C::partyCode,
                                    CharRule::Digits, int(kDtmfImageIdDigits));
  // The party code is padded when its box is left, and again at apply time.
  party.left = [](C& call) { call.partyCode = PadPartyCode(call.partyCode); };
  fields.push_back(party);
  return fields;
}

bool ApplyDtmfSpecialCall(const DtmfSpecialCallForm& call, const std::string& boxName,
                          DtmfForm& form) {
  std::string* box = SpecialCallBox(boxName, form);
  // An unknown box leaves the form untouched.
  if (box == nullptr) return false;
  *box = DtmfSpecialCallCode(PadPartyCode(call.partyCode), SeparatorShown(form.settings), form.id);
  return true;
}

}  // namespace zrk71
