/*
 * Exercises the CSV reader and writer. ReadCsv turns text into records that hold fields and a row
 * number, or fails as a whole on a misplaced quote. CsvLine writes one record back. CsvTextCell
 * and CsvTextCellValue put a guard on cell text that a spreadsheet would run as a formula, then
 * take it off again. Several tests feed CsvLine's output straight into ReadCsv, so the writer and
 * the reader must keep agreeing on quoting, blanks and line ends.
 */
#include "document/csv_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zrk71 {
namespace {

using Fields = std::vector<std::string>;

// One reader input and the field lists it must yield; what names the case in failure messages.
struct ReadCase {
  const char* what;
  std::string text;
  std::vector<Fields> records;
};

TEST(ReadCsv, QuotingLineEndsAndByteOrderMark) {
  const std::vector<ReadCase> cases{
      {"LF line ends", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"CR LF line ends, last line without one", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBFLocation,Name\r\n", {{"Location", "Name"}}},
      {"comma inside quotes", "\"a,b\",c\n", {{"a,b", "c"}}},
      {"doubled quotes", "\"say \"\"hi\"\"\",x\n", {{"say \"hi\"", "x"}}},
      {"line breaks inside quotes", "\"one\r\ntwo\nthree\",x\r\n", {{"one\r\ntwo\nthree", "x"}}},
      {"empty fields", ",,\n", {{"", "", ""}}},
      {"blank lines skipped", "a\n\n\r\nb\n", {{"a"}, {"b"}}},
      {"blanks around an unquoted field", " 438.5 ,\" A \"\n", {{"438.5", " A "}}},
      {"UTF-8 inside a field", "\"Zürich\",x\n", {{"Zürich", "x"}}},
  };
  for (const ReadCase& c : cases) {
    const auto records = ReadCsv(c.text);
    ASSERT_TRUE(records) << c.what;
    std::vector<Fields> fields;
    // Only the fields are compared here, so the row numbers checked in the next test play no part
    // in this one.
    for (const CsvRecord& record : *records) fields.push_back(record.fields);
    EXPECT_EQ(fields, c.records) << c.what;
  }
}

TEST(ReadCsv, RowsAreNumberedAsASpreadsheetShowsThem) {
  // The quoted field spans two physical lines, yet "three" is row 3, not 4: rows count records,
  // not line breaks.
  const auto records = ReadCsv("h\n\"two\nlines\"\nthree\n");
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 3u);
  EXPECT_EQ((*records)[0].row, 1);
  EXPECT_EQ((*records)[1].row, 2);
  EXPECT_EQ((*records)[2].row, 3);
}

TEST(ReadCsv, QuotesOutOfPlaceAreRefused) {
  // The three cases are an opening quote that is never closed, a quote inside an unquoted field,
  // and text after a closing quote. Each makes ReadCsv fail rather than return part of the
  // records.
  for (const char* text : {"a,b\n\"1,2\n3,4\n", "a,b\"c\n", "\"a\"b,c\n"}) {
    EXPECT_FALSE(ReadCsv(text)) << text;
  }
}

// What a spreadsheet would run as a formula gets a "'" before it and stays text; a sign alone
// and numbers stay as they are, and the "'" comes off when the cell is read back.
TEST(CsvTextCell, FormulasStayTextAndReadBack) {
  struct Case {
    std::string value;
    std::string cell;
  };
  const std::vector<Case> cases{
      {"=1+2", "'=1+2"},       {"+1", "'+1"},  {"-1-2", "'-1-2"}, {"@SUM(A1)", "'@SUM(A1)"},
      {"\tx", "'\tx"},        {"\rx", "'\rx"}, {"+", "+"},         {"-", "-"},
      {"ttyUSB0", "ttyUSB0"}, {"", ""},        {"'=x", "''=x"}, {"'x", "'x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CsvTextCell(c.value), c.cell) << c.value;
    // Reading the cell back must give the value again. So "'=x" gains a second "'" and only one
    // comes off, while "'x" needs no guard because "x" is no formula.
    EXPECT_EQ(CsvTextCellValue(CsvTextCell(c.value)), c.value) << c.value;
  }
}

TEST(CsvLine, QuotesOnlyWhereNeededAndReadsBack) {
  struct LineCase {
    Fields fields;
    std::string line;
  };
  const std::vector<LineCase> cases{
      {{"1", "RPT", "438.500000"}, "1,RPT,438.500000\r\n"},
      {{"", "a,b"}, ",\"a,b\"\r\n"},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\"\r\n"},
      {{"two\nlines", "x"}, "\"two\nlines\",x\r\n"},
      {{" padded "}, "\" padded \"\r\n"},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(CsvLine(c.fields), c.line);
    // The padded field is quoted because the reader trims blanks around an unquoted field, as the
    // first test shows. An empty field needs no quotes. The trip back through ReadCsv must give
    // the same single record.
    const auto back = ReadCsv(c.line);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ(back->front().fields, c.fields);
  }
}

}  // namespace
}  // namespace zrk71
