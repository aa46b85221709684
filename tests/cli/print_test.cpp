// zrk71-cli print: the PDF read back as text (pdftotext, pdfinfo): the header, every printed
// channel's name and frequency in order, the pages of 200 channels, the chosen rows and
// columns, the Chinese texts of a --lang zh printout, the pocket card, names no font holds, and
// what it refuses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "support/tool_process.h"

namespace zrk71 {
namespace {

// The tool has no print command where it is built without Qt.
#ifdef ZRK71_WITH_PRINT

using testing::Cli;
using testing::ReadText;
using testing::RunProgram;
using testing::TempDir;
using testing::ToolResult;
using testing::WriteText;

// The frequency of channel `n` of the plan below.
std::string FrequencyOf(int n) {
  // 25 kHz apart from 438.025 MHz, wrapping round to 430 MHz at the band's top.
  const int inBand = 430000 + (8000 + 25 * n) % 10000;
  return std::to_string(inBand / 1000) + "." + std::to_string(inBand % 1000 / 100) +
         std::to_string(inBand % 100 / 10) + std::to_string(inBand % 10) + "00";
}

// A data file with channels 1 to `count`, named R1, R2, ..., made by the tool's CSV import.
void WritePlan(const TempDir& dir, int count) {
  std::string csv = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq\r\n";
  for (int n = 1; n <= count; ++n) {
    csv += std::to_string(n) + ",R" + std::to_string(n) + "," + FrequencyOf(n) + ",,," +
           (n % 2 ? "Tone,88.5" : ",") + "\r\n";
  }
  WriteText(dir / "plan.csv", csv);
  const ToolResult imported = Cli(dir, "csv-import plan.csv -o plan.dat");
  ASSERT_EQ(imported.status, 0) << imported.err;
}

std::string PdfText(const TempDir& dir, const std::string& pdf) {
  const ToolResult text = RunProgram(dir, "pdftotext", "-layout " + pdf + " -");
  EXPECT_EQ(text.status, 0) << text.err;
  return text.out;
}

int PdfPages(const TempDir& dir, const std::string& pdf) {
  const ToolResult info = RunProgram(dir, "pdfinfo", pdf);
  EXPECT_EQ(info.status, 0) << info.err;
  const std::size_t at = info.out.find("Pages:");
  if (at == std::string::npos) return -1;
  return std::stoi(info.out.substr(at + 6));
}

struct Row {
  std::string number;
  std::string name;
  std::string frequency;
  bool operator==(const Row&) const = default;
};

// The lines of the list that begin with a channel number, as number, name, frequency.
std::vector<Row> ChannelRows(const std::string& text) {
  std::vector<Row> rows;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    Row row;
    if (!(words >> row.number >> row.name >> row.frequency)) continue;
    if (row.number.find_first_not_of("0123456789") != std::string::npos) continue;
    rows.push_back(row);
  }
  return rows;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(PrintCommandTest, TwoHundredChannelsPrintInOrderOnPagesWithHeaderAndNumbers) {
  TempDir dir;
  WritePlan(dir, 200);
  const ToolResult printed = Cli(dir, "print plan.dat -o plan.pdf");
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printed.out, "");
  EXPECT_TRUE(ReadText(dir / "plan.pdf").starts_with("%PDF-"));

  const std::string text = PdfText(dir, "plan.pdf");
  std::vector<Row> expected;
  for (int n = 1; n <= 200; ++n) {
    expected.push_back({std::to_string(n), "R" + std::to_string(n), FrequencyOf(n)});
  }
  EXPECT_EQ(ChannelRows(text), expected) << text;

