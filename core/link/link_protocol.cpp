#include "link/link_protocol.h"

#include <algorithm>

#include "image/fixed_text.h"

namespace zrk71 {

namespace {

inline constexpr std::size_t kHandshakeBufferSize = 129;

Bytes HandshakeAnswer() {
  Bytes answer = HandshakeFrame();
  answer.insert(answer.end(), kHandshakeReply.begin(), kHandshakeReply.end());
  return answer;
}

bool ChannelBitSet(const RadioImage& image, int number) {
  const std::size_t index = static_cast<std::size_t>(number - 1);
  return (image[AreaOffset(ImageArea::ChannelUsedMap) + index / 8] >> (index % 8)) & 1;
}

AddressRange ChannelSlot(int number) {
  const auto start = static_cast<std::int32_t>((number - 1) * kChannelSlotSize);
  return {start, start + static_cast<std::int32_t>(kChannelSlotSize) - 1};
}

// A read reply is "W", the block's address and length, the data, CHK over all but "W" and ACK.
bool IsBlockReply(std::span<const std::uint8_t> reply, std::int32_t address) {
  if (reply.size() < kReadReplyLength || reply[0] != kWriteCommand) return false;
  const std::int32_t replyAddress = (reply[1] << 8) | reply[2];
  const std::size_t checksumAt = kBlockHeadLength + kBlockSize;
  return replyAddress == address && reply[3] == kBlockSize &&
         reply[checksumAt] == BlockChecksum(reply.subspan(1, checksumAt - 1)) &&
         reply[checksumAt + 1] == kAck;
}

}  // namespace

LinkProtocol::LinkProtocol(LinkPort& port, LinkHost& host, RadioImage& image)
    : port_(port), host_(host), image_(image) {
  port_.SetReceiver(this);
}

LinkProtocol::~LinkProtocol() {
  port_.SetReceiver(nullptr);
}

bool LinkProtocol::OpenLink(LinkMode mode) {
  mode_ = mode;
  if (mode == LinkMode::InfoRead) {
    endAddress_ = kInfoEndAddress;
    blockAddress_ = kInfoAddress - static_cast<std::int32_t>(kBlockSize);
  } else {
    endAddress_ = kImageEndAddress;
    blockAddress_ = -static_cast<std::int32_t>(kBlockSize);
  }
  port_.StopWaitTimer();
  state_ = LinkState::Idle;
  if (port_.IsOpen()) port_.Close();
  port_.SetReceiveThreshold(1);
  sendCount_ = 0;
  blockPending_ = false;
  blockDone_ = 0;
  progressPercent_ = 0;
  const std::string failure = port_.Open();
  if (!failure.empty()) {
    mode_ = LinkMode::Idle;
    host_.ShowPortFailure(failure);
    return false;
  }
  return true;
}

void LinkProtocol::StartTransfer() {
  Restart();
}

void LinkProtocol::CloseLink() {
  port_.StopWaitTimer();
  port_.Close();
  mode_ = LinkMode::Idle;
  state_ = LinkState::Idle;
}

void LinkProtocol::Restart() {
  state_ = LinkState::AwaitHandshake;
  SendFrame(HandshakeFrame(), kHandshakeReplyLength, false, true);
}

void LinkProtocol::SendFrame(Bytes frame, std::size_t expectedLength, bool keepEcho, bool collect) {
  expectedLength_ = expectedLength;
  lastFrame_ = std::move(frame);
  echoLength_ = lastFrame_.size();
  if (!keepEcho) sendCount_ = 0;
  handshakeBuffer_.clear();
  port_.SetReceiveThreshold(collect ? 1 : echoLength_ + expectedLength_);
  if (!port_.IsOpen()) {
    const std::string failure = port_.Open();
    if (!failure.empty()) {
      OnPortLost(failure);
      return;
    }
  }
  port_.StartWaitTimer(kWaitTimerInterval);
  port_.DiscardInput();
  if (!port_.Send(lastFrame_)) OnPortLost("The serial port did not accept the data.");
}

void LinkProtocol::OnReceive(std::span<const std::uint8_t> bytes) {
  if (asking_ || state_ == LinkState::Idle) return;
  if (state_ == LinkState::AwaitHandshake) {
    if (handshakeBuffer_.size() + bytes.size() > kHandshakeBufferSize) handshakeBuffer_.clear();
    handshakeBuffer_.insert(handshakeBuffer_.end(), bytes.begin(), bytes.end());
  }
  const Reply reply = Recognise(bytes);
  if (reply == Reply::None) return;  // the wait timer sends the frame again
  port_.StopWaitTimer();
  const auto afterEcho = bytes.subspan(std::min(echoLength_, bytes.size()));
  switch (reply) {
    case Reply::Identity:
      AcceptIdentityReply(afterEcho);
      break;
    case Reply::Password:
      AcceptPasswordReply(afterEcho);
      break;
    case Reply::Data: {
      const auto target = Memory().At(blockAddress_, kBlockSize);
      std::copy_n(afterEcho.begin() + kBlockHeadLength, target.size(), target.begin());
      blockPending_ = false;
      Advance();
      break;
    }
    case Reply::Handshake:
      if (state_ == LinkState::BlockTransfer) blockPending_ = false;  // a write acknowledged
      Advance();
      break;
    case Reply::None:
      break;
  }
}

LinkProtocol::Reply LinkProtocol::Recognise(std::span<const std::uint8_t> bytes) {
  const bool afterEchoExists = bytes.size() > echoLength_;
  const auto afterEcho = afterEchoExists ? bytes.subspan(echoLength_) : bytes.subspan(0, 0);
  const bool singleAck = afterEcho.size() == 1 && afterEcho[0] == kAck;
  const bool sentPasswordRead =
      mode_ != LinkMode::InfoRead && lastFrame_ == ReadFrame(kPasswordBlockAddress);
  switch (state_) {
    case LinkState::AwaitHandshake: {
      const Bytes answer = HandshakeAnswer();
      const bool found = std::search(handshakeBuffer_.begin(), handshakeBuffer_.end(),
                                     answer.begin(), answer.end()) != handshakeBuffer_.end();
      return found || singleAck ? Reply::Handshake : Reply::None;
    }
    case LinkState::AwaitIdentity:
      return ParseIdentityReply(afterEcho) ? Reply::Identity : Reply::None;
    case LinkState::BlockTransfer:
      if (sentPasswordRead) {
        return afterEcho.size() == kReadReplyLength &&
                       IsBlockReply(afterEcho, kPasswordBlockAddress)
                   ? Reply::Password
                   : Reply::None;
      }
      if (IsReadMode()) return IsBlockReply(afterEcho, blockAddress_) ? Reply::Data : Reply::None;
      return singleAck ? Reply::Handshake : Reply::None;
    case LinkState::EndSent:
      return singleAck ? Reply::Handshake : Reply::None;
    case LinkState::Idle:
      break;
  }
  return Reply::None;
}

void LinkProtocol::AcceptIdentityReply(std::span<const std::uint8_t> reply) {
  radioIdentity_ = ParseIdentityReply(reply);
  asking_ = true;
  const bool accepted = host_.AcceptIdentity(*radioIdentity_, mode_);
  asking_ = false;
  if (!accepted) {
    EndTransfer(false);
    return;
  }
  Advance();
}

void LinkProtocol::AcceptPasswordReply(std::span<const std::uint8_t> reply) {
  const std::string radioPassword = PasswordFromBlock(reply.subspan(kBlockHeadLength, kBlockSize));
  if (radioPassword.empty() || radioPassword == linkPassword_) {
    Advance();
    return;
  }
  asking_ = true;
  const std::optional<std::string> typed = host_.AskPassword(linkPassword_);
  asking_ = false;
  if (typed) linkPassword_ = TrimFixed(*typed);
  if (radioPassword != linkPassword_) {
    EndTransfer(false);
    return;
  }
  sendCount_ = 0;
  Restart();
}

void LinkProtocol::Advance() {
  switch (state_) {
    case LinkState::AwaitHandshake:
      state_ = LinkState::AwaitIdentity;
      if (mode_ != LinkMode::InfoRead) host_.OnProgress(progressPercent_);
      SendFrame(IdentifyFrame(), kIdentityReplyLength, false, false);
      break;
    case LinkState::AwaitIdentity:
      state_ = LinkState::BlockTransfer;
      if (mode_ == LinkMode::InfoRead) {
        ContinueBlocks();
      } else {
        SendFrame(ReadFrame(kPasswordBlockAddress), kReadReplyLength, false, false);
      }
      break;
    case LinkState::BlockTransfer:
      ContinueBlocks();
      break;
    case LinkState::EndSent:
      EndTransfer(true);
      break;
    case LinkState::Idle:
      break;
  }
}

void LinkProtocol::ContinueBlocks() {
  if (blockPending_) {
    SendBlock();  // the block whose reply went missing before a restart
  } else {
    NextBlock();
  }
}

std::int32_t LinkProtocol::MapAddress(std::int32_t address, bool& exhausted) const {
  exhausted = false;
  if (skipMode_) return skipRanges_.Skip(address);
  const std::int32_t mapped = MapIntoRanges(kReadFirstRanges, address);
  exhausted = mapped == kRangesExhausted;
  return mapped;
}

void LinkProtocol::NextBlock() {
  bool exhausted = false;
  std::int32_t address =
      MapAddress(blockAddress_ + static_cast<std::int32_t>(kBlockSize), exhausted);
  if (exhausted) {
    SetSkipForRead(true);
    address = MapAddress(0, exhausted);
  }
  bool finished = address > endAddress_;
  if (testModeTransfer_ && mode_ != LinkMode::InfoRead) {
    if (address > endAddress_ && address < kTestBlockAddress) address = kTestBlockAddress;
    finished = address > kTestBlockEndAddress;
  }
  if (finished) {
    state_ = LinkState::EndSent;
    SendFrame(EndFrame(), kEndReplyLength, false, false);
    return;
  }
  blockAddress_ = address;
  CountProgress();
  SendBlock();
}

void LinkProtocol::SendBlock() {
  blockPending_ = true;
  if (IsReadMode()) {
    SendFrame(ReadFrame(blockAddress_), kReadReplyLength, false, false);
    return;
  }
  Bytes data(kBlockSize, 0);
  const auto source = Memory().At(blockAddress_, kBlockSize);
  std::copy(source.begin(), source.end(), data.begin());
  SendFrame(BlockDataFrame(blockAddress_, data), kWriteReplyLength, false, false);
}

void LinkProtocol::CountProgress() {
  if (mode_ == LinkMode::InfoRead || (mode_ == LinkMode::Read && !skipMode_)) return;
  ++blockDone_;
  const int percent = std::min(100, blockDone_ * 100 / (blockTotal_ + 1));
  if (percent != progressPercent_) {
    progressPercent_ = percent;
    host_.OnProgress(percent);
  }
}

void LinkProtocol::OnWaitTimer() {
  port_.StopWaitTimer();
  if (state_ == LinkState::Idle || asking_) return;
  if (sendCount_ < kMaxResends) {
    ++sendCount_;
    SendFrame(lastFrame_, expectedLength_, true, state_ == LinkState::AwaitHandshake);
    return;
  }
  if (state_ == LinkState::EndSent) {
    EndTransfer(true);  // the radio need not answer the end frame
    return;
  }
  port_.Close();
  asking_ = true;
  const bool retry = host_.AskRetry();
  asking_ = false;
  if (!retry) {
    EndTransfer(false);
    return;
  }
  const std::string failure = port_.Open();
  if (!failure.empty()) {
    host_.ShowPortFailure(failure);
    EndTransfer(false);
    return;
  }
  sendCount_ = 0;
  Restart();
}

void LinkProtocol::OnPortLost(const std::string& reason) {
  if (state_ == LinkState::Idle) return;
  Finish(false, reason);
}

void LinkProtocol::EndTransfer(bool ok) {
  Finish(ok, {});
}

void LinkProtocol::Finish(bool ok, const std::string& portLost) {
  port_.StopWaitTimer();
  port_.Close();
  const LinkMode mode = mode_;
  mode_ = LinkMode::Idle;
  state_ = LinkState::Idle;
  blockPending_ = false;
  host_.OnLinkEnded(mode, ok, portLost);
}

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

void LinkProtocol::ComputeBlockTotal() {
  blockTotal_ = skipRanges_.BlocksOutside(kImageEndAddress, kBlockSize);
}

}  // namespace zrk71
