/*
 * Checks the scan and alert settings helpers outside any dialog. It covers the revert choices and
 * priority switches that each priority mode gives, and priority channels stored one below their
 * number. It also covers the identification code stored for a dialog choice and the repair of a
 * 5-tone code that is no longer in use.
 */
#include <gtest/gtest.h>

#include <array>

#include "editors/alert_settings.h"
#include "editors/scan_settings.h"

namespace zrk71 {
namespace {

// Mode 1 adds choice 2 and priority 1, mode 2 adds choice 3 and priority 2, and mode 3 adds both
// plus choice 6.
TEST(ScanSettings, RevertChoicesAndEnabledListsFollowThePriorityMode) {
  const struct {
    int mode;
    std::vector<int> choices;
    bool priority1;
    bool priority2;
  } cases[] = {{0, {0, 1, 4, 5}, false, false},
               {1, {0, 1, 2, 4, 5}, true, false},
               {2, {0, 1, 3, 4, 5}, false, true},
               {3, {0, 1, 2, 3, 4, 5, 6}, true, true}};
  for (const auto& c : cases) {
    const RevertListState state = InitRevertList(c.mode);
    EXPECT_EQ(state.revertChoices, c.choices) << c.mode;
    EXPECT_EQ(state.priority1Enabled, c.priority1) << c.mode;
    EXPECT_EQ(state.priority2Enabled, c.priority2) << c.mode;
  }
}

TEST(ScanSettings, PriorityChannelsStoreTheNumberMinusOne) {
  EXPECT_EQ(PriorityChannelStored(1), 0);
  EXPECT_EQ(PriorityChannelStored(200), 199);
  EXPECT_EQ(PriorityChannelNumber(199), 200);
}

// Type 1 stores the number after M minus one, so M16 gives 15, and type 2 stores the digits as
// they are. Type 0, an empty choice and Mx all give 0.
TEST(AlertSettings, IdentificationCodeFromTheDialog) {
  const struct {
    int type;
    const char* choice;
    int stored;
  } cases[] = {{1, "M16", 15}, {1, "M1", 0}, {1, "", 0},  {2, "37", 37},
               {0, "M5", 0},   {2, "", 0},   {1, "Mx", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(AlarmIdCodeFromChoice(c.type, c.choice), c.stored) << c.type << " " << c.choice;
  }
}

// Only type 2 codes are repaired. Code 9 is in use and stays, code 3 becomes 7 (the lowest code in
// use), and with nothing in use the code falls to 0.
TEST(AlertSettings, UnusableFiveToneCodeBecomesTheLowestInUse) {
  std::array<bool, 100> inUse{};
  inUse[7] = true;
  inUse[9] = true;
  AlertSettings alert;
  alert.AlarmIdType = 2;
  alert.AlarmIdCode = 9;
  RepairAlarmIdCode(alert, inUse);
  EXPECT_EQ(alert.AlarmIdCode, 9);
  alert.AlarmIdCode = 3;
  RepairAlarmIdCode(alert, inUse);
  EXPECT_EQ(alert.AlarmIdCode, 7);
  inUse.fill(false);
  RepairAlarmIdCode(alert, inUse);
  EXPECT_EQ(alert.AlarmIdCode, 0);

  alert.AlarmIdType = 1;  // a DTMF code is left alone
  alert.AlarmIdCode = 15;
  RepairAlarmIdCode(alert, inUse);
  EXPECT_EQ(alert.AlarmIdCode, 15);
}

}  // namespace
}  // namespace zrk71
