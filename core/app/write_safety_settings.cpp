/*
 * Loads and stores the three write-confirmation check boxes as "1" or "0" in the setup file's
 * section. Reading starts from WriteSafetyChoice's defaults, so a key that is missing or
 * unreadable keeps its default. Storing writes each key with its own WriteSetupValue call.
 */
#include "app/write_safety_settings.h"

#include <string_view>

#include "app/run_settings.h"
#include "base/ini_file.h"

namespace zrk71 {

namespace {

constexpr std::string_view kBackupKey = "WriteBackup";
constexpr std::string_view kCheckKey = "WriteCheck";
constexpr std::string_view kFullKey = "WriteFull";
constexpr std::size_t kMaxSetupFileSize = 1 << 20;  // guards only against something huge

}  // namespace

WriteSafetyChoice ReadWriteSafety(const std::filesystem::path& program_dir,
                                  const FileSystem& files) {
  WriteSafetyChoice choice;
  const FileContent content = files.ReadFile(program_dir / SetupFilePath(), kMaxSetupFileSize);
  // A setup file that is missing, too large or unreadable gives the defaults: backup and verify
  // on, full off.
  if (!content) return choice;
  // The bytes are viewed in place as characters and parsed as INI text.
  const IniFile file = IniFile::Parse(std::string_view(
      reinterpret_cast<const char*>(content.Bytes.data()), content.Bytes.size()));
  // A value that ParseSetupBool rejects leaves the default in place rather than turning the box
  // off.
  choice.backup = ParseSetupBool(file.Value(kSetupSection, kBackupKey)).value_or(choice.backup);
  choice.verify = ParseSetupBool(file.Value(kSetupSection, kCheckKey)).value_or(choice.verify);
  choice.full = ParseSetupBool(file.Value(kSetupSection, kFullKey)).value_or(choice.full);
  return choice;
}

bool StoreWriteSafety(const std::filesystem::path& program_dir, const WriteSafetyChoice& choice,
                      FileSystem& files) {
  // Each write is done in its own statement before the && on the result line, so all three are
  // attempted even when an earlier one fails, and the result is false if any one failed.
  const bool backup = WriteSetupValue(program_dir, kBackupKey, choice.backup ? "1" : "0", files);
  const bool check = WriteSetupValue(program_dir, kCheckKey, choice.verify ? "1" : "0", files);
  const bool full = WriteSetupValue(program_dir, kFullKey, choice.full ? "1" : "0", files);
  return backup && check && full;
}

}  // namespace zrk71
