/*
 * Tests for the channel CSV format. ReadChannelCsv parses text against band limits and the
 * existing table into a ChannelCsvImport. The import holds either a file-level problem or one row
 * per data line, each Imported, Adjusted or Refused with its reasons. ApplyChannelCsv and
 * ImportChannelCsv store the accepted rows, the latter as one undo step. WriteChannelCsv renders a
 * table as CRLF text plus a list of losses. Report texts are checked in English, and an export
 * followed by an import must give back the same records.
 */
#include "editors/channel_csv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/language_texts.h"
#include "base/band.h"
#include "base/fixed_text.h"
#include "document/edit_history.h"
#include "document/workspace.h"
#include "editors/channel_list.h"
#include "records/channel_texts.h"
#include "support/test_files.h"

namespace zrk71 {
namespace {

// ZRK71_SOURCE_DIR is a compile definition, so the English texts are read from the source tree
// wherever the test runs.
const std::filesystem::path kResources = std::filesystem::path(ZRK71_SOURCE_DIR) / "resources";

// A function-local static, so the texts are loaded once and shared by all tests.
const LanguageTexts& English() {
  static const LanguageTexts texts(kResources, Language::English);
  return texts;
}

// A default BandState is band 0; it is static, so the returned reference to its limits stays
// valid.
const BandTable& Band0() {  // UHF 430-440 MHz, VHF 144-148 MHz
  static const BandState band;
  return band.limits;
}

// With no existing table by default, no row is marked as replacing a channel.
ChannelCsvImport Import(const std::string& text, const ChannelTable& existing = {}) {
  return ReadChannelCsv(text, Band0(), existing);
}

// The one row of a file, which must have been read.
ChannelCsvRow OnlyRow(const std::string& text) {
  // Non-fatal checks, so a bad case logs its text and the loop goes on; an empty result returns a
  // default row instead of reading rows.front().
  const ChannelCsvImport import = Import(text);
  EXPECT_EQ(import.problem, CsvFileProblem::None);
  EXPECT_EQ(import.rows.size(), 1u) << text;
  return import.rows.empty() ? ChannelCsvRow{} : import.rows.front();
}

// The whole fixed field, NUL padding included, so expectations spell out the NUL as in "HOME\0".
std::string Name(const ChannelRecord& record) {
  return std::string(FixedView(record.Name));
}

// A channel as a read from the radio leaves it, with the fields the format does not hold at
// the values an import gives them.
ChannelRecord Channel(int number, std::string_view rx) {
  // Built from the template, marked used, with a name of one NUL, as an import leaves a row that
  // gives no name.
  ChannelRecord record = ChannelTemplate(number);
  record.Used = 1;
  SetFixed(record.RxFreq, rx);
  SetFixed(record.Name, std::string_view("\0", 1));
  return record;
}

// Records are appended in the order given, not sorted by number, which lets tests check where
// applied rows end up.
ChannelTable Table(const std::vector<ChannelRecord>& records) {
  ChannelTable table;
  for (const ChannelRecord& record : records) table.records[table.ChannelCount++] = record;
  return table;
}

// ---------------------------------------------------------------------------------------------
// Tones: decided by Tone and CrossMode alone, whatever the other tone columns hold.

constexpr std::int16_t kNone = 0, kCtcss = 1, kDcs = 2;
constexpr std::int16_t k100Hz = 13, k123Hz = 19;              // CTCSS table indexes
// Inverted polarity adds kInv to the octal code: "RN" gives a transmit value of kD025 + kInv, that
// is 21 + 512 = 533.
constexpr std::int16_t kD025 = 025, kD031 = 031, kInv = 512;  // octal, as the codes read

// The CTCSS index or DCS value a tone type uses; 0 without a tone.
std::int16_t ToneValue(std::int16_t type, std::int16_t ctcss, std::int16_t dcs) {
  // Lets one expectation cover both tone kinds by reading whichever field the type uses.
  return type == kCtcss ? ctcss : type == kDcs ? dcs : 0;
}

struct ToneCase {
  std::string cells;  // Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode
  std::int16_t txType, txValue, rxType, rxValue;
};

// DtcsPolarity gives the transmit letter, then the receive letter. TSQL takes cToneFreq for both
// directions, DTCS takes DtcsCode for both and ignores RxDtcsCode, and Cross lets CrossMode pick
// each side. An empty CrossMode reads as Tone->Tone. Letters are matched regardless of case.
TEST(ChannelCsvImport, ToneModesReadOnlyTheColumnsTheyUse) {
  const std::string header =
      "Location,Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode\n"
      "1,438.5,";
  const std::vector<ToneCase> cases{
      {",100.0,123.0,025,RR,031,DTCS->DTCS", kNone, 0, kNone, 0},
      {"Tone,100.0,123.0,025,RR,031,DTCS->DTCS", kCtcss, k100Hz, kNone, 0},
      {"TSQL,100.0,123.0,025,RR,031,DTCS->DTCS", kCtcss, k123Hz, kCtcss, k123Hz},
      {"DTCS,100.0,123.0,025,RN,031,Tone->Tone", kDcs, kD025 + kInv, kDcs, kD025},
      {"Cross,100.0,123.0,025,RR,031,Tone->Tone", kCtcss, k100Hz, kCtcss, k123Hz},
      {"Cross,100.0,123.0,025,RR,031,Tone->DTCS", kCtcss, k100Hz, kDcs, kD031 + kInv},
      {"Cross,100.0,123.0,025,RN,031,DTCS->Tone", kDcs, kD025 + kInv, kCtcss, k123Hz},
      {"Cross,100.0,123.0,025,RR,031,->Tone", kNone, 0, kCtcss, k123Hz},
      {"Cross,100.0,123.0,025,RN,031,->DTCS", kNone, 0, kDcs, kD031},
      {"Cross,100.0,123.0,025,NR,031,DTCS->", kDcs, kD025, kNone, 0},
      {"Cross,100.0,123.0,025,RN,031,DTCS->DTCS", kDcs, kD025 + kInv, kDcs, kD031},
      {"cross,100.0,123.0,025,nr,031,dtcs->dtcs", kDcs, kD025, kDcs, kD031 + kInv},
      {"Cross,100.0,123.0,025,RR,031,", kCtcss, k100Hz, kCtcss, k123Hz},   // the default form
      {"DTCS,100.0,123.0,025,,031,Tone->Tone", kDcs, kD025, kDcs, kD025},  // polarity NN
  };
  for (const ToneCase& c : cases) {
    const ChannelCsvRow row = OnlyRow(header + c.cells + "\n");
    // ASSERT, because the tone fields of a row that was not imported say nothing.
    ASSERT_EQ(row.status, CsvRowStatus::Imported)
        << c.cells << ": " << CsvReasonText(row, English());
    const ChannelRecord& r = row.record;
    EXPECT_EQ(r.TxToneType, c.txType) << c.cells;
    EXPECT_EQ(r.RxToneType, c.rxType) << c.cells;
    EXPECT_EQ(ToneValue(r.TxToneType, r.TxCtcss, r.TxDcs), c.txValue) << c.cells;
    EXPECT_EQ(ToneValue(r.RxToneType, r.RxCtcss, r.RxDcs), c.rxValue) << c.cells;
  }
}

// In Tone mode only rToneFreq is parsed, so nonsense in cToneFreq, the DTCS columns and CrossMode
// neither refuses nor adjusts the row.
TEST(ChannelCsvImport, UnusedToneColumnsMayHoldAnything) {
  const ChannelCsvRow row = OnlyRow(
      "Location,Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode\n"
      "1,438.5,Tone,100.0,x,999,??,8,Up->Down\n");
  EXPECT_EQ(row.status, CsvRowStatus::Imported);
  EXPECT_EQ(row.record.TxToneType, kCtcss);
  EXPECT_EQ(row.record.RxToneType, kNone);
}

// A tone off the table is stored as the channel editor would: the channel's own tone (one per
// channel, 50.0 to 260.0 Hz), else the nearest table tone. A tone outside 50.0 to 260.0 Hz
// refuses the row, as the editor's tone cell does.
TEST(ChannelCsvImport, TonesOffTheTable) {
  // No DTCS columns here; these cases only use CTCSS.
  const std::string header = "Location,Frequency,Tone,rToneFreq,cToneFreq,CrossMode\n1,438.5,";
  struct OffTable {
    std::string cells;
    std::int16_t txCtcss, rxCtcss, customCtcss;
    std::string reasons;
  };
  // 51 is the channel's own tone slot, and CustomCtcss is kept in tenths of a hertz (100.5 Hz
  // gives 1005). The slot holds one value: in the third case 131.9 cannot use it, so it goes to
  // the nearest table tone, 131.8 at index 21. A repeated 100.5 shares the slot.
  const std::vector<OffTable> cases{
      {"Tone,100.5,88.5,", 51, 0, 1005,
       "rToneFreq 100.5 Hz is not in the tone table: stored as the channel's own tone."},
      {"TSQL,88.5,100.5,", 51, 51, 1005,
       "cToneFreq 100.5 Hz is not in the tone table: stored as the channel's own tone."},
      {"Cross,100.5,131.9,Tone->Tone", 51, 21, 1005,
       "rToneFreq 100.5 Hz is not in the tone table: stored as the channel's own tone. "
       "cToneFreq 131.9 Hz is not in the tone table: stored as 131.8 Hz."},
      {"Cross,100.5,100.5,Tone->Tone", 51, 51, 1005,
       "rToneFreq 100.5 Hz is not in the tone table: stored as the channel's own tone. "
       "cToneFreq 100.5 Hz is not in the tone table: stored as the channel's own tone."},

      {"Tone,88.50,88.5,", 9, 0, kCustomCtcssDefault, ""},
  };
  for (const OffTable& c : cases) {
    const ChannelCsvRow row = OnlyRow(header + c.cells + "\n");
    // A row is Adjusted exactly when it carries a reason, and Imported when it carries none.
    EXPECT_EQ(row.status, c.reasons.empty() ? CsvRowStatus::Imported : CsvRowStatus::Adjusted);
    EXPECT_EQ(row.record.TxCtcss, c.txCtcss) << c.cells;
    // The receive tone goes through ToneValue, so a Tone-mode row with no receive tone reads as 0.
    EXPECT_EQ(ToneValue(row.record.RxToneType, row.record.RxCtcss, 0), c.rxCtcss) << c.cells;
    EXPECT_EQ(row.record.CustomCtcss, c.customCtcss) << c.cells;
    EXPECT_EQ(CsvReasonText(row, English()), c.reasons) << c.cells;
  }
  // Tones outside 50.0 to 260.0 Hz refuse the whole row instead of being moved to a table tone.
  const std::pair<std::string, std::string> outside[]{
      {"Tone,300,88.5,", "rToneFreq 300 Hz is outside 50.0 to 260.0 Hz, the range of the radio's tones."},
      {"TSQL,88.5,49.9,", "cToneFreq 49.9 Hz is outside 50.0 to 260.0 Hz, the range of the radio's tones."}};
  for (const auto& [cells, reason] : outside) {
    const ChannelCsvRow row = OnlyRow(header + cells + "\n");
    EXPECT_EQ(row.status, CsvRowStatus::Refused) << cells;
    EXPECT_EQ(CsvReasonText(row, English()), reason) << cells;
  }
}

// ---------------------------------------------------------------------------------------------
// Columns by name

TEST(ChannelCsvImport, ColumnsAreReadByNameInAnyOrderAndMayBeMissing) {
  // Header names match regardless of case and order; the second row is short, with no Mode cell at
  // all.
  const ChannelCsvImport import = Import(
      "Power,Frequency,name,LOCATION,Mode\n"
      "High,145.5,Home,7,NFM\n"
      "Low,438.5,,8\n");
  ASSERT_EQ(import.problem, CsvFileProblem::None);
  ASSERT_EQ(import.rows.size(), 2u);

  const ChannelRecord& home = import.rows[0].record;
  EXPECT_EQ(import.rows[0].status, CsvRowStatus::Adjusted);  // the name in upper case
  EXPECT_EQ(home.Number, 7);
  // 145.5 MHz becomes nine digits in 10 Hz steps: 145.50000 gives "014550000".
  EXPECT_EQ(std::string(FixedView(home.RxFreq)), "014550000");
  EXPECT_EQ(Name(home), std::string("HOME\0", 5));
  // High is stored as power 2 and NFM as bandwidth 0, while FM (and a missing Mode) gives
  // bandwidth 2.
  EXPECT_EQ(home.Power, 2);
  EXPECT_EQ(home.Bandwidth, 0);

  // Missing columns and cells leave what a new channel holds; Mode missing means FM.
  const ChannelRecord& plain = import.rows[1].record;
  // The whole record is compared, so every field the row does not give must equal what the Channel
  // helper builds.
  ChannelRecord expected = Channel(8, "043850000");
  expected.Bandwidth = 2;
  EXPECT_EQ(import.rows[1].status, CsvRowStatus::Imported);
  EXPECT_EQ(plain, expected);
}

// File-level problems stop the reading: no rows are produced, and CsvProblemText gives the message
// for each one.
TEST(ChannelCsvImport, FilesThatCannotBeRead) {
  struct Unreadable {
    std::string text;
    CsvFileProblem problem;
    std::string message;
  };
  const std::string utf16Message =
      "The file is UTF-16 text: save it as UTF-8 (in a spreadsheet, \"CSV UTF-8\") and import "
      "it again.";
  const std::vector<Unreadable> cases{
      {"", CsvFileProblem::Empty, "The file is empty: it holds no header row and no channels."},
      {"\xEF\xBB\xBF\r\n \n", CsvFileProblem::Empty,
       "The file is empty: it holds no header row and no channels."},
      // "Lo" in UTF-16, little-endian with its mark, big-endian without one.
      {std::string("\xFF\xFEL\0o\0", 6), CsvFileProblem::Utf16, utf16Message},
      {std::string("\0L\0o", 4), CsvFileProblem::Utf16, utf16Message},
      {"Location,Frequency\n1,\"438.5\n", CsvFileProblem::NotCsv,
       "The file is not comma-separated text: a quotation mark is out of place or never closed."},
      {"Name,Frequency\nA,438.5\n", CsvFileProblem::MissingColumn,
       "The file has no column \"Location\"."},
      {"Location;Frequency\n1;438.5\n", CsvFileProblem::MissingColumn,
       "The file has no column \"Location\"."},
  };
  for (const Unreadable& c : cases) {
    const ChannelCsvImport import = Import(c.text);
    EXPECT_EQ(import.problem, c.problem) << c.text;
    EXPECT_EQ(CsvProblemText(import, English()), c.message);
    EXPECT_TRUE(import.rows.empty());
  }
}

// ---------------------------------------------------------------------------------------------
// Refused and adjusted rows carry their reasons

struct RowCase {
  std::string row;  // Location,Name,Frequency,Duplex,Offset,TStep,Power,Mode,Skip,Tone,DtcsCode
  CsvRowStatus status;
  std::string line;  // the report line in English
};

// The header is row 1, so a lone data row reports as Row 2. "channel N" appears only when Location
// was read as a valid number. Several reasons join into one line, in an order that is not the
// column order (Name, Mode, Power in the last case).
TEST(ChannelCsvImport, EveryRowSaysWhatBecameOfIt) {
  const std::string header =
      "Location,Name,Frequency,Duplex,Offset,TStep,Power,Mode,Skip,Tone,DtcsCode\n";
  // Frequencies are rounded to 10 Hz (438.5123456 becomes 438.51235). Offsets that take the
  // transmit frequency past 440 or below 430 refuse the row. Power words with watts map to High or
  // Middle, and AM or WFM map to 25KHz.
  const std::vector<RowCase> cases{
      {"5,RPT1,438.500000,-,5.000000,12.5,High,FM,,,", CsvRowStatus::Imported,
       "Row 2, channel 5: Imported"},
      {"5,\"438,5\",\"438,5\",,,,,,,,", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. Frequency \"438,5\" is not a number."},
      {"0,A,438.5,,,,,,,,", CsvRowStatus::Refused,
       "Row 2: Refused. Location 0 is outside 1 to 200."},
      {"201,A,438.5,,,,,,,,", CsvRowStatus::Refused,
       "Row 2: Refused. Location 201 is outside 1 to 200."},
      {"A1,A,438.5,,,,,,,,", CsvRowStatus::Refused,
       "Row 2: Refused. Location \"A1\" is not a number."},
      {"5,A,450.0,,,,,,,,", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. Frequency 450.0 MHz is in neither band of this radio "
       "(430 - 440 MHz, 144 - 148 MHz)."},
      {"5,A,438.5,split,150.5,,,,,,", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. Offset 150.5 MHz is in neither band of this radio "
       "(430 - 440 MHz, 144 - 148 MHz)."},
      {"5,A,438.5,x,5,,,,,,", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. Duplex \"x\" is not understood."},
      {"5,A,438.5,+,,,,,,,", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. Offset \"\" is not a number."},
      {"5,A,438.5,,,,,,,Tone Squelch,", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. Tone \"Tone Squelch\" is not understood."},
      {"5,A,438.5,,,,,,,DTCS,028", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. DtcsCode \"028\" is not a DCS code: give one to three octal "
       "digits (0 to 7), such as 023."},
      {"5,A,438.5,,,,,,,DTCS,999", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. DtcsCode \"999\" is not a DCS code: give one to three octal "
       "digits (0 to 7), such as 023."},
      {"5,A,438.5,,,,,,,DTCS,0231", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. DtcsCode \"0231\" is not a DCS code: give one to three octal "
       "digits (0 to 7), such as 023."},
      {"5,A,438.5,,,,,,,DTCS,D23", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. DtcsCode \"D23\" is not a number."},
      {"5,A,438.5,,,\"5,0\",,,,,", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. TStep \"5,0\" is not a number."},
      // A name is refused as the editor refuses it: no character of it is dropped unseen.
      {"5,Rpt 1 North,438.5,,,,,,,,", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. Name \"Rpt 1 North\" is refused: a name holds up to 5 "
       "characters, each a letter A to Z, a digit or \"-\"."},
      {"5,A_B,438.5,,,,,,,,", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. Name \"A_B\" is refused: a name holds up to 5 characters, "
       "each a letter A to Z, a digit or \"-\"."},
      {"5,A,438.5123456,,,,,,,,", CsvRowStatus::Adjusted,
       "Row 2, channel 5: Adjusted. Frequency 438.5123456 MHz stored as 438.51235 MHz."},
      // A transmit frequency the radio cannot use is never moved to the band's edge.
      {"5,A,438.5,+,5,,,,,,", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. Transmit frequency 443.50000 MHz is outside the transmit "
       "range of its band (430 - 440 MHz) or more than 80 MHz from the receive frequency."},
      {"5,A,430.5,-,0.625,,,,,,", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. Transmit frequency 429.87500 MHz is outside the transmit "
       "range of its band (430 - 440 MHz) or more than 80 MHz from the receive frequency."},
      {"5,A,438.5,,,8.33,,,,,", CsvRowStatus::Adjusted,
       "Row 2, channel 5: Adjusted. Step 8.33 kHz stored as 10K."},
      {"5,A,438.5,,,,5.0W,,,,", CsvRowStatus::Adjusted,
       "Row 2, channel 5: Adjusted. Power \"5.0W\" stored as High."},
      // A word that names no power, mode or skip is refused; another radio's (AM, P, watts)
      // is stored as the nearest this radio has.
      {"5,A,438.5,,,,Turbo,,,,", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. Power \"Turbo\" is not understood."},
      {"5,A,438.5,,,,,wide,,,", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. Mode \"wide\" is not understood."},
      {"5,A,438.5,,,,,,X,,", CsvRowStatus::Refused,
       "Row 2, channel 5: Refused. Skip \"X\" is not understood."},
      {"5,A,438.5,,,,,AM,,,", CsvRowStatus::Adjusted,
       "Row 2, channel 5: Adjusted. Mode \"AM\" stored as 25KHz."},
      {"5,A,438.5,,,,,,P,,", CsvRowStatus::Adjusted,
       "Row 2, channel 5: Adjusted. Skip \"P\" stored as scanned."},
      {"5,A,438.5,,,,,,,TSQL-R,", CsvRowStatus::Adjusted,
       "Row 2, channel 5: Adjusted. Tone TSQL-R (reverse squelch) is not available: stored "
       "without tones."},
      {"5,a b,438.5,,,,2.5 W,WFM,,,", CsvRowStatus::Adjusted,
       "Row 2, channel 5: Adjusted. Name \"a b\" stored as \"A B\". Mode \"WFM\" stored as 25KHz. "
       "Power \"2.5 W\" stored as Middle."},
  };
  // Each case is read alone after the header, so every report says Row 2.
  for (const RowCase& c : cases) {
    const ChannelCsvRow row = OnlyRow(header + c.row + "\n");
    EXPECT_EQ(row.status, c.status) << c.row;
    EXPECT_EQ(CsvRowReportLine(row, English()), c.line);
  }
}

// A transmit frequency outside the band refuses the row (see the refusals above); on the band's
// edges it is taken as given.
TEST(ChannelCsvImport, OffsetsAreKeptAsTheRowGivesThem) {
  // "+" and "-" store the offset's size with direction 1 or 2, while split stores the absolute
  // transmit frequency with direction 3. An empty Duplex keeps the offset with direction 0, and
  // "off" keeps it and sets TxForbid.
  struct OffsetCase {
    std::string cells;  // Frequency,Duplex,Offset
    std::int16_t direction;
    std::string txFreq;
    bool txForbid;
  };
  // 438.5 + 1.5 = 440 and 431 - 1 = 430 sit exactly on the transmit range's edges and are
  // accepted. An offset equal to the receive frequency on a simplex row is stored as zero.
  const std::vector<OffsetCase> cases{
      {"438.5,-,5", 2, "000500000", false},
      {"438.5,+,1.5", 1, "000150000", false},        // 440 is the top of the transmit range
      {"431,-,1", 2, "000100000", false},            // 430 is the bottom
      {"145.5,split,438.5", 3, "043850000", false},  // transmit in the other band
      {"438.5,,0.6", 0, "000060000", false},         // a simplex channel keeps its offset
      {"438.5,,438.5", 0, "000000000", false},       // ... when it is one
      {"438.5,off,5", 0, "000500000", true},
      {"145.5,-,0.6", 2, "000060000", false},
  };
  for (const OffsetCase& c : cases) {
    // Location 1 is put in front of each case's cells.
    const ChannelCsvRow row = OnlyRow("Location,Frequency,Duplex,Offset\n1," + c.cells + "\n");
    ASSERT_NE(row.status, CsvRowStatus::Refused) << c.cells;
    EXPECT_EQ(row.record.OffsetDir, c.direction) << c.cells;
    EXPECT_EQ(std::string(FixedView(row.record.TxFreq)), c.txFreq) << c.cells;
    EXPECT_EQ(row.record.TxForbid, c.txForbid ? 1 : 0) << c.cells;
  }
}

// Row 2 replaces the existing channel 5, and row 4 gives 5 again and is refused with a reference
// to its first row; the summary counts 2 imported and 1 refused.
TEST(ChannelCsvImport, ARepeatedLocationIsRefusedAndReplacedChannelsAreMarked) {
  const ChannelTable existing = Table({Channel(5, "043850000"), Channel(201, "043850000")});
  const ChannelCsvImport import = Import(
      "Location,Frequency\n"
      "5,438.6\n"
      "6,438.7\n"
      "5,438.8\n",
      existing);
  ASSERT_EQ(import.rows.size(), 3u);
  EXPECT_TRUE(import.rows[0].replaces);
  EXPECT_FALSE(import.rows[1].replaces);
  EXPECT_EQ(CsvRowReportLine(import.rows[0], English()),
            "Row 2, channel 5: Imported (replaces channel 5)");
  EXPECT_EQ(CsvRowReportLine(import.rows[2], English()),
            "Row 4, channel 5: Refused. Channel 5 is already given in row 2.");
  EXPECT_EQ(CsvImportSummary(import, English()), "2 imported, 0 adjusted, 1 refused.");
  EXPECT_EQ(import.StoredCount(), 2);

  ChannelTable table = existing;
  // Returns the number of stored rows. The replaced channel keeps its place, channel 201 is
  // untouched, and the new channel 6 is appended after it.
  EXPECT_EQ(ApplyChannelCsv(import, table), 2);
  ASSERT_EQ(table.ChannelCount, 3);
  EXPECT_EQ(std::string(FixedView(table.records[0].RxFreq)), "043860000");  // in its place
  EXPECT_EQ(table.records[1].Number, 201);                                  // untouched
  EXPECT_EQ(table.records[2].Number, 6);                                    // appended
}

TEST(ChannelCsvImport, RowsOfEmptyCellsAreLeftOut) {
  // Rows of empty or space-only cells are skipped but still counted, so "1,438.5" is row 3: header
  // 1, "," row 2.
  const ChannelCsvImport import = Import("Location,Frequency\n,\n1,438.5\n , \n");
  ASSERT_EQ(import.rows.size(), 1u);
  EXPECT_EQ(import.rows[0].row, 3);
}

// ---------------------------------------------------------------------------------------------
// Writing

TEST(ChannelCsvExport, ControlCharactersOfANameAreNotWritten) {
  // The control byte is dropped from the name and the printable rest, "A[2J", is kept.
  ChannelRecord channel = Channel(4, "043850000");
  SetFixed(channel.Name, std::string_view("A\x1b[2J", 5));
  const ChannelCsvExport written = WriteChannelCsv(Table({channel}));
  // The leading CRLF ties the match to the start of a row.
  EXPECT_NE(written.text.find("\r\n4,A[2J,438.500000,"), std::string::npos) << written.text;
  EXPECT_EQ(written.text.find('\x1b'), std::string::npos);
}

// A name a spreadsheet would run ("-1", "=A1" from a data file made elsewhere) is written as
// text and read back as it was; Duplex keeps its sign.
TEST(ChannelCsvExport, ANameThatLooksLikeAFormulaStaysText) {
  // Names beginning with "-" or "=" are written with a leading apostrophe, which import removes
  // again. The Duplex cell "-" is written without one.
  ChannelRecord minus = Channel(4, "043850000");
  SetFixed(minus.Name, "-1-2A");
  minus.OffsetDir = 2;
  SetFixed(minus.TxFreq, "000500000");
  ChannelRecord formula = Channel(5, "043850000");
  SetFixed(formula.Name, "=A1");
  const ChannelCsvExport written = WriteChannelCsv(Table({minus, formula}));
  EXPECT_NE(written.text.find("\r\n4,'-1-2A,438.500000,-,5.000000,"), std::string::npos)
      << written.text;
  EXPECT_NE(written.text.find("\r\n5,'=A1,438.500000,,"), std::string::npos) << written.text;
  const ChannelCsvImport import = Import(written.text);
  ASSERT_EQ(import.rows.size(), 2u);
  EXPECT_EQ(import.rows[0].status, CsvRowStatus::Imported);
  EXPECT_EQ(TrimFixed(import.rows[0].record.Name), "-1-2A");
}

// Rows are written in channel number order (channel 1 first, though added third), and channel 201
// is not written. Unused tone columns get fixed fillers (88.5, 023, NN). ScanAdd 0 is written as
// Skip "S", Power 1 as Mid, and step 4 as 12.50 against the default 5.00. The split row with
// TxForbid is written as Duplex "off" with the absolute transmit frequency.
TEST(ChannelCsvExport, KnownRowsForKnownChannels) {
  ChannelRecord repeater = Channel(2, "043850000");
  SetFixed(repeater.Name, "RPT-A");
  repeater.OffsetDir = 2;
  SetFixed(repeater.TxFreq, "000500000");
  repeater.TxToneType = repeater.RxToneType = 1;
  repeater.TxCtcss = repeater.RxCtcss = 9;  // 88.5
  repeater.Power = 2;
  repeater.Bandwidth = 2;
  repeater.Step = 4;

  ChannelRecord cross = Channel(1, "014550000");
  SetFixed(cross.Name, std::string_view("HOME\0", 5));
  cross.TxToneType = 2;
  cross.TxDcs = 025 + 512;  // D025I
  cross.RxToneType = 1;
  cross.RxCtcss = 51;
  cross.CustomCtcss = 1005;
  cross.ScanAdd = 0;
  cross.Power = 1;

  ChannelRecord split = Channel(3, "014550000");
  split.OffsetDir = 3;
  SetFixed(split.TxFreq, "043850000");
  split.RxToneType = 2;
  split.RxDcs = 031;
  split.TxForbid = 1;

  const ChannelCsvExport written =
      WriteChannelCsv(Table({repeater, Channel(201, "043850000"), cross, split}));
  // Counts only written rows; channel 201 is left out.
  EXPECT_EQ(written.channelCount, 3);
  EXPECT_EQ(written.text,
            "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
            "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,"
            "RPT2CALL,DVCODE\r\n"
            "1,HOME,145.500000,,0.000000,Cross,88.5,100.5,025,RN,023,DTCS->Tone,NFM,5.00,S,Mid,"
            ",,,,\r\n"
            "2,RPT-A,438.500000,-,5.000000,TSQL,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,High,"
            ",,,,\r\n"
            "3,,145.500000,off,438.500000,Cross,88.5,88.5,023,NN,031,->DTCS,NFM,5.00,,Low,,,,,"
            "\r\n");
  // The split row alone loses something: "off" cannot also say the shift was split.
  ASSERT_EQ(written.losses.size(), 1u);
  EXPECT_EQ(CsvLossText(written.losses[0], English()),
            "Channel 3: the file cannot hold the shift (transmission is forbidden).");
  EXPECT_EQ(CsvExportSummary(written, "club.csv", English()), "3 channels written to club.csv.");
}

// Each field the format cannot hold adds one phrase, all gathered into a single loss for channel
// 9; the plain channel 10 adds none.
TEST(ChannelCsvExport, ReportsWhatTheFormatCannotHold) {
  ChannelRecord full = Channel(9, "043850000");
  full.OptSignal = 1;
  full.DtmfPttId = 1;
  full.BusyLock = 2;
  full.Scramble = 1;
  full.Bandwidth = 1;
  full.Reverse = 1;
  full.TalkAround = 1;
  full.SquelchMode = 3;
  const ChannelCsvExport written = WriteChannelCsv(Table({full, Channel(10, "043850000")}));
  ASSERT_EQ(written.losses.size(), 1u);
  EXPECT_EQ(CsvLossText(written.losses[0], English()),
            "Channel 9: the file cannot hold signalling, PTT ID, busy lock, scrambler, 20 kHz "
            "bandwidth (written as FM), reverse, talk-around, squelch mode.");
}

TEST(ChannelCsvExport, ExportThenImportGivesBackTheSameChannels) {
  std::vector<ChannelRecord> channels;
  // Starts from the Channel helper so that fields the format does not hold already match what an
  // import gives.
  const auto add = [&](int number, std::string_view rx, auto&& change) {
    ChannelRecord record = Channel(number, rx);
    change(record);
    channels.push_back(record);
  };
  add(1, "043850000", [](ChannelRecord&) {});
  add(2, "043850000", [](ChannelRecord& r) {
    SetFixed(r.Name, "RPT-1");
    r.OffsetDir = 2;
    SetFixed(r.TxFreq, "000500000");
    r.TxToneType = r.RxToneType = 1;
    r.TxCtcss = r.RxCtcss = 13;
  });
  add(3, "014500000", [](ChannelRecord& r) {
    SetFixed(r.Name, std::string_view("AB\0", 3));
    r.OffsetDir = 1;
    SetFixed(r.TxFreq, "000060000");
    r.TxToneType = 1;
    r.TxCtcss = 51;
    r.CustomCtcss = 2511;
    r.Power = 1;
    r.Step = 2;
    r.ScanAdd = 0;
    r.Bandwidth = 2;
  });
  add(4, "014501250", [](ChannelRecord& r) {
    r.OffsetDir = 3;
    SetFixed(r.TxFreq, "043012500");
    r.TxToneType = r.RxToneType = 2;
    r.TxDcs = 025 + 512;
    r.RxDcs = 025;
    r.Step = 8;
  });
  add(5, "043999999", [](ChannelRecord& r) {
    r.TxToneType = 2;
    r.TxDcs = 0777;
    r.RxToneType = 1;
    r.RxCtcss = 0;
    r.Power = 2;
  });
  add(6, "043000000", [](ChannelRecord& r) {
    r.TxForbid = 1;
    SetFixed(r.TxFreq, "000760000");
    r.RxToneType = 1;
    r.RxCtcss = 50;
    r.TxToneType = 1;
    r.TxCtcss = 0;
  });
  add(200, "014800000", [](ChannelRecord& r) {
    r.RxToneType = 2;
    r.RxDcs = 0 + 512;
  });

  const ChannelCsvExport written = WriteChannelCsv(Table(channels));
  const ChannelCsvImport import = Import(written.text);
  ASSERT_EQ(import.problem, CsvFileProblem::None);
  ASSERT_EQ(import.rows.size(), channels.size());
  for (std::size_t i = 0; i < channels.size(); ++i) {
    // On a refusal the reasons are printed, which points to the field that did not survive.
    EXPECT_NE(import.rows[i].status, CsvRowStatus::Refused)
        << CsvReasonText(import.rows[i], English());
    EXPECT_EQ(import.rows[i].record, channels[i]) << "channel " << channels[i].Number;
  }
}

// ---------------------------------------------------------------------------------------------
// Files and the workspace

TEST(ChannelCsvFile, AnImportIsOneUndoStep) {
  Workspace workspace;
  workspace.Data.Channels = Table({Channel(1, "043850000"), Channel(2, "043860000")});
  // The history is cleared so that the import's step is the only one to undo.
  ClearHistory(workspace);
  const ChannelTable before = workspace.Data.Channels;

  // Read against the workspace's own band limits and table, as a real import does: row 2 replaces
  // a channel and row 3 adds one.
  const ChannelCsvImport import =
      ReadChannelCsv("Location,Frequency,Name\n2,145.5,NEW\n3,145.6,ADD\n", workspace.Band.limits,
                     workspace.Data.Channels);
  // Two rows stored: channel 2 replaced and channel 3 appended, giving three channels.
  EXPECT_EQ(ImportChannelCsv(import, workspace), 2);
  EXPECT_EQ(workspace.Data.Channels.ChannelCount, 3);
  ASSERT_TRUE(UndoStepName(workspace));
  EXPECT_EQ(UndoStepName(workspace)->step, EditStep::CsvImport);

  // One Undo restores the table and leaves no step, so the whole import was a single step.
  ASSERT_TRUE(Undo(workspace));
  EXPECT_EQ(workspace.Data.Channels.ChannelCount, before.ChannelCount);
  EXPECT_EQ(workspace.Data.Channels.records, before.records);
  EXPECT_FALSE(UndoStepName(workspace));
}

TEST(ChannelCsvFile, WrittenFileReadsBackAndFailuresAreReported) {
  testing::TempDir folder;
  Workspace workspace;
  workspace.Data.Channels = Table({Channel(1, "043850000"), Channel(7, "014550000")});

  const auto written = WriteChannelCsvFile(workspace, folder / "list.csv");
  ASSERT_TRUE(written);
  EXPECT_EQ(written->channelCount, 2);
  // A successful write leaves no list.csv.tmp file behind in the folder.
  EXPECT_FALSE(std::filesystem::exists(folder / "list.csv.tmp"));

  Workspace other;
  const auto read = ReadChannelCsvFile(folder / "list.csv", other);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->rows.size(), 2u);
  // records[1] is channel 7, so the 145.5 MHz record must come back equal in another workspace.
  EXPECT_EQ(read->rows[1].record, workspace.Data.Channels.records[1]);

  // The reason is the system's own text (Windows says "Path not found" for the first).
  const auto notWritten = WriteChannelCsvFile(workspace, folder / "missing" / "list.csv");
  EXPECT_FALSE(notWritten);
  const auto notRead = ReadChannelCsvFile(folder / "absent.csv", other);
  EXPECT_FALSE(notRead);
#if !defined(_WIN32)
  // On POSIX systems the reason is the system's error text for a missing path.
  EXPECT_EQ(notWritten.Reason(), "No such file or directory");
  EXPECT_EQ(notRead.Reason(), "No such file or directory");
#else
  EXPECT_FALSE(notWritten.Reason().empty());
  EXPECT_FALSE(notRead.Reason().empty());
#endif
}

}  // namespace
}  // namespace zrk71
