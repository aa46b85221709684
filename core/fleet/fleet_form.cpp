/*
 * Builds the fleet dialog's field table and turns its identity boxes into --set strings. Member
 * maps each identity key to the form's string member, so FleetTemplateFields and FleetTemplateSets
 * walk kIdentityKeys in one order over the same boxes. The identity boxes share one group; the two
 * file paths and the password share another.
 */
#include "fleet/fleet_form.h"

#include "link/link_frames.h"

namespace zrk71 {

namespace {

using Form = FleetTemplateForm;

// A box per value: the value's characters and a "+" at its end.
constexpr int kTemplateBoxChars = 8;

// The switch covers all three keys; the return after it is reached only for a value outside the
// enum.
std::string Form::*Member(IdentityKey key) {
  switch (key) {
    case IdentityKey::DtmfId:
      return &Form::dtmfId;
    case IdentityKey::FiveToneSelfId:
      return &Form::selfId;
    case IdentityKey::PowerOnText:
      return &Form::powerOnText;
  }
  return &Form::dtmfId;
}

}  // namespace

std::vector<FormField<FleetTemplateForm>> FleetTemplateFields() {
  std::vector<FormField<Form>> fields;
  for (const IdentityKey key : kIdentityKeys) {
    // The field name joins "TextFleet" with the key's name ("TextFleetdtmf.id"), and the label id
    // is kTextFleetDtmfIdLabel plus the key's index, so the labels must be consecutive in key
    // order (7626, 7627, 7628).
    FormField<Form> field =
        TextField<Form>("TextFleet" + std::string(IdentityKeyName(key)),
                        kTextFleetDtmfIdLabel + static_cast<int>(key), Member(key),
                        CharRule::Any, kTemplateBoxChars);
    field.groupId = kTextFleetIdentityGroup;
    fields.push_back(field);
  }
  const auto file = [](const char* name, int labelId, std::string Form::*member) {
    FormField<Form> field = TextField<Form>(name, labelId, member, CharRule::Path, 0);
    field.groupId = kTextFleetFilesGroup;
    return field;
  };
  fields.push_back(file("TextFleetPerRadioFile", kTextFleetPerRadioLabel, &Form::perRadioFile));
  fields.push_back(file("TextFleetLogFile", kTextFleetLogLabel, &Form::logFile));
  FormField<Form> password = TextField<Form>("TextFleetPassword", kTextFleetPasswordLabel,
                                             &Form::password, CharRule::Any,
                                             static_cast<int>(kPasswordLength));
  password.groupId = kTextFleetFilesGroup;
  fields.push_back(password);
  return fields;
}

std::vector<std::string> FleetTemplateSets(const FleetTemplateForm& form) {
  std::vector<std::string> sets;
  for (const IdentityKey key : kIdentityKeys) {
    const std::string& value = form.*Member(key);
    // Empty boxes give no entry; a box holding "101+" gives "dtmf.id=101+", with the "+" kept so
    // PlanFleet counts it up.
    if (!value.empty()) sets.push_back(std::string(IdentityKeyName(key)) + "=" + value);
  }
  return sets;
}

}  // namespace zrk71
