#pragma once
// Every decoded record of one configuration: what the editors change, the data file keeps and
// the area codecs turn into the image and back.
#include <cstdint>

#include "records/alert_settings.h"
#include "records/option_settings.h"
#include "records/scan_settings.h"
#include "records/broadcast_table.h"
#include "records/channel_record.h"
#include "records/commu_book.h"
#include "records/dtmf.h"
#include "records/five_tone.h"
#include "records/roger_beep.h"

namespace zrk71 {

struct RadioData {
  ChannelTable Channels;
  OptionSettings Options;
  FiveToneSettings FiveTone;
  DtmfSettings Dtmf;  // with the 2-tone data
  CommuBook Book;
  ScanSettings Scan;
  AlertSettings Alert;
  RogerBeepSets RogerBeep;
  BroadcastTable Broadcast{};
  std::int16_t Value6962 = 0;  // meaning unknown; carried through files unchanged

  bool operator==(const RadioData&) const = default;
};

}  // namespace zrk71
