/*
 * Tests FillText, which puts each argument where %1, %2 and so on name its position, and leaves
 * %0, positions past the last argument and stray percent signs as they stand.
 */
#include "base/texts.h"

#include <gtest/gtest.h>

namespace zrk71 {
namespace {

TEST(FillText, PlacesEachArgumentAndLeavesTheRestAsItStands) {
  const struct {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"on %1.", "on first."},
      {"%2 before %1", "second before first"},
      {"%1%1", "firstfirst"},
      {"%3 has no argument", "%3 has no argument"},
      {"%0 is not one of ours", "%0 is not one of ours"},
      {"100% sure, %", "100% sure, %"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FillText(c.pattern, {"first", "second"}), c.expected) << c.pattern;
  }
}

}  // namespace
}  // namespace zrk71
