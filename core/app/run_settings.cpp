/*
 * Decides the run's settings at start-up and saves the feature flags at shut-down. StartUp reads
 * the setup file and checks the stored serial port number and name against the ports the host
 * reports. It then writes the checked values back with WriteSetupValue and reads the factory
 * marker. ShutDown writes the four flags as the binary record. Every read goes through a
 * FileSystem with a size cap, and a file that cannot be read yields defaults rather than an error.
 * Each WriteSetupValue call rereads and rewrites the whole setup file, so the file's other keys
 * survive.
 */
#include "app/run_settings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/ini_file.h"
#include "base/language_texts.h"
#include "app/numeric_locale.h"
#include "base/file_system.h"
#include "base/fixed_text.h"

namespace zrk71 {
namespace {

// This is the highest stored port number accepted; a value outside 0 to 255 leaves the default of
// 1.
constexpr int kLastSerialPort = 255;

FileContent ReadSettingsFile(const std::filesystem::path& path, const FileSystem& files) {
  return files.ReadFile(path, kMaxSettingsFileSize);
}

IniFile ReadIniFile(const std::filesystem::path& path, const FileSystem& files) {
  const FileContent content = ReadSettingsFile(path, files);
  // A file that cannot be read gives an empty IniFile, so WriteSetupValue then writes a file
  // holding only its one key.
  if (!content) return IniFile();
  // Parsed as the bytes stand, so that rewriting one key keeps every other byte of the file.
  return IniFile::Parse(std::string_view(reinterpret_cast<const char*>(content.Bytes.data()),
                                         content.Bytes.size()));
}

template <typename T>
T ValueOr(std::optional<T> value, T fallback) {
  return value ? *value : fallback;
}

}  // namespace

std::filesystem::path SetupFilePath() {
  return std::filesystem::path("language") / "mysetup.ini";
}
std::filesystem::path SettingsRecordPath() {
  return "Setting.ini";
}
std::filesystem::path FactoryMarkerPath() {
  return "TestData.ini";
}

std::string SplashPictureName(Language language) {
  return language == Language::Chinese ? "StartC.jpg" : "StartE.jpg";
}

std::string HelpFileName(Language language) {
  return language == Language::Chinese ? "ZR_K71TAXC.chm" : "ZR_K71TAXE.chm";
}

Language LanguageForLocaleId(std::uint32_t locale_id) {
  return locale_id == kChinesePrcLocaleId ? Language::Chinese : Language::English;
}

// Traces: "zh_Hans_CN.UTF-8" becomes "zh_hans_cn", then parts {zh, hans, cn}, which gives Chinese.
// "zh_TW" ends in tw and gives English. "zh_Hant_CN" contains hant and gives English. "zh" alone
// has one part and gives English.
Language LanguageForLocaleName(std::string_view locale_name) {
  // Drop the code set and modifier: "zh_CN.UTF-8@pinyin" -> "zh_CN".
  locale_name = locale_name.substr(0, locale_name.find_first_of(".@"));
  const std::string name = LowerAscii(locale_name);
  std::vector<std::string_view> parts;
  std::string_view rest = name;
  while (!rest.empty()) {
    const std::size_t separator = rest.find_first_of("_-");
    parts.push_back(rest.substr(0, separator));
    // With no separator left, the whole rest is the last part; otherwise the separator is skipped
    // as well. For example, "zh_" leaves parts {zh}.
    rest.remove_prefix(separator == std::string_view::npos ? rest.size() : separator + 1);
  }
  if (parts.size() < 2 || parts.front() != "zh") return Language::English;
  // The territory is the last part: "zh_CN", "zh_Hans_CN".
  if (parts.back() != "cn") return Language::English;
  // A traditional-script locale is not the PRC one.
  return std::find(parts.begin(), parts.end(), "hant") == parts.end() ? Language::Chinese
                                                                      : Language::English;
}

Language LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
  // LC_ALL is checked first, then LC_MESSAGES, then LANG. A variable that is set but empty counts
  // as unset, and with none of them set the result is English.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(variable);
    if (value != nullptr && *value != '\0') return LanguageForLocaleName(value);
  }
  return Language::English;
}

