/*
 * Records which image blocks the checked areas wrote and which channels were encoded. ImageCleared
 * resets both before an export's encoding starts.
 */
#include "service/export_log.h"

namespace zrk71 {

void ExportLog::ImageCleared() {
  blockMarks.fill(0);
  channelRows.clear();
}

void ExportLog::BytesEncoded(std::size_t offset, std::size_t length) {
  if (length == 0) return;
  // For example, offset 30 and length 4 cover blocks 1 and 2. Blocks past the map's end are
  // skipped.
  const std::size_t last = (offset + length - 1) / kImageBlockSize;
  for (std::size_t block = offset / kImageBlockSize; block <= last && block < kImageBlockCount;
       ++block) {
    blockMarks[block] = 1;
  }
}

void ExportLog::ChannelEncoded(const ChannelRecord& record) {
  if (channelRows.size() < kMaxExportChannelRows) channelRows.push_back(record);
}

}  // namespace zrk71
