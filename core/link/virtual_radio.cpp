/*
 * Emulates the radio's end of the programming protocol. Receive appends incoming bytes to input_,
 * and TakeFrame repeatedly parses one frame from its front: the handshake, the end text, identify,
 * block read and block write. Reads and writes act on the radio memory, the information block and
 * the test block through Memory(). Commands other than the handshake and the end text are served
 * only between a handshake and an end text (programming_). Every answer passes through Reply,
 * which applies the injected faults, while CountBlockFrame and EndBlockFrame count block frames
 * and start the silence.
 */
#include "link/virtual_radio.h"

#include <algorithm>

namespace zrk71 {

namespace {

// Information block fields the sample block fills (offsets within the 256 bytes).
struct InfoField {
  std::size_t offset;
  std::size_t length;
};
constexpr InfoField kInfoModel{0, 7};
constexpr InfoField kInfoVersion{7, 4};
constexpr std::size_t kInfoRfFirmware = 11;
constexpr std::size_t kInfoLcdFirmware = 13;
constexpr std::size_t kInfoBand = 15;
constexpr InfoField kInfoSerialNumber{32, 16};
constexpr InfoField kInfoProductionDate{48, 16};
constexpr InfoField kInfoDescription{160, 96};
constexpr std::size_t kInfoPasswordOffset =
    kPasswordBlockAddress - kInfoAddress + kPasswordDataOffset;  // 24

// The field is filled with 0xFF first, so a short text is padded with 0xFF. A text longer than the
// field is cut to the field's length.
void PutText(InfoBuffer& info, InfoField field, std::string_view text) {
  std::fill_n(info.begin() + field.offset, field.length, 0xFF);
  std::copy_n(text.begin(), std::min(text.size(), field.length), info.begin() + field.offset);
}

bool Starts(std::span<const std::uint8_t> input, std::string_view text) {
  return input.size() >= text.size() && std::equal(text.begin(), text.end(), input.begin());
}

// The block address is big-endian in bytes 1 and 2 of the frame; byte 3 holds the length.
std::int32_t AddressOf(std::span<const std::uint8_t> head) {
  return (head[1] << 8) | head[2];
}

}  // namespace

VirtualRadio::VirtualRadio(const RadioIdentity& radioIdentity) : identity(radioIdentity) {
  ResetInfoBlock();
}

// Fills all of the information block with 0xFF before writing each field, so a password set
// earlier is wiped as well.
void VirtualRadio::ResetInfoBlock() {
  info.fill(0xFF);
  PutText(info, kInfoModel, identity.model);
  PutText(info, kInfoVersion, identity.version);
  info[kInfoRfFirmware] = 0x01;
  info[kInfoRfFirmware + 1] = 0x23;
  info[kInfoLcdFirmware] = 0x02;
  info[kInfoLcdFirmware + 1] = 0x05;
  info[kInfoBand] = static_cast<std::uint8_t>(identity.bandCode);
  PutText(info, kInfoSerialNumber, "ZK7100012345");
  PutText(info, kInfoProductionDate, "2026-01-15");
  PutText(info, kInfoDescription, "Virtual radio");
}

void VirtualRadio::SetPassword(const std::string& password) {
  PutText(info, {kInfoPasswordOffset, kPasswordLength}, password);
}

std::string VirtualRadio::Password() const {
  return RadioText(std::span(info).subspan(kInfoPasswordOffset, kPasswordLength));
}

// The block frames counted so far (blockFrames_) are kept, so silentAfterBlocks goes on counting
// from the frames already received.
void VirtualRadio::SetFaults(const RadioFaults& newFaults) {
  faults = newFaults;
  random_.seed(faults.seed);
  replies_ = 0;
  silent_ = false;
}

// An incomplete frame stays in input_ until a later call brings the rest of it.
std::vector<Bytes> VirtualRadio::Receive(std::span<const std::uint8_t> bytes) {
  input_.insert(input_.end(), bytes.begin(), bytes.end());
  std::vector<Bytes> out;
  std::size_t used = 0;
  while ((used = TakeFrame(out)) > 0) {
    input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(used));
  }
  return out;
}

