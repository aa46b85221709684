/*
 * Reads and writes channel tables as CSV text with named columns (Location, Frequency, Duplex,
 * Offset, Tone and others), both for files and for rows copied from or pasted into the grid.
 * Reading first builds a ChannelCsvImport report and leaves the table alone. Each row goes through
 * a RowReader, which fills a record from the channel template and either refuses the row with one
 * note or accepts it with notes of what it changed. ApplyChannelCsv then stores the accepted
 * records, and ImportChannelCsv also records an undo step. Writing turns each used channel into
 * one row and lists the record values the format cannot hold. The Csv*Text functions turn
 * statuses, notes and results into language texts.
 */
#include "editors/channel_csv.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "base/decimal_text.h"
#include "base/file_system.h"
#include "base/fixed_text.h"
#include "base/ini_file.h"
#include "base/texts.h"
#include "document/csv_table.h"
#include "document/edit_history.h"
#include "document/workspace.h"
#include "editors/channel_list.h"
#include "editors/form_fields.h"
#include "records/channel_texts.h"

namespace zrk71 {

namespace {

// Frequencies are counted in the record's unit, 10 Hz.
constexpr long long kUnitsPerMhz = 100000;
// 80 MHz is 8,000,000 units. This one limit applies both to a simplex offset that is kept and to a
// "+" or "-" offset that is checked.
constexpr long long kMaxOffsetUnits = 80 * kUnitsPerMhz;  // the editor's offset limit
constexpr int kFileDecimals = 6;                          // MHz in the file
constexpr int kNoteDecimals = 5;                          // MHz as the program shows it

// Stored values of the record's choice fields.
constexpr std::int16_t kDirectionNone = 0;
constexpr std::int16_t kDirectionPlus = 1;
constexpr std::int16_t kDirectionMinus = 2;
constexpr std::int16_t kDirectionSplit = 3;
constexpr std::int16_t kBandwidthNarrow = 0;  // 12.5 kHz
// No CSV mode names 20 kHz: such a channel is written as "FM" and reported by LostFields.
constexpr std::int16_t kBandwidth20k = 1;
constexpr std::int16_t kBandwidthWide = 2;  // 25 kHz
constexpr std::int16_t kPowerLow = 0;
constexpr std::int16_t kPowerMiddle = 1;
constexpr std::int16_t kPowerHigh = 2;
constexpr std::int16_t kToneNone = 0;
constexpr std::int16_t kToneCtcss = 1;
constexpr std::int16_t kToneDcs = 2;

// The tuning steps in kHz, in the order of the record's Step values.
constexpr std::array<double, 9> kStepKhz{2.5, 5, 6.25, 10, 12.5, 20, 25, 30, 50};
// Watts of a power given as "5.0W": below the first figure Low, below the second Middle.
constexpr double kMiddlePowerWatts = 2.0;
// Worked cases: "1.5W" gives Low, "3W" gives Middle, and "4W" or more gives High.
constexpr double kHighPowerWatts = 4.0;

// What an unused tone column holds in a written file.
constexpr std::string_view kToneFreqPlaceholder = "88.5";
constexpr std::string_view kDcsCodePlaceholder = "023";
constexpr std::string_view kPolarityPlaceholder = "NN";
// Rows written with no tone in a column carry these values. On reading, a column is used only when
// the Tone route names it, and "Cross" with an empty CrossMode is read as this value.
constexpr std::string_view kCrossModePlaceholder = "Tone->Tone";

// Language texts of the reports.
constexpr int kTextCsvImported = 7000;
constexpr int kTextCsvAdjusted = 7001;
constexpr int kTextCsvRefused = 7002;
constexpr int kTextCsvRowLine = 7003;      // Row %1, channel %2: %3
constexpr int kTextCsvReplaces = 7004;     // (replaces channel %1)
constexpr int kTextCsvRowOnlyLine = 7005;  // Row %1: %2
constexpr int kTextCsvSummary = 7006;      // %1 imported, %2 adjusted, %3 refused.
constexpr int kTextCsvNotCsv = 7007;
constexpr int kTextCsvMissingColumn = 7008;  // The file has no column "%1".
constexpr int kTextCsvNotANumber = 7010;
constexpr int kTextCsvLocationRange = 7011;
constexpr int kTextCsvLocationRepeated = 7012;
constexpr int kTextCsvOutOfBand = 7013;
constexpr int kTextCsvNotUnderstood = 7014;
constexpr int kTextCsvNameFitted = 7015;
constexpr int kTextCsvFrequencyRounded = 7016;
constexpr int kTextCsvTransmitOutOfRange = 7017;
constexpr int kTextCsvToneNearest = 7018;
constexpr int kTextCsvToneOwn = 7019;
constexpr int kTextCsvReverseTone = 7020;
constexpr int kTextCsvStepMapped = 7021;
constexpr int kTextCsvPowerMapped = 7022;
constexpr int kTextCsvModeMapped = 7023;
constexpr int kTextCsvSkipMapped = 7024;
constexpr int kTextCsvOutcome = 7025;         // %1. %2 (the status, its reasons)
constexpr int kTextCsvLoss = 7030;            // Channel %1: the file cannot hold %2.
// The text id of a lost field is this id plus the CsvLostField value.
constexpr int kTextCsvFirstLostField = 7031;  // 7031 to 7039 in the order of CsvLostField
constexpr int kTextCsvListJoin = 7040;        // "%1, %2"
constexpr int kTextCsvWritten = 7041;         // %1 channels written to %2.
constexpr int kTextCsvNameRefused = 7347;     // Name "%1" is refused: ...
constexpr int kTextCsvToneOutOfRange = 7348;  // %1 %2 Hz is outside 50.0 to 260.0 Hz ...

// `pattern` with %1, %2, ... replaced by the arguments.
// "438.500000" for 43850000 units of 10 Hz (5 or 6 decimals), exact for every unit.
std::string MhzText(long long units, int decimals) {
  // The sign is removed first, so % and / work on the magnitude; -12345 units with 5 decimals
  // gives "-0.12345".
  const std::string sign = units < 0 ? "-" : "";
  units = std::llabs(units);
  std::string fraction = FormatDecimal(static_cast<double>(units % kUnitsPerMhz), 5, 0);
  // The five digits below a megahertz get a trailing zero when 6 decimals are asked for, and are
  // left as they are for 5.
  fraction.resize(static_cast<std::size_t>(decimals), '0');
  return sign + std::to_string(units / kUnitsPerMhz) + "." + fraction;
}

std::string StoredDigits(long long units) {
  return FormatDecimal(static_cast<double>(units), kFrequencyTextWidth, 0);
}

// The units of a record's 9-digit frequency text, nullopt when it holds anything but digits.
std::optional<long long> StoredUnits(std::string_view stored) {
  const std::string text = TrimFixed(stored);
  if (!IsAllDigits(text)) return std::nullopt;
  long long units = 0;
  // A field of kFrequencyTextWidth digits fits easily in a long long.
  for (const char c : text) units = units * 10 + (c - '0');
  return units;
}

// Band limits are given in MHz and rounded to whole units, so a frequency is compared as integers;
// 430.0 becomes 43000000.
long long LimitUnits(double mhz) {
  return std::llround(mhz * kUnitsPerMhz);
}

// The first band whose receive (or transmit) range holds `units`, or -1.
int BandOf(long long units, const BandTable& bands, bool transmit) {
  // When ranges overlap, the first band in table order wins. A "+" or "-" transmit check later
  // uses this receive band's own transmit limits.
  for (int band = 0; band < kBandCount; ++band) {
    const BandLimits& limits = bands[static_cast<std::size_t>(band)];
    const long long low = LimitUnits(transmit ? limits.TxLow : limits.RxLow);
    const long long high = LimitUnits(transmit ? limits.TxHigh : limits.RxHigh);
    if (units >= low && units <= high) return band;
  }
  return -1;
}

// The ranges a frequency must fall in, one per line ("430 - 440 MHz", "144 - 148 MHz").
std::string RangeLines(const BandTable& bands, bool transmit) {
  std::string ranges;
  for (const BandLimits& limits : bands) {
    if (!ranges.empty()) ranges += '\n';
    ranges += transmit ? limits.TxRangeText : limits.RxRangeText;
  }
  return ranges;
}

// A frequency in MHz as units of 10 Hz; far beyond any band it stays far beyond.
long long UnitsOf(double mhz) {
  // The clamp keeps llround within range: a value beyond 1e6 MHz becomes 1e11 units, which is
  // still outside every band and is reported as out of band.
  return std::llround(std::clamp(mhz, -1e6, 1e6) * kUnitsPerMhz);
}

// The CTCSS table in tenths of a hertz.
std::array<int, CtcssTable.size()> CtcssTenths() {
  std::array<int, CtcssTable.size()> tenths{};
  for (std::size_t i = 0; i < CtcssTable.size(); ++i) {
    // The table texts are parsed once into integer tenths, so a file's tone can be matched
    // exactly; "88.5" becomes 885.
    tenths[i] = static_cast<int>(std::lround(ParseDecimal(CtcssTable[i]).value_or(0) * 10));
  }
  return tenths;
}

std::string CtcssText(std::int16_t index, std::int16_t customCtcss) {
  // The channel's own tone is stored in tenths and written with one decimal, so 1234 becomes
  // "123.4". An index out of range is written as the table's first tone.
  if (index == kCustomCtcssIndex) return FormatDecimal(customCtcss / 10.0, 1, 1);
  if (index < 0 || index > kCustomCtcssIndex) index = 0;
  return std::string(CtcssTable[static_cast<std::size_t>(index)]);
}

// ---------------------------------------------------------------------------------------------
// Reading

enum class ToneSource { None, Ctcss, Dcs };

// Where each direction's tone comes from, decided by Tone and CrossMode alone.
struct ToneRoute {
  // Each column name is empty when its direction has no tone.
  ToneSource tx = ToneSource::None;
  std::string_view txColumn;
  ToneSource rx = ToneSource::None;
  std::string_view rxColumn;
};

struct CrossForm {
  std::string_view text;
  ToneSource tx;
  ToneSource rx;
};

// The CrossMode words a row may use, matched without regard to case; a side left empty, as in
// "->Tone", has no tone.
constexpr std::array<CrossForm, 7> kCrossForms{{
    {"Tone->Tone", ToneSource::Ctcss, ToneSource::Ctcss},
    {"Tone->DTCS", ToneSource::Ctcss, ToneSource::Dcs},
    {"DTCS->Tone", ToneSource::Dcs, ToneSource::Ctcss},
    {"->Tone", ToneSource::None, ToneSource::Ctcss},
    {"->DTCS", ToneSource::None, ToneSource::Dcs},
    {"DTCS->", ToneSource::Dcs, ToneSource::None},
    {"DTCS->DTCS", ToneSource::Dcs, ToneSource::Dcs},
}};

// A row refused: the reason travels up as this exception-free result.
struct Refusal {
  CsvNote note;
};

// One reader per CSV row. It holds references to the row's fields, the column map and the band
// table, so it must not outlive them.
class RowReader {
 public:
  RowReader(const std::vector<std::string>& fields,
            const std::map<std::string, std::size_t>& columns, const BandTable& bands)
      : fields_(fields), columns_(columns), bands_(bands) {}

