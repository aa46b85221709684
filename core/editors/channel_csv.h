#pragma once
// Channel lists in the comma-separated format most radio programmers read and write: one row
// per memory channel, columns read by their header names. Reading turns each row into a channel
// record as the channel editor would store it, or refuses it, and says why; writing reports what
// the format cannot hold. docs/csv.md lists the mapping of every column both ways.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/band.h"
#include "base/file_system.h"
#include "records/channel_record.h"

namespace zrk71 {

class TextSource;
struct Workspace;

// The columns of the format, in the order a file is written.
inline constexpr std::array<std::string_view, 21> kChannelCsvColumns{
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

enum class CsvRowStatus { Imported, Adjusted, Refused };

enum class CsvNoteKind {
  // Why a row is refused.
  NotANumber,          // column, value
  LocationOutOfRange,  // value
  LocationRepeated,    // value (the location), stored (the row that gave it first)
  OutOfBand,           // column, value (MHz), stored (the bands' ranges, one per line)
  TransmitOutOfRange,  // value (the transmit frequency asked for, MHz), stored (the range)
  NotUnderstood,       // column, value
  NotADcsCode,         // column, value (digits, but no octal code of one to three digits)
  NameRefused,         // value (a character no name box takes, or more than five)
  ToneOutOfRange,      // column, value (Hz, outside the own tone's 50.0 to 260.0)
  // What was changed to fit the radio.
  NameFitted,          // value, stored (the name kept)
  FrequencyRounded,    // column, value, stored (MHz)
  ToneNearest,         // column, value, stored (the table tone, Hz)
  ToneOwn,             // column, value (kept as the channel's own tone)
  ReverseToneSquelch,  // value (TSQL-R or DTCS-R)
  StepMapped,          // value (kHz), choice (Step)
  PowerMapped,         // value, choice (Power)
  ModeMapped,          // value, choice (Bandwidth)
  SkipMapped,          // value
};

struct CsvNote {
  CsvNoteKind kind = CsvNoteKind::NotANumber;
  std::string column;
  std::string value;   // the file's text
  std::string stored;  // what is kept instead, as text
  int choice = 0;      // what is kept instead, as a stored Step, Power or Bandwidth value
  bool operator==(const CsvNote&) const = default;
};

struct ChannelCsvRow {
  int row = 0;       // the file's row, the header being row 1
  int location = 0;  // the channel number; 0 when unreadable
  CsvRowStatus status = CsvRowStatus::Imported;
  std::vector<CsvNote> notes;  // refused: the one reason; adjusted: every change
  ChannelRecord record;        // the channel to store, unless refused
  bool replaces = false;       // an existing channel of that number will be replaced
};

enum class CsvFileProblem { None, NotCsv, MissingColumn, Empty, Utf16 };

struct ChannelCsvImport {
  CsvFileProblem problem = CsvFileProblem::None;
  std::string missingColumn;
  std::vector<ChannelCsvRow> rows;  // rows whose cells are all empty are left out

  int Count(CsvRowStatus status) const;
  // Imported or adjusted: the rows that will be stored.
  int StoredCount() const;
};

// Reads a channel list. Rows are checked against the band limits of the radio; `existing` tells
// which rows replace a channel.
ChannelCsvImport ReadChannelCsv(std::string_view text, const BandTable& bands,
                                const ChannelTable& existing);
// Rows pasted into the channel grid from a spreadsheet or from the grid itself: tab-separated,
// with a header line naming the columns (any of the columns above, in any order) or without one
// (then in the order above, or a single column of frequencies). The rows go to the channels from
// `firstRow` down, whatever a Location column says; a row that would go beyond channel 200 is
// refused as a location out of range.
ChannelCsvImport ReadChannelRowsText(std::string_view text, int firstRow, const BandTable& bands,
                                     const ChannelTable& existing);
// The channels of `rows` (1 to 200, in use) as tab-separated text with a header line, as the
// grid's Copy puts them on the system clipboard.
std::string WriteChannelRowsText(const ChannelTable& table, std::span<const int> rows);
// Stores every row that is not refused: an existing channel of its number is overwritten, a new
// one appended. Returns the number of channels stored.
int ApplyChannelCsv(const ChannelCsvImport& import, ChannelTable& table);

// What the format cannot hold of a channel.
enum class CsvLostField {
  Signalling,
  PttId,
  BusyLock,
  Scrambler,
  Bandwidth20k,
  Reverse,
  TalkAround,
  SquelchMode,
  ShiftOfForbiddenTx,
};

struct ChannelCsvLoss {
  int channel = 0;
  std::vector<CsvLostField> fields;
  bool operator==(const ChannelCsvLoss&) const = default;
};

struct ChannelCsvExport {
  std::string text;  // the header and one row per channel 1 to 200 in use, CR LF line ends
  int channelCount = 0;
  std::vector<ChannelCsvLoss> losses;  // channels with something the file does not hold
};

// The memory channels 1 to 200 in ascending order; VFO1, VFO2 and TRF are not part of the
// format.
ChannelCsvExport WriteChannelCsv(const ChannelTable& table);

// A channel list is a few kilobytes; anything far larger is not one.
inline constexpr std::size_t kMaxCsvFileSize = 4 * 1024 * 1024;

// What a CSV file gives, or the system's reason it could not be read or written.
template <class Result>
struct [[nodiscard]] CsvFileResult {
  std::optional<Result> Value;
  std::error_code Error;
  explicit operator bool() const { return Value.has_value(); }
  const Result& operator*() const { return *Value; }
  const Result* operator->() const { return &*Value; }
  // "No such file or directory", "No space left on device", ...
  std::string Reason() const { return Error.message(); }
};

// The file at `path` read against the workspace's band limits and channels; no value when it
// cannot be read from disk or is larger than kMaxCsvFileSize.
CsvFileResult<ChannelCsvImport> ReadChannelCsvFile(const std::filesystem::path& path,
                                                   const Workspace& workspace,
                                                   const FileSystem& files = RealFileSystem());
// Stores the rows into the working channels as the one undo step "Import CSV"; returns the number
// of channels stored.
int ImportChannelCsv(const ChannelCsvImport& import, Workspace& workspace);
// Writes the working channels to `path`, replacing a file only by a complete new one; no value
// when it cannot be written.
CsvFileResult<ChannelCsvExport> WriteChannelCsvFile(const Workspace& workspace,
                                                    const std::filesystem::path& path,
                                                    FileSystem& files = RealFileSystem());

// Language texts of the window and the command line around an import or export.
inline constexpr int kTextCsvNothingImported = 7009;
inline constexpr int kTextCsvImportMenu = 7050;
inline constexpr int kTextCsvExportMenu = 7051;
inline constexpr int kTextCsvImportCaption = 7052;
inline constexpr int kTextCsvRowHeading = 7053;
inline constexpr int kTextCsvChannelHeading = 7054;
inline constexpr int kTextCsvStatusHeading = 7055;
inline constexpr int kTextCsvExistingHeading = 7056;
inline constexpr int kTextCsvReasonHeading = 7057;
inline constexpr int kTextCsvReplacedMark = 7058;
inline constexpr int kTextCsvFilterName = 7059;
inline constexpr int kTextCsvExportCaption = 7060;
inline constexpr int kTextCsvCannotWrite = 7061;
inline constexpr int kTextCsvEmpty = 7104;
inline constexpr int kTextCsvUtf16 = 7105;
inline constexpr int kTextCsvNotADcsCode = 7106;  // %1 "%2" is not a DCS code ...
inline constexpr int kTextCsvTooLarge = 7107;     // %1 is larger than %2 MB ...

// Texts in the user's language.
std::string CsvStatusText(CsvRowStatus status, const TextSource& texts);
std::string CsvNoteText(const CsvNote& note, const TextSource& texts);
// The receive frequency of a row that will be stored, "438.50000"; empty for a refused row.
std::string CsvRowFrequency(const ChannelCsvRow& row);
// Every note of a row, one sentence after the other.
std::string CsvReasonText(const ChannelCsvRow& row, const TextSource& texts);
// "Row 3, channel 5: Adjusted. Name ..." with "(replaces channel 5)" where it does.
std::string CsvRowReportLine(const ChannelCsvRow& row, const TextSource& texts);
// "4 imported, 1 adjusted, 1 refused."
std::string CsvImportSummary(const ChannelCsvImport& import, const TextSource& texts);
// Why a file could not be read; empty when it could.
std::string CsvProblemText(const ChannelCsvImport& import, const TextSource& texts);
// Why the file `fileName` could not be read from the disk, when the reason is ours: larger than
// kMaxCsvFileSize, with the limit. Empty for the system's reasons.
std::string CsvReadFailureText(const std::error_code& error, const std::string& fileName,
                               const TextSource& texts);
// "Channel 5: the file cannot hold signalling, PTT ID."
std::string CsvLossText(const ChannelCsvLoss& loss, const TextSource& texts);
// "12 channels written to FILE."
std::string CsvExportSummary(const ChannelCsvExport& written, const std::string& fileName,
                             const TextSource& texts);

}  // namespace zrk71
