#pragma once
// Programming a fleet: one configuration written to several radios, each with its own identity
// (DTMF ID, 5-tone self ID, power-on text). The identity values come from templates ("101+"
// counts up per radio in the order of the ports) or from a per-radio CSV file (a row per port);
// every value passes the rule of the editor that edits it before any port is opened, and goes
// into the radio's copy of the configuration as that editor's OK puts it there.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_system.h"
#include "base/texts.h"
#include "records/radio_data.h"

namespace zrk71 {

enum class IdentityKey { DtmfId, FiveToneSelfId, PowerOnText };
inline constexpr std::size_t kIdentityKeyCount = 3;
inline constexpr std::array<IdentityKey, kIdentityKeyCount> kIdentityKeys{
    IdentityKey::DtmfId, IdentityKey::FiveToneSelfId, IdentityKey::PowerOnText};
// The keys of --set KEY=VALUE and the columns of the per-radio file and the log.
inline constexpr std::array<std::string_view, kIdentityKeyCount> kIdentityKeyNames{
    "dtmf.id", "five-tone.self-id", "power-on-text"};
// The per-radio file's column of the port.
inline constexpr std::string_view kPortColumn = "port";

std::string_view IdentityKeyName(IdentityKey key);
std::optional<IdentityKey> IdentityKeyByName(std::string_view name);
// The value's name in the user's language ("DTMF ID").
std::string IdentityKeyText(IdentityKey key, const TextSource& texts);

// One radio's identity: a value for each key it sets (nullopt: the configuration's own).
struct RadioIdentityValues {
  std::array<std::optional<std::string>, kIdentityKeyCount> values;
  const std::optional<std::string>& operator[](IdentityKey key) const {
    return values[static_cast<std::size_t>(key)];
  }
  std::optional<std::string>& operator[](IdentityKey key) {
    return values[static_cast<std::size_t>(key)];
  }
  bool Empty() const;
  bool operator==(const RadioIdentityValues&) const = default;
};

// A template: a value that ends in "+" counts up by one per radio (the number at its end,
// keeping its width: UNIT09+ gives UNIT09, UNIT10, ...); any other value is the same for every
// radio.
struct IdentityTemplate {
  IdentityKey key = IdentityKey::DtmfId;
  std::string start;
  bool counts = false;
};
// The value of the radio at `index` (0 for the first); nullopt when the template counts but its
// text ends in no digit.
std::optional<std::string> TemplateValue(const IdentityTemplate& pattern, int index);

// A value as the radio takes it, checked by its editor's rule: the DTMF ID up to five digits
// (one shorter than three filled with "0", as leaving the ID box does), the 5-tone self ID five
// digits, the power-on text up to seven letters, digits, "-" or blanks (lower case made upper
// case, as the editor's boxes do). nullopt when the rule refuses it.
std::optional<std::string> AcceptedIdentityValue(IdentityKey key, std::string_view value);

// Puts the identity into a configuration as the editors' OK does: the DTMF ID, with the codes
// that carry the old one rewritten; the self ID, with the 5-tone codes that carry the old one
// rewritten; the power-on text. The values must have been accepted.
void ApplyIdentity(const RadioIdentityValues& identity, RadioData& data, const TextSource& texts);

// A radio of the fleet: its port and what it gets.
struct FleetRadio {
  std::string port;
  RadioIdentityValues identity;
  bool operator==(const FleetRadio&) const = default;
};

// A per-radio file read: its name (for messages) and its text.
struct PerRadioFile {
  std::string name;
  std::string text;
};
// The per-radio file at `path`; nullopt with `error` set (in the user's words) when it cannot be
// read.
std::optional<PerRadioFile> ReadPerRadioFile(const std::filesystem::path& path,
                                             const TextSource& texts, std::string& error,
                                             const FileSystem& files = RealFileSystem());
// A per-radio file is a list of ports; anything far larger is not one.
inline constexpr std::size_t kMaxPerRadioFileSize = 1024 * 1024;

// The most radios one fleet programs. A bench of USB hubs holds a few dozen cables, and every
// radio on it shares one event loop and one machine; 64 is more than any bench we know of and
// keeps the fleet's memory to some tens of megabytes.
inline constexpr std::size_t kMaxFleetRadios = 64;

// The device a port name opens, as the serial port resolves it: a path as given ("/dev/pts/3",
// "./radio1", "../radio1"), a bare name under /dev ("ttyUSB0").
std::filesystem::path PortDevicePath(const std::string& port);

// The fleet, checked before any port is opened: the ports given (with none, the per-radio
// file's ports in its order), each with its values from the --set templates and the file.
// Refused, with the first problem in the user's words: more than kMaxFleetRadios radios, a port
// given twice, two ports that name one device (a symbolic link and its target, "/x//a" and
// "/x/a": the same device file, however spelled), a --set that is not
// KEY=VALUE or names no identity value, a key given twice, a counting template without a number,
// a file without a port column or with an unknown column, a port with no row or a row for a port
// not given, a value its editor refuses, and two radios with the same DTMF ID or self ID.
struct FleetPlan {
  std::vector<FleetRadio> radios;
  std::string error;
  explicit operator bool() const { return error.empty(); }
};
FleetPlan PlanFleet(const std::vector<std::string>& ports, const std::vector<std::string>& sets,
                    const std::optional<PerRadioFile>& perRadio, const TextSource& texts);

// Language texts (section "OTHER").
inline constexpr int kTextIdentityUnknownKey = 7600;    // %1 the key
inline constexpr int kTextIdentitySetForm = 7601;       // %1 what was given
inline constexpr int kTextIdentityKeyTwice = 7602;      // %1 the key
inline constexpr int kTextIdentityNoNumber = 7603;      // %1 the key, %2 the value
inline constexpr int kTextIdentityRefused = 7604;       // %1 radio, %2 port, %3 name, %4 value, %5 rule
inline constexpr int kTextIdentitySame = 7605;          // %1, %2 radios, %3 name, %4 value
inline constexpr int kTextFleetPortTwice = 7606;        // %1 the port
inline constexpr int kTextPerRadioNoPortColumn = 7607;  // %1 the file
inline constexpr int kTextPerRadioUnknownColumn = 7608; // %1 the file, %2 the column
inline constexpr int kTextPerRadioPortMissing = 7609;   // %1 the port, %2 the file
inline constexpr int kTextPerRadioPortNotGiven = 7610;  // %1 the file, %2 row, %3 the port
inline constexpr int kTextPerRadioPortTwice = 7611;     // %1 the file, %2 row, %3 the port
inline constexpr int kTextFleetNoPort = 7612;
inline constexpr int kTextPerRadioRow = 7613;           // %1 the file, %2 row, %3 the problem
inline constexpr int kTextPerRadioTooLarge = 7614;      // %1 the file, %2 megabytes
inline constexpr int kTextPerRadioNotCsv = 7615;        // %1 the file
inline constexpr int kTextFleetTooManyRadios = 7616;    // %1 radios given, %2 the most
inline constexpr int kTextFleetSameDevice = 7617;       // %1, %2 the ports
inline constexpr int kTextIdentityDtmfIdName = 7620;    // the names, in key order
inline constexpr int kTextIdentityDtmfIdRule = 7623;    // the rules, in key order

}  // namespace zrk71