  // The cell of a column by its name; empty when the file has no such column or the row is
  // short.
  std::string Cell(std::string_view column) const {
    // The column map's keys are lower case, so a header cell "FREQUENCY" matches a lookup of
    // "Frequency".
    const auto it = columns_.find(LowerAscii(column));
    if (it == columns_.end() || it->second >= fields_.size()) return {};
    return std::string(TrimBlanks(fields_[it->second]));
  }

  // The steps run in a fixed order and stop at the first refusal, so later columns of a refused
  // row are never checked. The caller replaces any notes gathered before the refusal with the
  // refusal's own note.
  std::optional<Refusal> Read(int location, ChannelRecord& record, std::vector<CsvNote>& notes) {
    record = ChannelTemplate(location);
    record.Used = 1;
    if (auto refusal = ReadFrequencies(record, notes)) return refusal;
    if (auto refusal = ReadTones(record, notes)) return refusal;
    if (auto refusal = ReadStep(record, notes)) return refusal;
    if (auto refusal = ReadName(record, notes)) return refusal;
    if (auto refusal = ReadMode(record, notes)) return refusal;
    if (auto refusal = ReadSkip(record, notes)) return refusal;
    return ReadPower(record, notes);
  }

 private:
  // A refusal carries no stored text and no choice, only the column and the value given.
  static Refusal Refuse(CsvNoteKind kind, std::string_view column, std::string value) {
    return {{kind, std::string(column), std::move(value), {}, 0}};
  }

  // The note's stored text holds every band's range, one per line; CsvNoteText joins them for
  // display.
  Refusal OutOfBand(std::string_view column, bool transmit) const {
    return {{CsvNoteKind::OutOfBand, std::string(column), Cell(column),
             RangeLines(bands_, transmit), 0}};
  }

  // A frequency in units of 10 Hz; a value with more decimals is rounded, with a note.
  std::optional<Refusal> Frequency(std::string_view column, long long& units,
                                   std::vector<CsvNote>& notes) const {
    const std::string text = Cell(column);
    const std::optional<double> mhz = ParseDecimal(text);
    if (!mhz) return Refuse(CsvNoteKind::NotANumber, column, text);
    units = UnitsOf(*mhz);
    // A note is added when the MHz asks for finer than 10 Hz; the 1e-3 tolerance absorbs double
    // rounding. 146.520004 gives 14652000.4, stored as 14652000 and noted as "146.52000".
    if (std::abs(*mhz * kUnitsPerMhz - static_cast<double>(units)) > 1e-3) {
      notes.push_back({CsvNoteKind::FrequencyRounded, std::string(column), text,
                       MhzText(units, kNoteDecimals), 0});
    }
    return std::nullopt;
  }

