#pragma once
// Encoders tell an observer which bytes of the image they wrote and which channels they placed,
// so that a listener (the production export) learns the layout without the codecs knowing it.
#include <cstddef>

#include "records/channel_record.h"

namespace zrk71 {

// The parts of the image an encoder reports, in the order of the export dialog's check boxes.
enum class EncodedPart {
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
inline constexpr int kEncodedPartCount = 12;

class EncodeObserver {
 public:
  virtual ~EncodeObserver() = default;
  // False for a part nobody listens to: its encoder then reports nothing of it.
  virtual bool Observes(EncodedPart part) const = 0;
  // The image was cleared before a new encoding.
  virtual void ImageCleared() = 0;
  // `length` bytes from `offset` were written.
  virtual void BytesEncoded(std::size_t offset, std::size_t length) = 0;
  // A normal channel was placed into its slot.
  virtual void ChannelEncoded(const ChannelRecord& record) = 0;
};

}  // namespace zrk71
