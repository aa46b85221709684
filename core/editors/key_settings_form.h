#pragma once
// The programmable-keys dialog: twelve P-key lists (P1 to P6 in key modes 1 and 2) and four
// shortcut lists (PA to PD), over a working copy of the option record.
#include <vector>

#include "editors/form_fields.h"
#include "image/option_codec.h"

namespace zrk71 {

inline constexpr int kKeyDialogCaptionId = 5000;
inline constexpr int kShortcutGroupId = 5007;
inline constexpr int kKeyModeGroupId = 5008;  // shown with the mode number after it

// Opening: the record with every key as its list shows it: a P-key code that is not offered
// becomes "NULL" (17), a shortcut code that is not offered becomes 0 (an empty list). OK stores
// the working copy as it is.
OptionSettings LoadKeySettings(const OptionSettings& options);
std::vector<FormField<OptionSettings>> KeySettingsFields();

}  // namespace zrk71