  std::optional<Refusal> ReadFrequencies(ChannelRecord& record, std::vector<CsvNote>& notes) {
    long long rx = 0;
    if (auto refusal = Frequency("Frequency", rx, notes)) return refusal;
    const int band = BandOf(rx, bands_, false);
    // The receive frequency's band also sets the transmit limits for "+" and "-" below.
    if (band < 0) return OutOfBand("Frequency", false);
    SetFixed(record.RxFreq, StoredDigits(rx));

    const std::string duplex = LowerAscii(Cell("Duplex"));
    // An empty Duplex, or "off", is simplex; "off" also forbids transmitting.
    if (duplex.empty() || duplex == "off") {
      // The offset of a simplex channel is kept as the editor keeps it, when it is one.
      const std::optional<double> offset = ParseDecimal(Cell("Offset"));
      const long long units = offset ? UnitsOf(*offset) : 0;
      // A bad, missing, zero or too-large simplex offset is dropped without a refusal. "5.0" is
      // kept as 500000 units.
      if (units > 0 && units <= kMaxOffsetUnits) SetFixed(record.TxFreq, StoredDigits(units));
      record.OffsetDir = kDirectionNone;
      record.TxForbid = duplex == "off" ? 1 : 0;
      return std::nullopt;
    }
    // For split, Offset holds the transmit frequency itself, which may lie in any band's transmit
    // range.
    if (duplex == "split") {
      long long tx = 0;
      if (auto refusal = Frequency("Offset", tx, notes)) return refusal;
      if (BandOf(tx, bands_, true) < 0) return OutOfBand("Offset", true);
      SetFixed(record.TxFreq, StoredDigits(tx));
      record.OffsetDir = kDirectionSplit;
      return std::nullopt;
    }
    if (duplex != "+" && duplex != "-") {
      return Refuse(CsvNoteKind::NotUnderstood, "Duplex", Cell("Duplex"));
    }
    long long offset = 0;
    if (auto refusal = Frequency("Offset", offset, notes)) return refusal;
    // Only Duplex gives the direction, so a negative Offset is refused.
    if (offset < 0) return Refuse(CsvNoteKind::NotUnderstood, "Offset", Cell("Offset"));
    // The radio transmits exactly where the row asks or not at all: a transmit frequency
    // outside the transmit range of the receive frequency's band, or further than 80 MHz from
    // it, refuses the row (a frequency that no row asked for is never invented).
    const std::int16_t direction = duplex == "+" ? kDirectionPlus : kDirectionMinus;
    // Worked case: receive 438.50000 MHz (43850000) with "-" and Offset 7.6 (760000) asks
    // 43090000, that is 430.90000 MHz, which must lie in that band's transmit range.
    const long long asked = direction == kDirectionPlus ? rx + offset : rx - offset;
    const BandLimits& limits = bands_[static_cast<std::size_t>(band)];
    if (asked < LimitUnits(limits.TxLow) || asked > LimitUnits(limits.TxHigh) ||
        offset > kMaxOffsetUnits) {
      return Refusal{{CsvNoteKind::TransmitOutOfRange, "Offset", MhzText(asked, kNoteDecimals),
                      limits.TxRangeText, 0}};
    }
    // For "+" and "-", TxFreq holds the offset, not the transmit frequency; RowOf writes it back
    // to Offset unchanged.
    SetFixed(record.TxFreq, StoredDigits(offset));
    record.OffsetDir = direction;
    return std::nullopt;
  }

  std::optional<Refusal> Route(ToneRoute& route, std::vector<CsvNote>& notes) const {
    const std::string tone = Cell("Tone");
    const std::string mode = LowerAscii(tone);
    // An empty Tone leaves both directions with no tone.
    if (mode.empty()) return std::nullopt;
    if (mode == "tone") {
      // "Tone" sets a transmit tone only, read from rToneFreq.
      route = {ToneSource::Ctcss, "rToneFreq", ToneSource::None, {}};
    } else if (mode == "tsql") {
      // "TSQL" reads one column for both directions.
      route = {ToneSource::Ctcss, "cToneFreq", ToneSource::Ctcss, "cToneFreq"};
    } else if (mode == "dtcs") {
      route = {ToneSource::Dcs, "DtcsCode", ToneSource::Dcs, "DtcsCode"};
    } else if (mode == "tsql-r" || mode == "dtcs-r") {
      // The radio has no reverse squelch; the channel stays open to every signal.
      notes.push_back({CsvNoteKind::ReverseToneSquelch, "Tone", tone, {}, 0});
    } else if (mode == "cross") {
      std::string cross = Cell("CrossMode");
      if (cross.empty()) cross = kCrossModePlaceholder;
      const auto form =
          std::find_if(kCrossForms.begin(), kCrossForms.end(),
                       [&](const CrossForm& f) { return LowerAscii(f.text) == LowerAscii(cross); });
      if (form == kCrossForms.end()) return Refuse(CsvNoteKind::NotUnderstood, "CrossMode", cross);
      route.tx = form->tx;
      // A side with no tone still gets a column name, but ReadTones never reads it because the
      // side's source is None.
      route.txColumn = form->tx == ToneSource::Ctcss ? "rToneFreq" : "DtcsCode";
      route.rx = form->rx;
      route.rxColumn = form->rx == ToneSource::Ctcss ? "cToneFreq" : "RxDtcsCode";
    } else {
      return Refuse(CsvNoteKind::NotUnderstood, "Tone", tone);
    }
    return std::nullopt;
  }

  // A CTCSS tone within 50.0 to 260.0 Hz: its table index, else the channel's own tone when
  // that is free (or holds the same tone), else the nearest table tone.
  std::optional<Refusal> Ctcss(std::string_view column, std::int16_t& index, ChannelRecord& record,
                               std::vector<CsvNote>& notes) {
    // The tenths table is built once and shared by every row.
    static const std::array<int, CtcssTable.size()> kTenths = CtcssTenths();
    const std::string text = Cell(column);
    const std::optional<double> hz = ParseDecimal(text);
    if (!hz) return Refuse(CsvNoteKind::NotANumber, column, text);
    // The clamp keeps the conversion to tenths within int range.
    const int tenths = static_cast<int>(std::lround(std::clamp(*hz, 0.0, 1e4) * 10));
    const auto exact = std::find(kTenths.begin(), kTenths.end(), tenths);
    if (exact != kTenths.end()) {
      index = static_cast<std::int16_t>(exact - kTenths.begin());
      return std::nullopt;
    }
    // No tone of the radio lies outside the own tone's range: such a row is refused, as the
    // editor's tone cell refuses it.
    if (tenths < kCustomCtcssLow || tenths > kCustomCtcssHigh) {
      return Refuse(CsvNoteKind::ToneOutOfRange, column, text);
    }
    // The own tone is taken by the row's first tone that is not in the table, and reused when a
    // later one has the same tenths. A second, different off-table tone in the same row falls back
    // to the nearest table tone.
    if (!customClaimed_ || record.CustomCtcss == tenths) {
      customClaimed_ = true;
      record.CustomCtcss = static_cast<std::int16_t>(tenths);
      index = kCustomCtcssIndex;
      notes.push_back({CsvNoteKind::ToneOwn, std::string(column), text, {}, 0});
      return std::nullopt;
    }
    // Ties keep the lower table index, because a later tone must be strictly closer to replace it.
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < kTenths.size(); ++i) {
      if (std::abs(kTenths[i] - tenths) < std::abs(kTenths[nearest] - tenths)) nearest = i;
    }
    index = static_cast<std::int16_t>(nearest);
    notes.push_back(
        {CsvNoteKind::ToneNearest, std::string(column), text, std::string(CtcssTable[nearest]), 0});
    return std::nullopt;
  }

