/*
 * Checks WriteFileAtomically in a real temporary folder: a write creates or replaces the file
 * whole and leaves no other entry, and a write that cannot finish returns false with the old file
 * left as it was. The failures tried are a folder holding the name data.dat.tmp, a target that is
 * itself a folder, and a missing parent folder.
 */
#include "base/atomic_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "support/test_files.h"

namespace zrk71 {
namespace {

using testing::TempDir;

// Reads the whole file as bytes; a file that can't be opened gives an empty vector.
std::vector<std::uint8_t> ReadRaw(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WriteFileAtomically, CreatesOrReplacesTheFileAndLeavesNoTemporary) {
  TempDir dir;
  const std::vector<std::uint8_t> first = {1, 2, 3};
  const std::vector<std::uint8_t> second = {9, 8};
  ASSERT_TRUE(WriteFileAtomically(dir / "data.dat", first));
  EXPECT_EQ(ReadRaw(dir / "data.dat"), first);
  ASSERT_TRUE(WriteFileAtomically(dir / "data.dat", second));
  EXPECT_EQ(ReadRaw(dir / "data.dat"), second);
  // One entry only, so no temporary remains beside data.dat.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WriteFileAtomically, AFailureLeavesTheExistingFileUntouched) {
  TempDir dir;
  const std::vector<std::uint8_t> old = {7, 7, 7};
  ASSERT_TRUE(WriteFileAtomically(dir / "data.dat", old));
  // The temporary file cannot be made: a folder holds its name.
  std::filesystem::create_directory(dir / "data.dat.tmp");
  EXPECT_FALSE(WriteFileAtomically(dir / "data.dat", std::vector<std::uint8_t>{1}));
  EXPECT_EQ(ReadRaw(dir / "data.dat"), old);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data.dat.tmp"));

  // The target cannot be replaced: it is a folder; the temporary file is cleaned up.
  std::filesystem::create_directories(dir / "folder" / "inside");
  EXPECT_FALSE(WriteFileAtomically(dir / "folder", std::vector<std::uint8_t>{1}));
  EXPECT_FALSE(std::filesystem::exists(dir / "folder.tmp"));

  EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "data.dat", std::vector<std::uint8_t>{1}));
}

}  // namespace
}  // namespace zrk71
