#pragma once
// The log of a fleet's programming: a CSV file that gains one row per radio and run (date and
// time, port, model, band, the identity values written, the result, the blocks written, the
// backup and the message of a failure). Dealers keep it for their customers.
#include <array>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fleet/fleet_identity.h"
#include "base/file_system.h"
#include "base/texts.h"

namespace zrk71 {

// The log's columns, its first row.
inline constexpr std::array<std::string_view, 12> kFleetLogColumns{
    "date",          "time",   "port",   "model",  "band",   "dtmf.id", "five-tone.self-id",
    "power-on-text", "result", "blocks", "backup", "message"};

struct FleetLogRow {
  std::tm when{};  // local time
  std::string port;
  std::string model;  // as the radio said it; empty when it never answered
  int bandCode = -1;  // -1: not known
  RadioIdentityValues identity;
  std::string result;  // FleetResultKey
  int blocks = 0;      // blocks written
  std::string backup;  // the backup's data file, with its folder
  std::string message;
};

// The log's text of rows, CR LF line ends: "2026-12-13,14:02:09,/dev/ttyUSB0,ZRK71TA,0,101,...".
std::string FleetLogLines(const std::vector<FleetLogRow>& rows);

// A log file grows to no more than this.
inline constexpr std::size_t kMaxFleetLogSize = 16 * 1024 * 1024;

// Whether rows can be added to the log at `path`, asked before any radio is programmed: empty
// when they can (a new file in a folder that exists, a log of these columns, a stream), the
// problem in the user's words otherwise (a file that is not such a log, one too large).
std::string FleetLogProblem(const std::filesystem::path& path, const TextSource& texts,
                            FileSystem& files = RealFileSystem());
// Adds the rows to the log: a stream is written to; a file (a new one starting with the column
// row) is replaced by the safe save with the rows added, so that a failure leaves it as it was.
// Empty on success, the problem in the user's words otherwise.
std::string AppendFleetLog(const std::filesystem::path& path, const std::vector<FleetLogRow>& rows,
                           const TextSource& texts, FileSystem& files = RealFileSystem());

inline constexpr int kTextFleetLogNotALog = 7640;    // %1 the file
inline constexpr int kTextFleetLogTooLarge = 7641;   // %1 the file, %2 megabytes
inline constexpr int kTextFleetLogCannotWrite = 7642;  // %1 the file, %2 the reason

}  // namespace zrk71
