/*
 * Supports the test-mode value editor and its data file. It holds a table of the shown fields with
 * their labels and limits, parses and limits typed text, filters keys for the value boxes, and
 * reads and writes the fixed-size file of 32-bit values. Rows with no label and no limits accept
 * any value in the 32-bit range. A file becomes TestModeData only when it holds at least the full
 * record, and writing always produces exactly that record.
 */
#include "service/test_mode_data.h"

#include <charconv>
#include <limits>

#include "base/bytes.h"

namespace zrk71 {

namespace {

constexpr std::size_t kValueSize = 4;
// Reads stop at 1 MiB. A file longer than the record is still accepted, since only the first
// record is read.
constexpr std::size_t kLongestTestDataFile = 1 << 20;
constexpr char kCtrlC = 3;
constexpr char kCtrlV = 22;
constexpr char kCtrlX = 24;

}  // namespace

const std::array<TestValueField, kShownTestValueCount>& TestValueFields() {
  // Positions match the value indexes. The empty rows at 5, 15 and 16 have no label or limits, so
  // their values are only clamped to 32 bits.
  static const std::array<TestValueField, kShownTestValueCount> kFields{{
      {FixedTextId::TestFrequencyAdjust, 0, 255},
      {FixedTextId::TestLowPower, 0, 255},
      {FixedTextId::TestMiddlePower, 0, 255},
      {FixedTextId::TestHighPower, 0, 255},
      {FixedTextId::TestSql, 0, 255},
      {std::nullopt, std::nullopt, std::nullopt},
      {FixedTextId::TestNarrowOffset, 0, 1023},
      {FixedTextId::TestMiddleOffset, 0, 1023},
      {FixedTextId::TestWideOffset, 0, 1023},
      {FixedTextId::TestWideCtcss, 0, 63},
      {FixedTextId::TestMiddleCtcss, 0, 63},
      {FixedTextId::TestNarrowCtcss, 0, 63},
      {FixedTextId::TestWideDcs, 0, 63},
      {FixedTextId::TestMiddleDcs, 0, 63},
      {FixedTextId::TestNarrowDcs, 0, 63},
      {std::nullopt, std::nullopt, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt},
      {FixedTextId::TestRxRssi, 0, 255},
      {FixedTextId::TestMode1Offset, 0, 1023},
      {FixedTextId::TestMode2Offset, 0, 1023},
      {FixedTextId::TestMode3Offset, 0, 1023},
      {FixedTextId::TestMode4Offset, 0, 1023},
      {FixedTextId::TestMode5Offset, 0, 1023},
  }};
  return kFields;
}

std::int32_t ApplyTestValueRange(int index, std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Read wide, so that a long run of digits is held to the range instead of failing.
  long long value = 0;
  // Parses a signed decimal. Trailing characters or nothing to parse give 0: "12a" gives 0, and so
  // does an empty text.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Even a number too large for long long keeps its sign. "-99999999999999999999" becomes the
    // 32-bit minimum and is then raised to the field's low limit.
    value = text.front() == '-' ? std::numeric_limits<std::int32_t>::min()
                                : std::numeric_limits<std::int32_t>::max();
  } else if (error != std::errc() || end != text.data() + text.size()) {
    value = 0;
  }
  if (value < std::numeric_limits<std::int32_t>::min()) {
    value = std::numeric_limits<std::int32_t>::min();
  }
  if (value > std::numeric_limits<std::int32_t>::max()) {
    value = std::numeric_limits<std::int32_t>::max();
  }
  if (index >= 0 && index < kShownTestValueCount) {
    const TestValueField& field = TestValueFields()[index];
    // For example, "5000" in field 0 becomes 255, and "-3" in field 9 becomes 0.
    if (field.low && value < *field.low) value = *field.low;
    if (field.high && value > *field.high) value = *field.high;
  }
  return static_cast<std::int32_t>(value);
}

std::optional<char> FilterTestValueKey(char key) {
  const auto code = static_cast<unsigned char>(key);
  // Refuses copy, paste and cut keys and any non-ASCII character. Other control keys, such as
  // backspace, pass through unchanged.
  if (key == kCtrlC || key == kCtrlV || key == kCtrlX || code > 127) return std::nullopt;
  if (code < 32) return key;
  // Lowercase hex letters are raised to uppercase: 'c' gives 'C', while 'g' gives nothing.
  if (key >= 'a' && key <= 'f') return static_cast<char>(key - 'a' + 'A');
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'F')) return key;
  return std::nullopt;
}

std::optional<TestModeData> ReadTestDataFile(const std::filesystem::path& path,
                                             const FileSystem& files) {
  // The values are the file's first record; a longer file is read as far as that record.
  const FileContent content = files.ReadFile(path, kLongestTestDataFile);
  // A failed read or a file shorter than the record gives nothing.
  if (!content || content.Bytes.size() < kTestDataFileSize) return std::nullopt;
  TestModeData data{};
  for (int i = 0; i < kTestValueCount; ++i) {
    // Each value is the four bytes at 4 x i, read as unsigned and then taken as signed, so
    // 0xFFFFFFFF becomes -1.
    data[i] = static_cast<std::int32_t>(ReadU32(content.Bytes, kValueSize * i));
  }
  return data;
}

FileStatus WriteTestDataFile(const std::filesystem::path& path, const TestModeData& data,
                             FileSystem& files) {
  std::array<std::uint8_t, kTestDataFileSize> bytes{};
  for (int i = 0; i < kTestValueCount; ++i) {
    // Negative values are written as their two's-complement bits, the reverse of the read.
    WriteU32(bytes, kValueSize * i, static_cast<std::uint32_t>(data[i]));
  }
  return files.WriteFileAtomically(path, bytes);
}

}  // namespace zrk71
