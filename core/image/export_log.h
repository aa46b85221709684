#pragma once
// The production export's log: which 16-byte blocks of the image the checked areas occupy and
// which channels were programmed. The encoders record into it while an export runs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "records/channel_record.h"
#include "image/radio_image.h"

namespace zrk71 {

// Check boxes of the export dialog, by index.
enum class ExportArea {
  Channels = 0,
  Radio = 1,
  Am = 2,
  Msk = 3,
  Functions = 4,
  GroupChannels = 5,
  Dtmf = 6,
  TwoTone = 7,
  FiveTone = 8,
  Emergency = 9,
  CommuBook = 10,
  ScanInfo = 11,
};
inline constexpr int kExportAreaCount = 12;
// The production file holds at most 4096 cells of nine per row.
inline constexpr std::size_t kMaxExportChannelRows = 455;

class ExportLog {
 public:
  std::array<bool, kExportAreaCount> checked{};
  std::array<std::uint8_t, kImageBlockCount> blockMarks{};
  std::vector<ChannelRecord> channelRows;

  bool IsChecked(ExportArea area) const { return checked[static_cast<int>(area)]; }
  void Clear();
  // Marks blocks offset div 16 to (offset + length - 1) div 16.
  void MarkImageBlocks(std::size_t offset, std::size_t length);
  void AddChannelRow(const ChannelRecord& record);
};

}  // namespace zrk71
