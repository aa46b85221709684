/*
 * Runs a radio programming transfer as a state machine: each input (received bytes, a wait-timer
 * expiry, a lost or unopenable port, an answer to a question) returns the LinkActions to carry
 * out. Prepare sets the mode and the starting address, and Start sends the handshake. Receive
 * buffers bytes up to a threshold, Recognise classifies them behind the echo of the last frame,
 * and Accept stores what came and calls Advance, which walks AwaitHandshake, AwaitIdentity,
 * BlockTransfer and EndSent. NextBlock picks each address through the read-first ranges or the
 * skip ranges, and OnWaitTimer resends a frame or reads a written block back. An open question
 * suspends all input until its Answer call, and End returns to Idle.
 */
#include "link/link_protocol.h"

#include <algorithm>

#include "base/fixed_text.h"

namespace zrk71 {

namespace {

// While the handshake is awaited, a chunk that would take the buffer past this many bytes restarts
// it, so noise cannot make it grow without limit.
inline constexpr std::size_t kHandshakeBufferSize = 129;

// The handshake frame's echo followed by the radio's reply, as one run that the handshake buffer
// must contain.
Bytes HandshakeAnswer() {
  Bytes answer = HandshakeFrame();
  answer.insert(answer.end(), kHandshakeReply.begin(), kHandshakeReply.end());
  return answer;
}

// Built once: every reply of a transfer is checked against it.
const Bytes& PasswordReadFrame() {
  static const Bytes frame = ReadFrame(kPasswordBlockAddress);
  return frame;
}

// Channels are numbered from 1, and the map is least significant bit first: channel 10 has index
// 9, so it is bit 1 of the map's byte 1.
bool ChannelBitSet(const RadioImage& image, int number) {
  const std::size_t index = static_cast<std::size_t>(number - 1);
  return (image[AreaOffset(ImageArea::ChannelUsedMap) + index / 8] >> (index % 8)) & 1;
}

// Inclusive addresses of a channel's slot, counted from address 0: channel 1 covers 0 to
// kChannelSlotSize - 1, and channel 2 starts at kChannelSlotSize.
AddressRange ChannelSlot(int number) {
  const auto start = static_cast<std::int32_t>((number - 1) * kChannelSlotSize);
  return {start, start + static_cast<std::int32_t>(kChannelSlotSize) - 1};
}

// A read reply is "W", the block's address and length, the data, CHK over all but "W" and ACK.
bool IsBlockReply(std::span<const std::uint8_t> reply, std::int32_t address) {
  // A reply that is too short or does not begin with kWriteCommand is rejected before any of its
  // fields are read.
  if (reply.size() < kReadReplyLength || reply[0] != kWriteCommand) return false;
  // The address is big-endian in bytes 1 and 2, and byte 3 must give the block length.
  const std::int32_t replyAddress = (reply[1] << 8) | reply[2];
  const std::size_t checksumAt = kBlockHeadLength + kBlockSize;
  return replyAddress == address && reply[3] == kBlockSize &&
         reply[checksumAt] == BlockChecksum(reply.subspan(1, checksumAt - 1)) &&
         reply[checksumAt + 1] == kAck;
}

}  // namespace

// The address starts one block early because NextBlock adds kBlockSize before it maps: the first
// address it looks up is kInfoAddress for InfoRead and 0 otherwise. The skip settings, the
// password and the identity are left as they are.
void LinkProtocol::Prepare(LinkMode mode) {
  mode_ = mode;
  if (mode == LinkMode::InfoRead) {
    endAddress_ = kInfoEndAddress;
    blockAddress_ = kInfoAddress - static_cast<std::int32_t>(kBlockSize);
  } else {
    endAddress_ = kImageEndAddress;
    blockAddress_ = -static_cast<std::int32_t>(kBlockSize);
  }
  // While Idle, Receive and OnWaitTimer ignore everything, so nothing happens until Start.
  state_ = LinkState::Idle;
  question_ = LinkQuestion::None;
  threshold_ = 1;
  input_.clear();
  sendCount_ = 0;
  blockPending_ = false;
  blockDone_ = 0;
  progressPercent_ = 0;
}

LinkActions LinkProtocol::Start() {
  return Restart();
}

// Used by Start, after a matching password and after Retry; blockAddress_ and blockPending_ are
// kept, so the transfer resumes at the block it had reached.
LinkActions LinkProtocol::Restart() {
  state_ = LinkState::AwaitHandshake;
  return SendFrame(HandshakeFrame(), kHandshakeReplyLength, false);
}

// A resend keeps sendCount_, so its sends count toward kMaxResends; a new frame starts the count
// again. Example: a 6-byte frame expecting 4 bytes is looked at once 10 bytes have arrived.
LinkActions LinkProtocol::SendFrame(Bytes frame, std::size_t expectedLength, bool resend) {
  expectedLength_ = expectedLength;
  lastFrame_ = std::move(frame);
  if (!resend) sendCount_ = 0;
  readingBack_ = false;
  handshakeBuffer_.clear();
  input_.clear();
  // The handshake reply is collected byte by byte (it may come in pieces, after noise); any
  // other reply is looked at once its echo and its expected length have arrived.
  threshold_ =
      state_ == LinkState::AwaitHandshake ? 1 : lastFrame_.size() + expectedLength_;
  LinkActions actions;
  actions.send = lastFrame_;
  actions.timer = LinkActions::Timer::Arm;
  return actions;
}

LinkActions LinkProtocol::Receive(std::span<const std::uint8_t> bytes) {
  // Bytes that arrive while a question is open, or outside a transfer, are dropped instead of
  // buffered.
  if (question_ != LinkQuestion::None || state_ == LinkState::Idle) return {};  // stale bytes
  input_.insert(input_.end(), bytes.begin(), bytes.end());
  if (input_.size() < threshold_) return {};
  // The bytes are moved out first, because Accept may send a frame, and SendFrame clears input_.
  Bytes taken;
  taken.swap(input_);
  // In the handshake state the threshold is 1, so every chunk is added to the running buffer that
  // Recognise searches.
  if (state_ == LinkState::AwaitHandshake) {
    if (handshakeBuffer_.size() + taken.size() > kHandshakeBufferSize) handshakeBuffer_.clear();
    handshakeBuffer_.insert(handshakeBuffer_.end(), taken.begin(), taken.end());
  }
  const Reply reply = Recognise(taken);
  LinkActions actions;  // none: the wait timer sends the frame again
  if (reply != Reply::None) {
    const std::span<const std::uint8_t> all(taken);
    // Only the bytes after the echo are passed on; the min keeps the offset inside a reply shorter
    // than the echo.
    actions = Accept(reply, all.subspan(std::min(lastFrame_.size(), all.size())));
  }
  // The next reply reuses the buffer rather than allocating one per block.
  if (input_.empty()) {
    taken.clear();
    input_.swap(taken);
  }
  return actions;
}

LinkProtocol::Reply LinkProtocol::Recognise(std::span<const std::uint8_t> bytes) const {
  const std::size_t echoLength = lastFrame_.size();
  // A reply counts only behind the echo of its own frame: a late reply of an earlier frame
  // ahead of the echo would otherwise shift it, and the echo's own last byte (the ACK that ends
  // a block frame) would pass for the radio's acknowledgement of a block it never stored.
  const bool echoed = bytes.size() >= echoLength &&
                      std::equal(lastFrame_.begin(), lastFrame_.end(), bytes.begin());
  // Without a matching echo nothing is read as coming after it, so in that case only the handshake
  // search can succeed.
  const auto afterEcho =
      echoed && bytes.size() > echoLength ? bytes.subspan(echoLength) : bytes.subspan(0, 0);
  const bool singleAck = afterEcho.size() == 1 && afterEcho[0] == kAck;
  // The password read is told apart from other reads by comparing the whole last frame with the
  // cached one.
  const bool sentPasswordRead =
      mode_ != LinkMode::InfoRead && lastFrame_ == PasswordReadFrame();
  switch (state_) {
    case LinkState::AwaitHandshake: {
      const Bytes answer = HandshakeAnswer();
      // The whole buffer is searched, so a reply that comes split over chunks or after noise is
      // still found.
      const bool found = std::search(handshakeBuffer_.begin(), handshakeBuffer_.end(),
                                     answer.begin(), answer.end()) != handshakeBuffer_.end();
      // The cable check wants the radio's own reply, not any acknowledgement.
      const bool ackCounts = singleAck && mode_ != LinkMode::LinkCheck;
      return found || ackCounts ? Reply::Handshake : Reply::None;
    }
    case LinkState::AwaitIdentity:
      return ParseIdentityReply(afterEcho) ? Reply::Identity : Reply::None;
    case LinkState::BlockTransfer:
      if (sentPasswordRead) {
        // An exact length is required: extra bytes behind the block make it no reply.
        return afterEcho.size() == kReadReplyLength &&
                       IsBlockReply(afterEcho, kPasswordBlockAddress)
                   ? Reply::Password
                   : Reply::None;
      }
      if (IsReadMode()) return IsBlockReply(afterEcho, blockAddress_) ? Reply::Data : Reply::None;
      if (readingBack_) {
        return IsBlockReply(afterEcho, blockAddress_) ? Reply::ReadBack : Reply::None;
      }
      // A block write is acknowledged with a bare ACK, which is reported as Handshake; Accept then
      // clears blockPending_.
      return singleAck ? Reply::Handshake : Reply::None;
    case LinkState::EndSent:
      return singleAck ? Reply::Handshake : Reply::None;
    case LinkState::Idle:
      break;
  }
  return Reply::None;
}

// Identity and password mismatches stop at a question; every other accepted reply goes on through
// Advance.
LinkActions LinkProtocol::Accept(Reply reply, std::span<const std::uint8_t> afterEcho) {
  switch (reply) {
    case Reply::Identity:
      radioIdentity_ = ParseIdentityReply(afterEcho);
      return Ask(LinkQuestion::Identity);
    case Reply::Password:
      radioPassword_ = PasswordFromBlock(afterEcho.subspan(kBlockHeadLength, kBlockSize));
      // An empty or matching password goes on to the blocks; if a restart happened after a block's
      // reply was lost, ContinueBlocks sends that block again.
      if (radioPassword_.empty() || radioPassword_ == linkPassword_) break;
      return Ask(LinkQuestion::Password);
    case Reply::Data: {
      const auto target = Memory().At(blockAddress_, kBlockSize);
      // The data follows the kBlockHeadLength header bytes and lands in the memory view at
      // blockAddress_.
      std::copy_n(afterEcho.begin() + kBlockHeadLength, target.size(), target.begin());
      blockPending_ = false;
      break;
    }
    case Reply::ReadBack: {
      const Bytes written = BlockToWrite();
      if (!std::equal(written.begin(), written.end(), afterEcho.begin() + kBlockHeadLength)) {
        // The radio does not hold it: the write goes again, as a send of this block.
        return SendFrame(BlockDataFrame(blockAddress_, written), kWriteReplyLength, true);
      }
      blockPending_ = false;
      break;
    }
    case Reply::Handshake:
      if (state_ == LinkState::BlockTransfer) blockPending_ = false;  // a write acknowledged
      break;
    case Reply::None:
      return {};
  }
  LinkActions actions = Advance();
  // A step that sets no timer must still stop the one armed for the frame just answered; a frame
  // sent by the step keeps its Arm.
  if (actions.timer == LinkActions::Timer::Keep) actions.timer = LinkActions::Timer::Stop;
  return actions;
}

// The timer stops, and Receive and OnWaitTimer ignore everything until the matching Answer call
// clears question_.
LinkActions LinkProtocol::Ask(LinkQuestion question) {
  question_ = question;
  LinkActions actions;
  actions.timer = LinkActions::Timer::Stop;
  actions.question = question;
  return actions;
}

LinkActions LinkProtocol::AnswerIdentity(bool accepted) {
  // An answer to a question that is not open does nothing.
  if (question_ != LinkQuestion::Identity) return {};
  question_ = LinkQuestion::None;
  return accepted ? Advance() : End(false);
}

LinkActions LinkProtocol::AnswerPassword(const std::optional<std::string>& typed) {
  if (question_ != LinkQuestion::Password) return {};
  question_ = LinkQuestion::None;
  // On cancel the old password stays; the question is only asked on a mismatch, so the transfer
  // then ends as failed.
  if (typed) linkPassword_ = TrimFixed(*typed);
  if (radioPassword_ != linkPassword_) return End(false);
  // A match starts again from the handshake; if the radio gives the same password, the password
  // read then passes without a question.
  return Restart();
}

LinkActions LinkProtocol::AnswerRetry(bool retry) {
  if (question_ != LinkQuestion::Retry) return {};
  question_ = LinkQuestion::None;
  if (!retry) return End(false);
  LinkActions actions = Restart();
  // The retry question closed the port, so it must be opened before the handshake is sent.
  actions.reopenPort = true;
  return actions;
}

LinkActions LinkProtocol::Advance() {
  switch (state_) {
    case LinkState::AwaitHandshake: {
      if (mode_ == LinkMode::LinkCheck) return End(true);
      state_ = LinkState::AwaitIdentity;
      LinkActions actions = SendFrame(IdentifyFrame(), kIdentityReplyLength, false);
      if (mode_ != LinkMode::InfoRead) actions.progress = progressPercent_;
      return actions;
    }
    case LinkState::AwaitIdentity:
      state_ = LinkState::BlockTransfer;
      if (mode_ == LinkMode::InfoRead) return ContinueBlocks();
      // Read and Write first read the password block; InfoRead goes straight to its blocks.
      return SendFrame(ReadFrame(kPasswordBlockAddress), kReadReplyLength, false);
    case LinkState::BlockTransfer:
      return ContinueBlocks();
    case LinkState::EndSent:
      return End(true);
    case LinkState::Idle:
      break;
  }
  return {};
}

LinkActions LinkProtocol::ContinueBlocks() {
  // The block whose reply went missing before a restart is sent again.
  return blockPending_ ? SendBlock() : NextBlock();
}

// In skip mode the skip ranges decide. Otherwise the read-first ranges map the address, and
// kRangesExhausted means they have all been read.
std::int32_t LinkProtocol::MapAddress(std::int32_t address, bool& exhausted) const {
  exhausted = false;
  if (skipMode_) return skipRanges_.Skip(address);
  const std::int32_t mapped = MapIntoRanges(kReadFirstRanges, address);
  exhausted = mapped == kRangesExhausted;
  return mapped;
}

LinkActions LinkProtocol::NextBlock() {
  bool exhausted = false;
  std::int32_t address =
      MapAddress(blockAddress_ + static_cast<std::int32_t>(kBlockSize), exhausted);
  if (exhausted) {
    // By now the channel map is in the image, so skip mode is built from it, starting again at
    // address 0.
    SetSkipForRead(true);
    address = MapAddress(0, exhausted);
  }
  bool finished = address > endAddress_;
  if (testModeTransfer_ && mode_ != LinkMode::InfoRead) {
    // In test mode, once past the end the transfer jumps to the test block, and it finishes only
    // after kTestBlockEndAddress.
    if (address > endAddress_ && address < kTestBlockAddress) address = kTestBlockAddress;
    finished = address > kTestBlockEndAddress;
  }
  if (finished) {
    state_ = LinkState::EndSent;
    return SendFrame(EndFrame(), kEndReplyLength, false);
  }
  blockAddress_ = address;
  // Progress is counted when a block is chosen and goes out with that block's send.
  const std::optional<int> progress = CountProgress();
  LinkActions actions = SendBlock();
  actions.progress = progress;
  return actions;
}

LinkActions LinkProtocol::SendBlock() {
  // Set before sending; only an accepted reply clears it, so after a restart the same block is
  // sent again.
  blockPending_ = true;
  if (IsReadMode()) return SendFrame(ReadFrame(blockAddress_), kReadReplyLength, false);
  return SendFrame(BlockDataFrame(blockAddress_, BlockToWrite()), kWriteReplyLength, false);
}

Bytes LinkProtocol::BlockToWrite() {
  // kBlockSize zero bytes, overwritten from the front by the memory view at blockAddress_.
  Bytes data(kBlockSize, 0);
  const auto source = Memory().At(blockAddress_, kBlockSize);
  std::copy(source.begin(), source.end(), data.begin());
  return data;
}

LinkActions LinkProtocol::SendReadBack() {
  LinkActions actions = SendFrame(ReadFrame(blockAddress_), kReadReplyLength, true);
  // Set after SendFrame, because SendFrame clears it.
  readingBack_ = true;
  return actions;
}

std::optional<int> LinkProtocol::CountProgress() {
  // Nothing is reported in InfoRead, or while Read is still in its read-first phase. Example:
  // blockTotal_ 99 and 50 blocks done give 50 * 100 / 100 = 50; a value is only returned when the
  // percent changes.
  if (mode_ == LinkMode::InfoRead || (mode_ == LinkMode::Read && !skipMode_)) return {};
  ++blockDone_;
  const int percent = std::min(100, blockDone_ * 100 / (blockTotal_ + 1));
  if (percent == progressPercent_) return {};
  progressPercent_ = percent;
  return percent;
}

LinkActions LinkProtocol::OnWaitTimer() {
  if (state_ == LinkState::Idle || question_ != LinkQuestion::None) return {};
  if (mode_ == LinkMode::LinkCheck) return End(false);  // the cable check sends once
  if (sendCount_ < kMaxResends) {
    ++sendCount_;
    // A write's block unacknowledged: read it back (its reply tells which block it is).
    const bool blockWritten =
        state_ == LinkState::BlockTransfer && (readingBack_ || lastFrame_.front() == kWriteCommand);
    if (blockWritten) return SendReadBack();
    return SendFrame(lastFrame_, expectedLength_, true);
  }
  // An end frame still unanswered after its last send counts as success.
  if (state_ == LinkState::EndSent) return End(true);  // the radio need not answer the end frame
  LinkActions actions = Ask(LinkQuestion::Retry);
  // The port is closed while the user decides; AnswerRetry asks for it to be reopened.
  actions.closePort = true;
  return actions;
}

LinkActions LinkProtocol::OnPortLost(const std::string& reason) {
  if (state_ == LinkState::Idle) return {};
  return End(false, reason);
}

LinkActions LinkProtocol::OnOpenFailed(const std::string& reason) {
  if (state_ == LinkState::Idle) return {};
  return End(false, {}, reason);
}

LinkActions LinkProtocol::End(bool ok, const std::string& portLost,
                              const std::string& openFailure) {
  LinkActions actions;
  actions.closePort = true;
  actions.timer = LinkActions::Timer::Stop;
  // The mode is reported before it is reset to Idle.
  actions.end = LinkEnd{mode_, ok, portLost, openFailure};
  mode_ = LinkMode::Idle;
  state_ = LinkState::Idle;
  question_ = LinkQuestion::None;
  blockPending_ = false;
  input_.clear();
  return actions;
}

// Skips the unused area, every channel slot whose bit in the image's channel map is clear, and the
// read-first ranges already read; off clears them all.
void LinkProtocol::SetSkipForRead(bool on) {
  skipRanges_.Clear();
  skipMode_ = on;
  if (!on) return;
  skipRanges_.Add(kUnusedSkipRange);
  for (int number = 1; number <= kNormalChannelCount; ++number) {
    if (!ChannelBitSet(image_, number)) skipRanges_.Add(ChannelSlot(number));
  }
  for (const AddressRange& range : kReadFirstRanges) skipRanges_.Add(range);
  skipRanges_.Normalise(kBlockSize);
  ComputeBlockTotal();
}

// Channels not present are skipped; the read-first ranges are not skipped here, so they are
// written.
void LinkProtocol::SetSkipForWrite(const ChannelPresence& present) {
  skipRanges_.Clear();
  skipMode_ = true;
  skipRanges_.Add(kUnusedSkipRange);
  for (int number = 1; number <= kNormalChannelCount; ++number) {
    if (!present.test(static_cast<std::size_t>(number - 1))) {
      skipRanges_.Add(ChannelSlot(number));
    }
  }
  skipRanges_.Normalise(kBlockSize);
  ComputeBlockTotal();
}

void LinkProtocol::SetSkipForBlocks(const BlockSet& blocks) {
  skipRanges_.Clear();
  skipMode_ = true;
  // One range per run of blocks left out, in address order: at most one per two blocks, within
  // kMaxSkipRanges.
  static_assert(kImageBlockCount / 2 + 1 <= kMaxSkipRanges);
  for (std::size_t block = 0; block < kImageBlockCount; ++block) {
    if (blocks.test(block)) continue;
    const auto start = static_cast<std::int32_t>(block * kBlockSize);
    skipRanges_.Add({start, start + static_cast<std::int32_t>(kBlockSize) - 1});
  }
  ComputeBlockTotal();
}

// The number of blocks up to kImageEndAddress outside the skip ranges; CountProgress divides by
// this total plus one.
void LinkProtocol::ComputeBlockTotal() {
  blockTotal_ = skipRanges_.BlocksOutside(kImageEndAddress, kBlockSize);
}

}  // namespace zrk71
