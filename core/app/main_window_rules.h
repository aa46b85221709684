#pragma once
// Rules of the main window that need no window: its caption, the overwrite question, the
// splitter's limits and the twips it is measured in.
#include <string>
#include <string_view>

namespace zrk71 {

// "ZR_K71TAX[ZR-K71TAX:<band text>][<text 2012>:<file path>]"
std::string MainWindowCaption(std::string_view modelDisplayName, std::string_view bandText,
                              std::string_view fileLabel, std::string_view currentFilePath);

// The part of a path after its last folder separator ("\" or "/").
std::string FileNamePart(std::string_view path);

// "\"new.dat\"file will be Overwrite,Continue?": the quoted file name and the prompt, no blank.
std::string OverwriteQuestion(std::string_view currentFilePath, std::string_view prompt);

// Splitter position while dragging, in twips: kept between 30 and half the window's width.
int ClampSplitterDrag(int x, int windowWidth);
// Splitter position when laying out, in twips: kept between 30 and the width less 30.
int ClampSplitterLayout(int x, int windowWidth);

// The tool tip of the test-data button: the same Chinese text in both languages, as the radio's
// makers wrote it.
inline constexpr int kTextTestDataToolTip = 5030;

inline constexpr int kMinSplitterTwips = 30;
inline constexpr int kMinMainWindowWidthTwips = 3000;

}  // namespace zrk71
