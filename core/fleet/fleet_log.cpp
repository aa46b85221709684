/*
 * Builds the fleet's CSV log and appends rows to it. ReadLog checks the target: a missing file in
 * an existing folder is accepted, a folder or non-regular file is refused, and an existing file
 * must start with the log's header line. FleetLogProblem runs that check on its own;
 * AppendFleetLog repeats it, adds the rows after the present bytes and rewrites the whole file, or
 * writes header and rows to a stream. kMaxFleetLogSize bounds both the read and the file after
 * appending.
 */
#include "fleet/fleet_log.h"

#include <cstdio>

#include "document/csv_table.h"

namespace zrk71 {

namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

// Pads to two digits: 7 gives "07".
std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// The column names as one CSV line; ReadLog relies on CsvLine ending it with CR LF.
std::string Header() {
  const std::vector<std::string> columns(kFleetLogColumns.begin(), kFleetLogColumns.end());
  return CsvLine(columns);
}

// The log's present bytes (none for a new file), or the problem.
std::string ReadLog(const std::filesystem::path& path, const TextSource& texts, FileSystem& files,
                    std::string& bytes) {
  const auto cannotWrite = [&](const std::error_code& error) {
    return FillText(texts.LookupText(kTextFleetLogCannotWrite), {path.string(), error.message()});
  };
  switch (files.Kind(path)) {
    case FileKind::Missing: {
      // For a new file the folder must exist (the current folder when the path has none) so the
      // later write can create the file; bytes stay empty.
      const std::filesystem::path folder =
          path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
      if (files.Kind(folder) != FileKind::Directory) {
        return cannotWrite(std::make_error_code(std::errc::no_such_file_or_directory));
      }
      return {};
    }
    case FileKind::Directory:
      return cannotWrite(std::make_error_code(std::errc::is_a_directory));
    case FileKind::Other:
      return cannotWrite(make_error_code(FileErrc::NotARegularFile));
    case FileKind::Regular:
      break;
  }
  const FileContent content = files.ReadFile(path, kMaxFleetLogSize);
  if (content.Error == make_error_code(FileErrc::TooLarge)) {
    return FillText(texts.LookupText(kTextFleetLogTooLarge),
                    {path.string(), std::to_string(kMaxFleetLogSize / kMegabyte)});
  }
  if (!content) return cannotWrite(content.Error);
  bytes.assign(content.Bytes.begin(), content.Bytes.end());
  // Rows are added only to a log of these columns: never to a data file named by mistake.
  std::string header = Header();
  // The header is compared with either CR LF or LF after it, so a log whose line ends were changed
  // to LF is still accepted.
  header.resize(header.size() - 2);  // without its CR LF
  const std::string_view start(bytes);
  // An existing empty file is accepted; AppendFleetLog then starts it with the header.
  if (!bytes.empty() && !(start.starts_with(header + "\r\n") || start.starts_with(header + "\n"))) {
    return FillText(texts.LookupText(kTextFleetLogNotALog), {path.string()});
  }
  return {};
}

}  // namespace

std::string FleetLogLines(const std::vector<FleetLogRow>& rows) {
  std::string lines;
  for (const FleetLogRow& row : rows) {
    const std::tm& t = row.when;
    // tm_year counts from 1900 and tm_mon from 0, hence the added 1900 and 1 (tm_mon 0 gives
    // "01").
    std::vector<std::string> fields{
        std::to_string(t.tm_year + 1900) + "-" + TwoDigits(t.tm_mon + 1) + "-" +
            TwoDigits(t.tm_mday),
        TwoDigits(t.tm_hour) + ":" + TwoDigits(t.tm_min) + ":" + TwoDigits(t.tm_sec),
        CsvTextCell(row.port),
        CsvTextCell(row.model),
        row.bandCode < 0 ? std::string() : std::to_string(row.bandCode),
    };
    // The text columns stay text in a spreadsheet (a port named "=1+2"); the date, time, band
    // and blocks are numbers this program writes.
    for (const IdentityKey key : kIdentityKeys) {
      // A key the radio did not set gives an empty cell.
      fields.push_back(CsvTextCell(row.identity[key].value_or("")));
    }
    fields.push_back(row.result);
    fields.push_back(std::to_string(row.blocks));
    fields.push_back(CsvTextCell(row.backup));
    fields.push_back(CsvTextCell(row.message));
    lines += CsvLine(fields);
  }
  return lines;
}

std::string FleetLogProblem(const std::filesystem::path& path, const TextSource& texts,
                            FileSystem& files) {
  // A stream path is not checked and reports no problem.
  if (files.IsStream(path)) return {};
  std::string bytes;
  return ReadLog(path, texts, files, bytes);
}

std::string AppendFleetLog(const std::filesystem::path& path, const std::vector<FleetLogRow>& rows,
                           const TextSource& texts, FileSystem& files) {
  const auto written = [&](const FileStatus& status) {
    if (status) return std::string();
    return FillText(texts.LookupText(kTextFleetLogCannotWrite), {path.string(), status.Reason()});
  };
  if (files.IsStream(path)) {
    // A stream gets the header and the rows on every call; nothing is read from it first.
    const std::string text = Header() + FleetLogLines(rows);
    return written(files.WriteStream(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
  }
  std::string bytes;
  if (std::string problem = ReadLog(path, texts, files, bytes); !problem.empty()) return problem;
  // A new or empty file starts with the header.
  if (bytes.empty()) bytes = Header();
  // When the last line has no line end, CR LF is added so the first new row starts a line of its
  // own.
  if (bytes.back() != '\n') bytes += "\r\n";
  bytes += FleetLogLines(rows);
  // The size is checked after appending, so nothing is written when the rows would take the log
  // past kMaxFleetLogSize.
  if (bytes.size() > kMaxFleetLogSize) {
    return FillText(texts.LookupText(kTextFleetLogTooLarge),
                    {path.string(), std::to_string(kMaxFleetLogSize / kMegabyte)});
  }
  // The whole log, old bytes and new rows together, replaces the file in one atomic write.
  return written(files.WriteFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
}

}  // namespace zrk71
