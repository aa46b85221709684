// Windows names no owning group, holder or braille service of a COM port: the failure message
// stands alone there.
#if defined(_WIN32)

#include "link/port_trouble.h"

namespace zrk71 {

namespace {

class WindowsPortSystem : public PortSystem {
 public:
  std::optional<PortOwnership> Ownership(const std::string&) const override { return std::nullopt; }
  std::vector<PortHolder> Holders(const std::string&) const override { return {}; }
  bool BrailleServiceInstalled() const override { return false; }
};

}  // namespace

const PortSystem& MachinePortSystem() {
  static const WindowsPortSystem system;
  return system;
}

}  // namespace zrk71

#endif
