/*
 * Builds the port list the dialogs show, finds a stored choice in it, and writes a dialog's choice
 * back. PortChoices makes the list. FindPort and ChosenPort resolve the settings' number and name
 * against it. StorePortChoice updates the run settings and the setup file, so a name stored there
 * is matched by name on the next run.
 */
#include "app/port_choice.h"

#include "link/link_texts.h"

namespace zrk71 {

std::vector<PortEntry> PortChoices(const std::vector<PortEntry>& present, bool allComNumbers,
                                   const TextSource& texts) {
  std::vector<PortEntry> list;
  if (allComNumbers) {
    for (int number = 1; number <= kAllComPortCount; ++number) {
      const std::string name = "COM" + std::to_string(number);
      list.push_back({number, name, name});
    }
  } else {
    list = present;
  }
  // This is appended after either branch, so the virtual entry, number 0, is always last.
  list.push_back({0, std::string(kVirtualPortName), texts.LookupText(kTextVirtualPort)});
  return list;
}

std::optional<std::size_t> FindPort(const std::vector<PortEntry>& list, int number,
                                    std::string_view name) {
  // A stored name decides alone, and an unlisted name does not fall back to the number.
  if (!name.empty()) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].name == name) return i;
    }
    return std::nullopt;
  }
  // Number 0 means nothing is chosen and never matches by number.
  if (number < 1) return std::nullopt;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].number == number) return i;
  }
  return std::nullopt;
}

std::optional<PortEntry> ChosenPort(const std::vector<PortEntry>& list,
                                    const RunSettings& settings) {
  const auto found = FindPort(list, settings.SerialPortNumber, settings.SerialPortName);
  if (found) return list[*found];
  // A stored port that is not there now is still tried, so that the user hears that it is gone.
  if (!settings.SerialPortName.empty()) {
    // No list entry supplies a label here, so the name serves as the label.
    return PortEntry{settings.SerialPortNumber, settings.SerialPortName, settings.SerialPortName};
  }
  return std::nullopt;
}

void StorePortChoice(RunSettings& settings, const std::optional<PortEntry>& chosen,
                     const std::filesystem::path& programFolder) {
  if (!chosen) {
    settings.SerialPortNumber = 0;
    settings.SerialPortName.clear();
    WriteSetupValue(programFolder, kComPortKey, "0");
    WriteSetupValue(programFolder, kComPortNameKey, "");
    return;
  }
  // The virtual radio's number 0 leaves the stored number as it was.
  if (chosen->number > 0) {
    settings.SerialPortNumber = chosen->number;
    WriteSetupValue(programFolder, kComPortKey, std::to_string(chosen->number));
  }
  settings.SerialPortName = chosen->name;
  WriteSetupValue(programFolder, kComPortNameKey, chosen->name);
}

}  // namespace zrk71
