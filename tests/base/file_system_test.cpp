// The machine's file system on every platform (Windows too, under Wine): the safe save fed in
// chunks, and two names of one file or device, however spelled, as one (a copy or another file
// not). The POSIX-only cases are in file_system_posix_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "support/test_files.h"

namespace zrk71 {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The chunks of several sizes, as a span each, then the end.
FileChunks Chunks(const std::vector<std::string>& parts) {
  return [parts, next = std::size_t(0)]() mutable {
    if (next == parts.size()) return std::span<const std::uint8_t>();
    const std::string& part = parts[next++];
    return std::span(reinterpret_cast<const std::uint8_t*>(part.data()), part.size());
  };
}

TEST(WriteFileAtomicallyInChunks, TheChunksInOrderReplaceTheFileAndNothingIsLeftBeside) {
  TempDir dir;
  FileSystem& files = RealFileSystem();
  std::ofstream(dir / "beep.wav") << "old";
  const std::string large(100'000, 'x');
  ASSERT_TRUE(files.WriteFileAtomicallyInChunks(dir / "beep.wav", Chunks({"RIFF", large, "end"})));
  EXPECT_EQ(ReadAll(dir / "beep.wav"), "RIFF" + large + "end");
  ASSERT_TRUE(files.WriteFileAtomicallyInChunks(dir / "empty.wav", Chunks({})));
  EXPECT_EQ(fs::file_size(dir / "empty.wav"), 0u);

  fs::create_directory(dir / "folder");
  EXPECT_FALSE(files.WriteFileAtomicallyInChunks(dir / "folder", Chunks({"RIFF"})));
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"beep.wav", "empty.wav", "folder"}));
}

TEST(SameFileObjectTest, SpellingsOfOneFileAreOneAndACopyIsAnother) {
  TempDir dir;
  fs::create_directories(dir / "sub");
  const fs::path file = dir / "sub" / "a.dat";
  std::ofstream(file) << "radio";
  fs::copy_file(file, dir / "sub" / "copy.dat");
  std::ofstream(dir / "sub" / "b.dat") << "radio";

  std::vector<fs::path> spellings{
      file,
      dir / "sub" / "." / "a.dat",
      dir / "sub" / ".." / "sub" / "a.dat",
  };
#ifdef _WIN32
  spellings.push_back(dir / "SUB" / "A.DAT");  // the file system ignores case
  spellings.push_back(fs::path(dir.path().wstring() + L"\\sub\\a.dat"));
  spellings.push_back(fs::path(dir.path().wstring() + L"/sub/a.dat"));
#else
  spellings.push_back(dir.path().string() + "//sub//a.dat");
  fs::create_symlink(file, dir / "link.dat");
  spellings.push_back(dir / "link.dat");
  fs::create_hard_link(file, dir / "hard.dat");
  spellings.push_back(dir / "hard.dat");
#endif
  for (const fs::path& spelling : spellings) {
    EXPECT_TRUE(SameFileObject(file, spelling)) << spelling;
    EXPECT_TRUE(SameFileObject(spelling, file)) << spelling;
  }
  for (const char* other : {"copy.dat", "b.dat", "missing.dat"}) {
    EXPECT_FALSE(SameFileObject(file, dir / "sub" / other)) << other;
    EXPECT_FALSE(SameFileObject(dir / "sub" / other, file)) << other;
  }
  EXPECT_FALSE(SameFileObject(dir / "sub" / "missing.dat", dir / "sub" / "gone.dat"));
  EXPECT_FALSE(SameFileObject(dir / "sub" / "copy.dat", dir / "sub" / "b.dat"));
}

#ifdef _WIN32
// A serial port is a name, not a file on a disk: its spellings are one port.
TEST(SameFileObjectTest, SpellingsOfOnePortAreOne) {
  EXPECT_TRUE(SameFileObject("COM3", "com3"));
  EXPECT_TRUE(SameFileObject("COM3", "\\\\.\\COM3"));
  EXPECT_FALSE(SameFileObject("COM3", "COM4"));
  EXPECT_FALSE(SameFileObject("COM3", "COM33"));
}
#else
TEST(SameFileObjectTest, DevicesAreComparedAsDevices) {
  EXPECT_TRUE(SameFileObject("/dev/null", "/dev/./null"));
  EXPECT_TRUE(SameFileObject("/dev/null", "/dev//null"));
  EXPECT_FALSE(SameFileObject("/dev/null", "/dev/zero"));
  EXPECT_FALSE(SameFileObject("/dev/null", "/dev/no-such-device"));
}
#endif

}  // namespace
}  // namespace zrk71
