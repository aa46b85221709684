/*
 * Tests conversion between typed MHz text and the stored digit strings of channel and broadcast
 * frequencies, and the band checks that clamp receive, transmit and offset values. Stored channel
 * frequencies are nine digits, four before the point and five after, and an all-F value reads as
 * empty; broadcast values are eight digits. Out-of-range values are replaced and warned about
 * through the scripted prompt, where IdTexts shows messages as their IDs.
 */
#include "editors/frequency.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_texts.h"
#include "base/fixed_text.h"
#include "support/scripted_prompt.h"

namespace zrk71 {
namespace {

using testing::IdTexts;
using testing::ScriptedPrompt;

// The band warning as IdTexts shows it; each out-of-range case expects exactly this one message.
const std::vector<std::string> kWarned{"T2001"};
const std::vector<std::string> kNothing{};

// Band code 0: UHF 430 - 440, VHF 144 - 148.
class BandChecks : public ::testing::Test {
 protected:
  // The default band limits are used here. A FrequencyChecks binds limits, prompt and texts
  // together, so a test that needs other limits builds its own.
  BandTable bands = BandState{}.limits;
  ScriptedPrompt prompt;
  IdTexts texts;
  FrequencyChecks checks{bands, prompt, texts};
};

TEST(FrequencyText, ToStored) {
  // Text becomes the nine-digit string rounded to five decimals ("438.123456" to "043812346"). A
  // number without a point is whole MHz ("4385" to "438500000"). Empty, non-numeric or negative
  // text, and values of 10000 or more, give "".
  const std::vector<std::pair<std::string, std::string>> cases{
      {"438.5", "043850000"},
      {"145.0125", "014501250"},
      {"438", "043800000"},
      {"4385", "438500000"},
      {"14.5", "001450000"},
      {"438.123456", "043812346"},
      {"0.00001", "000000001"},
      {"9999.99999", "999999999"},
      {"", ""},
      {"abc", ""},
      {"-5", ""},
      {"10000", ""},
  };
  for (const auto& [text, stored] : cases) EXPECT_EQ(FrequencyToStored(text), stored) << text;
}

TEST(FrequencyText, FromStored) {
  // Stored digits read back with five decimals. All F, empty and blank read as empty with no
  // message, and a shorter string is read as the number it spells ("0438" as 438.00000).
  const std::vector<std::pair<std::string, std::string>> cases{
      {"043850000", "438.50000"},
      {"014501250", "145.01250"},
      {"000000000", "0.00000"},
      {"FFFFFFFFF", ""},
      {"", ""},
      {"         ", ""},
      {"0438", "438.00000"},
  };
  for (const auto& [stored, text] : cases) {
    ScriptedPrompt prompt;
    EXPECT_EQ(StoredToFrequency(stored, prompt), text) << stored;
    EXPECT_TRUE(prompt.shown.empty()) << stored;
  }
}

TEST(FrequencyText, FromStoredThatIsNotNumericShowsAMessageAndIsEmpty) {
  // A letter, a point or a leading space makes the stored value non-numeric, which gives one
  // message and an empty result.
  for (const std::string stored : {"04385000X", "0438.5000", " 43850000"}) {
    ScriptedPrompt prompt;
    EXPECT_EQ(StoredToFrequency(stored, prompt), "") << stored;
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"Not IsNumeric"}) << stored;
  }
}

TEST_F(BandChecks, ValidateRxFrequency) {
  struct Case {
    std::string typed;
    std::string previousStored;
    std::string expected;
    std::vector<std::string> shown;
  };
  // A non-numeric previous value adds its own message before the warning and counts as absent, so
  // 500 falls back to the edge 440. An empty entry takes the previous 146 because that value lies
  // in a band.
  const std::vector<Case> cases{
      {"430", "", "430.00000", kNothing},  // band edges are inside
      {"440", "", "440.00000", kNothing},
      {"146.5", "", "146.50000", kNothing},  // the other band
      {"435.123", "043550000", "435.12300", kNothing},
      {"440.00001", "043550000", "435.50000", kWarned},  // the previous value
      {"440.00001", "", "440.00000", kWarned},           // else the nearest edge
      {"429.99999", "FFFFFFFFF", "430.00000", kWarned},
      {"200", "", "148.00000", kWarned},
      {"289", "", "430.00000", kWarned},  // as near to 148 as to 430: the first edge wins
      {"50", "000000000", "144.00000", kWarned},
      {"abc", "", "430.00000", kWarned},  // not numeric: band 0's low edge
      {"", "014600000", "146.00000", kWarned},
      {"500", "04355000X", "440.00000", {"Not IsNumeric", "T2001"}},
  };
  for (const Case& c : cases) {
    prompt.shown.clear();
    EXPECT_EQ(ValidateRxFrequency(c.typed, c.previousStored, checks), c.expected) << c.typed;
    EXPECT_EQ(prompt.Texts(), c.shown) << c.typed;
  }
  // Band warnings carry the warning icon.
  EXPECT_EQ(prompt.shown.back().icon, PromptIcon::Warning);
}

