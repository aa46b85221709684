#pragma once
// The production export's log: which 16-byte blocks of the image the checked areas occupy and
// which channels were programmed. It listens to the encoders while an export runs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/encode_observer.h"
#include "image/radio_image.h"
#include "records/channel_record.h"

namespace zrk71 {

// The export dialog's check boxes are the parts the encoders report, in the same order.
using ExportArea = EncodedPart;
inline constexpr int kExportAreaCount = kEncodedPartCount;
// The production file holds at most 4096 cells of nine per row.
inline constexpr std::size_t kMaxExportChannelRows = 455;

class ExportLog : public EncodeObserver {
 public:
  std::array<bool, kExportAreaCount> checked{};
  std::array<std::uint8_t, kImageBlockCount> blockMarks{};
  std::vector<ChannelRecord> channelRows;

  // Only the checked areas are logged.
  bool Observes(ExportArea area) const override { return checked[static_cast<int>(area)]; }
  // Empties the block map and the rows.
  void ImageCleared() override;
  // Marks blocks offset div 16 to (offset + length - 1) div 16.
  void BytesEncoded(std::size_t offset, std::size_t length) override;
  // A row of the production file, up to kMaxExportChannelRows.
  void ChannelEncoded(const ChannelRecord& record) override;
};

}  // namespace zrk71
