/*
 * Rewrites a Form's window caption, font, control captions and tool tips from the language texts.
 * LocalizeForm sets the caption from a numeric tag and takes the font from texts 20 and 21 when
 * both are usable. It then hands each control to LocalizeControl, which picks the fields to
 * rewrite by the control's kind. Every id is read through TextAsNumber. The two button helpers
 * find controls by name through Form::Find, so a form without those buttons is left unchanged.
 */
#include "app/form_texts.h"

#include "base/fixed_messages.h"
#include "app/numeric_locale.h"

namespace zrk71 {
namespace {

// Zero and negative numbers count as no id here, so an Other control tagged "0" keeps its caption,
// while labels and menu entries accept any number TextAsNumber reads.
std::optional<int> PositiveNumber(std::string_view text) {
  const std::optional<int> number = TextAsNumber(text);
  if (number && *number > 0) return number;
  return std::nullopt;
}

void LocalizeControl(FormControl& control, const TextSource& texts) {
  switch (control.kind) {
    case ControlKind::Label:
      if (const auto id = TextAsNumber(control.tag)) control.caption = texts.LookupText(*id);
      break;
    case ControlKind::MenuEntry:
      // A numeric tag wins. Only a non-numeric tag lets a numeric caption count: tag "" with
      // caption "1201" ends as tag "1201" and the caption becomes text 1201.
      if (const auto id = TextAsNumber(control.tag)) {
        control.caption = texts.LookupText(*id);
      } else if (const auto caption_id = TextAsNumber(control.caption)) {
        // Kept as tag, so that the entry can be translated again.
        control.tag = control.caption;
        control.caption = texts.LookupText(*caption_id);
      }
      break;
    case ControlKind::TabStrip:
      for (FormItem& tab : control.items) {
        if (const auto id = TextAsNumber(tab.tag)) tab.caption = texts.LookupText(*id);
        // Only tool tips that still hold a number are replaced, so running LocalizeForm again
        // leaves translated tool tips as they are.
        if (const auto id = TextAsNumber(tab.tool_tip)) tab.tool_tip = texts.LookupText(*id);
      }
      break;
    case ControlKind::ToolBar:
      for (FormItem& button : control.items) {
        if (const auto id = TextAsNumber(button.tool_tip)) {
          button.tool_tip = texts.LookupText(*id);
        }
      }
      break;
    case ControlKind::Other:
      if (const auto id = PositiveNumber(control.tag)) control.caption = texts.LookupText(*id);
      if (const auto id = PositiveNumber(control.tool_tip)) {
        control.tool_tip = texts.LookupText(*id);
      }
      break;
  }
}

}  // namespace

// Returns the first control with that name. The pointer points into the controls vector and lasts
// only until that vector reallocates.
FormControl* Form::Find(std::string_view name) {
  for (FormControl& control : controls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

std::optional<int> TextAsNumber(std::string_view text) {
  return ParseDecimalInt(text);
}

void LocalizeForm(Form& form, const TextSource& texts) {
  if (const auto id = TextAsNumber(form.tag)) form.caption = texts.LookupText(*id);
  const std::string font_name = texts.LookupText(kFontNameTextId);
  const std::optional<int> font_size = PositiveNumber(texts.LookupText(kFontSizeTextId));
  // The font changes only with a non-empty name and a size above zero; otherwise any earlier font
  // stays.
  if (!font_name.empty() && font_size) form.font = FormFont{font_name, *font_size};
  for (FormControl& control : form.controls) LocalizeControl(control, texts);
}

void SetOkCancelCaptions(Form& form, const TextSource& texts) {
  if (FormControl* ok = form.Find("CommandOK")) ok->caption = texts.LookupText(kOkTextId);
  if (FormControl* cancel = form.Find("CommandCancel")) {
    cancel->caption = texts.LookupText(kCancelTextId);
  }
}

void SetCloseHelpCaptions(Form& form, const TextSource& texts) {
  if (FormControl* close = form.Find("CommandClose")) {
    close->caption = FixedText(texts, FixedTextId::CloseButton);
  }
  if (FormControl* help = form.Find("CommandHelp")) {
    help->caption = FixedText(texts, FixedTextId::HelpButton);
  }
}

}  // namespace zrk71