std::size_t VirtualRadio::TakeFrame(std::vector<Bytes>& out) {
  const std::span<const std::uint8_t> in(input_);
  if (in.empty()) return 0;
  const std::uint8_t first = in[0];
  // A byte that starts like the handshake but does not lead into the whole text is skipped alone,
  // so parsing resyncs on the next byte.
  if (first == kHandshakeText[0]) {
    if (in.size() < kHandshakeText.size()) return 0;
    if (!Starts(in, kHandshakeText)) return 1;
    programming_ = true;
    Reply(Bytes(kHandshakeReply.begin(), kHandshakeReply.end()), out);
    return kHandshakeText.size();
  }
  if (first == kEndText[0]) {
    if (in.size() < kEndText.size()) return 0;
    if (!Starts(in, kEndText)) return 1;
    // The end text is acknowledged only while programming, but it always leaves programming.
    if (programming_) Reply({kAck}, out);
    programming_ = false;
    return kEndText.size();
  }
  if (!programming_) return 1;  // the radio listens for nothing but the handshake
  if (first == kIdentifyCommand) {
    Reply(IdentityReply(identity), out);
    return 1;
  }
  // A read frame is only its head. The data defaults to 0xFF, so any part of the block beyond what
  // Memory().At returns reads as 0xFF.
  if (first == kReadCommand) {
    if (in.size() < kBlockHeadLength) return 0;
    const std::int32_t address = AddressOf(in);
    const std::size_t length = in[3];
    CountBlockFrame(address);
    Bytes data(length, 0xFF);
    const auto source = Memory().At(address, length);
    std::copy(source.begin(), source.end(), data.begin());
    Reply(BlockDataFrame(address, data), out);
    EndBlockFrame();
    return kBlockHeadLength;
  }
  if (first == kWriteCommand) {
    if (in.size() < kBlockHeadLength) return 0;
    const std::size_t length = in[3];
    // A write frame is the head, the data, one checksum byte and a closing ACK: for 16 data bytes,
    // kBlockHeadLength + 18 bytes.
    const std::size_t frameLength = kBlockHeadLength + length + 2;
    if (in.size() < frameLength) return 0;
    const std::int32_t address = AddressOf(in);
    CountBlockFrame(address);
    const auto data = in.subspan(kBlockHeadLength, length);
    // The checksum covers bytes 1 to 3 + length, that is the address, the length and the data.
    const bool intact = in[kBlockHeadLength + length] == BlockChecksum(in.subspan(1, 3 + length)) &&
                        in[frameLength - 1] == kAck;
    // A damaged frame still counts as a block frame (it is traced and can start the silence), but
    // EndBlockFrame is not called for it.
    if (!intact) return frameLength;  // a damaged frame is not answered
    const auto target = Memory().At(address, length);
    std::copy_n(data.begin(), target.size(), target.begin());
    // The data is stored and then its first byte is inverted, and the write is still acknowledged.
    if (address == faults.storeWrongAt && !target.empty()) target[0] ^= 0xFF;
    Reply({kAck}, out);
    EndBlockFrame();
    return frameLength;
  }
  return 1;  // not a frame: skip the byte
}

// With silentAfterBlocks = N, frame N + 1 turns silence on before its reply, and EndBlockFrame
// turns it on right after the Nth reply. With N = 0, the first block frame is already unanswered.
void VirtualRadio::CountBlockFrame(std::int32_t address) {
  ++blockFrames_;
  trace.push_back(address);
  if (faults.silentAfterBlocks >= 0 && blockFrames_ > faults.silentAfterBlocks) silent_ = true;
}

void VirtualRadio::EndBlockFrame() {
  if (faults.silentAfterBlocks > 0 && blockFrames_ >= faults.silentAfterBlocks) silent_ = true;
}

// replies_ also counts dropped replies. A random number is drawn only for a nonzero rate, so the
// random sequence depends on which rates are set.
void VirtualRadio::Reply(Bytes reply, std::vector<Bytes>& out) {
  if (silent_) return;
  ++replies_;
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  const bool drop = (faults.dropEvery > 0 && replies_ % faults.dropEvery == 0) ||
                    (faults.dropRate > 0 && chance(random_) < faults.dropRate);
  if (drop) {
    ++repliesDamaged_;
    return;
  }
  const bool corrupt = (faults.corruptEvery > 0 && replies_ % faults.corruptEvery == 0) ||
                       (faults.corruptRate > 0 && chance(random_) < faults.corruptRate);
  if (corrupt) {
    ++repliesDamaged_;
    // A block reply loses a data bit (its checksum tells); any other reply its final ACK.
    if (reply.size() == kReadReplyLength) {
      // Flips the low bit of one data byte, chosen by replies_ % kBlockSize, so the block checksum
      // no longer matches.
      reply[kBlockHeadLength + static_cast<std::size_t>(replies_) % kBlockSize] ^= 0x01;
    } else {
      reply.back() ^= 0xFF;
    }
  }
  // The piece count is clamped to between 1 and the reply's length, and pieces are rounded up in
  // size. A 7-byte reply split into 3 gives 3, 3 and 1 bytes; a 4-byte reply split into 3 gives
  // pieces of 2, so only two pieces.
  const std::size_t pieces = std::clamp<std::size_t>(
      static_cast<std::size_t>(std::max(1, faults.splitPieces)), 1, reply.size());
  const std::size_t pieceLength = (reply.size() + pieces - 1) / pieces;
  for (std::size_t at = 0; at < reply.size(); at += pieceLength) {
    const std::size_t end = std::min(reply.size(), at + pieceLength);
    out.emplace_back(reply.begin() + static_cast<std::ptrdiff_t>(at),
                     reply.begin() + static_cast<std::ptrdiff_t>(end));
  }
}

}  // namespace zrk71
