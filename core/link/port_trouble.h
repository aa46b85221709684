#pragma once
// Why a serial port cannot be opened or keeps going away, told with what the system knows: the
// group that owns the port and the command that lets the user in, the program that holds it, or
// the braille service that claims USB-serial cables. The platform's answers come through
// PortSystem, so that every text is testable without the machine's ports.
#include <optional>
#include <string>
#include <vector>

#include "base/texts.h"

namespace zrk71 {

// Language-file ids of section "OTHER".
inline constexpr int kTextPortJoinGroup = 7800;   // %1 port, %2 group, %3 user
inline constexpr int kTextPortLoginAgain = 7801;  // %1 port, %2 group, %3 user
inline constexpr int kTextPortHeldBy = 7802;      // %1 port, %2 the programs
inline constexpr int kTextPortProgram = 7803;     // %1 command, %2 process id
inline constexpr int kTextPortBrltty = 7804;
inline constexpr int kTextPortRootGroup = 7805;  // %1 port, %2 group

struct PortOwnership {
  std::string Group;              // the group the device belongs to ("dialout")
  std::string User;               // the user running the program
  bool UserInGroup = false;       // the group lists the user (possibly since this login)
  bool LoginHasGroup = false;     // this process already carries the group
  bool RootGroup = false;         // the group of id 0: no user should join it
};

struct PortHolder {
  int ProcessId = 0;
  std::string Command;  // "minicom"
};

class PortSystem {
 public:
  virtual ~PortSystem() = default;
  // Who owns the device behind `port`; nothing when the system cannot tell.
  virtual std::optional<PortOwnership> Ownership(const std::string& port) const = 0;
  // The other programs that have the device open, where the system shows them.
  virtual std::vector<PortHolder> Holders(const std::string& port) const = 0;
  // brltty is installed: it takes CH340 and CP210x cables for braille displays.
  virtual bool BrailleServiceInstalled() const = 0;
};

// The machine's answers (/proc and the group database on Linux; nothing elsewhere).
const PortSystem& MachinePortSystem();

// The messages of a port that may not be opened, that another program holds, and that is not
// there or went away; each says what the system knows and falls back to the plain message
// (`plainText`, already filled) when it knows nothing.
std::string PermissionMessage(const std::string& port, const std::string& plainText,
                              const PortSystem& system, const TextSource& texts);
std::string BusyMessage(const std::string& port, const std::string& plainText,
                        const PortSystem& system, const TextSource& texts);
std::string VanishedMessage(const std::string& plainText, const PortSystem& system,
                            const TextSource& texts);

// The processes under `procRoot` ("/proc") with a descriptor open on `device` (a resolved path).
std::vector<PortHolder> FindPortHolders(const std::string& device, const std::string& procRoot);

}  // namespace zrk71