  // A DCS code: one to three octal digits; `inverted` from its letter of DtcsPolarity.
  std::optional<Refusal> Dcs(std::string_view column, bool inverted, std::int16_t& value) const {
    const std::string text = Cell(column);
    // The digit test comes first: "9X" is not a number, while "089" (not octal) and "1234" (too
    // long) are numbers but not DCS codes.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
      return Refuse(CsvNoteKind::NotANumber, column, text);
    }
    if (text.size() > 3 || text.find_first_not_of("01234567") != std::string::npos) {
      return Refuse(CsvNoteKind::NotADcsCode, column, text);  // a number, but 8, 9 or too long
    }
    int code = 0;
    // The digits are read as octal: "023" gives 2*8+3 = 19. A polarity letter R adds kDcsInverted.
    for (const char c : text) code = code * 8 + (c - '0');
    value = static_cast<std::int16_t>(code + (inverted ? kDcsInverted : 0));
    return std::nullopt;
  }

  std::optional<Refusal> ReadTones(ChannelRecord& record, std::vector<CsvNote>& notes) {
    ToneRoute route;
    if (auto refusal = Route(route, notes)) return refusal;
    // The polarity is needed only when a side uses DCS; an empty DtcsPolarity counts as "NN".
    std::string polarity = "NN";
    if (route.tx == ToneSource::Dcs || route.rx == ToneSource::Dcs) {
      const std::string given = Cell("DtcsPolarity");
      if (!given.empty()) polarity = given;
      // Only n and r are raised to upper case. A refusal reports the cell as it was given.
      for (char& c : polarity) c = c == 'n' ? 'N' : c == 'r' ? 'R' : c;
      if (polarity.size() != 2 || polarity.find_first_not_of("NR") != std::string::npos) {
        return Refuse(CsvNoteKind::NotUnderstood, "DtcsPolarity", given);
      }
    }
    if (route.tx == ToneSource::Ctcss) {
      if (auto refusal = Ctcss(route.txColumn, record.TxCtcss, record, notes)) return refusal;
    } else if (route.tx == ToneSource::Dcs) {
      // The first polarity letter applies to transmit, the second to receive.
      if (auto refusal = Dcs(route.txColumn, polarity[0] == 'R', record.TxDcs)) return refusal;
    }
    if (route.rx == ToneSource::Ctcss) {
      // When both directions share a column, the transmit index is copied. This avoids a second
      // note and a second claim of the own tone.
      if (route.tx == ToneSource::Ctcss && route.rxColumn == route.txColumn) {
        record.RxCtcss = record.TxCtcss;  // one tone both ways, noted once
      } else if (auto refusal = Ctcss(route.rxColumn, record.RxCtcss, record, notes)) {
        return refusal;
      }
    } else if (route.rx == ToneSource::Dcs) {
      if (auto refusal = Dcs(route.rxColumn, polarity[1] == 'R', record.RxDcs)) return refusal;
    }
    const auto type = [](ToneSource source) {
      return source == ToneSource::Ctcss ? kToneCtcss
             : source == ToneSource::Dcs ? kToneDcs
                                         : kToneNone;
    };
    // The tone types are set only after every tone read has succeeded.
    record.TxToneType = type(route.tx);
    record.RxToneType = type(route.rx);
    return std::nullopt;
  }

  std::optional<Refusal> ReadStep(ChannelRecord& record, std::vector<CsvNote>& notes) const {
    const std::string text = Cell("TStep");
    // An empty TStep keeps the template's step.
    if (text.empty()) return std::nullopt;
    const std::optional<double> khz = ParseDecimal(text);
    if (!khz) return Refuse(CsvNoteKind::NotANumber, "TStep", text);
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < kStepKhz.size(); ++i) {
      // Nearest step, with ties going to the earlier step. 8.33 kHz is 1.67 from 10 kHz and 2.08
      // from 6.25 kHz, so index 3 is stored and noted.
      if (std::abs(kStepKhz[i] - *khz) < std::abs(kStepKhz[nearest] - *khz)) nearest = i;
    }
    record.Step = static_cast<std::int16_t>(nearest);
    if (std::abs(kStepKhz[nearest] - *khz) > 1e-6) {
      notes.push_back({CsvNoteKind::StepMapped, "TStep", text, {}, record.Step});
    }
    return std::nullopt;
  }

  // The name as the editor's five boxes take it (a blank is a box left empty): lower case
  // becomes upper case (noted); a character a box refuses, or a sixth one, refuses the row as
  // the editor would.
  std::optional<Refusal> ReadName(ChannelRecord& record, std::vector<CsvNote>& notes) const {
    // A name the export kept as text ("'-1+2") comes back without its "'".
    const std::string text(CsvTextCellValue(Cell("Name")));
    // FilterBoxesText gives nullopt when a box refuses a character. When the result differs from
    // the cell, the name was fitted and this is noted.
    const std::optional<std::string> name = FilterBoxesText(CharRule::Name, text);
    if (!name || name->size() > static_cast<std::size_t>(kChannelNameWidth)) {
      return Refuse(CsvNoteKind::NameRefused, "Name", text);
    }
    if (*name != text) notes.push_back({CsvNoteKind::NameFitted, "Name", text, *name, 0});
    // As a read from the radio leaves it: a shorter name ends with a NUL.
    SetChannelName(record.Name, *name);
    return std::nullopt;
  }

  // A mode of another radio (AM, a wide or digital mode) is stored as 25 kHz and noted; a word
  // that names no mode refuses the row.
  std::optional<Refusal> ReadMode(ChannelRecord& record, std::vector<CsvNote>& notes) const {
    static const std::set<std::string> kOtherModes{"am",  "nam",  "wfm", "dv",  "dn",
                                                   "usb", "lsb",  "cw",  "cwr", "rtty",
                                                   "rttyr", "dig", "pkt", "auto"};
    const std::string text = Cell("Mode");
    const std::string mode = LowerAscii(text);
    // The bandwidth is set before the mode is checked: "nfm" is narrow, and everything else,
    // including empty and "fm", is wide. A refused row's record is discarded anyway.
    record.Bandwidth = mode == "nfm" ? kBandwidthNarrow : kBandwidthWide;
    if (mode.empty() || mode == "fm" || mode == "nfm") return std::nullopt;
    if (!kOtherModes.contains(mode)) return Refuse(CsvNoteKind::NotUnderstood, "Mode", text);
    notes.push_back({CsvNoteKind::ModeMapped, "Mode", text, {}, record.Bandwidth});
    return std::nullopt;
  }

  // "P" (a priority channel) is scanned, and noted; another word refuses the row.
  std::optional<Refusal> ReadSkip(ChannelRecord& record, std::vector<CsvNote>& notes) const {
    const std::string text = Cell("Skip");
    const std::string skip = LowerAscii(text);
    // Every value but "s" leaves the channel scanned; "p" is noted and any other word refuses the
    // row.
    record.ScanAdd = skip == "s" ? 0 : 1;
    if (skip == "p") notes.push_back({CsvNoteKind::SkipMapped, "Skip", text, {}, 0});
    if (!skip.empty() && skip != "s" && skip != "p") {
      return Refuse(CsvNoteKind::NotUnderstood, "Skip", text);
    }
    return std::nullopt;
  }

  // A power word, or watts ("5.0W") mapped to the nearest level and noted; another text
  // refuses the row.
  std::optional<Refusal> ReadPower(ChannelRecord& record, std::vector<CsvNote>& notes) const {
    const std::string text = Cell("Power");
    const std::string power = LowerAscii(text);
    if (power.empty()) return std::nullopt;
    static const std::map<std::string, std::int16_t> kWords{
        {"low", kPowerLow},       {"l", kPowerLow},         {"lo", kPowerLow},
        {"mid", kPowerMiddle},    {"middle", kPowerMiddle}, {"med", kPowerMiddle},
        {"medium", kPowerMiddle}, {"m", kPowerMiddle},      {"high", kPowerHigh},
        {"h", kPowerHigh},        {"hi", kPowerHigh}};
    if (const auto word = kWords.find(power); word != kWords.end()) {
      record.Power = word->second;
      return std::nullopt;
    }
    // The empty case has already returned, so back() has a character; "5.0W" is lowered to "5.0w"
    // and parsed as 5.0.
    const std::optional<double> watts =
        power.back() == 'w' ? ParseDecimal(power.substr(0, power.size() - 1)) : std::nullopt;
    if (!watts || *watts < 0) return Refuse(CsvNoteKind::NotUnderstood, "Power", text);
    // Worked cases: 1.5 W gives Low, 3 W gives Middle, 5 W gives High.
    record.Power = *watts < kMiddlePowerWatts ? kPowerLow
                   : *watts < kHighPowerWatts ? kPowerMiddle
                                              : kPowerHigh;
    notes.push_back({CsvNoteKind::PowerMapped, "Power", text, {}, record.Power});
    return std::nullopt;
  }

  const std::vector<std::string>& fields_;
  const std::map<std::string, std::size_t>& columns_;
  const BandTable& bands_;
  // Set when this row's first off-table CTCSS tone takes the channel's own tone.
  bool customClaimed_ = false;
};

