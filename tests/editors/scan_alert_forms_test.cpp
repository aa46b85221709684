// The tables of the scan and alert dialogs, without a window: what a list's entry stores, the
// couplings between the lists, and the reserved bytes that no field touches.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "editors/alert_form.h"
#include "editors/channel_list.h"
#include "editors/scan_form.h"

namespace zrk71 {
namespace {

// What picking entry `position` of a list does, as the form builder does it.
template <class Record>
void Pick(const std::vector<FormField<Record>>& fields, const char* name, std::size_t position,
          Record& record) {
  // The choice's stored value is set, not its position, and the changed hook then runs so that
  // coupled fields update as in the dialog.
  const FormField<Record>* field = FindField(fields, name);
  ASSERT_NE(field, nullptr) << name;
  ASSERT_LT(position, field->choices.size()) << name;
  field->setValue(record, field->choices[position].value);
  if (field->changed) field->changed(record);
}

template <class Record>
const FormField<Record>& Field(const std::vector<FormField<Record>>& fields, const char* name) {
  const FormField<Record>* field = FindField(fields, name);
  EXPECT_NE(field, nullptr) << name;
  return *field;
}

// Records are filled in the order given, not sorted, and ChannelCount counts them.
ChannelTable Channels(std::initializer_list<int> numbers) {
  ChannelTable table;
  for (const int number : numbers) {
    table.records[std::size_t(table.ChannelCount++)] = NewChannelRecord(number, "435.5");
  }
  return table;
}

TEST(ScanForm, EveryListStoresItsByteAndTheReservedBytesStayAsRead) {
  // The channel numbers are unsorted; the priority lists offer 1, 17 and 200 in ascending order.
  const auto fields = ScanFields(Channels({200, 1, 17, 201}));
  ScanSettings scan;
  std::array<std::uint8_t, kScanSettingsSize> bytes;
  // Every byte is first set to 0xA5 and copied into the record, so any byte a pick leaves alone
  // can be seen afterwards.
  bytes.fill(0xA5);
  std::memcpy(&scan, bytes.data(), bytes.size());
  scan.PriorityMode = 3;

  // Positions stored, with the lists' offsets; channel lists the number shown minus 1.
  const struct {
    const char* list;
    std::size_t position;
    int byte;
    std::uint8_t stored;
  } cases[] = {
      {"ComboScanMode", 2, 0, 2},          {"ComboScanBackTimeA", 0, 3, 5},
      {"ComboScanBackTimeB", 3, 4, 8},     {"ComboRxResumeDelay", 0, 5, 1},
      {"ComboTxResumeDelay", 4, 6, 5},     {"ComboPriority1Group1", 0, 11, 0},
      {"ComboPriority2Group1", 2, 13, 199}, {"ComboPriority1Group2", 1, 14, 16},
      {"ComboPriority2Group3", 2, 17, 199},
  };
  // The record is copied back to bytes after each pick so its byte offset can be checked. Some
  // lists store with an offset: ScanBackTimeA position 0 stores 5, and ScanBackTimeB position 3
  // stores 8. Priority channels store the number shown minus 1: channel 200 stores 199, and
  // channel 17 stores 16.
  for (const auto& c : cases) {
    Pick(fields, c.list, c.position, scan);
    std::memcpy(bytes.data(), &scan, bytes.size());
    EXPECT_EQ(bytes[std::size_t(c.byte)], c.stored) << c.list;
  }
  EXPECT_EQ(Field(fields, "ComboPriority2Group1").choices.size(), 3u) << "channels 1, 17, 200";
  Field(fields, "CheckScanEntryBeep").setValue(scan, 1);
  std::memcpy(bytes.data(), &scan, bytes.size());
  EXPECT_EQ(bytes[8], 1);
  // Bytes 7, 9, 10 and 12 belong to no field and keep 0xA5.
  for (const std::size_t reserved : {7, 9, 10, 12}) EXPECT_EQ(bytes[reserved], 0xA5) << reserved;
}

TEST(ScanForm, ThePriorityModeDecidesTheRevertChoicesAndTheChannelListsEnabled) {
  const auto fields = ScanFields(Channels({1}));
  ScanSettings scan;
  scan.PriorityMode = 3;
  scan.RevertChannel = 6;  // "Priority 1 + 2"
  const auto& revert = Field(fields, "ComboRevertChannel");
  EXPECT_EQ(revert.offered(scan), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6}));
  // Priority mode entry 2 drops revert choices 2 and 6. RevertChannel 6 is then no longer offered
  // and is reset by the changed hook.
  Pick(fields, "ComboPriorityMode", 2, scan);
  EXPECT_EQ(revert.offered(scan), (std::vector<std::size_t>{0, 1, 3, 4, 5}));
  EXPECT_EQ(scan.RevertChannel, 0) << "a choice no longer offered gives way to the first";
  scan.RevertChannel = 3;
  Pick(fields, "ComboPriorityMode", 3, scan);
  EXPECT_EQ(scan.RevertChannel, 3) << "an offered choice stays";
  Pick(fields, "ComboPriorityMode", 1, scan);
  // With priority mode entry 1, only the first priority channel list of group 3 stays enabled.
  EXPECT_TRUE(Field(fields, "ComboPriority1Group3").enabled(scan));
  EXPECT_FALSE(Field(fields, "ComboPriority2Group3").enabled(scan));
}

