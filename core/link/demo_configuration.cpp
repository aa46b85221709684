/*
 * Builds a sample configuration on NewData's defaults. It trims NewData's normal channels to the
 * requested count and appends channels from 3 up to that count, with frequencies stepped from each
 * band's lower receive limit. PrepareFileCopy runs once all edits are made.
 */
#include "link/demo_configuration.h"

#include <algorithm>
#include <cstdio>

#include "records/channel_record.h"
#include "base/fixed_text.h"
#include "document/new_data.h"

namespace zrk71 {

namespace {
constexpr double kUhfSpacingMhz = 0.025;
constexpr double kVhfSpacingMhz = 0.0125;
constexpr int kFirstAddedChannel = 3;  // NewData brings channels 1 and 2
}  // namespace

void BuildDemoConfiguration(Workspace& workspace, int normalChannels,
                            const std::filesystem::path& programFolder) {
  NewData(workspace, programFolder);
  ChannelTable& table = workspace.Data.Channels;
  // Counts above kNormalChannelCount are capped. With a count of 1, NewData's channel 2 is removed
  // and the loop adds nothing.
  const int last = std::min(normalChannels, kNormalChannelCount);
  // Fewer channels than NewData brings: its channels above the count go.
  const auto used = table.records.begin() + table.ChannelCount;
  const auto kept = std::remove_if(table.records.begin(), used, [&](const ChannelRecord& record) {
    return record.Number > last && record.Number <= kNormalChannelCount;
  });
  // Vacated slots get default records, so no stale copy stays past the new count.
  std::fill(kept, used, ChannelRecord{});
  table.ChannelCount = static_cast<std::int16_t>(kept - table.records.begin());
  for (int number = kFirstAddedChannel; number <= last; ++number) {
    if (table.ChannelCount >= kChannelTableSize) break;
    const bool uhf = number % 2 == 0;
    const BandLimits& band = workspace.Band.limits[uhf ? kUhfBand : kVhfBand];
    char mhz[16];
    // Example: channel 4 is UHF, so its frequency is RxLow plus 4 × 0.025 = 0.1 MHz, printed with
    // five decimals.
    std::snprintf(mhz, sizeof mhz, "%.5f",
                  band.RxLow + number * (uhf ? kUhfSpacingMhz : kVhfSpacingMhz));
    ChannelRecord record = NewChannelRecord(number, mhz);
    SetFixed(record.Name, "CH" + std::to_string(number));
    record.ScanAdd = static_cast<std::int16_t>(number % 2);
    table.records[static_cast<std::size_t>(table.ChannelCount++)] = record;
  }
  PrepareFileCopy(workspace);
}

}  // namespace zrk71
