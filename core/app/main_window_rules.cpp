/*
 * Builds the main window's caption and its overwrite question from the texts passed in, and clamps
 * splitter positions in twips.
 */
#include "app/main_window_rules.h"

#include <algorithm>

namespace zrk71 {

std::string MainWindowCaption(std::string_view modelDisplayName, std::string_view bandText,
                              std::string_view fileLabel, std::string_view currentFilePath) {
  std::string caption = "ZR_K71TAX[";
  caption.append(modelDisplayName).append(":").append(bandText).append("][");
  caption.append(fileLabel).append(":").append(currentFilePath).append("]");
  return caption;
}

std::string FileNamePart(std::string_view path) {
  // Either separator counts, so "C:\data/new.dat" gives "new.dat", and a path that ends in a
  // separator gives an empty name.
  const std::size_t separator = path.find_last_of("\\/");
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string OverwriteQuestion(std::string_view currentFilePath, std::string_view prompt) {
  return "\"" + FileNamePart(currentFilePath) + "\"" + std::string(prompt);
}

int ClampSplitterDrag(int x, int windowWidth) {
  // The upper bound is applied first, so a narrow window still yields the minimum: width 40 and x
  // 100 give min(100, 20) = 20, then max(30, 20) = 30.
  return std::max(kMinSplitterTwips, std::min(x, windowWidth / 2));
}

int ClampSplitterLayout(int x, int windowWidth) {
  if (x < kMinSplitterTwips) return kMinSplitterTwips;
  if (x > windowWidth - kMinSplitterTwips) return windowWidth - kMinSplitterTwips;
  return x;
}

}  // namespace zrk71
