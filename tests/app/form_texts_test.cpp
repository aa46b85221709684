/*
 * Tests how LocalizeForm, TextAsNumber and the button-caption helpers fill a form from language
 * texts loaded out of small INI strings. TextsOf builds a LanguageTexts for one language from such
 * a string, and SampleForm gives one control of each kind with numeric and non-numeric tags,
 * captions and tool tips. Numeric texts above 0 are looked up as ids in the OTHER section, and any
 * other text is kept. Calling LocalizeForm twice shows that ids kept in tags survive a change of
 * language, while tool tips that were replaced by text do not become ids again.
 */
#include "app/form_texts.h"

#include <gtest/gtest.h>

#include "base/language_texts.h"
#include "support/shipped_texts.h"

namespace zrk71 {
namespace {

LanguageTexts TextsOf(Language language, std::string_view ini) {
  LanguageTexts texts;
  texts.SetActiveLanguage(language);
  texts.LoadFromText(ini);
  return texts;
}

// Keys 20 and 21 give the font name and size, 101 and 102 the OK and Cancel captions, and the rest
// the captions and tool tips the sample form names.
const char kEnglish[] =
    "[OTHER]\n20=Arial\n21=9\n101=OK\n102=Cancel\n1000=&File\n1001=&New\n1503=Language\n"
    "1504=Tab one\n1505=Tip one\n1506=Open file\n";
const char kChinese[] =
    "[OTHER]\n20=宋体\n21=10\n101=确定\n102=取消\n1000=文件(&F)\n1001=新建(&N)\n1503=语言\n"
    "1504=第一页\n1505=提示\n1506=打开文件\n";

Form SampleForm() {
  Form form;
  form.tag = "1503";
  form.caption = "FrmLanguage";
  // A control's fields run name, kind, tag, caption, tool tip and items, and an item's run tag,
  // caption and tool tip, as the expectations below bear out.
  form.controls = {
      {"Label1", ControlKind::Label, "1503", "Label1", "", {}},
      {"LabelFree", ControlKind::Label, "", "as designed", "", {}},
      {"mnuFile", ControlKind::MenuEntry, "", "1000", "", {}},
      {"mnuFileNew", ControlKind::MenuEntry, "1001", "designed", "", {}},
      {"mnuSep", ControlKind::MenuEntry, "", "-", "", {}},
      {"TabStrip1",
       ControlKind::TabStrip,
       "",
       "",
       "",
       {{"1504", "Tab1", "1505"}, {"x", "Tab2", "y"}}},
      {"Toolbar1", ControlKind::ToolBar, "", "", "", {{"", "", "1506"}, {"", "", "Fixed"}}},
      {"CommandOK", ControlKind::Other, "0", "OK?", "-3", {}},
      {"Check1", ControlKind::Other, " 1001 ", "Check1", "1505", {}},
  };
  return form;
}

TEST(LocalizeForm, AppliesTheRulesOfEachControlKind) {
  Form form = SampleForm();
  LocalizeForm(form, TextsOf(Language::English, kEnglish));

  // The form's caption comes from its tag 1503 and its font from keys 20 and 21.
  EXPECT_EQ(form.caption, "Language");
  ASSERT_TRUE(form.font);
  EXPECT_EQ(form.font->name, "Arial");
  EXPECT_EQ(form.font->size, 9);
  EXPECT_EQ(form.Find("Label1")->caption, "Language");
  EXPECT_EQ(form.Find("LabelFree")->caption, "as designed");
  // A menu entry with no tag takes its id from its caption and keeps it as the tag; a separator
  // caption is left alone.
  EXPECT_EQ(form.Find("mnuFile")->caption, "&File");
  EXPECT_EQ(form.Find("mnuFile")->tag, "1000");  // kept for the next language
  EXPECT_EQ(form.Find("mnuFileNew")->caption, "&New");
  EXPECT_EQ(form.Find("mnuSep")->caption, "-");
  const auto& tabs = form.Find("TabStrip1")->items;
  EXPECT_EQ(tabs[0].caption, "Tab one");
  EXPECT_EQ(tabs[0].tool_tip, "Tip one");
  // A non-numeric item tag and tool tip leave the designed texts in place.
  EXPECT_EQ(tabs[1].caption, "Tab2");
  EXPECT_EQ(tabs[1].tool_tip, "y");
  const auto& buttons = form.Find("Toolbar1")->items;
  EXPECT_EQ(buttons[0].tool_tip, "Open file");
  EXPECT_EQ(buttons[1].tool_tip, "Fixed");
  // Other controls take only tags and tool tips above 0.
  EXPECT_EQ(form.Find("CommandOK")->caption, "OK?");
  EXPECT_EQ(form.Find("CommandOK")->tool_tip, "-3");
  // Check1's tag has spaces around the id and still gives the caption of 1001.
  EXPECT_EQ(form.Find("Check1")->caption, "&New");
  EXPECT_EQ(form.Find("Check1")->tool_tip, "Tip one");
}

TEST(LocalizeForm, SecondCallChangesCaptionsButNotReplacedToolTips) {
  Form form = SampleForm();
  LocalizeForm(form, TextsOf(Language::English, kEnglish));
  // The second call finds the menu and tab ids still in the tags, so captions change; tool tips
  // already replaced by English text are no longer ids and keep it.
  LocalizeForm(form, TextsOf(Language::Chinese, kChinese));

  EXPECT_EQ(form.caption, "语言");
  EXPECT_EQ(form.font->name, "宋体");
  EXPECT_EQ(form.Find("mnuFile")->caption, "文件(&F)");
  EXPECT_EQ(form.Find("mnuFileNew")->caption, "新建(&N)");
  EXPECT_EQ(form.Find("TabStrip1")->items[0].caption, "第一页");
  EXPECT_EQ(form.Find("TabStrip1")->items[0].tool_tip, "Tip one");
  EXPECT_EQ(form.Find("Toolbar1")->items[0].tool_tip, "Open file");
  EXPECT_EQ(form.Find("Check1")->tool_tip, "Tip one");
}

TEST(LocalizeForm, UnusableFontTextsKeepTheFont) {
  // An empty value stands: the built-in english.ini fills only what the file lacks.
  for (const char* ini : {"[OTHER]\n20=Arial\n21=\n", "[OTHER]\n20=\n21=9\n",
                          "[OTHER]\n20=Arial\n21=big\n", "[OTHER]\n20=Arial\n21=0\n"}) {
    Form form;
    form.caption = "kept";
    LocalizeForm(form, TextsOf(Language::English, ini));
    EXPECT_FALSE(form.font) << ini;
    EXPECT_EQ(form.caption, "kept");
  }
}

TEST(TextAsNumber, AcceptsSignedDecimalIntegersOnly) {
  EXPECT_EQ(TextAsNumber("1503"), 1503);
  EXPECT_EQ(TextAsNumber(" +12 "), 12);
  EXPECT_EQ(TextAsNumber("-4"), -4);
  // Empty or blank text, trailing letters, fractions, hex and a value too large to hold are all
  // rejected.
  for (const char* text : {"", " ", "12a", "1.5", "&File", "0x10", "99999999999"}) {
    EXPECT_FALSE(TextAsNumber(text)) << text;
  }
}

TEST(ButtonCaptions, OkCancelAndCloseHelp) {
  Form form;
  form.controls = {{"CommandOK", ControlKind::Other, "", "", "", {}},
                   {"CommandCancel", ControlKind::Other, "", "", "", {}},
                   {"CommandClose", ControlKind::Other, "", "", "", {}},
                   {"CommandHelp", ControlKind::Other, "", "", "", {}}};
  // OK and Cancel come from keys 101 and 102 of the given texts, Close and Help from the shipped
  // texts; a form with only a Close button still gets its caption.
  SetOkCancelCaptions(form, TextsOf(Language::Chinese, kChinese));
  SetCloseHelpCaptions(form, testing::ShippedTexts(Language::Chinese));
  EXPECT_EQ(form.Find("CommandOK")->caption, "确定");
  EXPECT_EQ(form.Find("CommandCancel")->caption, "取消");
  EXPECT_EQ(form.Find("CommandClose")->caption, "关闭(&C)");
  EXPECT_EQ(form.Find("CommandHelp")->caption, "帮助(&H)");

  Form close_only;
  close_only.controls = {{"CommandClose", ControlKind::Other, "", "", "", {}}};
  SetCloseHelpCaptions(close_only, testing::ShippedTexts(Language::English));
  EXPECT_EQ(close_only.Find("CommandClose")->caption, "&Close");
}

}  // namespace
}  // namespace zrk71