bool AllEmpty(const std::vector<std::string>& fields) {
  // A line whose cells are all blank is skipped and never appears in the report.
  return std::all_of(fields.begin(), fields.end(),
                     [](const std::string& field) { return TrimBlanks(field).empty(); });
}

// ---------------------------------------------------------------------------------------------
// Writing

struct ToneColumns {
  // Tone stays empty when neither direction has a tone.
  std::string tone;
  std::string rToneFreq = std::string(kToneFreqPlaceholder);
  std::string cToneFreq = std::string(kToneFreqPlaceholder);
  std::string dtcsCode = std::string(kDcsCodePlaceholder);
  std::string polarity = std::string(kPolarityPlaceholder);
  std::string rxDtcsCode = std::string(kDcsCodePlaceholder);
  std::string crossMode = std::string(kCrossModePlaceholder);
};

std::int16_t ToneType(std::int16_t type) {
  // A tone type other than CTCSS or DCS is written as no tone.
  return type == kToneCtcss || type == kToneDcs ? type : kToneNone;
}

int DcsValue(std::int16_t value) {
  // A DCS value outside 0 to kDcsMaxValue is written as code 0.
  return value >= 0 && value <= kDcsMaxValue ? value : 0;
}

ToneColumns ToneColumnsOf(const ChannelRecord& record) {
  ToneColumns columns;
  const std::int16_t tx = ToneType(record.TxToneType);
  const std::int16_t rx = ToneType(record.RxToneType);
  const std::string txCtcss = CtcssText(record.TxCtcss, record.CustomCtcss);
  const std::string rxCtcss = CtcssText(record.RxCtcss, record.CustomCtcss);
  const int txDcs = DcsValue(record.TxDcs);
  const int rxDcs = DcsValue(record.RxDcs);
  if (tx == kToneCtcss) columns.rToneFreq = txCtcss;
  if (rx == kToneCtcss) columns.cToneFreq = rxCtcss;
  if (tx == kToneDcs) columns.dtcsCode = DcsCodeText(txDcs);
  if (rx == kToneDcs) columns.rxDtcsCode = DcsCodeText(rxDcs);
  // A polarity letter is R only when that side uses DCS and its inverted bit is set.
  columns.polarity[0] = tx == kToneDcs && (txDcs & kDcsInverted) ? 'R' : 'N';
  columns.polarity[1] = rx == kToneDcs && (rxDcs & kDcsInverted) ? 'R' : 'N';

  // With no tone either way, the Tone cell is empty and every tone column holds its placeholder.
  if (tx == kToneNone && rx == kToneNone) return columns;
  if (tx == kToneCtcss && rx == kToneNone) {
    columns.tone = "Tone";
  } else if (tx == kToneCtcss && rx == kToneCtcss && txCtcss == rxCtcss) {
    // Both directions count as one TSQL tone when their texts match, whether each comes from the
    // table or from the channel's own tone.
    columns.tone = "TSQL";
  } else if (tx == kToneDcs && rx == kToneDcs && (txDcs & kDcsCodeMask) == (rxDcs & kDcsCodeMask)) {
    columns.tone = "DTCS";
  } else {
    columns.tone = "Cross";
    // A missing side leaves its part empty; transmit none with receive DCS gives "->DTCS", one of
    // the forms the reader accepts.
    const std::string_view txPart = tx == kToneCtcss ? "Tone" : tx == kToneDcs ? "DTCS" : "";
    const std::string_view rxPart = rx == kToneCtcss ? "Tone" : rx == kToneDcs ? "DTCS" : "";
    columns.crossMode = std::string(txPart) + "->" + std::string(rxPart);
  }
  // A tone both ways stands in both of its columns, for programs that read the other one.
  if (columns.tone == "TSQL") columns.rToneFreq = columns.cToneFreq;
  if (columns.tone == "DTCS") columns.rxDtcsCode = columns.dtcsCode;
  return columns;
}

