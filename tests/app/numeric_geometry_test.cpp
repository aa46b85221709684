/*
 * Checks number parsing that does not depend on the locale, and the pixel-and-twip conversions
 * used to store the main window's position and size. GeometryFromStore reads four keys through a
 * lookup callback and takes the given default size for anything missing or unusable.
 * GeometryToStore writes the four values through a setter callback. Maps stand in for storage on
 * both sides, so no real settings are touched.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <map>

#include "app/numeric_locale.h"
#include "app/window_geometry.h"

namespace zrk71 {
namespace {

TEST(NumericLocale, DecimalIntegers) {
  // Only whole decimal integers parse, with an optional sign and surrounding blanks. Empty or
  // blank text, fractions, trailing letters, hex and values beyond int range give nullopt.
  EXPECT_EQ(ParseDecimalInt(" -12 "), -12);
  EXPECT_EQ(ParseDecimalInt("+7"), 7);
  for (const char* text : {"", " ", "12.0", "12a", "0x10", "99999999999"}) {
    EXPECT_FALSE(ParseDecimalInt(text)) << text;
  }
}

TEST(NumericLocale, TheCLibraryUsesADotAfterwards) {
  // The previous LC_NUMERIC name is kept and restored at the end, so later tests are not run under
  // a comma locale.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // A comma locale where the machine has one; the dot must come back either way.
  const bool comma_locale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  // Returns the separator the locale had before the switch. Afterwards snprintf formats with a dot
  // whatever the locale was.
  const char found = UseDotDecimalSeparator();
  if (comma_locale) {
    EXPECT_EQ(found, ',');
  }
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 88.5);
  EXPECT_STREQ(text, "88.5");
  std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(WindowGeometry, TwipConversions) {
  // At 1440 twips per inch, one pixel at 96 dpi is 15 twips (200 px gives 3000), and at 144 dpi a
  // pixel is 10 twips.
  EXPECT_EQ(PixelsToTwips(1, 96), 15);
  EXPECT_EQ(PixelsToTwips(200, 96), 3000);
  EXPECT_EQ(PixelsToTwips(100, 144), 1000);
  EXPECT_EQ(TwipsToPixels(3000, 96), 200);
  EXPECT_EQ(TwipsToPixels(1000, 144), 100);
  EXPECT_EQ(TwipsToPixels(3000, 0), 200);  // unusable dpi counts as 96
}

TEST(WindowGeometry, StoredValuesWithDefaultsForMissingOrDamagedOnes) {
  const auto read_from = [](std::map<std::string, std::string> store) {
    return GeometryFromStore(
        [store](std::string_view key) -> std::optional<std::string> {
          const auto it = store.find(std::string(key));
          if (it == store.end()) return std::nullopt;
          return it->second;
        },
        28800, 17280);
  };
  // Missing keys give left and top 0 and the default 28800 by 17280 size.
  EXPECT_EQ(read_from({}), (WindowGeometry{0, 0, 28800, 17280}));
  EXPECT_EQ(read_from({{"MainLeft", "150"},
                       {"MainTop", "-30"},
                       {"MainWidth", "12000"},
                       {"MainHeight", "9000"}}),
            (WindowGeometry{150, -30, 12000, 9000}));
  // Each field falls back on its own: unparsable text and width or height of zero or less take the
  // defaults.
  EXPECT_EQ(read_from({{"MainLeft", "x"}, {"MainWidth", "0"}, {"MainHeight", "-5"}}),
            (WindowGeometry{0, 0, 28800, 17280}));
  // A stored width below 3000 twips is raised to 3000, the same floor ClampMainWidth applies.
  EXPECT_EQ(read_from({{"MainWidth", "1200"}}).Width, 3000);

  std::map<std::string, std::string> stored;
  GeometryToStore({15, 30, 4500, 6000}, [&](std::string_view key, std::string value) {
    stored[std::string(key)] = value;
  });
  EXPECT_EQ(
      stored,
      (std::map<std::string, std::string>{
          {"MainLeft", "15"}, {"MainTop", "30"}, {"MainWidth", "4500"}, {"MainHeight", "6000"}}));
  EXPECT_EQ(ClampMainWidth(2999), 3000);
  EXPECT_EQ(ClampMainWidth(3001), 3001);
}

}  // namespace
}  // namespace zrk71
