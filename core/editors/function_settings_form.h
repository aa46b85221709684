#pragma once
// The function-settings dialog's working copy and its table of fields: every option's list,
// the two working-channel lists, the seven power-on text boxes, the power-on password, and the
// side B display list that stores nothing.
#include <string>
#include <vector>

#include "editors/form_fields.h"
#include "image/option_codec.h"
#include "records/channel_record.h"

namespace zrk71 {

struct FunctionSettingsForm {
  OptionSettings options;
  std::string powerOnText;  // the boxes' characters, an empty box as a blank
  std::string password;
  std::int16_t sideBDisplayMode = 0;  // shown only; the radio keeps no such setting
};

// Opening: a copy of the records and the texts of the boxes.
FunctionSettingsForm LoadFunctionSettings(const OptionSettings& options);
// The table; the channel lists offer the channels of `channels` (FillChannelNumberList).
std::vector<FormField<FunctionSettingsForm>> FunctionSettingsFields(const ChannelTable& channels);
// OK: the boxes into the record.
void SaveFunctionSettings(FunctionSettingsForm& form);

// ChannelLock forces the side A display mode to its entry 1 (and the list cannot be changed).
void ChannelLockChanged(FunctionSettingsForm& form);

}  // namespace zrk71
