/*
 * Converts sizes between pixels and twips at a given dpi, and loads or saves the main window's
 * place and size through read and write callbacks the caller supplies, so this code never touches
 * the store itself. Loading parses each key's text with ParseDecimalInt and falls back separately
 * for each key, while saving writes all four values as decimal text.
 */
#include "app/window_geometry.h"

#include <cmath>

#include "app/numeric_locale.h"

namespace zrk71 {
namespace {

constexpr double kDefaultDpi = 96.0;

double UsableDpi(double dpi) {
  // A dpi of zero or less would divide by zero or flip the sign in PixelsToTwips, so 96 is used
  // instead and both conversions stay finite.
  return dpi > 0 ? dpi : kDefaultDpi;
}

}  // namespace

int PixelsToTwips(int pixels, double dpi) {
  // Example: 100 pixels at 96 dpi gives 100 * 1440 / 96 = 1500 twips, and lround sends halves away
  // from zero.
  return static_cast<int>(std::lround(pixels * kTwipsPerInch / UsableDpi(dpi)));
}

int TwipsToPixels(int twips, double dpi) {
  // Example: 1500 twips at 120 dpi gives 1500 * 120 / 1440 = 125 pixels.
  return static_cast<int>(std::lround(twips * UsableDpi(dpi) / kTwipsPerInch));
}

WindowGeometry GeometryFromStore(
    const std::function<std::optional<std::string>(std::string_view key)>& read,
    int screen_width_twips, int screen_height_twips) {
  const auto number = [&](std::string_view key) -> std::optional<int> {
    const std::optional<std::string> text = read(key);
    // A missing key and text that does not parse both become nullopt, so one fallback covers both
    // cases.
    return text ? ParseDecimalInt(*text) : std::nullopt;
  };
  const auto positive = [&](std::string_view key, int fallback) {
    const std::optional<int> value = number(key);
    // A stored size of zero or less counts as damaged and takes the fallback, the same as a
    // missing key.
    return value && *value > 0 ? *value : fallback;
  };
  WindowGeometry geometry;
  // Any parsed position is kept, negative ones included; only a missing or unparseable value
  // becomes 0.
  geometry.Left = number(kMainLeftKey).value_or(0);
  geometry.Top = number(kMainTopKey).value_or(0);
  // A stored 2000 is raised to 3000, and a fallback screen width is clamped the same way; the
  // height gets no minimum.
  geometry.Width = ClampMainWidth(positive(kMainWidthKey, screen_width_twips));
  geometry.Height = positive(kMainHeightKey, screen_height_twips);
  return geometry;
}

void GeometryToStore(const WindowGeometry& geometry,
                     const std::function<void(std::string_view key, std::string value)>& write) {
  write(kMainLeftKey, std::to_string(geometry.Left));
  write(kMainTopKey, std::to_string(geometry.Top));
  write(kMainWidthKey, std::to_string(geometry.Width));
  write(kMainHeightKey, std::to_string(geometry.Height));
}

}  // namespace zrk71