std::string ModelDisplayNameFor(std::string_view model_id) {
  const std::string cleaned = TrimFixed(model_id);
  // Only an identifier equal to kModelId after trimming is shown as kModelName; any other
  // identifier is shown trimmed.
  return cleaned == kModelId ? std::string(kModelName) : cleaned;
}

std::optional<int> ParseSetupInt(std::string_view text) {
  return ParseDecimalInt(text);
}

std::optional<bool> ParseSetupBool(std::string_view text) {
  const std::string word = LowerAscii(TrimBlanks(text));
  if (word == "true") return true;
  if (word == "false") return false;
  // Falls back to integers, so "2" or "-1" count as true and "0" as false. A word such as "yes"
  // gives nullopt, and the caller then keeps its default.
  if (const std::optional<int> number = ParseSetupInt(word)) return *number != 0;
  return std::nullopt;
}

SetupValues ReadSetupFile(const std::filesystem::path& program_dir, const FileSystem& files) {
  const IniFile file = ReadIniFile(program_dir / SetupFilePath(), files);
  const auto value = [&](std::string_view key) { return file.Value(kSetupSection, key); };
  SetupValues values;
  // Each ValueOr keeps the struct's default when the key is missing or cannot be parsed; for
  // example, Handshaking=abc leaves 0.
  values.FirstRun = ValueOr(ParseSetupBool(value(kFirstRunKey)), values.FirstRun);
  values.Skin = value(kSkinKey);
  const std::optional<int> port = ParseSetupInt(value(kComPortKey));
  // A port out of range or not a number keeps the default of 1.
  if (port && *port >= 0 && *port <= kLastSerialPort) values.SerialPortNumber = *port;
  values.SerialPortName = value(kComPortNameKey);
  values.Handshaking = ValueOr(ParseSetupInt(value(kHandshakingKey)), values.Handshaking);
  values.StopBit = ValueOr(ParseSetupInt(value(kStopBitKey)), values.StopBit);
  const std::optional<int> reset = ParseSetupInt(value(kFactoryResetKey));
  // Any value other than 0 or 1 keeps the default of 0.
  if (reset && (*reset == 0 || *reset == 1)) values.FactoryResetOption = *reset;
  return values;
}

