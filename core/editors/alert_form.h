#pragma once
// The alert dialog's table of fields over its record (records/alert_settings.h): alarm mode, the
// identification code of the type chosen (a DTMF code "M1" to "M16" or a 5-tone code in use),
// the alarm, transmit and receive times, the emergency channel, the cycles, auto detect and the
// pre-alert and lone-worker times.
#include <span>
#include <vector>

#include "editors/form_fields.h"
#include "records/alert_settings.h"
#include "records/channel_record.h"

namespace zrk71 {

// Language-file ids ("OTHER").
inline constexpr int kAlertCaptionId = 2600;
inline constexpr int kAlertMenuId = 2601;

// The table. The emergency-channel list offers the channels of `channels`; the 5-tone code
// list the codes k with fiveToneInUse[k].
std::vector<FormField<AlertSettings>> AlertFields(const ChannelTable& channels,
                                                  std::span<const bool> fiveToneInUse);

// OK: the record as the dialog shows it: the identification code the list of its type shows
// (AlarmIdCodeFromChoice: none stores 0, a code the list does not offer shows nothing and
// stores 0), and the auto-detect box as ticked or clear.
void AcceptAlertSettings(AlertSettings& alert, const ChannelTable& channels,
                         std::span<const bool> fiveToneInUse);

// A new identification type: none stores 0, DTMF keeps a code of M1 to M16 (else M1), 5-tone
// keeps a code in use (else the lowest in use, or 0).
void AlarmIdTypeChanged(AlertSettings& alert, std::span<const bool> fiveToneInUse);

}  // namespace zrk71