// Record values no column carries. They are listed in CsvLostField order and named by CsvLossText.
std::vector<CsvLostField> LostFields(const ChannelRecord& record) {
  std::vector<CsvLostField> lost;
  const auto lose = [&](bool present, CsvLostField field) {
    if (present) lost.push_back(field);
  };
  lose(record.OptSignal != 0, CsvLostField::Signalling);
  lose(record.DtmfPttId != 0 || record.FiveTonePttId != 0, CsvLostField::PttId);
  lose(record.BusyLock != 0, CsvLostField::BusyLock);
  lose(record.Scramble != 0, CsvLostField::Scrambler);
  lose(record.Bandwidth == kBandwidth20k, CsvLostField::Bandwidth20k);
  lose(record.Reverse != 0, CsvLostField::Reverse);
  lose(record.TalkAround != 0, CsvLostField::TalkAround);
  lose(record.SquelchMode != 0, CsvLostField::SquelchMode);
  // A forbidden transmit is written as Duplex "off", so any direction it also has is lost.
  lose(record.TxForbid != 0 && record.OffsetDir != kDirectionNone,
       CsvLostField::ShiftOfForbiddenTx);
  return lost;
}

std::vector<std::string> RowOf(const ChannelRecord& record, long long rx) {
  // TxFreq holds an offset for "+", "-" and a kept simplex offset, or the transmit frequency for
  // split; either way it is written to Offset.
  const long long offset = StoredUnits(FixedView(record.TxFreq)).value_or(0);
  std::string duplex;
  switch (record.OffsetDir) {
    case kDirectionPlus:
      duplex = "+";
      break;
    case kDirectionMinus:
      duplex = "-";
      break;
    case kDirectionSplit:
      duplex = "split";
      break;
    default:
      break;
  }
  // "off" replaces any direction.
  if (record.TxForbid != 0) duplex = "off";
  const ToneColumns tones = ToneColumnsOf(record);
  // A step index out of range is written as kStepKhz[1], that is 5 kHz.
  const std::size_t step =
      record.Step >= 0 && record.Step < static_cast<int>(kStepKhz.size()) ? record.Step : 1;
  // Any power other than High or Middle is written as "Low".
  const std::string power = record.Power == kPowerHigh     ? "High"
                            : record.Power == kPowerMiddle ? "Mid"
                                                           : "Low";
  // The name is the one text column; the others are numbers and words this program writes, and
  // Duplex's "+" and "-" stay signs.
  return {std::to_string(record.Number),
          CsvTextCell(WithoutControlCharacters(TrimFixed(record.Name))),
          MhzText(rx, kFileDecimals),
          duplex,
          MhzText(offset, kFileDecimals),
          tones.tone,
          tones.rToneFreq,
          tones.cToneFreq,
          tones.dtcsCode,
          tones.polarity,
          tones.rxDtcsCode,
          tones.crossMode,
          record.Bandwidth == kBandwidthNarrow ? "NFM" : "FM",
          FormatDecimal(kStepKhz[step], 1, 2),
          record.ScanAdd != 0 ? "" : "S",
          power,
          "",
          "",
          "",
          "",
          ""};
}

}  // namespace

int ChannelCsvImport::Count(CsvRowStatus status) const {
  return static_cast<int>(std::count_if(
      rows.begin(), rows.end(), [&](const ChannelCsvRow& row) { return row.status == status; }));
}

// Counts the rows not refused; ApplyChannelCsv may store fewer when the table is full.
int ChannelCsvImport::StoredCount() const {
  return Count(CsvRowStatus::Imported) + Count(CsvRowStatus::Adjusted);
}

namespace {

// How the rows of a text are read: the separator, and for rows pasted into the grid the first
// row they go to (0: each row names its channel in its Location column).
struct RowsShape {
  // The separator is ',' for files and a tab for grid text.
  char separator = ',';
  int firstRow = 0;
};

ChannelCsvImport ReadChannelRows(std::string_view text, const BandTable& bands,
                                 const ChannelTable& existing, RowsShape shape) {
  ChannelCsvImport import;
  // UTF-16 (a spreadsheet's "Unicode text") starts with its byte-order mark, or puts a NUL
  // beside every ASCII character; read as UTF-8 it would have no column of any name.
  const bool utf16 = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") ||
                     text.substr(0, 64).find('\0') != std::string_view::npos;
  // Such text is reported as UTF-16 before any parsing.
  if (utf16) {
    import.problem = CsvFileProblem::Utf16;
    return import;
  }
  std::string_view content = text;
  // A UTF-8 byte-order mark is skipped for the emptiness test.
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  if (content.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    import.problem = CsvFileProblem::Empty;
    return import;
  }
  // Text the CSV reader rejects, or with no records at all, is reported as not CSV.
  const std::optional<std::vector<CsvRecord>> records = ReadCsv(text, shape.separator);
  if (!records || records->empty()) {
    import.problem = CsvFileProblem::NotCsv;
    return import;
  }
  std::map<std::string, std::size_t> columns;
  const std::vector<std::string>& first = records->front().fields;
  const bool pasted = shape.firstRow > 0;
  bool header = true;
  if (pasted) {
    // Pasted rows carry a header line when one of its cells names a column of the format;
    // otherwise they are in the order the grid copies them, or a single column of frequencies.
    header = std::any_of(first.begin(), first.end(), [](const std::string& cell) {
      return std::any_of(kChannelCsvColumns.begin(), kChannelCsvColumns.end(),
                         [&](std::string_view column) {
                           return LowerAscii(TrimBlanks(cell)) == LowerAscii(column);
                         });
    });
    // Without a header, rows of at most one cell are taken as a column of frequencies, and wider
    // rows in the grid's column order.
    const bool oneColumn = std::all_of(records->begin(), records->end(),
                                       [](const CsvRecord& r) { return r.fields.size() <= 1; });
    if (!header && oneColumn) {
      columns.emplace("frequency", 0);
    } else if (!header) {
      for (std::size_t i = 0; i < kChannelCsvColumns.size(); ++i) {
        columns.emplace(LowerAscii(kChannelCsvColumns[i]), i);
      }
    }
  }
  if (header) {
    // When a header names a column twice, emplace keeps the first occurrence.
    for (std::size_t i = 0; i < first.size(); ++i)
      columns.emplace(LowerAscii(TrimBlanks(first[i])), i);
  }
  // Pasted rows get their locations from the grid, so only files must have a Location column.
  for (const std::string_view required : {"Location", "Frequency"}) {
    if (pasted && required == "Location") continue;
    if (!columns.contains(LowerAscii(required))) {
      import.problem = CsvFileProblem::MissingColumn;
      import.missingColumn = required;
      return import;
    }
  }

  std::map<int, int> rowOfLocation;
  int nextRow = shape.firstRow;
  // The header line, when there is one, is skipped.
  for (std::size_t r = header ? 1 : 0; r < records->size(); ++r) {
    const CsvRecord& csv = (*records)[r];
    if (AllEmpty(csv.fields)) continue;
    RowReader reader(csv.fields, columns, bands);
    ChannelCsvRow row;
    row.row = csv.row;
    // Pasted locations count only non-blank rows: with firstRow 5, three rows with a blank line
    // between them go to 5, 6 and 7. A pasted Location cell is ignored.
    const std::string location = pasted ? std::to_string(nextRow++) : reader.Cell("Location");
    std::optional<Refusal> refusal;
    if (!IsAllDigits(location)) {
      refusal = Refusal{{CsvNoteKind::NotANumber, "Location", location, {}, 0}};
    } else if (location.size() > 3 || std::stoi(location) < 1 ||
               std::stoi(location) > kNormalChannelCount) {
      // The length test runs before stoi, so "0042" is refused as out of range even though it is
      // 42.
      refusal = Refusal{{CsvNoteKind::LocationOutOfRange, "Location", location, {}, 0}};
    } else {
      row.location = std::stoi(location);
      // The first row to name a location keeps it, and later rows are refused naming that row. It
      // is entered before Read, so a first row that is itself refused still blocks later rows.
      if (const auto earlier = rowOfLocation.find(row.location); earlier != rowOfLocation.end()) {
        refusal = Refusal{{CsvNoteKind::LocationRepeated, "Location", std::to_string(row.location),
                           std::to_string(earlier->second), 0}};
      } else {
        rowOfLocation.emplace(row.location, row.row);
        refusal = reader.Read(row.location, row.record, row.notes);
      }
    }
    if (refusal) {
      row.status = CsvRowStatus::Refused;
      // A refused row keeps only its refusal note and an empty record.
      row.notes = {refusal->note};
      row.record = {};
    } else {
      row.status = row.notes.empty() ? CsvRowStatus::Imported : CsvRowStatus::Adjusted;
      // replaces lets the report say which existing channel the row overwrites.
      row.replaces = ChannelExists(existing, row.location);
    }
    import.rows.push_back(std::move(row));
  }
  return import;
}

}  // namespace

