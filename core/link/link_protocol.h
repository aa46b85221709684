#pragma once
// The programming protocol as a state machine that does no I/O. It is fed received bytes, wait
// timer expiries, a lost port and the answers to its questions, and each of these returns what to
// do next (`LinkActions`): bytes to send, the wait timer to arm or stop, a question for the user,
// progress, the end of the transfer. It buffers its input itself, so a port only moves bytes.
// `LinkDriver` carries the actions out over a port and a timer.
#include <bitset>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/channel_record.h"
#include "image/radio_image.h"
#include "link/link_frames.h"
#include "link/skip_ranges.h"

namespace zrk71 {

// LinkCheck: the handshake alone, sent once, as the initial setup tests the cable.
enum class LinkMode { Idle = 0, Read = 1, Write = 2, InfoRead = 3, LinkCheck = 4 };

enum class LinkState {
  Idle = 0,
  AwaitHandshake = 1,
  AwaitIdentity = 2,
  BlockTransfer = 3,
  EndSent = 69,
};

inline constexpr std::chrono::milliseconds kWaitTimerInterval{300};
inline constexpr int kMaxResends = 2;  // a frame is sent at most three times

// Address ranges of the image, from the area map.
constexpr AddressRange AreaRange(ImageArea first, ImageArea last) {
  return {static_cast<std::int32_t>(Area(first).offset),
          static_cast<std::int32_t>(Area(last).end()) - 1};
}
constexpr AddressRange AreaRange(ImageArea area) {
  return AreaRange(area, area);
}
// The two channel bitmaps, read before everything else (6464 to 6527).
inline const std::vector<AddressRange> kReadFirstRanges{
    AreaRange(ImageArea::ChannelUsedMap, ImageArea::ScanAddMap)};
// The unused area after the 5-tone code map (12528 to 12799), never moved.
inline constexpr AddressRange kUnusedSkipRange = AreaRange(ImageArea::UnusedAfterCodeMap);
inline constexpr std::size_t kChannelSlotSize = Area(ImageArea::Vfo1Slot).size;
static_assert(Area(ImageArea::ChannelSlots).size == kChannelSlotSize * kNormalChannelCount);

using ChannelPresence = std::bitset<kNormalChannelCount>;
// One bit per 16-byte block of the image, by address / 16.
using BlockSet = std::bitset<kImageBlockCount>;
static_assert(kImageBlockSize == kBlockSize);

// What the protocol needs the user (or the transfer around it) to decide.
enum class LinkQuestion {
  None,
  Identity,  // is `radioIdentity()` acceptable for this transfer? (its messages shown)
  Password,  // the radio's password differs from `linkPassword()`: the password dialog
  Retry,     // no valid reply after three sends: Retry or Cancel
};

struct LinkEnd {
  LinkMode mode = LinkMode::Idle;
  bool ok = false;
  std::string portLost;     // the port failed mid-transfer: why
  std::string openFailure;  // the port could not be opened again after Retry: why
};

// What to do after one input, in this order: close the port, open it again, stop the timer,
// send (dropping what the system still holds), arm the timer, show progress, ask, end.
struct LinkActions {
  enum class Timer { Keep, Arm, Stop };
  bool closePort = false;
  bool reopenPort = false;
  std::optional<Bytes> send;
  Timer timer = Timer::Keep;
  std::optional<int> progress;
  LinkQuestion question = LinkQuestion::None;
  std::optional<LinkEnd> end;
};

class LinkProtocol {
 public:
  explicit LinkProtocol(RadioImage& image) : image_(image) {}

  // Prepares a transfer of this mode (the port is opened by the caller); Idle undoes it.
  void Prepare(LinkMode mode);
  // Sends the handshake.
  LinkActions Start();
  LinkActions Receive(std::span<const std::uint8_t> bytes);
  LinkActions OnWaitTimer();
  LinkActions OnPortLost(const std::string& reason);
  // The port could not be opened again after Retry.
  LinkActions OnOpenFailed(const std::string& reason);
  LinkActions AnswerIdentity(bool accepted);
  // The typed password, nullopt when the dialog was cancelled.
  LinkActions AnswerPassword(const std::optional<std::string>& typed);
  LinkActions AnswerRetry(bool retry);

