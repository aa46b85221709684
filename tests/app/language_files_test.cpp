// The shipped language files: every text id that the program's windows and messages use is in
// both of them, and they hold the same ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/ini_file.h"
#include "base/language_texts.h"
#include "app/run_settings.h"

namespace zrk71 {
namespace {

// ZRK71_SOURCE_DIR names the source tree, so the test reads the files kept there under resources.
const std::filesystem::path kResources = std::filesystem::path(ZRK71_SOURCE_DIR) / "resources";

// Reads the whole file as bytes; a missing file gives an empty string, which SetUp reports.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct SectionKey {
  std::string section;
  std::string key;
  // Orders by section, then key, so SectionKey can be kept in std::set.
  bool operator<(const SectionKey& other) const {
    return std::tie(section, key) < std::tie(other.section, other.key);
  }
};

// Adds every id from first to last, both included; 1000 to 1006 adds seven keys.
void AddRange(std::vector<SectionKey>& keys, std::string section, int first, int last) {
  for (int id = first; id <= last; ++id) keys.push_back({section, std::to_string(id)});
}

// Every id that a window, dialog or message of the program names.
std::vector<SectionKey> RequiredKeys() {
  // Ids that must be present whether or not the source scan finds them; the test joins both lists,
  // so an id in both does no harm.
  std::vector<SectionKey> keys;
  const auto other = [&](std::initializer_list<int> ids) {
    for (int id : ids) keys.push_back({"OTHER", std::to_string(id)});
  };
  // Fonts, OK and Cancel, menus, tree, grid titles and cell texts, caption, about box.
  other({20,   21,   101,  102,  1010, 1011, 1060, 1061, 1804, 2401, 2601, 5002, 8001, 2012,
         2100, 2101, 2200, 5000, 5021, 5023, 5025, 5028, 5804, 8000, 3006, 1101, 1103, 1104,
         1106, 1107, 1109, 1110, 1112, 1113, 1140, 1143, 1144, 1145, 1204, 1205, 1206, 1221});
  AddRange(keys, "OTHER", 1000, 1006);
  AddRange(keys, "OTHER", 1020, 1028);
  AddRange(keys, "OTHER", 1030, 1033);
  AddRange(keys, "OTHER", 1040, 1044);
  AddRange(keys, "OTHER", 1050, 1053);
  AddRange(keys, "OTHER", 1501, 1503);  // language dialog
  // Frequency warning, model, initialisation and port dialogs, transfers, password.
  other({2001, 2300, 2301, 2302, 2303, 2304, 1411, 1412, 1401, 1402, 3100, 3101});
  AddRange(keys, "OTHER", 2002, 2008);
  // Channel editor.
  other({1300, 1102, 1105, 1111, 1114, 1207, 1213, 1301, 1717, 1743, 1744,
         1745, 1202, 1203, 1210, 1211, 1212, 1755, 1756, 1765, 1766, 1767});
  AddRange(keys, "OTHER", 1214, 1220);
  AddRange(keys, "OTHER", 1784, 1788);
  // Function settings: caption, labels, list texts, groups.
  other({1701, 1739, 5200, 5306, 5307, 5326, 5327, 5332, 1796, 1797, 5400});
  AddRange(keys, "OTHER", 5100, 5130);
  AddRange(keys, "OTHER", 5300, 5304);
  AddRange(keys, "OTHER", 5309, 5311);
  AddRange(keys, "OTHER", 5315, 5325);
  AddRange(keys, "OTHER", 5333, 5335);
  AddRange(keys, "OTHER", 5340, 5350);
  // Keys, scan, alarm, DTMF, communication book.
  other({5007, 5008, 2400, 2436, 1601, 1602, 1603, 1654, 1655, 1710, 1740, 3001, 3007});
  AddRange(keys, "OTHER", 2630, 2636);
  AddRange(keys, "OTHER", 1800, 1803);
  // Signalling dialogs.
  for (int id :
       {60024, 60025, 60061, 60062, 60063, 60064, 60069, 60070, 60071, 60073, 60074, 60075,
        60076, 60077, 60078, 60079, 60080, 60081, 60082, 60084, 60093, 60095, 60098, 60099}) {
    keys.push_back({"OPTION", std::to_string(id)});
  }
  AddRange(keys, "OPTION", 60043, 60059);
  AddRange(keys, "OPTION", 60085, 60088);
  AddRange(keys, "OPTION", 60300, 60305);
  AddRange(keys, "OPTION", 60307, 60314);
  // Messages.
  keys.push_back({"MSG", "9001"});
  // MSG keys are compared as text, so 900C is checked as written, not as a number.
  keys.push_back({"MSG", "900C"});
  AddRange(keys, "MSG", 9010, 9014);
  return keys;
}

// The section a named id constant belongs to, by the id's range.
std::string SectionOfId(int id) {
  // For example 60024 goes to OPTION, an id from 9000 up to kLastFileTextId to MSG, and any other,
  // such as 1101, to OTHER.
  if (id >= 60000) return "OPTION";
  if (id >= 9000 && id <= kLastFileTextId) return "MSG";
  return "OTHER";
}

// Ids the program's own sources name: as literals, LookupText(1101),
// LookupSectionText("OPTION", 60024), LookupSectionText("MSG", "900C"), and as named constants,
// "constexpr int kTextReadDone = 2004", "constexpr int kOffTextId = 5303",
// "constexpr std::string_view kTextIdNeedsFiveDigits = "900C"", and the text ids of widgets,
// setProperty("tag", "1503").
std::set<SectionKey> KeysNamedInSources() {
  const std::regex other_call(R"(LookupText\(\s*(\d+)\s*\))");
  // The key may be quoted or not and may hold hex digits, so both 60024 and "900C" match.
  const std::regex section_call(
      R"re(LookupSectionText\(\s*"(\w+)"\s*,\s*"?([0-9A-Fa-f]+)"?\s*\))re");
  // Matches int constants whose names start with kText or kMsg or end in TextId.
  const std::regex id_constant(R"(constexpr\s+int\s+(k(?:Text|Msg)\w*|k\w*TextId)\s*=\s*(\d+))");
  const std::regex widget_tag(R"re("tag"\s*,\s*"(\d+)")re");
  const std::regex key_constant(
      R"re(constexpr\s+std::string_view\s+k(?:Text|Msg)\w*\s*=\s*"(9[0-9A-F]{3})")re");
  std::set<SectionKey> keys;
  // A folder that does not exist is skipped, since the directory iterator would throw on it.
  for (const char* folder : {"core", "ui", "cli"}) {
    const std::filesystem::path root = std::filesystem::path(ZRK71_SOURCE_DIR) / folder;
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      const std::string source = ReadText(entry.path());
      for (std::sregex_iterator it(source.begin(), source.end(), other_call), end; it != end;
           ++it) {
        const int id = std::stoi((*it)[1]);
        // LookupText ids above kLastFileTextId are not checked against the files.
        if (id <= kLastFileTextId) keys.insert({"OTHER", std::to_string(id)});
      }
      for (std::sregex_iterator it(source.begin(), source.end(), section_call), end; it != end;
           ++it) {
        keys.insert({(*it)[1], (*it)[2]});
      }
      for (std::sregex_iterator it(source.begin(), source.end(), id_constant), end; it != end;
           ++it) {
        const std::string name = (*it)[1];
        const int id = std::stoi((*it)[2]);
        // kLast names are bounds such as kLastFileTextId rather than text ids, and ids between
        // that bound and 60000 are skipped.
        if (name.starts_with("kLast") || (id > kLastFileTextId && id < 60000)) continue;
        keys.insert({SectionOfId(id), std::to_string(id)});
      }
      for (std::sregex_iterator it(source.begin(), source.end(), widget_tag), end; it != end;
           ++it) {
        keys.insert({"OTHER", (*it)[1]});
      }
      for (std::sregex_iterator it(source.begin(), source.end(), key_constant), end; it != end;
           ++it) {
        // Four-character keys from 9000 to 9FFF, written as upper-case hex, go to MSG.
        keys.insert({"MSG", (*it)[1]});
      }
    }
  }
  return keys;
}

class LanguageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // English is read first and Chinese second, which English() and Chinese() rely on; an empty or
    // non-UTF-8 file stops the test in SetUp.
    for (Language language : {Language::English, Language::Chinese}) {
      const std::string bytes = ReadText(kResources / LanguageFilePath(language));
      ASSERT_FALSE(bytes.empty()) << LanguageFileName(language);
      ASSERT_TRUE(IsValidUtf8(bytes)) << LanguageFileName(language);
      files_.push_back(IniFile::Parse(bytes));
    }
  }
  const IniFile& English() const { return files_[0]; }
  const IniFile& Chinese() const { return files_[1]; }
  std::vector<IniFile> files_;
};

TEST_F(LanguageFiles, HoldEveryIdTheProgramUses) {
  std::vector<SectionKey> required = RequiredKeys();
  const std::set<SectionKey> named = KeysNamedInSources();
  // A scan that read no sources would find nothing and leave only the hand-kept list; finding 101
  // shows it ran.
  EXPECT_TRUE(named.contains({"OTHER", "101"}));  // kOkTextId: the scan sees the sources
  required.insert(required.end(), named.begin(), named.end());
  for (const SectionKey& key : required) {
    // Value returns empty text both for a missing key and for one with no text, so either fails.
    EXPECT_NE(English().Value(key.section, key.key), "") << key.section << " " << key.key;
    EXPECT_NE(Chinese().Value(key.section, key.key), "") << key.section << " " << key.key;
  }
}

