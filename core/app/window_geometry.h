#pragma once
// The main window's place and size, kept in twips (1/1440 inch) in the per-user settings
// store, section "Settings", keys "MainLeft", "MainTop", "MainWidth", "MainHeight".
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zrk71 {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kMinMainWidthTwips = 3000;
inline constexpr std::string_view kGeometrySection = "Settings";
inline constexpr std::string_view kMainLeftKey = "MainLeft";
inline constexpr std::string_view kMainTopKey = "MainTop";
inline constexpr std::string_view kMainWidthKey = "MainWidth";
inline constexpr std::string_view kMainHeightKey = "MainHeight";

// Rounded to the nearest whole unit; a dpi of 0 or less counts as 96.
int PixelsToTwips(int pixels, double dpi);
int TwipsToPixels(int twips, double dpi);

struct WindowGeometry {
  int Left = 0;  // twips
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const WindowGeometry&) const = default;
};

// The stored geometry, read key by key (nullopt for a missing key). A missing or damaged
// value gives its default: left and top 0, width and height those of the screen; a width or
// height of 0 or less counts as damaged, and the width is at least 3000 twips.
WindowGeometry GeometryFromStore(
    const std::function<std::optional<std::string>(std::string_view key)>& read,
    int screen_width_twips, int screen_height_twips);
// Each value as the decimal text to store under its key.
void GeometryToStore(const WindowGeometry& geometry,
                     const std::function<void(std::string_view key, std::string value)>& write);

// The width a resize may leave the main window at.
inline int ClampMainWidth(int width_twips) {
  return width_twips < kMinMainWidthTwips ? kMinMainWidthTwips : width_twips;
}

}  // namespace zrk71
