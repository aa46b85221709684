// A ".ted" file as the test-mode dialog loads it: shorter than 128 bytes it loads nothing; else
// value i is the 32-bit little-endian number at byte 4 i, and the values save back to exactly
// those 128 bytes. The same bytes typed into a value box give a value within the box's range.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "service/test_mode_data.h"

using namespace zrk71;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = fuzz::WriteScratchFile("input.ted", std::span(data, size));
  const std::optional<TestModeData> values = ReadTestDataFile(path);
  if (size < kTestDataFileSize) {
    FUZZ_REQUIRE(!values);
  } else {
    FUZZ_REQUIRE(values.has_value());
    for (int i = 0; i < kTestValueCount; ++i) {
      const std::uint8_t* at = data + 4 * i;
      const auto stored = static_cast<std::uint32_t>(at[0] | at[1] << 8 | at[2] << 16 |
                                                     static_cast<std::uint32_t>(at[3]) << 24);
      FUZZ_REQUIRE(static_cast<std::uint32_t>((*values)[i]) == stored);
    }
    const auto savedPath = fuzz::ScratchFolder() / "saved.ted";
    FUZZ_REQUIRE(WriteTestDataFile(savedPath, *values));
    std::ifstream in(savedPath, std::ios::binary);
    const std::vector<char> saved{std::istreambuf_iterator<char>(in), {}};
    FUZZ_REQUIRE(saved.size() == kTestDataFileSize);
    FUZZ_REQUIRE(std::equal(saved.begin(), saved.end(), data,
                            [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
  }

  if (size == 0) return 0;
  const int index = data[0] % kShownTestValueCount;
  const std::string_view typed(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::int32_t value = ApplyTestValueRange(index, typed);
  const TestValueField& field = TestValueFields()[index];
  if (field.low) FUZZ_REQUIRE(value >= *field.low);
  if (field.high) FUZZ_REQUIRE(value <= *field.high);
  return 0;
}