  void SetSkipForRead(bool on);
  void SetSkipForWrite(const ChannelPresence& present);
  // A write (or its read-back) of these blocks alone: every other block is skipped.
  void SetSkipForBlocks(const BlockSet& blocks);
  void SetSkipMode(bool on) { skipMode_ = on; }

  LinkMode mode() const { return mode_; }
  LinkState state() const { return state_; }
  LinkQuestion openQuestion() const { return question_; }
  std::int32_t blockAddress() const { return blockAddress_; }
  std::int32_t endAddress() const { return endAddress_; }
  int blockTotal() const { return blockTotal_; }
  int blockDone() const { return blockDone_; }
  int progressPercent() const { return progressPercent_; }
  bool skipMode() const { return skipMode_; }
  const SkipRanges& skipRanges() const { return skipRanges_; }
  // Received bytes are looked at once this many have arrived since the last frame was sent.
  std::size_t receiveThreshold() const { return threshold_; }
  // The identity of the radio of the current or last transfer.
  const std::optional<RadioIdentity>& radioIdentity() const { return radioIdentity_; }

  const std::string& linkPassword() const { return linkPassword_; }
  void SetLinkPassword(std::string password) { linkPassword_ = std::move(password); }
  bool testModeTransfer() const { return testModeTransfer_; }
  void SetTestModeTransfer(bool on) { testModeTransfer_ = on; }
  InfoBuffer& infoBuffer() { return info_; }
  TestBlock& testBlock() { return test_; }

 private:
  enum class Reply { None, Handshake, Identity, Password, Data, ReadBack };

  Reply Recognise(std::span<const std::uint8_t> bytes) const;
  LinkActions Accept(Reply reply, std::span<const std::uint8_t> afterEcho);
  LinkActions Advance();
  LinkActions NextBlock();
  LinkActions ContinueBlocks();
  LinkActions SendBlock();
  LinkActions SendReadBack();
  Bytes BlockToWrite();
  LinkActions Restart();
  LinkActions Ask(LinkQuestion question);
  LinkActions End(bool ok, const std::string& portLost = {}, const std::string& openFailure = {});
  LinkActions SendFrame(Bytes frame, std::size_t expectedLength, bool resend);
  std::int32_t MapAddress(std::int32_t address, bool& exhausted) const;
  std::optional<int> CountProgress();
  void ComputeBlockTotal();
  bool IsReadMode() const { return mode_ == LinkMode::Read || mode_ == LinkMode::InfoRead; }
  RadioMemory Memory() { return {image_, info_, test_}; }

  RadioImage& image_;
  InfoBuffer info_{};
  TestBlock test_{};

  LinkMode mode_ = LinkMode::Idle;
  LinkState state_ = LinkState::Idle;
  LinkQuestion question_ = LinkQuestion::None;
  std::int32_t blockAddress_ = 0;
  std::int32_t endAddress_ = kImageEndAddress;
  Bytes lastFrame_;
  std::size_t expectedLength_ = 0;
  std::size_t threshold_ = 1;
  int sendCount_ = 0;
  Bytes input_;            // received since the last look
  Bytes handshakeBuffer_;  // everything received while awaiting the handshake reply
  SkipRanges skipRanges_;
  bool skipMode_ = false;
  int blockTotal_ = 0;
  int blockDone_ = 0;
  int progressPercent_ = 0;
  std::string linkPassword_;
  std::string radioPassword_;
  bool testModeTransfer_ = false;
  std::optional<RadioIdentity> radioIdentity_;
  // The block at blockAddress_ was sent and its reply not yet accepted: after a restart it is
  // sent again rather than skipped.
  bool blockPending_ = false;
  // A write's block went unacknowledged and was asked for back: the reply tells whether the
  // radio holds it. A write frame is never sent again blindly, since the acknowledgement is a
  // bare ACK: a late one of a repeated frame would pass for that of the next block.
  bool readingBack_ = false;
};

}  // namespace zrk71
