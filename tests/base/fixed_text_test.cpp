// Texts bound for a terminal: whatever a file or a command line put into a value, no control
// character reaches the terminal raw and no line floods it.
#include "base/fixed_text.h"

#include <gtest/gtest.h>

namespace zrk71 {
namespace {

TEST(TerminalText, ControlCharactersAreShownAsShowShowsThem) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const std::vector<Case> cases{
      {"\x1b]0;pwned\a\x1b[2J", "\\x1b]0;pwned\\x07\\x1b[2J"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"DEL\x7f", "DEL\\x7f"},
      // Line ends are line ends, a message box's CR LF included; a tab stays.
      {"one\r\ntwo\rthree\nfour\tfive", "one\ntwo\nthree\nfour\tfive"},
      {"\xe4\xb8\xad\xe6\x96\x87 C:\\data", "\xe4\xb8\xad\xe6\x96\x87 C:\\data"},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalText(c.text), c.shown) << c.shown;
}

TEST(TerminalText, ALongLineKeepsItsStartAndEndAroundAnEllipsis) {
  const std::string name(10'000'000, 'A');
  const std::string shown =
      TerminalText("Name \"" + name + "\" is too long: give 5 characters.\nnext line");
  const std::size_t lineEnd = shown.find('\n');
  ASSERT_NE(lineEnd, std::string::npos);
  EXPECT_LE(lineEnd, kMaxTerminalLine);
  EXPECT_EQ(shown.substr(0, 7), "Name \"A");
  EXPECT_NE(shown.find("A\xe2\x80\xa6" "A"), std::string::npos);
  EXPECT_EQ(shown.substr(lineEnd - 33), "\" is too long: give 5 characters.\nnext line");
  // A cut never splits a character of several bytes.
  std::string chinese;
  for (int i = 0; i < 1000; ++i) chinese += "\xe4\xb8\xad";
  const std::string cut = TerminalText(chinese);
  EXPECT_LE(cut.size(), kMaxTerminalLine);
  const std::size_t ellipsis = cut.find("\xe2\x80\xa6");
  ASSERT_NE(ellipsis, std::string::npos);
  EXPECT_EQ(ellipsis % 3, 0u);
  EXPECT_EQ((cut.size() - ellipsis - 3) % 3, 0u);
}

}  // namespace
}  // namespace zrk71
