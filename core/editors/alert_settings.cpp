/*
 * Converts the alert dialog's code choice back into the stored byte, and repairs a 5-tone code
 * that is no longer in use. For DTMF, "M5" loses its "M", giving 5, and stores 4; text that is not
 * a number, or a number outside 0 to 255, stores 0.
 */
#include "editors/alert_settings.h"

#include <charconv>

#include "editors/channel_list.h"

namespace zrk71 {

std::uint8_t AlarmIdCodeFromChoice(int idTypePosition, std::string_view choiceText) {
  if (idTypePosition <= 0 || choiceText.empty()) return 0;
  // Only DTMF choices carry the leading letter; 5-tone texts are the number itself.
  if (idTypePosition == static_cast<int>(AlarmIdKind::Dtmf)) choiceText.remove_prefix(1);
  int number = 0;
  const auto [end, error] =
      std::from_chars(choiceText.data(), choiceText.data() + choiceText.size(), number);
  if (error != std::errc() || end != choiceText.data() + choiceText.size()) return 0;
  if (idTypePosition == static_cast<int>(AlarmIdKind::Dtmf)) --number;
  if (number < 0 || number > 255) return 0;
  return static_cast<std::uint8_t>(number);
}

void RepairAlarmIdCode(AlertSettings& alert, std::span<const bool> inUse) {
  if (alert.AlarmIdType != static_cast<int>(AlarmIdKind::FiveTone)) return;
  alert.AlarmIdCode = static_cast<std::uint8_t>(UsableCode(alert.AlarmIdCode, inUse));
}

}  // namespace zrk71
