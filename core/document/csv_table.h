#pragma once
// Comma-separated text (RFC 4180) as records of fields, and fields as one line of such text; the
// same with another separator (the tab of text copied from a spreadsheet).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zrk71 {

struct CsvRecord {
  int row = 0;  // 1 for the file's first record, as a spreadsheet numbers its rows
  std::vector<std::string> fields;
};

// The records of comma-separated text: quoted fields with doubled quotes, commas and line
// breaks inside quotes, LF or CR LF line ends, an optional UTF-8 byte-order mark. Blank lines
// are skipped and blanks around an unquoted field dropped. nullopt when a quote stands inside
// an unquoted field or after a closing quote, or when the text ends inside a quoted field (a
// file cut short, or not comma-separated text at all).
std::optional<std::vector<CsvRecord>> ReadCsv(std::string_view text, char separator = ',');

// One line of comma-separated text ending in CR LF. A field holding the separator, a quote, a
// line break or blanks at either end is quoted, its quotes doubled.
std::string CsvLine(std::span<const std::string> fields, char separator = ',');

// A text cell that a spreadsheet opens as text: one starting with "=", "+", "-", "@", a tab or
// a CR would be run as a formula ("=1+2", "@SUM(...)", "-2+3"), so it gets a leading "'", which
// the spreadsheet shows as nothing. Only text goes through here: a number the format needs as a
// number ("-0.600000") or a sign of its own ("+" and "-" alone, which no spreadsheet runs) is
// written as it is.
std::string CsvTextCell(std::string_view value);
// The reverse, for a cell read back: the value without the "'" that CsvTextCell put before it.
std::string_view CsvTextCellValue(std::string_view cell);

}  // namespace zrk71
