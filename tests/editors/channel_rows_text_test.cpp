// Rows pasted into the channel grid as tab-separated text, and the text the grid copies: the CSV
// import's columns and rules, placed from the current row down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/band.h"
#include "base/fixed_text.h"
#include "editors/channel_csv.h"
#include "editors/channel_list.h"

namespace zrk71 {
namespace {

// A function-local static builds the BandState once, so every Paste in these tests reads the same
// band limits.
const BandTable& Band0() {  // UHF 430-440 MHz, VHF 144-148 MHz
  static const BandState band;
  return band.limits;
}

// Forwards the text to ReadChannelRowsText with the shared band table. Existing defaults to an
// empty table, so no channel is there to be replaced unless a test passes one.
ChannelCsvImport Paste(const std::string& text, int firstRow, const ChannelTable& existing = {}) {
  return ReadChannelRowsText(text, firstRow, Band0(), existing);
}

// One row's expected outcome. Rx and name are compared after TrimFixed and only for rows that are
// not refused.
struct Expected {
  int location;
  CsvRowStatus status;
  std::string rx;  // as stored
  std::string name;
};

// Asserts that there is no file-level problem and that the row count is exact, then compares the
// rows in order. The streamed index, and the first note's column and value on a status mismatch,
// name the failing row.
void ExpectRows(const ChannelCsvImport& import, const std::vector<Expected>& expected) {
  ASSERT_EQ(import.problem, CsvFileProblem::None);
  ASSERT_EQ(import.rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ChannelCsvRow& row = import.rows[i];
    EXPECT_EQ(row.location, expected[i].location) << i;
    EXPECT_EQ(row.status, expected[i].status)
        << i << ": " << (row.notes.empty() ? "" : row.notes[0].column + " " + row.notes[0].value);
    if (row.status == CsvRowStatus::Refused) continue;
    // A row that is not refused carries its target location as the record's channel number.
    EXPECT_EQ(row.record.Number, expected[i].location) << i;
    EXPECT_EQ(TrimFixed(row.record.RxFreq), expected[i].rx) << i;
    EXPECT_EQ(TrimFixed(row.record.Name), expected[i].name) << i;
  }
}

// The Location column (99, 1, 7) does not place rows: they go to 10, 11 and 12 from the first row
// down. The all-empty line gives no row, so four data lines give three rows, and 145.500 is stored
// as the nine characters 014550000.
TEST(ChannelRowsText, WithAHeaderTheColumnsAreFoundByNameAndTheLocationIsTheTargetRow) {
  // A spreadsheet's selection: columns in its own order, a quoted cell, an empty name cell.
  const std::string text =
      "Name\tFrequency\tLocation\tDuplex\tOffset\r\n"
      "rpt1\t145.500\t99\t-\t0.6\r\n"
      "\"B\"\t438.5\t1\t\t\r\n"
      "\t\t\t\t\r\n"
      "\t145.2\t7\t\t\r\n";
  // The table holds channel 11, so the second pasted row, which lands on 11, is expected to be
  // marked as replacing it.
  const ChannelTable existing = [] {
    ChannelTable table;
    table.records[table.ChannelCount++] = NewChannelRecord(11, "145.0");
    return table;
  }();
  const ChannelCsvImport import = Paste(text, 10, existing);
  ExpectRows(import, {{10, CsvRowStatus::Adjusted, "014550000", "RPT1"},
                      {11, CsvRowStatus::Imported, "043850000", "B"},
                      {12, CsvRowStatus::Imported, "014520000", ""}});
  // The first row's Duplex cell "-" is expected to come out as OffsetDir 2.
  EXPECT_EQ(import.rows[0].record.OffsetDir, 2);
  // The header is the text's row 1, so the first data line is reported as row 2.
  EXPECT_EQ(import.rows[0].row, 2);  // the text's own row, as the report names it
  EXPECT_TRUE(import.rows[1].replaces);
}

TEST(ChannelRowsText, WithoutAHeaderTheColumnsAreTheGridsOrderOrOneColumnOfFrequencies) {
  // Without a header, five cells are read as location, name, frequency, duplex and offset. The
  // written locations 1 and 2 are again replaced by 5 and 6.
  ExpectRows(Paste("1\tA\t145.5\t\t0\r\n2\tB\t146\t+\t0.6\r\n", 5),
             {{5, CsvRowStatus::Imported, "014550000", "A"},
              {6, CsvRowStatus::Imported, "014600000", "B"}});
  // A single column is taken as frequencies only: 199 and 200 get the two rows with empty names.
  ExpectRows(Paste("145.5\n146.5\n", 199), {{199, CsvRowStatus::Imported, "014550000", ""},
                                             {200, CsvRowStatus::Imported, "014650000", ""}});
  // A row that would land beyond channel 200, and a frequency outside both bands, are refused.
  ExpectRows(Paste("145.5\n999\n146.5\n", 199),
             {{199, CsvRowStatus::Imported, "014550000", ""},
              {200, CsvRowStatus::Refused, "", ""},
              {0, CsvRowStatus::Refused, "", ""}});
  // The refused 999 row still takes location 200, so the third row would go to 201 and is refused
  // with location 0 for being out of range.
  EXPECT_EQ(Paste("145.5\n999\n146.5\n", 199).rows[1].notes[0].kind, CsvNoteKind::OutOfBand);
  EXPECT_EQ(Paste("145.5\n999\n146.5\n", 199).rows[2].notes[0].kind,
            CsvNoteKind::LocationOutOfRange);
  // Whitespace-only text is reported as an empty file, not as zero rows.
  EXPECT_EQ(Paste(" \r\n", 1).problem, CsvFileProblem::Empty);
  // A header with Name and Location but no Frequency column is refused as a whole.
  EXPECT_EQ(Paste("Name\tLocation\nA\t1\n", 1).problem, CsvFileProblem::MissingColumn);
}

TEST(ChannelRowsText, CopiedRowsPasteBackAsTheSameChannels) {
  ChannelTable table;
  ChannelRecord repeater = NewChannelRecord(3, "438.5");
  // TxFreq holds the 0.5 MHz offset in stored form, and OffsetDir 1 gives it the upward direction.
  SetFixed(repeater.TxFreq, "000050000");  // +0.5 MHz
  repeater.OffsetDir = 1;
  repeater.TxToneType = 2;
  repeater.TxDcs = 19;
  repeater.Power = 2;
  // The name is padded with two NULs; the pasted record must trim back to RPT.
  SetFixed(repeater.Name, std::string("RPT\0\0", 5));
  table.records[table.ChannelCount++] = repeater;
  // A VFO record in the same table, to show that copying skips it.
  table.records[table.ChannelCount++] = NewChannelRecord(kVfo1Number, "145.5");

  // VFO1 and the empty row 4 are not rows of the format.
  const std::string text = WriteChannelRowsText(table, std::vector<int>{3, 4, kVfo1Number});
  // The copied text starts with a CRLF-ended header of 21 tab-separated columns, which Paste later
  // uses to find the columns by name.
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "Location\tName\tFrequency\tDuplex\tOffset\tTone\trToneFreq\tcToneFreq\tDtcsCode\t"
            "DtcsPolarity\tRxDtcsCode\tCrossMode\tMode\tTStep\tSkip\tPower\tComment\tURCALL\t"
            "RPT1CALL\tRPT2CALL\tDVCODE\r\n");
  // Only channel 3 was written, so one row comes back, placed at 20.
  const ChannelCsvImport import = Paste(text, 20);
  ExpectRows(import, {{20, CsvRowStatus::Imported, "043850000", "RPT"}});
  const ChannelRecord& pasted = import.rows[0].record;
  // Direction, offset, tone type, DCS code and power must all survive the copy and paste.
  EXPECT_EQ(pasted.OffsetDir, 1);
  EXPECT_EQ(TrimFixed(pasted.TxFreq), "000050000");
  EXPECT_EQ(pasted.TxToneType, 2);
  EXPECT_EQ(pasted.TxDcs, 19);
  EXPECT_EQ(pasted.Power, 2);
}

}  // namespace
}  // namespace zrk71
