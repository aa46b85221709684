/*
 * Tests UTF-8 checking and repair, then IniFile, which parses INI text into sections and keys.
 * Find, Value and HasSection look keys up with section names matched regardless of case, and
 * Entries lists exactly the keys those lookups reach. SetValue and ToText rewrite one value and
 * keep every other byte as it was, line ends included. Most tests parse, edit, print and parse
 * again, so the round trip through ToText is what each edit has to preserve.
 */
#include "base/ini_file.h"

#include <gtest/gtest.h>

namespace zrk71 {
namespace {

TEST(Utf8, ValidityCheck) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain ASCII", true},
      {"频率", true},
      {"\xF0\x9F\x98\x80", true},   // four-byte form
      {"\xC4\xE3\xBA\xC3", false},  // "你好" in GBK
      {"\xC0\xAF", false},          // overlong "/"
      {"\xE0\x80\xAF", false},      // overlong three-byte form
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE9\xA2", false},          // cut short
      {"a\x80z", false},            // lone continuation byte
  };
  // The failing bytes are streamed into the failure message so the case that broke is named.
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(Utf8, RepairReplacesOnlyTheMalformedBytes) {
  // The lone lead byte before 'z' becomes one replacement character (EF BF BD), while the valid
  // characters around it are copied unchanged.
  EXPECT_EQ(RepairUtf8("a\xC4z频"), "a\xEF\xBF\xBDz频");
  EXPECT_EQ(RepairUtf8("ok"), "ok");
}

TEST(IniFile, ReadsSectionsAndKeysTolerantly) {
  // The input mixes a UTF-8 byte order mark, CR LF and LF, ';' and '#' comments, padding around
  // keys, values and a section name, a duplicate key, and a last line without a line end.
  const IniFile file = IniFile::Parse(
      "\xEF\xBB\xBF[OTHER]\r\n"
      "; a comment\r\n"
      "# another comment\r\n"
      "\r\n"
      "  101 =   OK  \r\n"
      "102=Cancel\r\n"
      "103=a=b ; kept\r\n"
      "101=second occurrence\r\n"
      "[ MSG ]\n"
      "9001=Save first?");
  // Blanks around key and value are trimmed, and the first of the two 101 lines wins over the
  // later one.
  EXPECT_EQ(file.Value("OTHER", "101"), "OK");
  EXPECT_EQ(file.Value("other", "102"), "Cancel");
  // Only the first '=' splits key from value, and a ';' after the value is kept as part of it.
  EXPECT_EQ(file.Value("OTHER", "103"), "a=b ; kept");
  EXPECT_EQ(file.Value("MSG", "9001"), "Save first?");
  EXPECT_FALSE(file.Find("OTHER", "9001"));
  EXPECT_FALSE(file.Find("NONE", "101"));
  // A missing section gives an empty value rather than an error.
  EXPECT_EQ(file.Value("NONE", "101"), "");
  EXPECT_TRUE(file.HasSection("msg"));
}

TEST(IniFile, EntriesAreTheKeysFindReaches) {
  const IniFile file =
      IniFile::Parse("orphan=1\n[A]\nk=first\nk=second\n[b]\nx= y \n[a]\nk=later section\nm=2\n");
  const std::vector<IniEntry> entries = file.Entries();
  // Three entries: A/k=first, A/k=second and b/x=y. The duplicate k is listed although Value
  // returns only the first, and no key of the later [a] section is listed, so m is not found.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].section, "A");
  EXPECT_EQ(entries[0].key, "k");
  EXPECT_EQ(entries[0].value, "first");
  EXPECT_EQ(entries[1].key, "k");
  EXPECT_EQ(entries[2].value, "y");
  EXPECT_EQ(file.Value("A", "k"), "first");
  EXPECT_FALSE(file.Find("A", "m"));
}

TEST(IniFile, ValueEndsAtTheFirstNul) {
  // The explicit length 20 keeps the embedded NUL in the string; the value stops there and its
  // leading blank is trimmed.
  const std::string text("[S]\nk= before\0after\n", 20);
  EXPECT_EQ(IniFile::Parse(text).Value("S", "k"), "before");
}

TEST(IniFile, SetValueKeepsEveryOtherLine) {
  IniFile file = IniFile::Parse(
      "; settings\r\n"
      "[language]\r\n"
      "IsFirstRun=1\r\n"
      "comPort=3\r\n"
      "\r\n"
      "[other]\r\n"
      "x=y\r\n");
  // The existing key changes in place, a new key goes after the last key of its section and before
  // the blank line, and an unknown section is added with its key at the end.
  file.SetValue("language", "IsFirstRun", "0");
  file.SetValue("language", "FactoryFres", "1");
  file.SetValue("extra", "k", "v");
  EXPECT_EQ(file.ToText(),
            "; settings\r\n"
            "[language]\r\n"
            "IsFirstRun=0\r\n"
            "comPort=3\r\n"
            "FactoryFres=1\r\n"
            "\r\n"
            "[other]\r\n"
            "x=y\r\n"
            "[extra]\r\n"
            "k=v\r\n");
}

TEST(IniFile, KeepsLfLineEndsAndStartsNewFilesWithCrLf) {
  IniFile lf = IniFile::Parse("[a]\nk=1\n");
  lf.SetValue("a", "k", "2");
  // A file with LF line ends gets LF on every rewritten line; an empty IniFile has no line end to
  // follow, so it writes CR LF.
  EXPECT_EQ(lf.ToText(), "[a]\nk=2\n");

  IniFile fresh;
  fresh.SetValue("language", "comPort", "1");
  EXPECT_EQ(fresh.ToText(), "[language]\r\ncomPort=1\r\n");
}

// Start-up saves the file on every run: a save must keep the bytes it does not change, stray
// CRs and a last line without line end included, so that the next save finds the same file.
TEST(IniFile, SavesKeepEveryLineEndAndASecondSaveChangesNothing) {
  struct Case {
    std::string text;
    std::string saved;  // after setting comPort to 7
  };
  // The new key takes the file's line end, and a last line without one first gets one. For
  // "[language]\r\nIsFirstRun=1", CR LF is added after the last line and again after comPort=7.
  const Case cases[] = {
      {"[language]\r\ncomPort=3\r\n", "[language]\r\ncomPort=7\r\n"},
      {"[language]\nIsFirstRun=1\n[other]\r\r",
       "[language]\nIsFirstRun=1\ncomPort=7\n[other]\r\r"},
      {"[language]\r\nSkin=a\r\r\n", "[language]\r\nSkin=a\r\r\ncomPort=7\r\n"},
      {"[language]\r\nIsFirstRun=1", "[language]\r\nIsFirstRun=1\r\ncomPort=7\r\n"},
      {"[language]\ncomPort=3\r", "[language]\ncomPort=7\r"},
      {"; mixed\n[language]\r\ncomPort=3\n", "; mixed\n[language]\r\ncomPort=7\n"},
      {"[other]\nx=y", "[other]\nx=y\n[language]\ncomPort=7\n"},
      {"[language]\nSkin=a\r\r", "[language]\nSkin=a\r\r\ncomPort=7\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Parsing and printing with no edit must give back the exact input.
    EXPECT_EQ(IniFile::Parse(c.text).ToText(), c.text);
    IniFile file = IniFile::Parse(c.text);
    file.SetValue("language", "comPort", "7");
    EXPECT_EQ(file.ToText(), c.saved);
    IniFile again = IniFile::Parse(c.saved);
    EXPECT_EQ(again.Value("language", "comPort"), "7");
    // Setting the value it already holds must leave the saved bytes unchanged.
    again.SetValue("language", "comPort", "7");
    EXPECT_EQ(again.ToText(), c.saved);
  }
}

}  // namespace
}  // namespace zrk71