  // A4 portrait holds the 200 rows on five pages, each with the header and its number.
  const int pages = PdfPages(dir, "plan.pdf");
  EXPECT_EQ(pages, 5);
  EXPECT_EQ(Count(text, "ZR-K71TAX Channel Plan"), std::size_t(pages));
  EXPECT_EQ(Count(text, "File: plan.dat"), std::size_t(pages));
  EXPECT_EQ(Count(text, "Band: UHF{Rx(430 - 440 MHz)"), std::size_t(pages));
  for (int page = 1; page <= pages; ++page) {
    EXPECT_EQ(Count(text, "Page " + std::to_string(page) + " of " + std::to_string(pages)), 1u);
  }
  for (const char* title : {"CH", "Name", "RX Freq", "TX Freq", "Offset", "Decode", "Encode"}) {
    EXPECT_EQ(Count(text, title), std::size_t(pages)) << title;
  }
}

TEST(PrintCommandTest, TheChosenRowsAndColumnsOnLetterLandscape) {
  TempDir dir;
  WritePlan(dir, 30);
  const ToolResult printed = Cli(
      dir, "print plan.dat -o plan.pdf --channels 3-5,28,150 --columns number,name,rx "
           "--paper letter --orientation landscape");
  ASSERT_EQ(printed.status, 0) << printed.err;
  const std::string text = PdfText(dir, "plan.pdf");
  EXPECT_EQ(ChannelRows(text), (std::vector<Row>{{"3", "R3", FrequencyOf(3)},
                                                 {"4", "R4", FrequencyOf(4)},
                                                 {"5", "R5", FrequencyOf(5)},
                                                 {"28", "R28", FrequencyOf(28)}}));
  EXPECT_EQ(text.find("TX Freq"), std::string::npos);
  const ToolResult info = RunProgram(dir, "pdfinfo", "plan.pdf");
  EXPECT_NE(info.out.find("792 x 612 pts (letter)"), std::string::npos) << info.out;
}

TEST(PrintCommandTest, ChineseTextsPrintInAFontThatHasThemAndIsEmbedded) {
  TempDir dir;
  WritePlan(dir, 10);
  const ToolResult printed = Cli(dir, "print plan.dat -o plan.pdf --lang zh --settings");
  ASSERT_EQ(printed.status, 0) << printed.err;
  const std::string text = PdfText(dir, "plan.pdf");
  for (const char* chinese : {"ZR-K71TAX 信道表", "文件：plan.dat", "信道", "接收频率",
                              "发射频率", "名称", "功率", "第 1 页，共 ", "功能设置",
                              "可编程按键", "五音身份"}) {
    EXPECT_NE(text.find(chinese), std::string::npos) << chinese << "\n" << text;
  }
  // pdffonts: name, type, encoding, then "emb sub uni object ID"; every font is embedded.
  const ToolResult fonts = RunProgram(dir, "pdffonts", "plan.pdf");
  EXPECT_NE(fonts.out.find("WenQuanYi"), std::string::npos) << fonts.out;
  std::istringstream lines(fonts.out.substr(fonts.out.find("\n---") + 1));
  std::string line;
  std::getline(lines, line);  // the rule under the titles
  int listed = 0;
  while (std::getline(lines, line)) {
    std::vector<std::string> words;
    std::istringstream split(line);
    for (std::string word; split >> word;) words.push_back(word);
    if (words.size() < 6) continue;
    ++listed;
    EXPECT_EQ(words[words.size() - 5], "yes") << line;
  }
  EXPECT_GT(listed, 0) << fonts.out;
}

TEST(PrintCommandTest, ThePocketCardCarriesTheChannelsAndTheBacksTheKeys) {
  TempDir dir;
  WritePlan(dir, 16);
  const ToolResult printed = Cli(dir, "print plan.dat -o card.pdf --card");
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(PdfPages(dir, "card.pdf"), 2);  // the cards, then their backs
  const ToolResult front = RunProgram(dir, "pdftotext", "-l 1 card.pdf -");
  for (int n = 1; n <= 16; ++n) {
    EXPECT_NE(front.out.find("R" + std::to_string(n) + "\n"), std::string::npos) << n;
  }
  EXPECT_NE(front.out.find(FrequencyOf(16)), std::string::npos);
  EXPECT_NE(front.out.find("88.5"), std::string::npos);
  const ToolResult back = RunProgram(dir, "pdftotext", "-f 2 card.pdf -");
  EXPECT_NE(back.out.find("Keys (mode 1 / mode 2) and settings"), std::string::npos) << back.out;
  EXPECT_NE(back.out.find("P6"), std::string::npos);
}

// Two names of characters that none of the machine's fonts holds: Qt's font engine looks through
// every font for them and warns of each that lacks OpenType tables.
TEST(PrintCommandTest, NamesNoFontHoldsPrintWithoutFontWarnings) {
  TempDir dir;
  WriteText(dir / "odd.yaml",
            "model: ZRK71TA\nband: 1\nchannels:\n"
            "  1:\n    rx: 435.00000\n    tx: 435.00000\n    name: !raw DE84BD8600\n"
            "  2:\n    rx: 435.02500\n    tx: 435.02500\n    name: !raw DE81B2E500\n");
  const ToolResult imported = Cli(dir, "import odd.yaml -o odd.dat");
  ASSERT_EQ(imported.status, 0) << imported.err;
  const ToolResult printed = Cli(dir, "print odd.dat -o odd.pdf");
  EXPECT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printed.err.find("OpenType"), std::string::npos) << printed.err;
  EXPECT_EQ(PdfPages(dir, "odd.pdf"), 1);
}

TEST(PrintCommandTest, RefusesWhatCannotBePrinted) {
  TempDir dir;
  WritePlan(dir, 3);
  struct Case {
    const char* arguments;
    int status;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           {"print plan.dat -o x.pdf --channels 50-60", 1, "nothing to print"},
           {"print plan.dat -o x.pdf --channels 0-3", 2, "1 to 203"},
           {"print plan.dat -o x.pdf --columns name,colour", 2, "unknown column \"colour\""},
           {"print plan.dat -o x.pdf --columns number,,name", 2,
            "\"number,,name\" has an empty column name: give the columns separated by single "
            "commas"},
           {"print plan.dat -o x.pdf --paper A3", 2, "A3"},
           {"print plan.dat -o x.pdf --lang fr", 2, "fr"},
           {"print missing.dat -o x.pdf", 1, "missing.dat"},
           {"print plan.dat -o plan.dat", 1, "is the input file"},
           {"print plan.dat -o nofolder/x.pdf", 1, "cannot write nofolder/x.pdf"},
       }) {
    const ToolResult result = Cli(dir, c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments << "\n" << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.arguments << "\n" << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.pdf")) << c.arguments;
  }
}

#endif

}  // namespace
}  // namespace zrk71
