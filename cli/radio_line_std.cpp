// The radio commands' platform without Qt (the tool for Windows): the standard library's loop
// over the system's own serial calls.
#include <algorithm>
#include <cstdlib>

#include "cli_support.h"
#include "link/link_loop.h"
#include "link/serial_line.h"
#include "radio_line.h"

namespace zrk71::cli {

namespace {

// One LinkLoop serves as both the protocol's timer and the loop that polls the port.
class StdRadioLine : public RadioLine {
 public:
  std::unique_ptr<LinkPort> SerialPort(const std::string& name, const TextSource& texts) override {
    return std::make_unique<SerialLine>(name, texts);
  }
  std::unique_ptr<LinkPort> VirtualPort(VirtualRadio& radio) override {
    return std::make_unique<PacedVirtualPort>(radio);
  }
  LinkTimer& Timer() override { return loop_; }
  // `port` must come from this line's SerialPort or VirtualPort for the static_cast to hold.
  void Run(LinkPort& port, const std::function<bool()>& ended) override {
    // Both ports this line makes are polled ports.
    loop_.Run(static_cast<PolledLinkPort&>(port), ended);
  }
  // Returns an empty path when the variable it needs is unset or empty. XDG_DATA_HOME is used only
  // when it starts with '/'. For example, with it unset and HOME=/home/u, the folder is
  // /home/u/.local/share/ZR-K71TAX/backups.
  std::filesystem::path BackupFolder() const override {
#if defined(_WIN32)
    // Backups are the machine's own, not the user's roaming settings.
    const char* local = std::getenv("LOCALAPPDATA");
    if (local == nullptr || *local == '\0') return {};
    return std::filesystem::path(local) / "ZR-K71TAX" / "backups";
#else
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && *data == '/') return std::filesystem::path(data) / "ZR-K71TAX" / "backups";
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return {};
    return std::filesystem::path(home) / ".local" / "share" / "ZR-K71TAX" / "backups";
#endif
  }

 private:
  LinkLoop loop_;
};

}  // namespace

std::unique_ptr<RadioLine> MakeRadioLine() {
  return std::make_unique<StdRadioLine>();
}

// Without Qt, fleet is refused with a failure status.
int RunFleetCommand(const RadioCommand&, const std::filesystem::path&) {
  std::cerr << "zrk71-cli: this build programs one radio at a time; fleet needs the build with Qt\n";
  return kExitFailed;
}

int ListPorts(const std::optional<std::string>& extraPath) {
  std::vector<SystemSerialPort> ports = SystemSerialPorts();
  // By the number in the name: COM2 before COM10.
  const auto number = [](const std::string& name) {
    const std::size_t digits = name.find_first_of("0123456789");
    return digits == std::string::npos ? -1L : std::strtol(name.c_str() + digits, nullptr, 10);
  };
  // The stem is the text before the first digit. COM2 and COM10 share "COM" and are ordered 2
  // before 10, where plain text order would put COM10 first.
  std::sort(ports.begin(), ports.end(), [&](const SystemSerialPort& a, const SystemSerialPort& b) {
    const std::string stemA = a.name.substr(0, a.name.find_first_of("0123456789"));
    const std::string stemB = b.name.substr(0, b.name.find_first_of("0123456789"));
    return stemA != stemB ? stemA < stemB : number(a.name) < number(b.name);
  });
  if (extraPath) {
    std::error_code error;
    // An existing extra path is listed last, unsorted and with no description. An error from
    // exists counts as absent.
    if (std::filesystem::exists(*extraPath, error)) ports.push_back({*extraPath, {}});
  }
  if (ports.empty()) std::cerr << "No serial port found.\n";
  int place = 0;
  for (const auto& [name, description] : ports) {
    ++place;
    // A COM name shows its own number. Any other name shows its 1-based place in the list: for
    // COM3 then ttyS0, the lines start with 3 and 2.
    const long com = name.starts_with("COM") ? number(name) : -1;
    std::cout << (com > 0 ? com : place) << '\t' << name << '\t' << SerialLine::DevicePath(name)
              << '\t' << description << '\n';
  }
  return kExitOk;
}

}  // namespace zrk71::cli
