#include "base/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "support/test_files.h"

namespace zrk71 {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

const std::vector<std::uint8_t> kNew = {1, 2, 3};
const std::vector<std::uint8_t> kOld = {7, 7, 7, 7};

std::vector<std::uint8_t> ReadRaw(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteRaw(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

unsigned Mode(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

FileSystem& files = RealFileSystem();

TEST(WriteFileAtomically, CreatesOrReplacesTheFileAndLeavesNoTemporary) {
  TempDir dir;
  ASSERT_TRUE(files.WriteFileAtomically(dir / "data.dat", kOld));
  EXPECT_EQ(ReadRaw(dir / "data.dat"), kOld);
  ASSERT_TRUE(files.WriteFileAtomically(dir / "data.dat", kNew));
  EXPECT_EQ(ReadRaw(dir / "data.dat"), kNew);
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"data.dat"});
}

TEST(WriteFileAtomically, NeverTouchesWhatLiesBesideTheTarget) {
  TempDir dir;
  WriteRaw(dir / "victim.txt", kOld);
  // A link planted where a predictable temporary name would be.
  fs::create_symlink(dir / "victim.txt", dir / "out.bin.tmp");
  fs::create_symlink(dir / "victim.txt", dir / ".out.bin.tmp");
  // An unrelated file that happens to carry the target's name and ".tmp".
  WriteRaw(dir / "notes.tmp", kOld);
  fs::create_directory(dir / "data.dat.tmp");

  ASSERT_TRUE(files.WriteFileAtomically(dir / "out.bin", kNew));
  ASSERT_TRUE(files.WriteFileAtomically(dir / "notes", kNew));
  ASSERT_TRUE(files.WriteFileAtomically(dir / "data.dat", kNew));

  EXPECT_EQ(ReadRaw(dir / "victim.txt"), kOld);
  EXPECT_TRUE(fs::is_symlink(dir / "out.bin.tmp"));
  EXPECT_EQ(ReadRaw(dir / "notes.tmp"), kOld);
  EXPECT_TRUE(fs::is_directory(dir / "data.dat.tmp"));
  EXPECT_EQ(ReadRaw(dir / "out.bin"), kNew);
  EXPECT_EQ(ReadRaw(dir / "notes"), kNew);
  EXPECT_EQ(Names(dir.path()),
            (std::set<std::string>{"victim.txt", "out.bin.tmp", ".out.bin.tmp", "notes.tmp",
                                   "data.dat.tmp", "out.bin", "notes", "data.dat"}));
}

TEST(WriteFileAtomically, RefusesATargetThatIsNoRegularFileOrIsReadOnly) {
  TempDir dir;
  fs::create_directories(dir / "folder" / "inside");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  WriteRaw(dir / "locked.dat", kOld);
  fs::permissions(dir / "locked.dat", fs::perms(0444));
  const struct {
    fs::path target;
    std::error_code reason;
    std::string text;
  } cases[] = {
      {dir / "folder", std::make_error_code(std::errc::is_a_directory), "Is a directory"},
      {dir / "fifo", make_error_code(FileErrc::NotARegularFile), "is not a regular file"},
      // Refused even where the system would let the user write it (root).
      {dir / "locked.dat", std::make_error_code(std::errc::permission_denied),
       "Permission denied"},
      {dir / "missing" / "data.dat", std::make_error_code(std::errc::no_such_file_or_directory),
       "No such file or directory"},
  };
  for (const auto& c : cases) {
    const FileStatus status = files.WriteFileAtomically(c.target, kNew);
    EXPECT_EQ(status.Error, c.reason) << c.target;
    EXPECT_EQ(status.Reason(), c.text) << c.target;
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder" / "inside"));
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  EXPECT_EQ(ReadRaw(dir / "locked.dat"), kOld);
  EXPECT_EQ(Mode(dir / "locked.dat"), 0444u);
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"folder", "fifo", "locked.dat"}));
}

TEST(WriteFileAtomically, RefusesADeviceNode) {
  TempDir dir;
  // A device of our own (the null device's numbers), never the system's.
  if (::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "this user may not make device nodes";
  }
  EXPECT_EQ(files.WriteFileAtomically(dir / "null", kNew).Error,
            make_error_code(FileErrc::NotARegularFile));
  struct stat info {};
  ASSERT_EQ(::stat((dir / "null").c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(WriteFileAtomically, KeepsTheModeOfTheFileItReplaces) {
  TempDir dir;
  for (unsigned mode : {0600u, 0640u, 0664u, 0755u}) {
    WriteRaw(dir / "data.dat", kOld);
    fs::permissions(dir / "data.dat", fs::perms(mode));
    ASSERT_TRUE(files.WriteFileAtomically(dir / "data.dat", kNew));
    EXPECT_EQ(Mode(dir / "data.dat"), mode);
    EXPECT_EQ(ReadRaw(dir / "data.dat"), kNew);
  }
  // A new file gets what any new file gets: 0666 less the umask.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(files.WriteFileAtomically(dir / "new.dat", kNew));
  ::umask(mask);
  EXPECT_EQ(Mode(dir / "new.dat"), 0644u);
}

TEST(WriteFileAtomically, WritesThroughASymbolicLinkAndKeepsTheLink) {
  TempDir dir;
  fs::create_directory(dir / "real");
  WriteRaw(dir / "real" / "data.dat", kOld);
  fs::create_symlink(dir / "real" / "data.dat", dir / "link.dat");
  ASSERT_TRUE(files.WriteFileAtomically(dir / "link.dat", kNew));
  EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
  EXPECT_EQ(ReadRaw(dir / "real" / "data.dat"), kNew);
  EXPECT_EQ(Names(dir / "real"), std::set<std::string>{"data.dat"});
}

TEST(ReadFile, ReadsAWholeRegularFileUpToTheLimit) {
  TempDir dir;
  WriteRaw(dir / "data.dat", kOld);
  fs::create_directory(dir / "folder");
  const FileContent whole = files.ReadFile(dir / "data.dat", 4);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole.Bytes, kOld);
  EXPECT_EQ(files.ReadFile(dir / "data.dat", 3).Error, make_error_code(FileErrc::TooLarge));
  EXPECT_EQ(files.ReadFile(dir / "none", 9).Error,
            std::make_error_code(std::errc::no_such_file_or_directory));
  EXPECT_EQ(files.ReadFile(dir / "folder", 9).Error,
            std::make_error_code(std::errc::is_a_directory));
  EXPECT_EQ(files.Kind(dir / "data.dat"), FileKind::Regular);
  EXPECT_EQ(files.Kind(dir / "folder"), FileKind::Directory);
  EXPECT_EQ(files.Kind(dir / "none"), FileKind::Missing);
}

}  // namespace
}  // namespace zrk71