TEST_F(LanguageFiles, HoldTheSameIdsOnceEach) {
  for (const char* section : {"OTHER", "OPTION", "MSG", "BUILTIN", "FIXED"}) {
    // Sorting makes the order in the files irrelevant and puts any repeated key next to its twin,
    // which adjacent_find then catches.
    std::vector<std::string> english = English().Keys(section);
    std::vector<std::string> chinese = Chinese().Keys(section);
    std::sort(english.begin(), english.end());
    std::sort(chinese.begin(), chinese.end());
    EXPECT_EQ(english, chinese) << section;
    EXPECT_EQ(std::adjacent_find(english.begin(), english.end()), english.end()) << section;
    for (const std::string& key : english) {
      EXPECT_NE(English().Value(section, key), "") << section << " " << key;
      EXPECT_NE(Chinese().Value(section, key), "") << section << " " << key;
    }
  }
}

TEST_F(LanguageFiles, OtherIdsAreFileIdsAndOptionIdsBeginWithSix) {
  for (const std::string& key : English().Keys("OTHER")) {
    const int id = std::stoi(key);
    // Comparing back with to_string rejects keys such as 0101 or +5 that stoi would still read as
    // numbers; a key with no leading digits makes stoi throw and ends the test.
    EXPECT_TRUE(id >= 1 && id <= kLastFileTextId && std::to_string(id) == key) << key;
  }
  for (const std::string& key : English().Keys("OPTION")) {
    // OPTION keys are five characters starting with 6, such as 60024.
    EXPECT_TRUE(key.size() == 5 && key.front() == '6') << key;
  }
}

TEST_F(LanguageFiles, LoadFromTheProgramFolderWithAUsableFont) {
  for (Language language : {Language::English, Language::Chinese}) {
    const LanguageTexts texts(kResources, language);
    EXPECT_TRUE(texts.FileLoaded());
    // Font name 20 must be set and size 21 a positive number; stoi throws on non-numeric text and
    // ends the test.
    EXPECT_NE(texts.LookupText(20), "");
    EXPECT_GT(std::stoi(texts.LookupText(21)), 0);
  }
  EXPECT_EQ(LanguageTexts(kResources, Language::English).LookupText(101), "OK");
  EXPECT_EQ(LanguageTexts(kResources, Language::Chinese).LookupText(101), "确定");
}

TEST(SetupFileShipped, HoldsTheSixKeysForAFirstStart) {
  const IniFile setup = IniFile::Parse(ReadText(kResources / SetupFilePath()));
  for (std::string_view key :
       {kFirstRunKey, kSkinKey, kComPortKey, kHandshakingKey, kStopBitKey, kFactoryResetKey}) {
    EXPECT_TRUE(setup.Find(kSetupSection, key)) << key;
  }
  const SetupValues values = ReadSetupFile(kResources);
  EXPECT_TRUE(values.FirstRun);
  EXPECT_EQ(values.SerialPortNumber, 1);
  EXPECT_EQ(values.FactoryResetOption, 0);
}

}  // namespace
}  // namespace zrk71
