/*
 * Turns separated text into numbered records through the csv parser's callbacks, and turns fields
 * back into one quoted line. ReadCsv strips a byte-order mark and runs a strict parser. Its field
 * callback appends to a Collector, and its record callback moves those fields into a record
 * numbered from 1. Any byte the parser does not consume, or a failed finish, gives nullopt.
 * CsvTextCell and CsvTextCellValue undo each other around a leading "'" that stops a spreadsheet
 * from running text as a formula.
 */
#include "document/csv_table.h"

#include <csv.h>

#include <memory>

namespace zrk71 {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct Collector {
  std::vector<CsvRecord> records;
  std::vector<std::string> fields;
  int row = 0;
};

void FieldEnds(void* data, std::size_t size, void* collector) {
  auto& c = *static_cast<Collector*>(collector);
  // An empty field becomes an empty string without reading `data`.
  c.fields.emplace_back(size == 0 ? std::string() : std::string(static_cast<char*>(data), size));
}

void RecordEnds(int, void* collector) {
  auto& c = *static_cast<Collector*>(collector);
  // The pre-increment numbers records 1, 2, 3. The moved-from vector is left in an unspecified
  // state, so it is cleared before the next record's fields arrive.
  c.records.push_back({++c.row, std::move(c.fields)});
  c.fields.clear();
}

struct ParserDeleter {
  void operator()(csv_parser* parser) const {
    // csv_free releases the parser's own buffers. The delete then frees the struct allocated with
    // new in ReadCsv.
    csv_free(parser);
    delete parser;
  }
};

}  // namespace

std::optional<std::vector<CsvRecord>> ReadCsv(std::string_view text, char separator) {
  // Only one mark is removed, and only at the very start.
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser{});
  // Strict: a quote out of place or never closed leaves the fields of a row uncertain.
  if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) return std::nullopt;
  csv_set_delim(parser.get(), static_cast<unsigned char>(separator));
  Collector collector;
  // csv_parse returns the number of bytes it consumed. A smaller count means strict mode stopped
  // at a misplaced quote.
  if (csv_parse(parser.get(), text.data(), text.size(), FieldEnds, RecordEnds, &collector) !=
      text.size()) {
    return std::nullopt;
  }
  // csv_fini emits the last field and record when the text lacks a final line end. With
  // CSV_STRICT_FINI it fails when a quoted field is still open.
  if (csv_fini(parser.get(), FieldEnds, RecordEnds, &collector) != 0) return std::nullopt;
  return std::move(collector.records);
}

namespace {
bool StartsFormula(std::string_view value) {
  if (value.empty()) return false;
  // "+" or "-" alone is a sign the channel list's Duplex column needs, and no spreadsheet runs.
  if (value.size() == 1 && (value[0] == '+' || value[0] == '-')) return false;
  // "" and "-" give false, while "-2+3", "=1" and "@SUM(A1)" give true.
  return std::string_view("=+-@\t\r").find(value.front()) != std::string_view::npos;
}

// A formula, or a value that itself starts with the "'" CsvTextCell puts before one (so that
// it keeps that "'" when read back).
bool NeedsMark(std::string_view value) {
  // "'=1" needs a mark, so it is written "''=1". Reading it back strips one "'" and gives "'=1"
  // again.
  return StartsFormula(value) || (value.starts_with('\'') && StartsFormula(value.substr(1)));
}
}  // namespace

std::string CsvTextCell(std::string_view value) {
  return NeedsMark(value) ? "'" + std::string(value) : std::string(value);
}

std::string_view CsvTextCellValue(std::string_view cell) {
  // "'abc" stays as it is, because "abc" would never get a mark. "''=1" loses one "'".
  if (cell.starts_with('\'') && NeedsMark(cell.substr(1))) return cell.substr(1);
  return cell;
}

std::string CsvLine(std::span<const std::string> fields, char separator) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string& field = fields[i];
    if (i > 0) line += separator;
    // Blanks at either end force quotes, because ReadCsv drops blanks around an unquoted field.
    const bool quoted = field.find_first_of("\"\r\n") != std::string::npos ||
                        field.find(separator) != std::string::npos ||
                        (!field.empty() && (field.front() == ' ' || field.front() == '\t' ||
                                            field.back() == ' ' || field.back() == '\t'));
    if (!quoted) {
      line += field;
      continue;
    }
    line += '"';
    for (const char c : field) {
      // Each quote is doubled, so a"b is written "a""b".
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  line += "\r\n";
  return line;
}

}  // namespace zrk71
