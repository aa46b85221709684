#include "editors/alert_settings.h"

#include <charconv>

namespace zrk71 {

std::uint8_t AlarmIdCodeFromChoice(int idTypePosition, std::string_view choiceText) {
  if (idTypePosition <= 0 || choiceText.empty()) return 0;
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
  if (alert.AlarmIdCode < inUse.size() && inUse[alert.AlarmIdCode]) return;
  for (std::size_t code = 0; code < inUse.size(); ++code) {
    if (inUse[code]) {
      alert.AlarmIdCode = static_cast<std::uint8_t>(code);
      return;
    }
  }
  alert.AlarmIdCode = 0;
}

}  // namespace zrk71
