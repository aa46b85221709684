/*
 * Builds the sample channel and the full sample data set for the record tests. Each block of
 * RadioData gets a few fields set to values that appear nowhere else, often two distinct bytes
 * such as 0x0A0B. That way a field read from a wrong offset or in the wrong byte order does not
 * match. The broadcast and roger beep tables start from their defaults before being changed, so
 * the rest of those tables holds default values.
 */
#include "support/sample_data.h"
#include "image/dtmf_codec.h"

namespace zrk71::testing {

// Every channel gets the same settings apart from its number and receive frequency, so the
// channels differ only there.
ChannelRecord SampleChannel(int number, const char* rxFreq) {
  ChannelRecord record;
  record.Number = static_cast<std::int16_t>(number);
  record.Used = 1;
  record.ScanAdd = 1;
  SetFixed(record.RxFreq, rxFreq);
  SetFixed(record.TxFreq, "000000000");
  record.Power = 2;
  record.Bandwidth = 1;
  record.FiveToneCode = 0x0102;
  SetFixed(record.Name, "CH", '\0');
  record.CustomCtcss = 2511;
  record.Scramble = 3;
  // A mark inside the reserved bytes, so a copy that drops or shifts them shows.
  record.Reserved[97] = 0xEE;
  return record;
}

RadioData SampleRadioData() {
  RadioData data;
  ChannelTable& table = data.Channels;
  table.records[0] = SampleChannel(1, "043550000");
  table.records[1] = SampleChannel(5, "014650000");
  // Number 201 is kept beside the ordinary numbers 1 and 5; the count of 3 covers all three
  // records.
  table.records[2] = SampleChannel(201, "043600000");
  table.ChannelCount = 3;

  SetDtmfCode(data.Dtmf.StoredCodes[0], "123*");
  // Set without SetDtmfCode, so this length need not match any code.
  data.Dtmf.StoredCodes[15].CodeLength = 0x0A0B;
  SetDtmfCode(data.Dtmf.PttIdBeginCode, "99");
  SetDtmfCode(data.Dtmf.KillCode, "A#");
  data.Dtmf.AnswerSetting = 1;
  SetFixed(data.Dtmf.DtmfId, "456");
  data.Dtmf.PauseTime = 75;
  data.Dtmf.TwoTone.Settings[0] = 0x21;
  data.Dtmf.TwoTone.Settings[23] = 0x22;
  data.Dtmf.TwoTone.Codes[31].Values[9] = 0x23;
  SetFixed(data.Dtmf.TwoTone.Codes[31].Name, "TWOTONE");

  data.FiveTone.Reserved0 = 0x31;
  data.FiveTone.AnswerMode = 2;
  SetFixed(data.FiveTone.SelfId, "12345");
  data.FiveTone.PauseTime = 0x0132;
  data.FiveTone.InfoCodes[0].Function = 3;
  data.FiveTone.PttIdBegin.Standard = 0x33;
  // Only the first call is marked not empty; the last call's name at index 99 tests the end of the
  // table.
  data.FiveTone.Calls[0].Empty = 0;
  data.FiveTone.Calls[0].Spare = 0x34;
  SetFixed(data.FiveTone.Calls[99].Name, "LASTCAL");

  SetFixed(data.Options.PowerOnText, "HELLO");
  data.Options.KeyBeep = 0x0441;
  data.Options.MemoryModeB = 1;
  data.Options.Reserved[101] = 0x42;

  data.Scan.ScanModeSetting = 0x51;
  data.Scan.Priority2Group3 = 0x52;
  data.Alert.AlarmMode = 0x61;
  data.Alert.LoneWorkerTime = 0x62;
  data.Value6962 = 0x7172;

  // Start from the defaults so that only the listed entries differ from them.
  data.Broadcast = DefaultBroadcastTable();
  data.Broadcast[0].Used = 1;
  SetFixed(data.Broadcast[0].Frequency, "00880000");
  data.Broadcast[99].Scan = 0;

  // Each entry's index equals its position, so an entry moved within the book shows.
  for (std::size_t i = 0; i < data.Book.Entries.size(); ++i) {
    data.Book.Entries[i].Index = static_cast<std::int16_t>(i);
  }
  SetFixed(data.Book.Entries[0].CallId, "12345");
  SetFixed(data.Book.Entries[127].Name, "NAME127", '\0');

  // Set 7, tone 13 checks the far end of the nested tables.
  data.RogerBeep = DefaultRogerBeepSets();
  data.RogerBeep.Sets[0].InterTime = 0x0809;
  data.RogerBeep.Sets[7].Tones[13].Length = 0x0A0B;
  return data;
}

}  // namespace zrk71::testing