TEST(AlertForm, TheIdentificationCodeFollowsItsType) {
  std::array<bool, kCallCount> inUse{};
  inUse[4] = inUse[9] = true;
  const auto fields = AlertFields(Channels({3, 1}), inUse);
  AlertSettings alert;
  // Type entry 1 shows the DTMF list, where position 15 stores 15 and reads "M16".
  Pick(fields, "ComboAlarmIdType", 1, alert);
  Pick(fields, "ComboAlarmIdDtmf", 15, alert);
  EXPECT_EQ(alert.AlarmIdCode, 15) << "M16";
  EXPECT_EQ(Field(fields, "ComboAlarmIdDtmf").choices[15].fixed, "M16");

  // Only 5-tone codes in use are offered, stored as their number; one no longer in use
  // becomes the lowest in use.
  const auto& fiveTone = Field(fields, "ComboAlarmIdFiveTone");
  ASSERT_EQ(fiveTone.choices.size(), 2u);
  EXPECT_EQ(fiveTone.choices[1].fixed, "9");
  // Switching to type 2 replaces the DTMF code 15 with 4, the lowest 5-tone code in use.
  Pick(fields, "ComboAlarmIdType", 2, alert);
  EXPECT_EQ(alert.AlarmIdCode, 4);
  EXPECT_TRUE(fiveTone.visible(alert));
  EXPECT_FALSE(Field(fields, "ComboAlarmIdDtmf").visible(alert));
  Pick(fields, "ComboAlarmIdFiveTone", 1, alert);
  EXPECT_EQ(alert.AlarmIdCode, 9);

  // With type 0 the code is cleared, and the DTMF list offers nothing.
  Pick(fields, "ComboAlarmIdType", 0, alert);
  EXPECT_EQ(alert.AlarmIdCode, 0) << "no type stores 0";
  EXPECT_TRUE(Field(fields, "ComboAlarmIdDtmf").offered(alert).empty());
}

TEST(AlertForm, TimesChannelAndCyclesStoreWhatTheyShow) {
  const auto fields = AlertFields(Channels({30, 2}), std::array<bool, kCallCount>{});
  AlertSettings alert;
  const struct {
    const char* list;
    std::size_t position;
    std::uint8_t AlertSettings::*member;
    int stored;
    const char* shown;
  } cases[] = {
      {"ComboAlarmTime", 0, &AlertSettings::AlarmTime, 1, "1"},
      {"ComboAlarmTxTime", 254, &AlertSettings::AlarmTxTime, 255, "255"},
      {"ComboAlarmChannel", 1, &AlertSettings::AlarmChannel, 30, "30"},
      {"ComboAlarmCycles", 0, &AlertSettings::AlarmCycles, 0, ""},
      {"ComboAlarmCycles", 3, &AlertSettings::AlarmCycles, 3, "3"},
      {"ComboPreAlertTime", 253, &AlertSettings::PreAlertTime, 254, "254"},
      {"ComboLoneWorkerTime", 0, &AlertSettings::LoneWorkerTime, 5, "5"},
  };
  // AlarmTime stores its position plus 1. AlarmChannel stores the channel number itself (30),
  // unlike the scan lists. AlarmCycles position 0 stores 0 and shows text 2636 rather than a
  // number. LoneWorkerTime starts at 5.
  for (const auto& c : cases) {
    Pick(fields, c.list, c.position, alert);
    EXPECT_EQ(alert.*c.member, c.stored) << c.list;
    EXPECT_EQ(Field(fields, c.list).choices[c.position].fixed, c.shown) << c.list;
  }
  EXPECT_EQ(Field(fields, "ComboPreAlertTime").choices.size(), 254u);
  EXPECT_EQ(Field(fields, "ComboAlarmCycles").choices[0].textId, 2636);
}

// OK stores what the dialog shows: no stale identification code behind a type that shows
// none or a code its list does not offer, and check boxes as ticked or clear.
TEST(ScanAlertForms, OkStoresWhatTheDialogShows) {
  const ChannelTable channels = Channels({1, 2});
  std::array<bool, 4> inUse{false, true, false, true};
  struct Case {
    std::uint8_t type;
    std::uint8_t code;
    std::uint8_t stored;
  };
  // On accept, type 0 clears the code. A DTMF code of 16 lies past the 16 positions 0 to 15 and
  // becomes 0. A 5-tone code not in use (2) becomes 0 here, not the lowest code in use as the type
  // list's hook gives.
  for (const Case& c : {Case{0, 7, 0}, Case{1, 7, 7}, Case{1, 16, 0}, Case{2, 3, 3}, Case{2, 2, 0}}) {
    AlertSettings alert;
    alert.AlarmIdType = c.type;
    alert.AlarmIdCode = c.code;
    alert.AutoDetect = 2;
    AcceptAlertSettings(alert, channels, inUse);
    EXPECT_EQ(alert.AlarmIdCode, c.stored) << int(c.type) << " " << int(c.code);
    // Any nonzero check-box value is stored as 1, as the 200 in ScanEntryBeep also shows.
    EXPECT_EQ(alert.AutoDetect, 1);
  }
  ScanSettings scan;
  scan.ScanEntryBeep = 200;
  AcceptScanSettings(scan, channels);
  EXPECT_EQ(scan.ScanEntryBeep, 1);
}

}  // namespace
}  // namespace zrk71
