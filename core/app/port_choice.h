#pragma once
// The ports the port dialogs offer and the stored choice ("comPort", "comPortName" of the setup
// file). Ports with COM numbers are found again by number; device names such as /dev/ttyUSB0,
// whose place in the list can change between runs, by name. The virtual radio is always last.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_settings.h"
#include "base/texts.h"

namespace zrk71 {

struct PortEntry {
  int number = 0;     // COM number, or the place in the list; 0 for the virtual radio
  std::string name;   // what the link opens: "COM3", "ttyUSB0", a path, or kVirtualPortName
  std::string label;  // what the list shows
  bool operator==(const PortEntry&) const = default;
};

inline constexpr std::string_view kVirtualPortName = "virtual";
inline constexpr int kAllComPortCount = 255;

// What the dialogs list: "COM1" to "COM255" unchecked when `allComNumbers` (an NT 6.0 host),
// otherwise the present ports; then the virtual radio, labelled in the active language.
std::vector<PortEntry> PortChoices(const std::vector<PortEntry>& present, bool allComNumbers,
                                   const TextSource& texts);

// The entry of a stored choice: by name when a name is stored, otherwise by number (1 and
// above); nullopt when it is not listed.
std::optional<std::size_t> FindPort(const std::vector<PortEntry>& list, int number,
                                    std::string_view name);

// The port the link is to open for the run's choice: its entry, the stored name when that port
// is gone (opening it then says so), or nullopt when none is chosen.
std::optional<PortEntry> ChosenPort(const std::vector<PortEntry>& list,
                                    const RunSettings& settings);

// OK of a port dialog: the chosen entry (nullopt: none) becomes the run's choice and is written
// to the setup file at once. The virtual radio leaves "comPort" at the last real port.
void StorePortChoice(RunSettings& settings, const std::optional<PortEntry>& chosen,
                     const std::filesystem::path& programFolder);

}  // namespace zrk71