bool WriteSetupValue(const std::filesystem::path& program_dir, std::string_view key,
                     std::string_view value, FileSystem& files) {
  const std::filesystem::path path = program_dir / SetupFilePath();
  IniFile file = ReadIniFile(path, files);
  file.SetValue(kSetupSection, key, value);
  // The "language" subfolder is created first, because the file lives inside it.
  if (!files.CreateDirectories(path.parent_path())) return false;
  const std::string text = file.ToText();
  return static_cast<bool>(files.WriteFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

bool IsNt60Host(std::string_view product_type, std::string_view kernel_version) {
  // Accepts "6.0" and "6.0.6002", but not "6.01": the dot after "6.0" keeps other minor versions
  // out.
  return product_type == "windows" &&
         (kernel_version == "6.0" || kernel_version.substr(0, 4) == "6.0.");
}

int ValidateSerialPort(int stored_port, std::span<const int> present_ports, bool skip_check) {
  if (skip_check) return stored_port;
  if (std::find(present_ports.begin(), present_ports.end(), stored_port) != present_ports.end()) {
    return stored_port;
  }
  // Stored 3 with present {5, 7} gives 5, and present {} gives 0. With skip_check set, the stored
  // value returns even when it is absent.
  return present_ports.empty() ? 0 : present_ports.front();
}

FeatureFlagSet ReadSettingsRecord(const std::filesystem::path& program_dir,
                                  const FileSystem& files) {
  FeatureFlagSet flags{};
  const FileContent content = ReadSettingsFile(program_dir / SettingsRecordPath(), files);
  const std::vector<std::uint8_t>& bytes = content.Bytes;
  // A file shorter than 8 bytes gives all zeros, and a longer file is read only in its first 8
  // bytes.
  if (!content || bytes.size() < kSettingsRecordSize) return flags;
  for (std::size_t i = 0; i < kFeatureFlagCount; ++i) {
    // Little-endian: the bytes 0x01, 0x80 make 0x8001, which the int16 cast turns into -32767.
    flags[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return flags;
}

bool WriteSettingsRecord(const std::filesystem::path& program_dir, const FeatureFlagSet& flags,
                         FileSystem& files) {
  std::array<std::uint8_t, kSettingsRecordSize> record{};
  for (std::size_t i = 0; i < kFeatureFlagCount; ++i) {
    // Going through uint16 keeps the two's-complement bits, so -1 is written as FF FF and reads
    // back as -1.
    const auto value = static_cast<std::uint16_t>(flags[i]);
    record[2 * i] = static_cast<std::uint8_t>(value & 0xFF);
    record[2 * i + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  return static_cast<bool>(
      files.WriteFileAtomically(program_dir / SettingsRecordPath(), record));
}

bool IsFactoryMarker(std::span<const std::uint8_t> record) {
  // Only the first 128 bytes count; a shorter file is used whole.
  record = record.first(std::min(record.size(), kMarkerRecordSize));
  const std::string_view field(reinterpret_cast<const char*>(record.data()), record.size());
  // A marker padded with NULs or blanks after it still matches; a difference in letter case does
  // not.
  return TrimFixed(field) == kFactoryMarker;
}

bool ReadFactoryTestMode(const std::filesystem::path& program_dir, const FileSystem& files) {
  const FileContent content = ReadSettingsFile(program_dir / FactoryMarkerPath(), files);
  return content && IsFactoryMarker(content.Bytes);
}

void RunSettings::SetLanguage(Language language) {
  ActiveLanguage = language;
  // Qualified with the namespace because the member of the same name hides the free function;
  // setting both here keeps the language and its file path in step.
  LanguageFilePath = zrk71::LanguageFilePath(language);
}

RunSettings StartUp(const StartUpHost& host) {
  RunSettings settings;
  settings.SetLanguage(host.language);
  // Derived from ModelId's default, since nothing has changed it yet.
  settings.ModelDisplayName = ModelDisplayNameFor(settings.ModelId);
  settings.Nt60Host = host.nt60_host;

  // Reads through the default real file system, unlike the functions that are handed one.
  const SetupValues setup = ReadSetupFile(host.program_dir);
  settings.FirstRun = setup.FirstRun;
  settings.FactoryResetOption = setup.FactoryResetOption;
  // On the NT 6.0 host the stored number passes unchecked, whatever ports are present.
  settings.SerialPortNumber =
      ValidateSerialPort(setup.SerialPortNumber, host.present_ports, host.nt60_host);
  settings.SerialPortName = setup.SerialPortName;
  if (!host.nt60_host && !setup.SerialPortName.empty()) {
    // A stored name is checked as the number is: one that is not there gives way to the
    // validated port.
    const auto& names = host.present_port_names;
    const auto found = std::find(names.begin(), names.end(), setup.SerialPortName);
    // An absent name is replaced by the name at the checked number's position in present_ports, or
    // by an empty name when that position is past the names.
    if (found == names.end()) {
      const auto index = std::find(host.present_ports.begin(), host.present_ports.end(),
                                   settings.SerialPortNumber) -
                         host.present_ports.begin();
      settings.SerialPortName =
          static_cast<std::size_t>(index) < names.size() ? names[index] : std::string();
    } else if (const auto at = static_cast<std::size_t>(found - names.begin());
               at < host.present_ports.size() && host.present_ports[at] > 0) {
      settings.SerialPortNumber = host.present_ports[at];
    }
  }
  // Written back at once, so that only the first start sees it; a read-only folder is no error.
  if (settings.FirstRun) WriteSetupValue(host.program_dir, kFirstRunKey, "0");
  // The port is always written back, even when it has not changed.
  WriteSetupValue(host.program_dir, kComPortKey, std::to_string(settings.SerialPortNumber));
  // The name is written only when the check replaced it.
  if (settings.SerialPortName != setup.SerialPortName) {
    WriteSetupValue(host.program_dir, kComPortNameKey, settings.SerialPortName);
  }

  settings.FactoryTestMode = ReadFactoryTestMode(host.program_dir);
  // Whatever "Setting.ini" holds, every run starts with all feature flags 0.
  settings.FeatureFlags = {};
  return settings;
}

bool ShutDown(const RunSettings& settings, const std::filesystem::path& program_dir) {
  return WriteSettingsRecord(program_dir, settings.FeatureFlags);
}

}  // namespace zrk71
