#pragma once
// The rules of the alert dialog over its record (records/alert_settings.h).
#include <cstdint>
#include <span>
#include <string_view>

#include "records/alert_settings.h"

namespace zrk71 {

// Byte 2 from the dialog: type DTMF with a choice "M<n>" stores n - 1, DTMF with no choice 0;
// 5-tone stores the number shown; no type stores 0.
std::uint8_t AlarmIdCodeFromChoice(int idTypePosition, std::string_view choiceText);

// After the 5-tone list was edited: a 5-tone identification code that is no longer in use
// becomes the lowest code in use, or 0 when none is. inUse[k] tells whether code k is.
void RepairAlarmIdCode(AlertSettings& alert, std::span<const bool> inUse);

}  // namespace zrk71
