/*
 * Runs the file system's POSIX behaviour against real temporary folders: the safe save
 * WriteFileAtomically, which puts a new file in the target's place, refuses targets that are no
 * regular file or are read-only, keeps the old mode and writes through a link; WriteStream and
 * WriteStreamInChunks for fifos and open descriptors; and CreateNewFile, ListFiles, ReadFile and
 * Kind. Errors are compared as error_code values, some from the system and some from FileErrc.
 * Several tests end by listing the folder to show nothing was left behind or removed.
 */
#include "base/file_system.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

#include "support/test_files.h"

namespace zrk71 {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// The two differ in length and bytes, so a read shows which one a file holds and whether a shorter
// write left old bytes behind.
const std::vector<std::uint8_t> kNew = {1, 2, 3};
const std::vector<std::uint8_t> kOld = {7, 7, 7, 7};

std::vector<std::uint8_t> ReadRaw(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes the planted files directly, without the code under test.
void WriteRaw(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Names in one folder, without descending; a link is listed by its own name.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Permission bits with the set-id and sticky bits, without the file type; the stat result is not
// checked, so a failed stat gives 0.
unsigned Mode(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// The one real file system every test here shares.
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

  // Each target's .tmp or dot-prefixed .tmp name is already taken, yet each save succeeds, and the
  // checks below show none of those entries was followed, changed or removed.
  ASSERT_TRUE(files.WriteFileAtomically(dir / "out.bin", kNew));
  ASSERT_TRUE(files.WriteFileAtomically(dir / "notes", kNew));
  ASSERT_TRUE(files.WriteFileAtomically(dir / "data.dat", kNew));

  EXPECT_EQ(ReadRaw(dir / "victim.txt"), kOld);
  EXPECT_TRUE(fs::is_symlink(dir / "out.bin.tmp"));
  EXPECT_EQ(ReadRaw(dir / "notes.tmp"), kOld);
  EXPECT_TRUE(fs::is_directory(dir / "data.dat.tmp"));
  EXPECT_EQ(ReadRaw(dir / "out.bin"), kNew);
  EXPECT_EQ(ReadRaw(dir / "notes"), kNew);
  // The five planted entries and the three targets, nothing more: no temporary remains.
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
  // Each target pairs the error the save must return with the text Reason() gives for it.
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
  // None of the refused targets was changed, not even the read-only file's mode, and no temporary
  // was left.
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
    // mknod fails for a user without the right to make device nodes, and the test is skipped then.
    GTEST_SKIP() << "this user may not make device nodes";
  }
  EXPECT_EQ(files.WriteFileAtomically(dir / "null", kNew).Error,
            make_error_code(FileErrc::NotARegularFile));
  struct stat info {};
  ASSERT_EQ(::stat((dir / "null").c_str(), &info), 0);
  // The refused node is still a character device.
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(WriteFileAtomically, KeepsTheModeOfTheFileItReplaces) {
  TempDir dir;
  // Each mode is set on an old file before the save; the new file must come out with the same
  // bits, 0755's execute bits included.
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
  // Only data.dat in the real folder: the save's temporary did not stay there.
  EXPECT_EQ(Names(dir / "real"), std::set<std::string>{"data.dat"});
}

// A file opened for appending, as a shell's ">> all.csv" opens it, reached by the names a
// program's own descriptor has: what is written goes after what the file held, and the safe
// save never renames a new file over it.
TEST(WriteStream, AnOpenDescriptorIsWrittenWhereItStandsAndNeverReplaced) {
  TempDir dir;
  WriteRaw(dir / "all.csv", kOld);
  // O_APPEND puts each write at the file's end, wherever the descriptor stands.
  const int descriptor = ::open((dir / "all.csv").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(descriptor, 0);
  const std::string number = std::to_string(descriptor);
  // A link such as /dev/stdout, which points at /proc/self/fd/1.
  fs::create_symlink("/proc/self/fd/" + number, dir / "stdout");
  std::vector<std::uint8_t> expected = kOld;
  for (const fs::path& name : {fs::path("/dev/fd/" + number),
                               fs::path("/proc/self/fd/" + number), dir / "stdout"}) {
    EXPECT_TRUE(files.IsStream(name)) << name;
    // The safe save refuses each name with NotARegularFile and leaves the file as it was;
    // WriteStream then appends, so expected grows by three bytes each round, from 4 to 13.
    EXPECT_EQ(files.WriteFileAtomically(name, kNew).Error,
              make_error_code(FileErrc::NotARegularFile))
        << name;
    EXPECT_EQ(ReadRaw(dir / "all.csv"), expected) << name;
    ASSERT_TRUE(files.WriteStream(name, kNew)) << name;
    expected.insert(expected.end(), kNew.begin(), kNew.end());
    EXPECT_EQ(ReadRaw(dir / "all.csv"), expected) << name;
  }
  ::close(descriptor);
  // Only the file and the link: neither kind of write left anything beside them.
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"all.csv", "stdout"}));
}

TEST(WriteStream, AFifoIsWrittenToAndAFileIsNoStream) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  WriteRaw(dir / "data.dat", kOld);
  fs::create_directory(dir / "folder");
  EXPECT_TRUE(files.IsStream(dir / "fifo"));
  // /dev/null counts as a stream; a regular file, a folder and a missing name do not.
  EXPECT_TRUE(files.IsStream("/dev/null"));
  for (const char* name : {"data.dat", "folder", "missing"}) {
    EXPECT_FALSE(files.IsStream(dir / name)) << name;
  }
  // Opening a fifo for reading waits for a writer, so the reader runs on its own thread before the
  // write starts.
  auto reader = std::async(std::launch::async, [&] { return ReadRaw(dir / "fifo"); });
  ASSERT_TRUE(files.WriteStream(dir / "fifo", kNew));
  EXPECT_EQ(reader.get(), kNew);
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));

  // Chunks go through one opening: a reader that saw the writer close would stop at the first.
  auto chunksReader = std::async(std::launch::async, [&] { return ReadRaw(dir / "fifo"); });
  int given = 0;
  // The source gives kOld three times, waiting 20 ms before the second and third, then an empty
  // span to end; the reader gets all twelve bytes.
  ASSERT_TRUE(files.WriteStreamInChunks(dir / "fifo", [&] {
    if (given == 3) return std::span<const std::uint8_t>();
    if (given++ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::span<const std::uint8_t>(kOld);
  }));
  EXPECT_EQ(chunksReader.get(), (std::vector<std::uint8_t>{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}));

  // A regular file is no stream: it is refused with NotAStream and its bytes stay unchanged.
  EXPECT_EQ(files.WriteStream(dir / "data.dat", kNew).Error,
            make_error_code(FileErrc::NotAStream));
  EXPECT_EQ(ReadRaw(dir / "data.dat"), kOld);
  EXPECT_EQ(files.WriteStream(dir / "missing", kNew).Error,
            std::make_error_code(std::errc::no_such_file_or_directory));
  EXPECT_FALSE(fs::exists(dir / "missing")) << "a stream is never created";
}

