/*
 * Holds the fixed table of tone standards and answers lookups on it: by index for a name or a
 * digit's frequency, and by exact name for the index, the default duration and the editor's tip.
 * Every lookup by name goes through ToneStandardIndex, a linear scan, so a name that differs in
 * case or spacing finds nothing. Lookups by index check their bounds and return an empty view
 * instead of failing. The tip joins one table row with four texts taken from a TextSource, using
 * CR LF between lines.
 */
#include "records/tone_standards.h"

#include "base/texts.h"
#include "records/five_tone_texts.h"

namespace zrk71 {

// clang-format off
const std::array<ToneStandardEntry, kToneStandardCount> kToneStandards{{
    // name, default tone duration in ms, frequencies of the digits 0 to 9 and A to F
    {"ZVEI1",        70, {{"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "2800",    "810",  "970",  "885",  "2600",   "680"}}},
    {"ZVEI2",        70, {{"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "885",     "810",  "740",  "680",  "970",    "2600"}}},
    {"ZVEI3",        70, {{"2200", "970",  "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "885",     "",     "",     "",     "2400",   ""}}},
    {"PZVEI",        70, {{"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "970",     "810",  "2800", "885",  "2600",   "680"}}},
    {"DZVEI",        70, {{"2200", "970",  "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825/885", "740",  "2600", "885",  "2400",   "680"}}},
    {"PDZVEI",       70, {{"2200", "970",  "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825",     "886",  "2600", "856",  "2400",   ""}}},
    {"CCIR1",       100, {{"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400",    "930",  "2247", "991",  "2110",   "1055"}}},
    {"CCIR2",        70, {{"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400",    "930",  "2247", "991",  "2110",   "1055"}}},
    {"PCCIR",       100, {{"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1050",    "930",  "2400", "991",  "2110",   ""}}},
    {"EEA",          40, {{"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1055",    "930",  "2400", "991",  "2110",   "2247"}}},
    {"EURO SIGNAL", 100, {{"979.8", "903.1", "832.5", "767.4", "707.4", "652.0", "601.0", "554.0", "510.7", "470.8", "", "",     "",     "",     "1062.9", ""}}},
    {"NATEL",        70, {{"1633", "631",  "697",  "770",  "852",  "941",  "1040", "1209", "1336", "1477", "1995",    "571",  "2205", "2437", "1805",   "2694"}}},
    {"MODAT",        40, {{"637.5", "787.5", "937.5", "1087.5", "1237.5", "1387.5", "1537.5", "1687.5", "1837.5", "1987.5", "", "", "", "", "487.5", ""}}},
    {"CCITT",        70, {{"400.0", "697.0", "770.0", "852.0", "941.0", "1209.0", "1335.0", "1477.0", "1663.0", "1800.0", "1900.0", "2000.0", "2100.0", "2200.0", "2300.0", "0.0"}}},
}};
// clang-format on

std::string_view ToneStandardName(int index) {
  // Negative or too-large indexes give an empty view. No row in the table has an empty name, so an
  // empty result always means a bad index.
  if (index < 0 || index >= kToneStandardCount) return {};
  return kToneStandards[static_cast<std::size_t>(index)].name;
}

// Linear scan over the fourteen rows, and the first exact match wins. For example, "CCIR1" gives
// 6, while "ccir1" gives nothing.
std::optional<int> ToneStandardIndex(std::string_view name) {
  for (int i = 0; i < kToneStandardCount; ++i) {
    if (kToneStandards[static_cast<std::size_t>(i)].name == name) return i;
  }
  return std::nullopt;
}

// For example, "EEA" is found at 9 and gives 40. An unknown name passes nullopt through, so the
// caller can keep its own duration.
std::optional<int> ToneStandardDefaultDuration(std::string_view name) {
  const std::optional<int> index = ToneStandardIndex(name);
  if (!index) return std::nullopt;
  return kToneStandards[static_cast<std::size_t>(*index)].defaultDurationMs;
}

// Both indexes are checked before indexing. An in-range digit with no tone also comes back empty,
// for example digit 11 of ZVEI3. So an empty result covers both cases.
std::string_view ToneStandardDigitFrequency(int index, int digit) {
  if (index < 0 || index >= kToneStandardCount || digit < 0 || digit >= kToneDigitCount) return {};
  return kToneStandards[static_cast<std::size_t>(index)]
      .frequencies[static_cast<std::size_t>(digit)];
}

std::optional<std::string> ToneStandardTipText(std::string_view name, const TextSource& texts) {
  const std::optional<int> index = ToneStandardIndex(name);
  if (!index) return std::nullopt;
  const ToneStandardEntry& standard = kToneStandards[static_cast<std::size_t>(*index)];
  constexpr std::string_view kLineBreak = "\r\n";

  // The heading comes first. Each of the 16 digit lines then starts with its break, so the text
  // never ends in a break. A digit with no tone leaves a line of just the digit and a space, such
  // as "B " for ZVEI3.
  std::string tip = OptionText(texts, kTextToneFrequency) + "(Hz)";
  for (int digit = 0; digit < kToneDigitCount; ++digit) {
    tip += kLineBreak;
    tip += kToneDigitChars[static_cast<std::size_t>(digit)];
    tip += ' ';
    tip += standard.frequencies[static_cast<std::size_t>(digit)];
  }
  tip += kLineBreak;
  // The duration is the table's default for the standard, for example 100 for CCIR1, not any value
  // the user has set.
  tip +=
      OptionText(texts, kTextToneDuration) + "(ms) " + std::to_string(standard.defaultDurationMs);
  tip += kLineBreak;
  // The group and repeat lines always name the fixed digits A and E, whichever standard is chosen.
  // E is the same digit as kRepeatDigit.
  tip += OptionText(texts, kTextGroupDigit) + "A";
  tip += kLineBreak;
  tip += OptionText(texts, kTextRepeatDigit) + "E";
  return tip;
}

}  // namespace zrk71
