/*
 * Checks the helpers that turn numbers into text and back: ParseDecimal, FormatDecimal,
 * RoundHalfEven and IsAllDigits.
 */
#include "base/decimal_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zrk71 {
namespace {

TEST(DecimalText, ParseAcceptsPlainDecimalNumbersOnly) {
  // Accepted are an optional sign, digits with at most one point, and spaces around them; a point
  // alone, a comma, an exponent, a space after the sign or a second sign gives nullopt.
  const std::vector<std::pair<std::string, std::optional<double>>> cases{
      {"438.5", 438.5},
      {" 438.5 ", 438.5},
      {"438", 438},
      {".5", 0.5},
      {"5.", 5},
      {"-5", -5},
      {"+5", 5},
      {"0", 0},
      {"", std::nullopt},
      {".", std::nullopt},
      {"4,5", std::nullopt},
      {"1e5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"12a", std::nullopt},
      {"- 5", std::nullopt},
      {"--5", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseDecimal(text), expected) << text;
}

TEST(DecimalText, FormatPadsTheIntegerPartAndRoundsHalfAwayFromZero) {
  struct Case {
    double value;
    int integerDigits;
    int decimals;
    std::string expected;
  };
  // integerDigits is a least width: 438 with 1 keeps all three digits, 43.5 with 3 becomes 043;
  // -0.000001 rounds to 0.00 with no minus sign, and 0.125 goes up to 0.13.
  const std::vector<Case> cases{
      {438.5, 1, 5, "438.50000"},
      {43.5, 3, 5, "043.50000"},
      {0, 1, 5, "0.00000"},
      {438, 4, 0, "0438"},
      {1.5, 0, 0, "2"},
      {-5, 1, 5, "-5.00000"},
      {-0.000001, 1, 2, "0.00"},
      {251.1, 1, 1, "251.1"},
      {87.5, 1, 2, "87.50"},
      {0.125, 1, 2, "0.13"},
      {145.0125, 3, 5, "145.01250"},
      {43850000, 9, 0, "043850000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDecimal(c.value, c.integerDigits, c.decimals), c.expected) << c.value;
  }
}

TEST(DecimalText, RoundHalfEven) {
  // Ties go to the even neighbour: 80.5 to 80, 81.5 to 82.
  EXPECT_EQ(RoundHalfEven(80.5), 80);
  EXPECT_EQ(RoundHalfEven(81.5), 82);
  EXPECT_EQ(RoundHalfEven(80.6), 81);
  EXPECT_EQ(RoundHalfEven(80.4), 80);
  EXPECT_EQ(RoundHalfEven(-0.5), 0);
}

TEST(DecimalText, IsAllDigits) {
  EXPECT_TRUE(IsAllDigits("043850000"));
  EXPECT_FALSE(IsAllDigits(""));
  EXPECT_FALSE(IsAllDigits("0438.5"));
  EXPECT_FALSE(IsAllDigits("FFFFFFFFF"));
}

}  // namespace
}  // namespace zrk71
