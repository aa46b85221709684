#pragma once
// The scan dialog's table of fields over its record (records/scan_settings.h): scan mode,
// priority mode with the revert channel it allows, the scan-back and resume times, the entry
// beep and the two priority channels of each of the three groups. The reserved bytes are never
// touched, so they keep what the record held.
#include <vector>

#include "editors/form_fields.h"
#include "records/channel_record.h"
#include "records/scan_settings.h"

namespace zrk71 {

// Language-file ids ("OTHER").
inline constexpr int kScanCaptionId = 2400;
inline constexpr int kScanMenuId = 2401;

// The revert list's texts (full-list positions 0 to 7).
inline constexpr int kFirstRevertTextId = 2440;

// The time lists: scan-back times 5 to 60 s (stored as the seconds), resume delays 1 to 30 s.
inline constexpr int kScanBackLongest = 60;
inline constexpr int kResumeDelayLongest = 30;

// The table; the priority-channel lists offer the channels of `channels` (FillChannelNumberList)
// and store the number minus 1.
std::vector<FormField<ScanSettings>> ScanFields(const ChannelTable& channels);

// OK: the record as the dialog shows it (the entry beep's box as ticked or clear).
void AcceptScanSettings(ScanSettings& scan, const ChannelTable& channels);

// A new priority mode: a revert choice it no longer offers gives way to its first offered one.
void PriorityModeChanged(ScanSettings& scan);

}  // namespace zrk71
