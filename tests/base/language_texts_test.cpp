/*
 * Tests LanguageTexts, a TextSource that serves the user-interface texts of the active language
 * from an INI file. The file is given as text or read from language/<name>.ini under a program
 * folder. Any text the file lacks comes from a built-in copy of the shipped english.ini. Plain
 * numbers are looked up in [OTHER] up to 10000 and in [BUILTIN] above that, section lookups take
 * an id or a key, and FixedText reads named texts from [FIXED]. Files that are not UTF-8 can be
 * passed through a caller's decoder.
 */
#include "base/language_texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/fixed_messages.h"
#include "support/shipped_texts.h"
#include "support/test_files.h"

namespace zrk71 {
namespace {

// Parent folders are created first so language/... can be written under a fresh temporary folder.
// Binary mode keeps CR LF and BOM bytes exactly as given.
void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(LanguageTexts, LooksUpOtherUpToTenThousandAndBuiltInAbove) {
  LanguageTexts texts;
  // Values are trimmed ("  &File" reads as "&File"). 10001 and 29000 lie past the [OTHER] range
  // and are not read from it: 10001 finds nothing, and 29000 comes from the built-in English.
  texts.LoadFromText(
      "[OTHER]\n"
      "101=OK\n"
      "1000=  &File\n"
      "10000=last file id\n"
      "10001=never read\n"
      "29000=never read either\n"
      "[BUILTIN]\n"
      "29001=Tone of the end\n"
      "[OPTION]\n"
      "60024=Off\n"
      "[MSG]\n"
      "9001=Save the changed data first?\n"
      "900C=Five digits, please!\n");
  EXPECT_EQ(texts.LookupText(101), "OK");
  EXPECT_EQ(texts.LookupText(1000), "&File");
  EXPECT_EQ(texts.LookupText(10000), "last file id");
  EXPECT_EQ(texts.LookupText(10001), "");
  EXPECT_EQ(texts.LookupText(29001), "Tone of the end");
  EXPECT_EQ(texts.LookupText(29000), "Roger Beep");  // the built-in english.ini's
  // 102 is not in the loaded text, so the built-in English fills it.
  EXPECT_EQ(texts.LookupText(102), "Cancel");
  // Zero and negative ids give an empty text.
  EXPECT_EQ(texts.LookupText(0), "");
  EXPECT_EQ(texts.LookupText(-1), "");
  EXPECT_EQ(texts.LookupSectionText("OPTION", 60024), "Off");
  EXPECT_EQ(texts.LookupSectionText("MSG", "9001"), "Save the changed data first?");
  // The string form reaches keys that are not decimal numbers, such as 900C.
  EXPECT_EQ(texts.LookupSectionText("MSG", "900C"), "Five digits, please!");
  // An id is looked up only in the section named, so 101 from [OTHER] is not found under MSG.
  EXPECT_EQ(texts.LookupSectionText("MSG", 101), "");
  EXPECT_EQ(texts.LookupSectionText("msg", 9001), "Save the changed data first?");

  // In the second load, the first of two 101 lines wins and the repeated [OTHER] header is not
  // read, so 102 again comes from the built-in English.
  texts.LoadFromText("[other]\n101=first\n101=second\n[OTHER]\n102=later section\n");
  EXPECT_EQ(texts.LookupText(101), "first");
  EXPECT_EQ(texts.LookupText(102), "Cancel");
}

TEST(TextSource, SectionKeysReachSourcesThatKnowOnlyNumbers) {
  // This source answers only numeric section lookups. The base's string overload turns the decimal
  // key "9001" into 9001 and passes it on, and gives an empty text for a key that is not a whole
  // number or is empty.
  struct NumbersOnly : TextSource {
    Language ActiveLanguage() const override { return Language::English; }
    std::string LookupText(int) const override { return {}; }
    std::string LookupSectionText(std::string_view section, int id) const override {
      return std::string(section) + ":" + std::to_string(id);
    }
  };
  const NumbersOnly numbers_only;
  const TextSource& source = numbers_only;
  EXPECT_EQ(source.LookupSectionText("MSG", "9001"), "MSG:9001");
  EXPECT_EQ(source.LookupSectionText("MSG", "900C"), "");
  EXPECT_EQ(source.LookupSectionText("MSG", ""), "");
}

TEST(LanguageTexts, TextsAboveTenThousandFollowTheLanguage) {
  struct Case {
    int id;
    const char* english;
    const char* chinese;
  };
  // Texts above 10000 differ by language; 29114 and 10002 have no text in either language and come
  // back empty.
  const Case cases[] = {
      {10221, "&Roger Beep", "RB音(&R)"},
      {12014, "Roger Beep", "RB音"},
      {29001, "RB Tone", "RB音"},
      {29007, "&Stop", "停止(&S)"},
      {29100, "First Tone", "第一个音"},
      {29113, "Fourteenth Tone", "第十四个音"},
      {29200, "Off", "关"},
      {29201, "None", "无"},
      {29114, "", ""},
      {10002, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testing::ShippedTexts(Language::English).LookupText(c.id), c.english) << c.id;
    EXPECT_EQ(testing::ShippedTexts(Language::Chinese).LookupText(c.id), c.chinese) << c.id;
  }
}

TEST(LanguageTexts, ReadsTheFileOfTheActiveLanguageFromTheProgramFolder) {
  testing::TempDir dir;
  WriteFile(dir / "language/english.ini", "[OTHER]\r\n101=Fine\r\n");
  WriteFile(dir / "language/chinese.ini",
            "\xEF\xBB\xBF[OTHER]\r\n101=确定\r\n[BUILTIN]\r\n29006=播放(&P)\r\n");

  // The constructor reads language/english.ini under the folder given. SetActiveLanguage then
  // reads chinese.ini, skips its BOM, and also serves its [BUILTIN] text.
  LanguageTexts texts(dir.path(), Language::English);
  EXPECT_TRUE(texts.FileLoaded());
  EXPECT_EQ(texts.LookupText(101), "Fine");

  EXPECT_TRUE(texts.SetActiveLanguage(Language::Chinese));
  EXPECT_EQ(texts.ActiveLanguage(), Language::Chinese);
  EXPECT_EQ(texts.LookupText(101), "确定");
  EXPECT_EQ(texts.LookupText(29006), "播放(&P)");
  EXPECT_EQ(LanguageFilePath(Language::Chinese), std::filesystem::path("language/chinese.ini"));
}

TEST(LanguageTexts, TheBuiltInEnglishFillsAMissingFolderAndMissingTexts) {
  testing::TempDir dir;
  // With no language folder FileLoaded is false, yet Chinese stays the active language and every
  // lookup, keyed MSG and FIXED texts included, is answered in English.
  LanguageTexts texts(dir.path(), Language::Chinese);
  EXPECT_FALSE(texts.FileLoaded());
  EXPECT_EQ(texts.ActiveLanguage(), Language::Chinese);
  EXPECT_EQ(texts.LookupText(101), "OK");
  EXPECT_EQ(texts.LookupText(1144), "Del");
  EXPECT_EQ(texts.LookupSectionText(kMessageSection, 9001),
            "The data has been changed. Save it now?");
  EXPECT_EQ(texts.LookupText(29200), "Off");
  EXPECT_EQ(FixedText(texts, FixedTextId::FileError), "file error.");

  // A Chinese file without a text: that text in English, the others in Chinese.
  WriteFile(dir / "language/chinese.ini", "[OTHER]\n101=确定\n[FIXED]\nFileError=文件错误。\n");
  // Calling SetActiveLanguage again with the same language reads the file that has appeared since.
  ASSERT_TRUE(texts.SetActiveLanguage(Language::Chinese));
  EXPECT_EQ(texts.LookupText(101), "确定");
  EXPECT_EQ(texts.LookupText(102), "Cancel");
  EXPECT_EQ(FixedText(texts, FixedTextId::FileError), "文件错误。");
  EXPECT_EQ(FixedText(texts, FixedTextId::BandMismatch), "Band Error!");
  // 10001 is past the [OTHER] range, and the built-in English has no text for it either.
  EXPECT_EQ(texts.LookupText(10001), "");
}

TEST(LanguageTexts, TheBuiltInEnglishIsTheShippedFile) {
  // The macro ZRK71_SOURCE_DIR gives the source tree; the built-in copy must match the resource
  // file byte for byte.
  std::ifstream in(std::filesystem::path(ZRK71_SOURCE_DIR) / "resources/language/english.ini",
                   std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(BuiltInEnglishIni(), shipped);
}

TEST(LanguageTexts, LegacyEncodedFileGoesThroughTheDecoder) {
  testing::TempDir dir;
  const std::string gbk_ok = "\xC8\xB7\xB6\xA8";  // "确定" in GBK
  WriteFile(dir / "language/chinese.ini", "[OTHER]\r\n101=" + gbk_ok + "\r\n102=Cancel\r\n");

  std::string handed_over;
  // The decoder receives the raw file bytes. This one replaces the legacy bytes of 101's value
  // with the UTF-8 text and returns the whole file.
  const LegacyTextDecoder decoder = [&](std::string_view bytes) -> std::optional<std::string> {
    handed_over = std::string(bytes);
    std::string text(bytes);
    text.replace(text.find(gbk_ok), gbk_ok.size(), "确定");
    return text;
  };
  const LanguageTexts texts(dir.path(), Language::Chinese, decoder);
  EXPECT_EQ(texts.LookupText(101), "确定");
  // The whole file, from its first byte, is what is handed over.
  EXPECT_EQ(handed_over.substr(0, 7), "[OTHER]");

  // Without a decoder the ASCII parts still read.
  const LanguageTexts undecoded(dir.path(), Language::Chinese);
  EXPECT_EQ(undecoded.LookupText(102), "Cancel");
  // Without a decoder, the bytes that are not UTF-8 are repaired rather than passed on, so the
  // text is valid even though it is not the intended word.
  EXPECT_TRUE(IsValidUtf8(undecoded.LookupText(101)));
}

TEST(LanguageTexts, Utf8FileNeverGoesThroughTheDecoder) {
  bool called = false;
  const LegacyTextDecoder decoder = [&](std::string_view) -> std::optional<std::string> {
    called = true;
    return std::nullopt;
  };
  // A file that is valid UTF-8 after its BOM comes back with the BOM removed, and the decoder is
  // never asked.
  EXPECT_EQ(DecodeLanguageFile("\xEF\xBB\xBF[OTHER]\n1=频率\n", decoder), "[OTHER]\n1=频率\n");
  EXPECT_FALSE(called);
  // A decoder that fails (or returns malformed text) falls back to repairing the bytes.
  EXPECT_EQ(DecodeLanguageFile("1=\xC8", decoder), "1=\xEF\xBF\xBD");
  EXPECT_TRUE(called);
}

TEST(FixedText, TextsNamedByKeyFollowTheLanguage) {
  const TextSource& english = testing::ShippedTexts(Language::English);
  const TextSource& chinese = testing::ShippedTexts(Language::Chinese);
  struct Case {
    FixedTextId id;
    const char* english;
    const char* chinese;
  };
  const Case cases[] = {
      {FixedTextId::ReadConfirmation, "Read data from radio.\r\nDo you wish continue?",
       "从对讲机读取数据。\r\n是否继续？"},
      {FixedTextId::WriteConfirmation, "Write data to radio.\r\nDo you wish continue?",
       "向对讲机写入数据。\r\n是否继续？"},
      {FixedTextId::FileError, "file error.", "文件错误。"},
      {FixedTextId::SaveChangedQuestion, "File has been modify,save it now?",
       "当前文件已被修改，是否现在保存？"},
      {FixedTextId::ModelMismatch, "Model type is wrong. Overwrite?", "机型类型错误。"},
      {FixedTextId::CloseButton, "&Close", "关闭(&C)"},
      {FixedTextId::WarningTitle, "Warning", "警告"},
      {FixedTextId::TestMode5Offset, "MODE 5 Offset frequency", "MODE 5 频偏"},
  };
  for (const Case& c : cases) {
    // FixedTextKey names the id in the failure output.
    EXPECT_EQ(FixedText(english, c.id), c.english) << FixedTextKey(c.id);
    EXPECT_EQ(FixedText(chinese, c.id), c.chinese) << FixedTextKey(c.id);
  }
  EXPECT_EQ(FixedTextKey(FixedTextId::ReadProgressTitle), "ReadProgressTitle");
}

TEST(FixedText, EveryKeyIsInBothFilesInBothLanguages) {
  // Ids are taken to run from 0 to kFixedTextCount - 1. Those before kFirstTextOfBothLanguages
  // must differ between the two languages; those from it on must be identical in both.
  for (int i = 0; i < kFixedTextCount; ++i) {
    const auto id = static_cast<FixedTextId>(i);
    const std::string english = FixedText(testing::ShippedTexts(Language::English), id);
    const std::string chinese = FixedText(testing::ShippedTexts(Language::Chinese), id);
    EXPECT_FALSE(english.empty()) << FixedTextKey(id);
    EXPECT_FALSE(chinese.empty()) << FixedTextKey(id);
    if (id < kFirstTextOfBothLanguages) {
      EXPECT_NE(english, chinese) << FixedTextKey(id);
    } else {
      EXPECT_EQ(english, chinese) << FixedTextKey(id);
    }
  }
}

}  // namespace
}  // namespace zrk71
