#pragma once
// Mnemonics for the entries of one menu (or for the menus of a menu bar): an entry whose caption
// has none gets a letter that no other entry of the menu uses, taken from its English caption,
// the first letters of its words first. An English caption marks the letter in place ("Save
// &As"); a caption without that letter (a Chinese one) ends with it in brackets, before a
// trailing "...", as Chinese menus write it ("另存为(&A)", "恢复备份(&R)...").
#include <string>
#include <vector>

namespace zrk71 {

struct MenuCaption {
  std::string caption;  // in the active language; may hold a mnemonic ("&New", "新建(&N)")
  std::string english;  // the same entry's English caption, the letters' source
};

// The captions with a mnemonic each where a free letter was found, in order. "&&" is a literal
// ampersand, not a mark.
std::vector<std::string> WithMnemonics(const std::vector<MenuCaption>& entries);

// The letter (upper case) a caption marks, or 0.
char MnemonicOf(const std::string& caption);

}  // namespace zrk71
