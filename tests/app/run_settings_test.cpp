/*
 * Tests the start-up and shut-down settings layer. It covers choosing the language from a locale
 * id, a locale name or the environment; reading and rewriting language/mysetup.ini; the eight-byte
 * Setting.ini record; the marker record in TestData.ini; and checking the serial port against the
 * ports present. StartUp ties these together: it reads the setup file, checks the stored port,
 * writes the checked port and a cleared IsFirstRun back, and returns RunSettings. Most tests use a
 * real temporary folder through WriteFile and ReadText, while the full-disk cases use the
 * in-memory file system.
 */
#include "app/run_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <vector>

#include "base/ini_file.h"
#include "base/file_system.h"
#include "support/memory_file_system.h"
#include "support/test_files.h"

namespace zrk71 {
namespace {

// Creates parent folders first, so language/mysetup.ini can be written into a fresh temporary
// folder. The file is opened in binary mode, so CR LF, NULs and any byte are written exactly as
// given.
void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads at most 1 MiB. A missing file reads as "<missing>", so a failed comparison shows the file
// is absent rather than empty.
std::string ReadText(const std::filesystem::path& path) {
  const FileContent bytes = RealFileSystem().ReadFile(path, 1 << 20);
  return bytes ? std::string(bytes.Bytes.begin(), bytes.Bytes.end()) : std::string("<missing>");
}

// Only 0x0804 among these ids gives Chinese. Names give Chinese when they are zh_CN in any case,
// with a dash or underscore, an optional codeset or modifier, or zh_Hans_CN. zh_TW, zh_HK, bare
// zh, zh_Hant_CN and fr_CN stay English.
TEST(StartUpLanguage, OnlyChinesePrcStartsInChinese) {
  EXPECT_EQ(LanguageForLocaleId(0x0804), Language::Chinese);
  for (std::uint32_t id : {0x0404u, 0x0C04u, 0x1004u, 0x0409u, 0x0407u, 0u}) {
    EXPECT_EQ(LanguageForLocaleId(id), Language::English) << std::hex << id;
  }
  for (const char* name :
       {"zh_CN", "zh_CN.UTF-8", "zh_CN.GB18030@pinyin", "zh-CN", "zh_Hans_CN", "ZH_cn.utf8"}) {
    EXPECT_EQ(LanguageForLocaleName(name), Language::Chinese) << name;
  }
  for (const char* name : {"", "C", "POSIX", "C.UTF-8", "en_US.UTF-8", "zh_TW.UTF-8", "zh_HK", "zh",
                           "zh_Hant_CN", "de_DE", "fr_CN"}) {
    EXPECT_EQ(LanguageForLocaleName(name), Language::English) << name;
  }
}

// The first variable that is set and not empty wins, checked in the order LC_ALL, LC_MESSAGES,
// LANG. An empty value is passed over.
TEST(StartUpLanguage, EnvironmentFollowsLcAllThenLcMessagesThenLang) {
  const auto from = [](std::map<std::string, std::string> env) {
    // Returns nullptr for unset names, the way getenv does.
    return LanguageFromEnvironment([&](const char* name) -> const char* {
      const auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    });
  };
  EXPECT_EQ(from({{"LANG", "zh_CN.UTF-8"}}), Language::Chinese);
  EXPECT_EQ(from({{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}), Language::English);
  EXPECT_EQ(from({{"LANG", "en_US"}, {"LC_MESSAGES", ""}, {"LC_ALL", "zh_CN"}}), Language::Chinese);
  EXPECT_EQ(from({{"LC_ALL", ""}, {"LANG", "zh_CN"}}), Language::Chinese);
  EXPECT_EQ(from({}), Language::English);
}

TEST(StartUpIdentity, ModelDisplayName) {
  // Trailing blanks and anything after a NUL are dropped before the id is mapped. An unknown id is
  // shown trimmed but otherwise as it is.
  EXPECT_EQ(ModelDisplayNameFor("ZRK71TA"), "ZR-K71TAX");
  EXPECT_EQ(ModelDisplayNameFor("ZRK71TA   "), "ZR-K71TAX");
  EXPECT_EQ(ModelDisplayNameFor(std::string_view("ZRK71TA\0xx", 10)), "ZR-K71TAX");
  EXPECT_EQ(ModelDisplayNameFor("ZRK99  "), "ZRK99");
  EXPECT_EQ(SplashPictureName(Language::Chinese), "StartC.jpg");
  EXPECT_EQ(SplashPictureName(Language::English), "StartE.jpg");
  EXPECT_EQ(HelpFileName(Language::Chinese), "ZR_K71TAXC.chm");
}

TEST(SetupFile, ReadsTheSixKeys) {
  testing::TempDir dir;
  // The file uses CR LF and padded values, yet " True " reads as true and " 12" as 12. FactoryFres
  // fills FactoryResetOption.
  WriteFile(dir / "language/mysetup.ini",
            "[language]\r\nIsFirstRun= True \r\nSkin=blue\r\ncomPort= 12\r\nHandshaking=2\r\n"
            "StopBit=2\r\nFactoryFres=1\r\n");
  const SetupValues values = ReadSetupFile(dir.path());
  EXPECT_TRUE(values.FirstRun);
  EXPECT_EQ(values.Skin, "blue");
  EXPECT_EQ(values.SerialPortNumber, 12);
  EXPECT_EQ(values.Handshaking, 2);
  EXPECT_EQ(values.StopBit, 2);
  EXPECT_EQ(values.FactoryResetOption, 1);
}

TEST(SetupFile, MissingOrDamagedValuesGiveDefaults) {
  const SetupValues defaults;
  // Covers a missing file, an empty file, a bare section, text that does not parse, ports 256 and
  // -1, FactoryFres=7 and a file of odd bytes. Each gives the defaults key by key: port 1, factory
  // option 0, and the rest from a default SetupValues.
  for (const char* text :
       {"<no file>", "", "[language]\n",
        "[language]\nIsFirstRun=maybe\ncomPort=COM3\n"
        "FactoryFres=7\nHandshaking=x\nStopBit=\n",
        "[language]\ncomPort=256\n", "[language]\ncomPort=-1\n", "\xFF\xFE[\0l\0"}) {
    testing::TempDir dir;
    if (std::string_view(text) != "<no file>") WriteFile(dir / "language/mysetup.ini", text);
    const SetupValues values = ReadSetupFile(dir.path());
    EXPECT_EQ(values.FirstRun, defaults.FirstRun) << text;
    EXPECT_EQ(values.SerialPortNumber, 1) << text;
    EXPECT_EQ(values.Handshaking, defaults.Handshaking) << text;
    EXPECT_EQ(values.StopBit, defaults.StopBit) << text;
    EXPECT_EQ(values.FactoryResetOption, 0) << text;
  }
}

TEST(SetupFile, BooleanTexts) {
  // 1, -1 and TRUE, in any case and with blanks around them, give true, and 0 and false give
  // false. Any other text, or none, gives nullopt.
  EXPECT_EQ(ParseSetupBool("1"), true);
  EXPECT_EQ(ParseSetupBool("0"), false);
  EXPECT_EQ(ParseSetupBool("-1"), true);
  EXPECT_EQ(ParseSetupBool("TRUE"), true);
  EXPECT_EQ(ParseSetupBool(" false "), false);
  EXPECT_EQ(ParseSetupBool("yes"), std::nullopt);
  EXPECT_EQ(ParseSetupBool(""), std::nullopt);
}

TEST(SetupFile, WritingAKeyKeepsTheOthers) {
  testing::TempDir dir;
  // An existing key is changed in place, and a missing key is added at the end of the section. The
  // comment line and the CR LF endings are kept.
  WriteFile(dir / "language/mysetup.ini",
            "[language]\r\nIsFirstRun=1\r\nSkin=\r\ncomPort=3\r\n; kept\r\nFactoryFres=0\r\n");
  ASSERT_TRUE(WriteSetupValue(dir.path(), "FactoryFres", "1"));
  ASSERT_TRUE(WriteSetupValue(dir.path(), "StopBit", "1"));
  EXPECT_EQ(ReadText(dir / "language/mysetup.ini"),
            "[language]\r\nIsFirstRun=1\r\nSkin=\r\ncomPort=3\r\n; kept\r\nFactoryFres=1\r\n"
            "StopBit=1\r\n");

  // A file in another encoding, with a byte-order mark or odd bytes, loses none of them.
  const std::string odd =
      "\xEF\xBB\xBF; \xC9\xE8\xD6\xC3\r\n[language]\r\nSkin=\xC0\xB6\r\ncomPort=2\r\n";
  WriteFile(dir / "language/mysetup.ini", odd);
  // Only the comPort line changes, and every other byte of the file comes through as it was.
  ASSERT_TRUE(WriteSetupValue(dir.path(), "comPort", "5"));
  EXPECT_EQ(ReadText(dir / "language/mysetup.ini"),
            "\xEF\xBB\xBF; \xC9\xE8\xD6\xC3\r\n[language]\r\nSkin=\xC0\xB6\r\ncomPort=5\r\n");

  testing::TempDir empty;
  // With no file, the write creates language/mysetup.ini holding just the section header and the
  // key, with CR LF.
  ASSERT_TRUE(WriteSetupValue(empty.path(), "comPort", "4"));
  EXPECT_EQ(ReadText(empty / "language/mysetup.ini"), "[language]\r\ncomPort=4\r\n");
}

TEST(SetupFile, AFullDiskFailsTheWriteAndKeepsTheFile) {
  testing::MemoryFileSystem files;
  const std::string text = "[language]\r\ncomPort=3\r\n";
  files.AddFile("/program/language/mysetup.ini", std::vector<std::uint8_t>(text.begin(), text.end()));
  // Four bytes of free space are too few for the rewritten file, so the write fails and 3 can
  // still be read. Resetting the limit lets the same write succeed.
  files.FreeSpace = 4;
  EXPECT_FALSE(WriteSetupValue("/program", "comPort", "5", files));
  EXPECT_EQ(ReadSetupFile("/program", files).SerialPortNumber, 3);

  files.FreeSpace.reset();
  EXPECT_TRUE(WriteSetupValue("/program", "comPort", "5", files));
  EXPECT_EQ(ReadSetupFile("/program", files).SerialPortNumber, 5);
}

TEST(SerialPortChoice, StoredPortStaysOnlyWhenPresentOrUnchecked) {
  // A stored port that is present stays. Otherwise the first present port is used (5, the first
  // entry of the list, not the lowest), or 0 when there are none. With the third argument true,
  // the stored port is kept without a check.
  const std::vector<int> present = {5, 3, 12};
  EXPECT_EQ(ValidateSerialPort(3, present, false), 3);
  EXPECT_EQ(ValidateSerialPort(7, present, false), 5);
  EXPECT_EQ(ValidateSerialPort(7, {}, false), 0);
  EXPECT_EQ(ValidateSerialPort(7, present, true), 7);
  EXPECT_EQ(ValidateSerialPort(7, {}, true), 7);
}

TEST(SettingsRecord, EightLittleEndianBytes) {
  testing::TempDir dir;
  // The four values are stored as 16-bit little-endian numbers: -2 as FE FF and 0x1234 as 34 12.
  ASSERT_TRUE(WriteSettingsRecord(dir.path(), {1, -2, 0x1234, 0}));
  EXPECT_EQ(ReadText(dir / "Setting.ini"), std::string("\x01\x00\xFE\xFF\x34\x12\x00\x00", 8));
  EXPECT_EQ(ReadSettingsRecord(dir.path()), (FeatureFlagSet{1, -2, 0x1234, 0}));

  // A record shorter than eight bytes reads as the empty default set.
  WriteFile(dir / "Setting.ini", "\x01\x00\x02");
  EXPECT_EQ(ReadSettingsRecord(dir.path()), (FeatureFlagSet{}));
}

TEST(FactoryMarker, MarkerWithBlanksOrNulPaddingOnly) {
  // The marker must start the record. After it may come only NULs, only blanks, or a NUL followed
  // by anything. Bytes past 128 are not looked at, and a blank followed by a NUL fails.
  const std::string marker(kFactoryMarker);
  const auto record = [](std::string text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
  };
  EXPECT_TRUE(IsFactoryMarker(record(marker)));
  EXPECT_TRUE(IsFactoryMarker(record(marker + std::string(128 - marker.size(), '\0'))));
  EXPECT_TRUE(IsFactoryMarker(record(marker + std::string(95, ' '))));
  EXPECT_TRUE(IsFactoryMarker(record(marker + '\0' + "junk after the NUL")));
  // Only the 128-byte record counts.
  EXPECT_TRUE(IsFactoryMarker(record(marker + std::string(95, ' ') + "beyond the record")));
  EXPECT_FALSE(IsFactoryMarker(record("dad55vf_0724_xweoxfe_rglswavvbxps")));
  EXPECT_FALSE(IsFactoryMarker(record(" " + marker)));
  EXPECT_FALSE(IsFactoryMarker(record(marker + std::string(" \0", 2))));
  EXPECT_FALSE(IsFactoryMarker(record(marker.substr(0, 32))));
  EXPECT_FALSE(IsFactoryMarker(record("")));
}

// IsFirstRun=1 is reported, then written back as 0. Stored port 9 is not among {4, 6}, so 4, the
// first present port, replaces it in the settings and in the file. The NUL-padded marker turns on
// factory test mode.
TEST(StartUp, FirstStartInAFreshFolder) {
  testing::TempDir dir;
  WriteFile(dir / "language/mysetup.ini",
            "[language]\r\nIsFirstRun=1\r\nSkin=0\r\ncomPort=9\r\nHandshaking=0\r\nStopBit=1\r\n"
            "FactoryFres=1\r\n");
  WriteFile(dir / "Setting.ini", std::string("\x00\x00\x01\x00\x00\x00\x00\x00", 8));
  const std::string marker(kFactoryMarker);
  WriteFile(dir / "TestData.ini", marker + std::string(128 - marker.size(), '\0'));

  const RunSettings settings = StartUp({dir.path(), Language::Chinese, {4, 6}, false});
  EXPECT_EQ(settings.ActiveLanguage, Language::Chinese);
  EXPECT_EQ(settings.LanguageFilePath, std::filesystem::path("language/chinese.ini"));
  EXPECT_EQ(settings.ModelId, "ZRK71TA");
  EXPECT_EQ(settings.ModelDisplayName, "ZR-K71TAX");
  EXPECT_EQ(settings.VersionText, "V100");
  EXPECT_TRUE(settings.FirstRun);
  EXPECT_EQ(settings.FactoryResetOption, 1);
  EXPECT_EQ(settings.SerialPortNumber, 4);
  EXPECT_TRUE(settings.FactoryTestMode);
  // Setting.ini held a nonzero byte, yet the flags come out empty and two-tone stays hidden.
  EXPECT_EQ(settings.FeatureFlags, (FeatureFlagSet{}));
  EXPECT_FALSE(settings.TwoToneVisible());
  EXPECT_EQ(ReadText(dir / "language/mysetup.ini"),
            "[language]\r\nIsFirstRun=0\r\nSkin=0\r\ncomPort=4\r\nHandshaking=0\r\nStopBit=1\r\n"
            "FactoryFres=1\r\n");

  // The second start sees the IsFirstRun=0 written by the first, and English picks english.ini.
  const RunSettings second = StartUp({dir.path(), Language::English, {4, 6}, false});
  EXPECT_FALSE(second.FirstRun);
  EXPECT_EQ(second.LanguageFilePath, std::filesystem::path("language/english.ini"));

  // ShutDown leaves Setting.ini as eight zero bytes, matching the empty flags.
  ASSERT_TRUE(ShutDown(second, dir.path()));
  EXPECT_EQ(ReadText(dir / "Setting.ini"), std::string(8, '\0'));
}

TEST(StartUp, KeepsTheStoredPortOnAnUncheckedHost) {
  testing::TempDir dir;
  WriteFile(dir / "language/mysetup.ini", "[language]\ncomPort=9\n");
  // With the host's last field true, Nt60Host is set. Port 9 is then kept in the settings and in
  // the file, even though only 4 is present.
  const RunSettings settings = StartUp({dir.path(), Language::English, {4}, true});
  EXPECT_TRUE(settings.Nt60Host);
  EXPECT_EQ(settings.SerialPortNumber, 9);
  EXPECT_EQ(ReadSetupFile(dir.path()).SerialPortNumber, 9);
}

TEST(StartUp, OnlyWindowsNt60LeavesTheStoredPortUnchecked) {
  struct Case {
    const char* product;
    const char* kernel;
    bool nt60;
  };
  // Only the windows product with kernel 6.0 or 6.0.x counts. 6.1, 10.0 and other products with a
  // 6.0 kernel do not.
  for (const Case& c : {Case{"windows", "6.0.6002", true}, Case{"windows", "6.0", true},
                        Case{"windows", "6.1.7601", false}, Case{"windows", "10.0.19045", false},
                        Case{"debian", "6.0.12-amd64", false}, Case{"macos", "6.0", false}}) {
    EXPECT_EQ(IsNt60Host(c.product, c.kernel), c.nt60) << c.product << " " << c.kernel;
  }
}

TEST(StartUp, AStoredPortNameThatIsGoneGivesWayToTheValidatedPort) {
  struct Case {
    std::string storedName;
    int storedNumber;
    int number;
    std::string name;
  };
  const std::vector<Case> cases{
      {"ttyGONE", 7, 1, "ttyS0"},       // neither is there: the first present port
      {"ttyUSB0", 9, 2, "ttyUSB0"},     // the name is there: its number follows
      {"virtual", 2, 2, "virtual"},     // the virtual radio is always there
      {"/dev/pts/9", 2, 2, "/dev/pts/9"},  // a path the user gave, still there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedName);
    testing::TempDir dir;
    WriteFile(dir / "language/mysetup.ini", "[language]\ncomPort=" +
                                                std::to_string(c.storedNumber) +
                                                "\ncomPortName=" + c.storedName + "\n");
    // Port numbers 1 and 2 are present, and the port names are listed separately. The returned
    // settings and the rewritten file must agree on both number and name.
    StartUpHost host{dir.path(), Language::English, {1, 2}, false};
    host.present_port_names = {"ttyS0", "ttyUSB0", "/dev/pts/9", "virtual"};
    const RunSettings settings = StartUp(host);
    EXPECT_EQ(settings.SerialPortNumber, c.number);
    EXPECT_EQ(settings.SerialPortName, c.name);
    EXPECT_EQ(ReadSetupFile(dir.path()).SerialPortNumber, c.number);
    EXPECT_EQ(ReadSetupFile(dir.path()).SerialPortName, c.name);
  }
}

TEST(StartUp, MissingFilesGiveDefaultsAndNoFactoryMode) {
  testing::TempDir dir;
  // With no files, FirstRun and factory mode are off. The port checks to 0 because no ports are
  // present.
  const RunSettings settings = StartUp({dir.path(), Language::English, {}, false});
  EXPECT_FALSE(settings.FirstRun);
  EXPECT_FALSE(settings.FactoryTestMode);
  EXPECT_EQ(settings.SerialPortNumber, 0);
  EXPECT_EQ(settings.FactoryResetOption, 0);
  // The validated port is written back even into a new file.
  EXPECT_EQ(ReadText(dir / "language/mysetup.ini"), "[language]\r\ncomPort=0\r\n");
}

}  // namespace
}  // namespace zrk71
