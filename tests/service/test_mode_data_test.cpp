/*
 * Checks the test-mode values file and its input rules: how each field's text becomes a number,
 * which keys may be typed, and how the values are written to a file and read back. The file tests
 * check several things: the exact bytes on disk, that files too short are refused, that files too
 * long are accepted, and that a failed write leaves the earlier file as it was. Writes are tried
 * both on a real temporary folder and on the in-memory file system with a full disk.
 */
#include "service/test_mode_data.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/file_system.h"
#include "support/memory_file_system.h"
#include "support/test_files.h"

namespace zrk71 {
namespace {

// Each case gives a field index, the typed text and the value expected. For example, field 1
// clamps "300" to 255 and field 6 clamps "2000" to 1023. Empty or non-decimal text gives 0. A
// twenty-digit number on field 17 still ends at 255.
TEST(TestModeData, RangeRule) {
  const struct {
    int index;
    const char* text;
    std::int32_t value;
  } cases[] = {{1, "300", 255},      {9, "70", 63},
               {1, "", 0},           {0, "-5", 0},
               {6, "2000", 1023},    {6, "512", 512},
               {3, "AB", 0},         {5, "-77", -77},
               {15, "99999", 99999}, {17, "99999999999999999999", 255}};
  // Streaming the index and text into the failure message names the case that broke.
  for (const auto& c : cases) {
    EXPECT_EQ(ApplyTestValueRange(c.index, c.text), c.value) << c.index << " " << c.text;
  }
}

// Lower-case hex letters come back in upper case, and backspace passes through unchanged. A false
// result means the key is dropped.
TEST(TestModeData, KeysPassOnlyDigitsAndHexLettersInUpperCase) {
  EXPECT_EQ(FilterTestValueKey('a'), 'A');
  EXPECT_EQ(FilterTestValueKey('F'), 'F');
  EXPECT_EQ(FilterTestValueKey('7'), '7');
  EXPECT_EQ(FilterTestValueKey('\b'), '\b');
  for (char dropped : {'g', 'Z', '.', '-', '\x03', '\x16', '\x18', '\x80'}) {
    EXPECT_FALSE(FilterTestValueKey(dropped)) << int(dropped);
  }
}

// 32 values of 4 bytes each make 128 bytes, least significant byte first, so value n starts at
// byte 4*n.
TEST(TestModeData, FileHoldsThirtyTwoLittleEndianValues) {
  testing::TempDir dir;
  TestModeData data{};
  data[0] = 0x12345678;
  // -2 is 0xFFFFFFFE, so bytes 88 to 91 (22*4 onward) run FE FF FF FF.
  data[22] = -2;
  // 1023 is 0x3FF, so byte 124 is FF and byte 125 is 03.
  data[31] = 1023;  // beyond the fields the dialog shows
  ASSERT_TRUE(WriteTestDataFile(dir / "a.ted", data));

  // 1000 is only a read limit well above the 128 bytes expected.
  const FileContent content = RealFileSystem().ReadFile(dir / "a.ted", 1000);
  ASSERT_TRUE(content);
  const std::vector<std::uint8_t>& bytes = content.Bytes;
  ASSERT_EQ(bytes.size(), 128u);
  EXPECT_EQ(bytes[0], 0x78);
  EXPECT_EQ(bytes[3], 0x12);
  EXPECT_EQ(bytes[88], 0xFE);
  EXPECT_EQ(bytes[91], 0xFF);
  EXPECT_EQ(bytes[124], 0xFF);
  EXPECT_EQ(bytes[125], 0x03);

  EXPECT_EQ(ReadTestDataFile(dir / "a.ted"), data);
}

// A failed read gives an empty result, and a failed write must not touch a file already there.
TEST(TestModeData, MissingShortOrUnwritableFilesChangeNothing) {
  testing::TempDir dir;
  EXPECT_FALSE(ReadTestDataFile(dir / "missing.ted"));
  {
    std::ofstream out(dir / "short.ted", std::ios::binary);
    // One byte short of 128 is refused.
    out << std::string(127, '\x01');
  }
  EXPECT_FALSE(ReadTestDataFile(dir / "short.ted"));
  {
    std::ofstream out(dir / "long.ted", std::ios::binary);
    // 204 bytes: the first four are 0x07, and the bytes after the first 128 are ignored.
    out << std::string(4, '\x07') << std::string(200, '\0');
  }
  const auto longer = ReadTestDataFile(dir / "long.ted");
  ASSERT_TRUE(longer);
  EXPECT_EQ((*longer)[0], 0x07070707);

  TestModeData data{};
  data[4] = 9;
  ASSERT_TRUE(WriteTestDataFile(dir / "keep.ted", data));
  TestModeData other{};
  // The folder does not exist, so the write fails and keep.ted still holds data.
  EXPECT_FALSE(WriteTestDataFile(dir / "no-such-folder" / "x.ted", other));
  EXPECT_EQ(ReadTestDataFile(dir / "keep.ted"), data);

  testing::MemoryFileSystem memory;
  ASSERT_TRUE(WriteTestDataFile("keep.ted", data, memory));
  // With no free space left, the second write fails and the first write's values must survive it.
  memory.FreeSpace = 0;
  EXPECT_FALSE(WriteTestDataFile("keep.ted", other, memory));
  EXPECT_EQ(ReadTestDataFile("keep.ted", memory), data);
}

}  // namespace
}  // namespace zrk71
