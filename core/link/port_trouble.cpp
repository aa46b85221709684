/*
 * Turns a port that cannot be opened, is busy or went away into a message built from what the
 * PortSystem reports, and finds the processes that hold a device by reading a proc-style tree.
 * Each message function asks the PortSystem once and returns plainText unchanged when it learns
 * nothing, so the caller always has a message to show. FindPortHolders reads only under procRoot.
 */
#include "link/port_trouble.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zrk71 {

namespace {
// A busy port rarely has more than one holder; more are summed up rather than listed.
constexpr std::size_t kHoldersNamed = 3;
}  // namespace

std::string PermissionMessage(const std::string& port, const std::string& plainText,
                              const PortSystem& system, const TextSource& texts) {
  const std::optional<PortOwnership> owner = system.Ownership(port);
  // The join and login texts need both a group and a user for %2 and %3, so without either the
  // plain message stands.
  if (!owner || owner->Group.empty() || owner->User.empty()) return plainText;
  // Joining root's group would hand the user far more than a port: the cable rules are the way.
  if (owner->RootGroup || owner->Group == "root") {
    return FillText(texts.LookupText(kTextPortRootGroup), {port, owner->Group});
  }
  // A user the group already lists but whose process lacks the group only needs a new login:
  // UserInGroup true with LoginHasGroup false picks kTextPortLoginAgain, anything else
  // kTextPortJoinGroup.
  const int id = owner->UserInGroup && !owner->LoginHasGroup ? kTextPortLoginAgain
                                                              : kTextPortJoinGroup;
  return FillText(texts.LookupText(id), {port, owner->Group, owner->User});
}

std::string BusyMessage(const std::string& port, const std::string& plainText,
                        const PortSystem& system, const TextSource& texts) {
  const std::vector<PortHolder> holders = system.Holders(port);
  if (holders.empty()) return plainText;
  std::string programs;
  // Names holders in the order Holders returns them, at most kHoldersNamed; with five holders the
  // first three are named and ", ..." follows.
  for (std::size_t i = 0; i < std::min(holders.size(), kHoldersNamed); ++i) {
    if (!programs.empty()) programs += ", ";
    programs += FillText(texts.LookupText(kTextPortProgram),
                         {holders[i].Command, std::to_string(holders[i].ProcessId)});
  }
  if (holders.size() > kHoldersNamed) programs += ", ...";
  return FillText(texts.LookupText(kTextPortHeldBy), {port, programs});
}

std::string VanishedMessage(const std::string& plainText, const PortSystem& system,
                            const TextSource& texts) {
  // The braille-service hint is added only when that service is installed.
  if (!system.BrailleServiceInstalled()) return plainText;
  return plainText + " " + texts.LookupText(kTextPortBrltty);
}

std::vector<PortHolder> FindPortHolders(const std::string& device, const std::string& procRoot) {
  namespace fs = std::filesystem;
  std::vector<PortHolder> holders;
  std::error_code error;
  // The non-throwing increment ends the walk on the first error, keeping whatever holders were
  // found so far.
  for (fs::directory_iterator process(procRoot, error), end; !error && process != end;
       process.increment(error)) {
    const std::string name = process->path().filename().string();
    // Only all-digit entries are processes; other entries under procRoot are passed over.
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
          return c >= '0' && c <= '9';
        })) {
      continue;
    }
    // Processes of other users (or gone by now) cannot be looked into: skipped.
    std::error_code fdError;
    for (fs::directory_iterator fd(process->path() / "fd", fdError), fdEnd;
         !fdError && fd != fdEnd; fd.increment(fdError)) {
      std::error_code linkError;
      const fs::path target = fs::read_symlink(fd->path(), linkError);
      // A descriptor that is not a link or cannot be read is skipped, as is one pointing anywhere
      // but the resolved device.
      if (linkError || target != device) continue;
      PortHolder holder;
      // Nine digits at most keep stoi within int.
      holder.ProcessId = std::stoi(name.substr(0, 9));
      std::ifstream comm(process->path() / "comm");
      std::getline(comm, holder.Command);
      if (holder.Command.empty()) holder.Command = "?";
      holders.push_back(holder);
      // One matching descriptor is enough: a process is listed once however many it holds.
      break;
    }
  }
  // Directory order is unspecified, so sorting by process id gives the same list every time.
  std::sort(holders.begin(), holders.end(),
            [](const PortHolder& a, const PortHolder& b) { return a.ProcessId < b.ProcessId; });
  return holders;
}

}  // namespace zrk71
