/*
 * Checks the table of fourteen five-tone standards: names by stored index and back, default tone
 * durations, the frequency of each digit and the tip text built from them. A name matches only
 * exactly, so a change of case or spacing finds nothing, and every lookup then returns an empty
 * string or no value.
 */
#include "records/tone_standards.h"

#include <gtest/gtest.h>

#include "support/fake_texts.h"

namespace zrk71 {
namespace {

TEST(ToneStandards, NamesInStoredOrder) {
  const char* expected[] = {"ZVEI1", "ZVEI2", "ZVEI3", "PZVEI",       "DZVEI", "PDZVEI", "CCIR1",
                            "CCIR2", "PCCIR", "EEA",   "EURO SIGNAL", "NATEL", "MODAT",  "CCITT"};
  // Index and name map both ways; -1 and 14 lie outside the table and give empty names.
  for (int i = 0; i < kToneStandardCount; ++i) {
    EXPECT_EQ(ToneStandardName(i), expected[i]) << i;
    EXPECT_EQ(ToneStandardIndex(expected[i]), i);
  }
  EXPECT_EQ(ToneStandardName(-1), "");
  EXPECT_EQ(ToneStandardName(14), "");
}

TEST(ToneStandards, DefaultDurationByExactName) {
  const std::pair<const char*, int> cases[] = {
      {"EEA", 40},   {"MODAT", 40}, {"CCIR1", 100}, {"PCCIR", 100}, {"EURO SIGNAL", 100},
      {"CCIR2", 70}, {"ZVEI1", 70}, {"PDZVEI", 70}, {"NATEL", 70},  {"CCITT", 70},
  };
  for (const auto& [name, ms] : cases) EXPECT_EQ(ToneStandardDefaultDuration(name), ms) << name;
  // Matching is exact in case and spacing.
  for (const char* unknown : {"zvei1", "EURO  SIGNAL", "EUROSIGNAL", "CCIR", ""}) {
    EXPECT_EQ(ToneStandardDefaultDuration(unknown), std::nullopt) << unknown;
  }
}

TEST(ToneStandards, DigitFrequencies) {
  struct Case {
    const char* name;
    int digit;
    const char* frequency;
  };
  // Digits run 0 to 15, with A to F after 9; a digit that a standard lacks gives an empty string,
  // a pair of frequencies is joined by a slash, and digit 16 is past every table.
  const Case cases[] = {
      {"ZVEI1", 0, "2400"},    {"ZVEI1", 15, "680"},  {"DZVEI", 10, "825/885"},
      {"CCITT", 15, "0.0"},    {"CCITT", 0, "400.0"}, {"EURO SIGNAL", 14, "1062.9"},
      {"EURO SIGNAL", 10, ""}, {"MODAT", 15, ""},     {"ZVEI3", 11, ""},
      {"PDZVEI", 15, ""},      {"PCCIR", 15, ""},     {"PCCIR", 10, "1050"},
      {"EEA", 15, "2247"},     {"NATEL", 1, "631"},   {"MODAT", 3, "1087.5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToneStandardDigitFrequency(*ToneStandardIndex(c.name), c.digit), c.frequency)
        << c.name << " " << c.digit;
  }
  EXPECT_EQ(ToneStandardDigitFrequency(0, 16), "");
}

TEST(ToneStandards, TipTextLines) {
  const testing::KeyEchoTexts texts;
  // Lines are joined by CR LF, with none after the last: a header, one line per digit with its hex
  // letter and frequency (blank where missing), the default duration, then two more lines.
  // KeyEchoTexts shows each key as "OPTION/" followed by its id.
  EXPECT_EQ(ToneStandardTipText("ZVEI3", texts),
            "OPTION/60085(Hz)\r\n"
            "0 2200\r\n1 970\r\n2 1060\r\n3 1160\r\n4 1270\r\n5 1400\r\n6 1530\r\n7 1670\r\n"
            "8 1830\r\n9 2000\r\nA 885\r\nB \r\nC \r\nD \r\nE 2400\r\nF \r\n"
            "OPTION/60086(ms) 70\r\n"
            "OPTION/60087A\r\n"
            "OPTION/60088E");
  const std::string euro = *ToneStandardTipText("EURO SIGNAL", texts);
  EXPECT_NE(euro.find("\r\n0 979.8\r\n"), std::string::npos);
  EXPECT_NE(euro.find("\r\nOPTION/60086(ms) 100\r\n"), std::string::npos);
  // An inexact name gives no tip at all.
  EXPECT_EQ(ToneStandardTipText("Euro Signal", texts), std::nullopt);
}

}  // namespace
}  // namespace zrk71
