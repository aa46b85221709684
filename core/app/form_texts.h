#pragma once
// Applying the language texts to a window. The window layer describes its window as a Form
// (tags, captions and tool tips as the designer set them), these rules rewrite the texts, and
// the window layer copies them back onto its widgets.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/texts.h"

namespace zrk71 {

enum class ControlKind { Label, MenuEntry, TabStrip, ToolBar, Other };

// A tab of a tab strip or a button of a tool bar.
struct FormItem {
  std::string tag;
  std::string caption;
  std::string tool_tip;
};

struct FormControl {
  std::string name;  // "CommandOK", "Label1", ...
  ControlKind kind = ControlKind::Other;
  std::string tag;
  std::string caption;
  std::string tool_tip;
  std::vector<FormItem> items;  // tabs of a tab strip, buttons of a tool bar
};

struct FormFont {
  std::string name;
  int size = 0;  // points
};

struct Form {
  std::string tag;
  std::string caption;
  // The window's font; every control takes it over after LocalizeForm.
  std::optional<FormFont> font;
  std::vector<FormControl> controls;

  FormControl* Find(std::string_view name);
};

// Text 20 and 21: the font name and size of the active language.
inline constexpr int kFontNameTextId = 20;
inline constexpr int kFontSizeTextId = 21;
inline constexpr int kOkTextId = 101;
inline constexpr int kCancelTextId = 102;

// The number a tag, caption or tool tip holds: an optional sign and decimal digits, blanks
// around allowed; nullopt for anything else.
std::optional<int> TextAsNumber(std::string_view text);

// Window caption from a numeric tag, the language's font, then each control by its kind:
// labels and other controls from their numeric tags, menu entries from their tag or (once,
// storing it as tag) their numeric caption, tabs from tags, tool tips that hold numbers.
void LocalizeForm(Form& form, const TextSource& texts);

// Captions of "CommandOK" and "CommandCancel": texts 101 and 102.
void SetOkCancelCaptions(Form& form, const TextSource& texts);
// Captions of "CommandClose" and "CommandHelp": the fixed close and help pairs. A dialog
// without a help button gets the close caption alone.
void SetCloseHelpCaptions(Form& form, const TextSource& texts);

}  // namespace zrk71
