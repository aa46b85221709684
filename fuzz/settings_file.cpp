// The settings files of the program folder, holding any bytes: "language/mysetup.ini" reads to
// values in their ranges, writing one key keeps every other key as it was and the key reads
// back, and the text of a parsed file parses to the same file; "Setting.ini" and "TestData.ini"
// read their records without going past the file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ini_file.h"
#include "app/run_settings.h"
#include "fuzz_support.h"
#include "support/memory_file_system.h"

using namespace zrk71;

namespace {

bool SameEntry(const IniEntry& a, const IniEntry& b) {
  return a.section == b.section && a.key == b.key && a.value == b.value;
}

// The entries other than the given key of the setup section.
std::vector<IniEntry> OtherEntries(const IniFile& file, std::string_view key) {
  std::vector<IniEntry> entries;
  for (IniEntry& entry : file.Entries()) {
    if (LowerAscii(entry.section) == LowerAscii(kSetupSection) &&
        LowerAscii(entry.key) == LowerAscii(key)) {
      continue;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool SameEntries(const std::vector<IniEntry>& a, const std::vector<IniEntry>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameEntry);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path folder = "/program";
  const std::vector<std::uint8_t> bytes(data, data + size);
  testing::MemoryFileSystem files;
  files.AddFolder(folder);
  files.AddFile(folder / SetupFilePath(), bytes);

  const SetupValues values = ReadSetupFile(folder, files);
  FUZZ_REQUIRE(values.SerialPortNumber >= 0 && values.SerialPortNumber <= 255);
  FUZZ_REQUIRE(values.FactoryResetOption == 0 || values.FactoryResetOption == 1);

  // The file's text parses to the same file.
  const IniFile parsed = IniFile::Parse(text);
  const std::string rewritten = parsed.ToText();
  FUZZ_REQUIRE(IniFile::Parse(rewritten).ToText() == rewritten);
  FUZZ_REQUIRE(SameEntries(IniFile::Parse(rewritten).Entries(), parsed.Entries()));

  // Start-up writes the port back: that key reads back, every other key stays.
  FUZZ_REQUIRE(WriteSetupValue(folder, kComPortKey, "7", files));
  FUZZ_REQUIRE(ReadSetupFile(folder, files).SerialPortNumber == 7);
  IniFile written = parsed;
  written.SetValue(kSetupSection, kComPortKey, "7");
  const IniFile reread = IniFile::Parse(written.ToText());
  FUZZ_REQUIRE(reread.Find(kSetupSection, kComPortKey) == "7");
  FUZZ_REQUIRE(SameEntries(OtherEntries(reread, kComPortKey), OtherEntries(parsed, kComPortKey)));

  // The same bytes as the settings record and as the factory marker file.
  files.AddFile(folder / SettingsRecordPath(), bytes);
  const FeatureFlagSet flags = ReadSettingsRecord(folder, files);
  for (std::size_t i = 0; i < kFeatureFlagCount; ++i) {
    const int expected = size < kSettingsRecordSize
                             ? 0
                             : static_cast<std::int16_t>(data[2 * i] | data[2 * i + 1] << 8);
    FUZZ_REQUIRE(flags[i] == expected);
  }
  files.AddFile(folder / FactoryMarkerPath(), bytes);
  FUZZ_REQUIRE(ReadFactoryTestMode(folder, files) ==
               IsFactoryMarker(std::span(data, std::min(size, kMarkerRecordSize))));
  return 0;
}
