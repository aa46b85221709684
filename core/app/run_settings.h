#pragma once
// Settings of the run: decided at start-up from the system locale and the files in the
// program's own folder, held until exit.
//   language/mysetup.ini  section "language": IsFirstRun, Skin, comPort, Handshaking,
//                         StopBit, FactoryFres
//   Setting.ini           one binary record of 8 bytes: four 16-bit little-endian flags
//   TestData.ini          a 128-byte text field; the factory marker there enables factory mode
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_system.h"
#include "base/model_identity.h"
#include "base/texts.h"
#include "records/frequency_text.h"  // kBroadcastRangeLow, kBroadcastRangeHigh

namespace zrk71 {

inline constexpr std::string_view kIconFileName = "main.ico";

// Windows locale identifier of Chinese (PRC), the only locale that starts in Chinese.
inline constexpr std::uint32_t kChinesePrcLocaleId = 0x0804;

inline constexpr std::string_view kSetupSection = "language";
inline constexpr std::string_view kFirstRunKey = "IsFirstRun";
inline constexpr std::string_view kSkinKey = "Skin";
inline constexpr std::string_view kComPortKey = "comPort";
// The chosen port's name ("ttyUSB0", "COM3", "virtual"): where ports have no COM numbers, the
// number alone would not find the same port after a restart.
inline constexpr std::string_view kComPortNameKey = "comPortName";
inline constexpr std::string_view kHandshakingKey = "Handshaking";
inline constexpr std::string_view kStopBitKey = "StopBit";
inline constexpr std::string_view kFactoryResetKey = "FactoryFres";

inline constexpr std::size_t kSettingsRecordSize = 8;
inline constexpr std::size_t kFeatureFlagCount = 4;
inline constexpr std::size_t kMarkerRecordSize = 128;
inline constexpr std::string_view kFactoryMarker = "DAD55VF_0724_Xweoxfe_RglsWavvBxps";

using FeatureFlagSet = std::array<std::int16_t, kFeatureFlagCount>;

// Files of the program folder, by their path relative to it.
// Far above any settings file the program writes; only guards against reading something huge.
inline constexpr std::size_t kMaxSettingsFileSize = 1 << 20;

std::filesystem::path SetupFilePath();             // "language/mysetup.ini"
std::filesystem::path SettingsRecordPath();        // "Setting.ini"
std::filesystem::path FactoryMarkerPath();         // "TestData.ini"
std::string SplashPictureName(Language language);  // "StartE.jpg" or "StartC.jpg"
std::string HelpFileName(Language language);       // "ZR_K71TAXE.chm" or "ZR_K71TAXC.chm"

// The language of a Windows locale identifier: Chinese for 0x0804 only.
Language LanguageForLocaleId(std::uint32_t locale_id);
// The language of a POSIX or Qt locale name: Chinese for zh_CN ("zh_CN.UTF-8",
// "zh-CN", "zh_Hans_CN" and the like), English for everything else, other Chinese
// locales included.
Language LanguageForLocaleName(std::string_view locale_name);
// The language of the environment's message locale: the first set of LC_ALL, LC_MESSAGES
// and LANG, as the C library takes them.
Language LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv);

// The model name shown to the user: the identifier without trailing blanks, cut at its first
// NUL; "ZR-K71TAX" for "ZRK71TA".
std::string ModelDisplayNameFor(std::string_view model_id);

// Values of "language/mysetup.ini". A missing file or key, or a value that is no number,
// gives the default below.
struct SetupValues {
  bool FirstRun = false;
  std::string Skin;
  int SerialPortNumber = 1;  // 1 = COM1; 0 = none chosen
  std::string SerialPortName;
  int Handshaking = 0;
  int StopBit = 1;
  int FactoryResetOption = 0;  // 0 or 1
};
SetupValues ReadSetupFile(const std::filesystem::path& program_dir,
                          const FileSystem& files = RealFileSystem());
// Sets one key of section "language", keeping the rest of the file; creates the file when
// missing. False when it cannot be written.
bool WriteSetupValue(const std::filesystem::path& program_dir, std::string_view key,
                     std::string_view value, FileSystem& files = RealFileSystem());

// A boolean of the setup file: "0" or "1" (any other integer counts as true), "true" or
// "false" in any letter case.
std::optional<bool> ParseSetupBool(std::string_view text);
// A decimal integer of the setup file, blanks around allowed.
std::optional<int> ParseSetupInt(std::string_view text);

// The port to use: the stored one when it is present on the machine (or when the host is not
// checked), otherwise the first present port, 0 when there is none.
int ValidateSerialPort(int stored_port, std::span<const int> present_ports, bool skip_check);

// Record 1 of "Setting.ini", or all zeros for a missing or short file.
FeatureFlagSet ReadSettingsRecord(const std::filesystem::path& program_dir,
                                  const FileSystem& files = RealFileSystem());
bool WriteSettingsRecord(const std::filesystem::path& program_dir, const FeatureFlagSet& flags,
                         FileSystem& files = RealFileSystem());

// True when the first 128 bytes of the marker file, trailing blanks removed and cut at the
// first NUL, are the factory marker (letter case counts).
bool IsFactoryMarker(std::span<const std::uint8_t> record);
bool ReadFactoryTestMode(const std::filesystem::path& program_dir,
                         const FileSystem& files = RealFileSystem());

struct RunSettings {
  Language ActiveLanguage = Language::English;
  std::filesystem::path LanguageFilePath = "language/english.ini";
  std::string ModelId = std::string(kModelId);
  std::string ModelDisplayName = std::string(kModelName);
  std::string VersionText = std::string(kVersionText);
  double BroadcastRangeLow = kBroadcastRangeLow;
  double BroadcastRangeHigh = kBroadcastRangeHigh;
  int SerialPortNumber = 1;
  std::string SerialPortName;  // empty: the port is found by its number
  int FactoryResetOption = 0;
  bool FirstRun = false;
  bool Nt60Host = false;
  bool FactoryTestMode = false;
  FeatureFlagSet FeatureFlags{};
  std::string IconFileName = std::string(kIconFileName);

  // Flag 2 shows the 2-tone menu entry and the channel editor's extra selector.
  bool TwoToneVisible() const { return FeatureFlags[1] != 0; }
  void SetLanguage(Language language);
};

// What the platform tells start-up.
struct StartUpHost {
  std::filesystem::path program_dir;
  Language language = Language::English;  // from the system locale
  std::vector<int> present_ports;         // serial port numbers, in the platform's order
  bool nt60_host = false;                 // the stored port is then taken unchecked
  // The names of the same ports ("COM3", "ttyUSB0", a path), then of any other port that is
  // there too (a device path given by the user, the virtual radio).
  std::vector<std::string> present_port_names{};
};

// True on the one host whose stored port start-up leaves unchecked: Windows NT 6.0 (the product
// type and kernel version as the system reports them: "windows", "6.0.6002").
bool IsNt60Host(std::string_view product_type, std::string_view kernel_version);

// The settings part of start-up: language, model identity, the setup file (validated port
// written back, "IsFirstRun" cleared after the first start), the factory marker and the
// settings record (read, then all flags 0). Never fails: damaged files give defaults.
RunSettings StartUp(const StartUpHost& host);
// The settings part of shut-down: writes the settings record. False when it cannot.
bool ShutDown(const RunSettings& settings, const std::filesystem::path& program_dir);

}  // namespace zrk71
