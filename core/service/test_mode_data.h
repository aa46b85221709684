#pragma once
// Factory test values and their "*.ted" files: 32 signed 32-bit values, held for the run only
// (neither the image nor the data file carries them).
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/fixed_messages.h"
#include "base/file_system.h"

namespace zrk71 {

inline constexpr int kTestValueCount = 32;
inline constexpr int kShownTestValueCount = 23;        // the dialog edits indexes 0 to 22
inline constexpr std::size_t kTestDataFileSize = 128;  // value i at byte 4 x i, little-endian

using TestModeData = std::array<std::int32_t, kTestValueCount>;

struct TestValueField {
  std::optional<FixedTextId> label;  // none: the dialog's own design text
  std::optional<std::int32_t> low;   // no range: the value is not checked
  std::optional<std::int32_t> high;
};
// The dialog's fields 0 to 22.
const std::array<TestValueField, kShownTestValueCount>& TestValueFields();

// The range rule, applied on every change of a box: a text that is not a number counts as 0,
// then the value is held to the field's range. Fields without a range take the number as is.
std::int32_t ApplyTestValueRange(int index, std::string_view text);

// Keys in a value box: Ctrl+X/V/C and characters above 127 are dropped, of the printable
// characters only "0" to "9" and "A" to "F" pass (lower case turned to upper case); other
// control characters pass. Nothing means the key is dropped.
std::optional<char> FilterTestValueKey(char key);

// The first 128 bytes of the file; nothing when it is missing, unreadable or shorter (a short
// file loads nothing rather than part of the values).
std::optional<TestModeData> ReadTestDataFile(const std::filesystem::path& path,
                                             const FileSystem& files = RealFileSystem());
// Through the safe save: an existing file is replaced only by a complete new one.
FileStatus WriteTestDataFile(const std::filesystem::path& path, const TestModeData& data,
                             FileSystem& files = RealFileSystem());

}  // namespace zrk71
