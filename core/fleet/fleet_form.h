#pragma once
// The window's Write to Several Radios dialog: its identity template as a table of fields (a
// box per identity value, which may end in "+" to count up per radio) and its texts.
#include <string>
#include <vector>

#include "fleet/fleet_identity.h"
#include "editors/form_fields.h"

namespace zrk71 {

struct FleetTemplateForm {
  std::string dtmfId;
  std::string selfId;
  std::string powerOnText;
  // What zrk71-cli's fleet options give beside the values: a per-radio file (its rows give each
  // port its own values), the log a row per radio is appended to, the radios' password.
  std::string perRadioFile;
  std::string logFile;
  std::string password;
};

std::vector<FormField<FleetTemplateForm>> FleetTemplateFields();
// The boxes that are not empty as --set would give them ("dtmf.id=101+").
std::vector<std::string> FleetTemplateSets(const FleetTemplateForm& form);

// Language texts (section "OTHER").
inline constexpr int kTextFleetDtmfIdLabel = 7626;  // the boxes' labels, in key order
inline constexpr int kTextFleetMenu = 7685;
inline constexpr int kTextFleetCaption = 7686;
inline constexpr int kTextFleetPortsGroup = 7687;
inline constexpr int kTextFleetIdentityGroup = 7688;
inline constexpr int kTextFleetWriteButton = 7689;
inline constexpr int kTextFleetCloseButton = 7690;
inline constexpr int kTextFleetAddPortLabel = 7691;
inline constexpr int kTextFleetAddButton = 7692;
inline constexpr int kTextFleetSummary = 7693;  // %1 succeeded, %2 radios
inline constexpr int kTextFleetProgressHeading = 7694;
inline constexpr int kTextFleetIdentityHint = 7695;
inline constexpr int kTextFleetConfirm = 7696;  // %1 radios
inline constexpr int kTextFleetRunning = 7697;
inline constexpr int kTextFleetPerRadioLabel = 7554;
inline constexpr int kTextFleetLogLabel = 7555;
inline constexpr int kTextFleetPasswordLabel = 7556;
inline constexpr int kTextFleetFilesGroup = 7557;
inline constexpr int kTextFleetGridName = 7558;

}  // namespace zrk71