TEST_F(BandChecks, ValidateTxFrequency) {
  struct Case {
    double tx;
    double rx;
    double expected;
    bool warned;
  };
  // The transmit frequency is clamped to the band that holds the receive frequency, even when it
  // lies in another band (435 with 146 gives 148). With the receive frequency outside every band,
  // the result is the receive frequency, with no warning.
  const std::vector<Case>
      cases{
          {438, 435, 438, false}, {440, 435, 440, false}, {445, 435, 440, true},
          {425, 435, 430, true},  {150, 146, 148, true},  {435, 146, 148, true},
          {500, 300, 300, false},  // the receive frequency lies in no band
      };
  for (const Case& c : cases) {
    prompt.shown.clear();
    EXPECT_EQ(ValidateTxFrequency(c.tx, c.rx, checks), c.expected) << c.tx << " " << c.rx;
    EXPECT_EQ(prompt.Texts(), c.warned ? kWarned : kNothing) << c.tx << " " << c.rx;
  }
}

TEST_F(BandChecks, ComputeOffset) {
  // A band whose receive range reaches beyond its transmit range.
  BandTable wide = bands;
  wide[kUhfBand].RxLow = 400;
  wide[kUhfBand].RxHigh = 480;
  struct Case {
    const BandTable* bands;
    std::string offset;
    std::string rx;
    std::int16_t direction;
    std::string expected;
    std::int16_t expectedDirection;
    bool warned;
  };
  // The receive frequency plus or minus the offset is clamped to the band's transmit range, and
  // the offset and direction come from what is left. For example, 438.5 + 5 = 443.5 clamps to 440,
  // so the offset becomes 1.5. In the wide band, 445 + 5 clamps to 440, which is below the receive
  // frequency, so the direction turns to 2.
  const std::vector<Case> cases{
      {&bands, "5", "438.5", 1, "1.50000", 1, true},  // clamped to 440, still plus
      {&wide, "5", "445", 1, "5.00000", 2, true},     // clamped to 440: now minus
      {&wide, "5", "425", 2, "5.00000", 1, true},     // clamped to 430: now plus
      {&bands, "1", "435", 2, "1.00000", 2, false},
      {&bands, "1.5", "146", 1, "1.50000", 1, false},
      {&bands, "0", "435", 1, "0.00000", 1, false},  // equal: the direction stays
      {&bands, "0.6", "438.5", 0, "0.60000", 0, false},
      {&bands, "80.4", "438.5", 0, "80.40000", 0, false},
      {&bands, "80.5", "438.5", 0, "80.50000", 0, false},  // rounds to 80 (halves to even)
      {&bands, "80.6", "438.5", 0, "80.00000", 0, false},
      {&bands, "abc", "438.5", 1, "0.00000", 1, false},
      {&bands, "5", "", 2, "0.00000", 2, false},
  };
  for (const Case& c : cases) {
    prompt.shown.clear();
    const FrequencyChecks caseChecks{*c.bands, prompt, texts};
    // The direction is passed in and written back. An offset that doesn't parse, or an empty
    // receive text, gives 0.00000 and leaves the direction unchanged.
    std::int16_t direction = c.direction;
    EXPECT_EQ(ComputeOffset(c.offset, c.rx, direction, caseChecks), c.expected)
        << c.offset << " from " << c.rx;
    EXPECT_EQ(direction, c.expectedDirection) << c.offset << " from " << c.rx;
    EXPECT_EQ(prompt.Texts(), c.warned ? kWarned : kNothing) << c.offset << " from " << c.rx;
  }
}

TEST_F(BandChecks, SameBand) {
  // Both texts must parse and fall in one band; 300 lies in no band, so even equal values fail.
  EXPECT_TRUE(SameBand("435", "438", bands));
  EXPECT_TRUE(SameBand("146", "144", bands));
  EXPECT_FALSE(SameBand("435", "146", bands));
  EXPECT_FALSE(SameBand("300", "300", bands));
  EXPECT_FALSE(SameBand("435", "450", bands));
  EXPECT_FALSE(SameBand("x", "435", bands));
}