ChannelCsvImport ReadChannelCsv(std::string_view text, const BandTable& bands,
                                const ChannelTable& existing) {
  return ReadChannelRows(text, bands, existing, {});
}

ChannelCsvImport ReadChannelRowsText(std::string_view text, int firstRow, const BandTable& bands,
                                     const ChannelTable& existing) {
  // firstRow is raised to at least 1, so this text is always read as pasted rows.
  return ReadChannelRows(text, bands, existing, {'\t', std::max(firstRow, 1)});
}

// Writes a tab-separated header, then the given grid rows in the order given.
std::string WriteChannelRowsText(const ChannelTable& table, std::span<const int> rows) {
  const std::vector<std::string> header(kChannelCsvColumns.begin(), kChannelCsvColumns.end());
  std::string text = CsvLine(header, '\t');
  for (const int row : rows) {
    if (row < 1 || row > kNormalChannelCount) continue;
    const int position = FindChannel(table, row);
    if (position < 0) continue;
    const ChannelRecord& record = table.records[static_cast<std::size_t>(position)];
    const std::optional<long long> rx = StoredUnits(FixedView(record.RxFreq));
    // A channel that is not used, or whose receive text is not digits, is left out.
    if (record.Used != 1 || !rx) continue;
    text += CsvLine(RowOf(record, *rx), '\t');
  }
  return text;
}

int ApplyChannelCsv(const ChannelCsvImport& import, ChannelTable& table) {
  int stored = 0;
  for (const ChannelCsvRow& row : import.rows) {
    if (row.status == CsvRowStatus::Refused) continue;
    // An existing channel is overwritten in place; a new one is appended while the table has room,
    // and otherwise skipped and not counted.
    const int position = FindChannel(table, row.location);
    if (position >= 0) {
      table.records[static_cast<std::size_t>(position)] = row.record;
    } else if (table.ChannelCount >= 0 && table.ChannelCount < kChannelTableSize) {
      table.records[static_cast<std::size_t>(table.ChannelCount)] = row.record;
      ++table.ChannelCount;
    } else {
      continue;
    }
    ++stored;
  }
  return stored;
}

ChannelCsvExport WriteChannelCsv(const ChannelTable& table) {
  ChannelCsvExport result;
  const std::vector<std::string> header(kChannelCsvColumns.begin(), kChannelCsvColumns.end());
  result.text = CsvLine(header);
  // A ChannelCount outside the table is clamped before the records are read.
  const int count = std::clamp<int>(table.ChannelCount, 0, kChannelTableSize);
  std::vector<const ChannelRecord*> channels;
  for (int i = 0; i < count; ++i) {
    const ChannelRecord& record = table.records[static_cast<std::size_t>(i)];
    if (record.Used == 1 && record.Number >= 1 && record.Number <= kNormalChannelCount) {
      channels.push_back(&record);
    }
  }
  // Rows are ordered by channel number, and records with the same number keep their table order.
  std::stable_sort(
      channels.begin(), channels.end(),
      [](const ChannelRecord* a, const ChannelRecord* b) { return a->Number < b->Number; });
  for (const ChannelRecord* record : channels) {
    const std::optional<long long> rx = StoredUnits(FixedView(record->RxFreq));
    if (!rx) continue;  // no receive frequency: not a channel the radio keeps
    result.text += CsvLine(RowOf(*record, *rx));
    ++result.channelCount;
    std::vector<CsvLostField> lost = LostFields(*record);
    // A channel appears in losses only when it has something the file cannot hold.
    if (!lost.empty()) result.losses.push_back({record->Number, std::move(lost)});
  }
  return result;
}

std::string CsvStatusText(CsvRowStatus status, const TextSource& texts) {
  switch (status) {
    case CsvRowStatus::Imported:
      return texts.LookupText(kTextCsvImported);
    case CsvRowStatus::Adjusted:
      return texts.LookupText(kTextCsvAdjusted);
    case CsvRowStatus::Refused:
      return texts.LookupText(kTextCsvRefused);
  }
  return {};
}

