// What a POSIX system tells about a serial port: the owning group from the device and the group
// database, the holders from /proc, brltty from its files.
#if !defined(_WIN32)

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "link/port_trouble.h"

namespace zrk71 {

namespace {

// A bare name gets the "/dev/" prefix, and symlinks are resolved; if resolving fails, the
// unresolved path is returned. Example: "ttyUSB0" becomes "/dev/ttyUSB0".
std::string DevicePath(const std::string& port) {
  std::error_code error;
  const std::filesystem::path path = port.find('/') == std::string::npos ? "/dev/" + port : port;
  const std::filesystem::path resolved = std::filesystem::canonical(path, error);
  return error ? path.string() : resolved.string();
}

// Whether this process carries the group, as its effective group or a supplementary one; the first
// getgroups call only asks for the count.
bool LoginCarries(gid_t group) {
  if (getegid() == group) return true;
  const int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int filled = getgroups(count, groups.data());
  if (filled <= 0) return false;
  groups.resize(static_cast<std::size_t>(filled));
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

class PosixPortSystem : public PortSystem {
 public:
  // UserInGroup comes from the group database, through the user's primary group or the member
  // list, while LoginHasGroup is what the running process carries; they differ when the database
  // lists the user but the process lacks the group.
  std::optional<PortOwnership> Ownership(const std::string& port) const override {
    struct stat device {};
    if (stat(DevicePath(port).c_str(), &device) != 0) return std::nullopt;
    const group* owner = getgrgid(device.st_gid);
    const passwd* user = getpwuid(getuid());
    if (owner == nullptr || user == nullptr) return std::nullopt;
    PortOwnership ownership;
    ownership.Group = owner->gr_name;
    ownership.User = user->pw_name;
    ownership.UserInGroup = user->pw_gid == device.st_gid;
    for (char** member = owner->gr_mem; member != nullptr && *member != nullptr; ++member) {
      if (ownership.User == *member) ownership.UserInGroup = true;
    }
    ownership.LoginHasGroup = LoginCarries(device.st_gid);
    ownership.RootGroup = device.st_gid == 0;
    return ownership;
  }

  std::vector<PortHolder> Holders(const std::string& port) const override {
    std::vector<PortHolder> holders = FindPortHolders(DevicePath(port), "/proc");
    // This process's own hold on the port is not reported.
    std::erase_if(holders, [](const PortHolder& holder) { return holder.ProcessId == getpid(); });
    return holders;
  }

  bool BrailleServiceInstalled() const override {
    std::error_code error;
    for (const char* path : {"/usr/bin/brltty", "/bin/brltty", "/usr/lib/udev/rules.d/85-brltty.rules",
                             "/lib/udev/rules.d/85-brltty.rules"}) {
      // An error while checking counts as the file being absent.
      if (std::filesystem::exists(path, error)) return true;
    }
    return false;
  }
};

}  // namespace

// One instance, made on the first call.
const PortSystem& MachinePortSystem() {
  static const PosixPortSystem system;
  return system;
}

}  // namespace zrk71

#endif
