#include "app/menu_mnemonics.h"

#include <gtest/gtest.h>

namespace zrk71 {
namespace {

TEST(MenuMnemonicsTest, EveryEntryGetsALetterNoOtherEntryOfItsMenuUses) {
  // A File menu as the language files have it: New and Open marked, the rest not.
  const std::vector<MenuCaption> english = {
      {"&New", "&New"},       {"&Open", "&Open"},         {"Restore Backup...", "Restore Backup..."},
      {"Save", "Save"},       {"Save As", "Save As"},     {"Print...", "Print..."},
      {"Print Preview...", "Print Preview..."},           {"Export PDF...", "Export PDF..."},
      {"Exit", "Exit"}};
  EXPECT_EQ(WithMnemonics(english),
            (std::vector<std::string>{"&New", "&Open", "&Restore Backup...", "&Save", "Save &As",
                                      "&Print...", "Pr&int Preview...", "&Export PDF...",
                                      "E&xit"}));
  // Chinese captions take the English entry's letter in brackets, before a trailing "...".
  const std::vector<MenuCaption> chinese = {
      {"新建(&N)", "&New"},   {"恢复备份...", "Restore Backup..."},
      {"保存", "Save"},       {"另存为", "Save As"},      {"退出", "Exit"}};
  EXPECT_EQ(WithMnemonics(chinese),
            (std::vector<std::string>{"新建(&N)", "恢复备份(&R)...", "保存(&S)", "另存为(&A)",
                                      "退出(&E)"}));
}

TEST(MenuMnemonicsTest, RepeatedMarksLiteralAmpersandsAndMenusOfMoreEntriesThanLetters) {
  const std::vector<MenuCaption> entries = {
      {"&Ab", "&Ab"}, {"B&&A", "B&&A"}, {"ab", "ab"}, {"", ""}, {"A&&R", "A&&R"}};
  // "B&&A" is "B&A": B is free. "ab": A and B are taken, so it shares A. "A&&R": R, after "&&".
  EXPECT_EQ(WithMnemonics(entries),
            (std::vector<std::string>{"&Ab", "&B&&A", "&ab", "", "A&&&R"}));
  // Two captions marking the same letter: the first keeps it, the second gets its own.
  const std::vector<MenuCaption> repeated = {
      {"&Undo", "&Undo"}, {"Move &Up", "Move &Up"}, {"撤销(&U)", "&Undo"}};
  EXPECT_EQ(WithMnemonics(repeated),
            (std::vector<std::string>{"&Undo", "&Move Up", "撤销(&N)"}));
  EXPECT_EQ(MnemonicOf("打开(&o)"), 'O');
  EXPECT_EQ(MnemonicOf("R&&D"), 0);
}

}  // namespace
}  // namespace zrk71