std::string CsvNoteText(const CsvNote& note, const TextSource& texts) {
  const auto text = [&](int id, std::initializer_list<std::string> arguments) {
    return FillText(texts.LookupText(id), arguments);
  };
  switch (note.kind) {
    case CsvNoteKind::NotANumber:
      return text(kTextCsvNotANumber, {note.column, note.value});
    case CsvNoteKind::NotADcsCode:
      return text(kTextCsvNotADcsCode, {note.column, note.value});
    case CsvNoteKind::LocationOutOfRange:
      return text(kTextCsvLocationRange, {note.value});
    case CsvNoteKind::LocationRepeated:
      return text(kTextCsvLocationRepeated, {note.value, note.stored});
    case CsvNoteKind::OutOfBand: {
      std::string ranges;
      // The newline-separated ranges are joined with the list-join text; two lines "430 - 440 MHz"
      // and "144 - 148 MHz" fill "%1, %2" once.
      for (std::size_t start = 0; start <= note.stored.size();) {
        const std::size_t end = std::min(note.stored.find('\n', start), note.stored.size());
        const std::string range = note.stored.substr(start, end - start);
        ranges =
            ranges.empty() ? range : FillText(texts.LookupText(kTextCsvListJoin), {ranges, range});
        start = end + 1;
      }
      return text(kTextCsvOutOfBand, {note.column, note.value, ranges});
    }
    case CsvNoteKind::NotUnderstood:
      return text(kTextCsvNotUnderstood, {note.column, note.value});
    case CsvNoteKind::NameRefused:
      return text(kTextCsvNameRefused, {note.value});
    case CsvNoteKind::ToneOutOfRange:
      return text(kTextCsvToneOutOfRange, {note.column, note.value});
    case CsvNoteKind::NameFitted:
      return text(kTextCsvNameFitted, {note.value, note.stored});
    case CsvNoteKind::FrequencyRounded:
      return text(kTextCsvFrequencyRounded, {note.column, note.value, note.stored});
    case CsvNoteKind::TransmitOutOfRange:
      return text(kTextCsvTransmitOutOfRange, {note.value, note.stored});
    case CsvNoteKind::ToneNearest:
      return text(kTextCsvToneNearest, {note.column, note.value, note.stored});
    case CsvNoteKind::ToneOwn:
      return text(kTextCsvToneOwn, {note.column, note.value});
    case CsvNoteKind::ReverseToneSquelch:
      return text(kTextCsvReverseTone, {note.value});
    case CsvNoteKind::StepMapped:
      return text(kTextCsvStepMapped, {note.value, ChoiceText("Step", note.choice, texts)});
    case CsvNoteKind::PowerMapped:
      return text(kTextCsvPowerMapped, {note.value, ChoiceText("Power", note.choice, texts)});
    case CsvNoteKind::ModeMapped:
      return text(kTextCsvModeMapped, {note.value, ChoiceText("WN", note.choice, texts)});
    case CsvNoteKind::SkipMapped:
      return text(kTextCsvSkipMapped, {note.value});
  }
  return {};
}

std::string CsvRowFrequency(const ChannelCsvRow& row) {
  // A refused row shows no frequency.
  if (row.status == CsvRowStatus::Refused) return {};
  const std::optional<long long> units = StoredUnits(FixedView(row.record.RxFreq));
  return units ? MhzText(*units, kNoteDecimals) : std::string();
}

std::string CsvReasonText(const ChannelCsvRow& row, const TextSource& texts) {
  std::string reasons;
  for (const CsvNote& note : row.notes) {
    // Reasons are joined by single spaces in the order they were noted.
    if (!reasons.empty()) reasons += ' ';
    reasons += CsvNoteText(note, texts);
  }
  return reasons;
}

std::string CsvRowReportLine(const ChannelCsvRow& row, const TextSource& texts) {
  std::string outcome = CsvStatusText(row.status, texts);
  const std::string reasons = CsvReasonText(row, texts);
  // The status takes the outcome pattern only when there are reasons.
  if (!reasons.empty()) outcome = FillText(texts.LookupText(kTextCsvOutcome), {outcome, reasons});
  if (row.replaces)
    outcome += ' ' + FillText(texts.LookupText(kTextCsvReplaces), {std::to_string(row.location)});
  // Location 0 names no channel, so the shorter row-only pattern is used.
  if (row.location == 0)
    return FillText(texts.LookupText(kTextCsvRowOnlyLine), {std::to_string(row.row), outcome});
  return FillText(texts.LookupText(kTextCsvRowLine),
                  {std::to_string(row.row), std::to_string(row.location), outcome});
}

std::string CsvImportSummary(const ChannelCsvImport& import, const TextSource& texts) {
  return FillText(texts.LookupText(kTextCsvSummary),
                  {std::to_string(import.Count(CsvRowStatus::Imported)),
                   std::to_string(import.Count(CsvRowStatus::Adjusted)),
                   std::to_string(import.Count(CsvRowStatus::Refused))});
}

std::string CsvProblemText(const ChannelCsvImport& import, const TextSource& texts) {
  switch (import.problem) {
    case CsvFileProblem::None:
      return {};
    case CsvFileProblem::NotCsv:
      return texts.LookupText(kTextCsvNotCsv);
    case CsvFileProblem::MissingColumn:
      return FillText(texts.LookupText(kTextCsvMissingColumn), {import.missingColumn});
    case CsvFileProblem::Empty:
      return texts.LookupText(kTextCsvEmpty);
    case CsvFileProblem::Utf16:
      return texts.LookupText(kTextCsvUtf16);
  }
  return {};
}

std::string CsvReadFailureText(const std::error_code& error, const std::string& fileName,
                               const TextSource& texts) {
  // Only a file that is too large gets a text here; any other error gives an empty string to the
  // caller.
  if (error != make_error_code(FileErrc::TooLarge)) return {};
  constexpr std::size_t kMegabyte = 1024 * 1024;
  return FillText(texts.LookupText(kTextCsvTooLarge),
                  {fileName, std::to_string(kMaxCsvFileSize / kMegabyte)});
}

std::string CsvLossText(const ChannelCsvLoss& loss, const TextSource& texts) {
  std::string fields;
  for (const CsvLostField field : loss.fields) {
    const std::string name = texts.LookupText(kTextCsvFirstLostField + static_cast<int>(field));
    fields = fields.empty() ? name : FillText(texts.LookupText(kTextCsvListJoin), {fields, name});
  }
  return FillText(texts.LookupText(kTextCsvLoss), {std::to_string(loss.channel), fields});
}

std::string CsvExportSummary(const ChannelCsvExport& written, const std::string& fileName,
                             const TextSource& texts) {
  return FillText(texts.LookupText(kTextCsvWritten),
                  {std::to_string(written.channelCount), fileName});
}

CsvFileResult<ChannelCsvImport> ReadChannelCsvFile(const std::filesystem::path& path,
                                                   const Workspace& workspace,
                                                   const FileSystem& files) {
  // The read is limited to kMaxCsvFileSize; a failure returns only its error.
  const FileContent content = files.ReadFile(path, kMaxCsvFileSize);
  if (!content) return {std::nullopt, content.Error};
  const std::string text(content.Bytes.begin(), content.Bytes.end());
  // The rows are checked against the workspace's band limits and channels, so each row knows
  // whether it replaces a channel.
  return {ReadChannelCsv(text, workspace.Band.limits, workspace.Data.Channels), {}};
}

int ImportChannelCsv(const ChannelCsvImport& import, Workspace& workspace) {
  const int stored = ApplyChannelCsv(import, workspace.Data.Channels);
  // One undo step is committed after the records are stored.
  Commit(workspace, {EditStep::CsvImport});
  return stored;
}

CsvFileResult<ChannelCsvExport> WriteChannelCsvFile(const Workspace& workspace,
                                                    const std::filesystem::path& path,
                                                    FileSystem& files) {
  ChannelCsvExport written = WriteChannelCsv(workspace.Data.Channels);
  const std::vector<std::uint8_t> bytes(written.text.begin(), written.text.end());
  // The file is written atomically; on failure no export result is returned, only the error.
  if (const FileStatus saved = files.WriteFileAtomically(path, bytes); !saved) {
    return {std::nullopt, saved.Error};
  }
  return {std::move(written), {}};
}

}  // namespace zrk71