TEST(FrequencyText, TxDisplayText) {
  struct Case {
    std::string rx;
    std::string tx;
    std::int16_t direction;
    std::string expected;
  };
  // Direction 0 shows the receive frequency, 1 adds the stored offset, 2 subtracts it, and 3 shows
  // the stored transmit value itself. This text pads to three integer digits ("044.50000"), and an
  // all-F field on either side gives "".
  const std::vector<Case> cases{
      {"043850000", "000500000", 0, "438.50000"}, {"043850000", "000500000", 1, "443.50000"},
      {"043850000", "000500000", 2, "433.50000"}, {"043850000", "044000000", 3, "440.00000"},
      {"004350000", "000100000", 1, "044.50000"}, {"FFFFFFFFF", "000500000", 1, ""},
      {"043850000", "FFFFFFFFF", 2, ""},
  };
  for (const Case& c : cases) {
    ChannelRecord record;
    record.RxFreq = MakeFixed<9>(c.rx);
    record.TxFreq = MakeFixed<9>(c.tx);
    record.OffsetDir = c.direction;
    ScriptedPrompt prompt;
    EXPECT_EQ(TxDisplayText(record, prompt), c.expected) << c.rx << " " << c.direction;
    EXPECT_TRUE(prompt.shown.empty());
  }
}

TEST(BroadcastFrequency, ToAndFromStored) {
  // Broadcast text is stored as eight digits in steps of 100 Hz ("87.5" to "00875000").
  // Non-numeric or negative text stores all F, and empty text stays empty.
  const std::vector<std::pair<std::string, std::string>> toStored{
      {"87.5", "00875000"}, {"108", "01080000"}, {"", ""}, {"abc", "FFFFFFFF"}, {"-1", "FFFFFFFF"},
  };
  for (const auto& [text, stored] : toStored) EXPECT_EQ(BroadcastToStored(text), stored) << text;

  // Eight-digit stored values read back with two decimals.
  const std::vector<std::pair<std::string, std::string>> fromStored{
      {"00875000", "87.50"}, {"01080000", "108.00"}, {"FFFFFFFF", ""}, {"", ""},
      {"87.5", "87.50"},  // a point: taken as it is
      {"875", "875.00"},  // not 8 characters: taken as it is
  };
  for (const auto& [stored, text] : fromStored) {
    ScriptedPrompt prompt;
    EXPECT_EQ(StoredToBroadcast(stored, prompt), text) << stored;
    EXPECT_TRUE(prompt.shown.empty());
  }

  ScriptedPrompt prompt;
  // A non-numeric stored value gives the message and the low edge 76.0000, written with four
  // decimals unlike the readings above.
  EXPECT_EQ(StoredToBroadcast("0087500X", prompt), "76.0000");
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"Not IsNumeric"});
}

TEST(BroadcastFrequency, ValidateKeepsTheRangeAndTheRaster) {
  const IdTexts texts;
  // Values outside 76 to 108, and non-numeric or empty text, are warned about and clamped, to 76
  // when there is no number. Values inside snap to the 0.05 MHz raster and show four decimals, so
  // 99.999 becomes 100.0000.
  const std::vector<std::tuple<std::string, std::string, bool>> cases{
      {"75.9", "76.0000", true},   {"108.01", "108.0000", true}, {"abc", "76.0000", true},
      {"", "76.0000", true},       {"76", "76.0000", false},     {"108", "108.0000", false},
      {"87.53", "87.5500", false}, {"87.52", "87.5000", false},  {"99.999", "100.0000", false},
  };
  for (const auto& [typed, expected, warned] : cases) {
    ScriptedPrompt prompt;
    EXPECT_EQ(ValidateBroadcastFrequency(typed, prompt, texts), expected) << typed;
    EXPECT_EQ(prompt.Texts(), warned ? kWarned : kNothing) << typed;
  }
}

TEST(BroadcastFrequency, RoundToBroadcastStep) {
  // Rounding goes to the nearest multiple of 0.05: 87.53 and 87.54 go up to 87.55, and 87.51 and
  // 87.52 go down to 87.50.
  const std::vector<std::pair<double, double>> cases{
      {87.53, 87.55}, {87.52, 87.50}, {87.50, 87.50}, {87.51, 87.50},
      {87.54, 87.55}, {87.56, 87.55}, {87.58, 87.60}, {107.99, 108.00},
  };
  for (const auto& [mhz, rounded] : cases) {
    EXPECT_DOUBLE_EQ(RoundToBroadcastStep(mhz), rounded) << mhz;
  }
}

}  // namespace
}  // namespace zrk71