// A new file never takes anything's place: not a file, not a folder, not a symbolic link (nor
// the file it names, nor a file a dangling link would create).
TEST(CreateNewFile, MakesOnlyANewFileAndNeverFollowsALink) {
  TempDir dir;
  WriteRaw(dir / "victim.txt", kOld);
  WriteRaw(dir / "taken.dat", kOld);
  fs::create_directory(dir / "folder.dat");
  fs::create_symlink(dir / "victim.txt", dir / "link.dat");
  fs::create_symlink(dir / "created-by-link.txt", dir / "dangling.dat");
  // Each name is taken, by a file, a folder, a link or a dangling link, and each gives
  // file_exists.
  for (const char* name : {"taken.dat", "folder.dat", "link.dat", "dangling.dat"}) {
    EXPECT_EQ(files.CreateNewFile(dir / name, kNew).Error,
              std::make_error_code(std::errc::file_exists))
        << name;
  }
  ASSERT_TRUE(files.CreateNewFile(dir / "new.dat", kNew));
  EXPECT_EQ(ReadRaw(dir / "new.dat"), kNew);
  EXPECT_EQ(ReadRaw(dir / "victim.txt"), kOld);
  EXPECT_EQ(ReadRaw(dir / "taken.dat"), kOld);
  EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"victim.txt", "taken.dat", "folder.dat",
                                                      "link.dat", "dangling.dat", "new.dat"}));
  // A link is no file of the folder's own.
  std::set<std::string> listed;
  for (const fs::path& path : files.ListFiles(dir.path())) listed.insert(path.filename().string());
  EXPECT_EQ(listed, (std::set<std::string>{"victim.txt", "taken.dat", "new.dat"}));
}

TEST(ReadFile, ReadsAWholeRegularFileUpToTheLimit) {
  TempDir dir;
  WriteRaw(dir / "data.dat", kOld);
  fs::create_directory(dir / "folder");
  // The limit is the largest size allowed: a 4-byte file reads with limit 4 and is TooLarge with
  // limit 3.
  const FileContent whole = files.ReadFile(dir / "data.dat", 4);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole.Bytes, kOld);
  EXPECT_EQ(files.ReadFile(dir / "data.dat", 3).Error, make_error_code(FileErrc::TooLarge));
  EXPECT_EQ(files.ReadFile(dir / "none", 9).Error,
            std::make_error_code(std::errc::no_such_file_or_directory));
  EXPECT_EQ(files.ReadFile(dir / "folder", 9).Error,
            std::make_error_code(std::errc::is_a_directory));
  // Kind tells regular files, folders and missing names apart.
  EXPECT_EQ(files.Kind(dir / "data.dat"), FileKind::Regular);
  EXPECT_EQ(files.Kind(dir / "folder"), FileKind::Directory);
  EXPECT_EQ(files.Kind(dir / "none"), FileKind::Missing);
}

}  // namespace
}  // namespace zrk71
