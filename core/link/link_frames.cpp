/*
 * Builds and parses the radio's programming frames and maps block addresses onto the three
 * memories. Addresses go out big-endian through High and Low. Text fields are padded with 0xFF,
 * and RadioText reads them back up to the first 0x00 or 0xFF. So IdentityReply and
 * ParseIdentityReply round-trip texts that fit their fields and hold neither byte.
 */
#include "link/link_frames.h"

#include <algorithm>
#include <numeric>

#include "base/fixed_text.h"

namespace zrk71 {

namespace {

std::uint8_t High(std::int32_t address) {
  // Example: 15120 is 0x3B10, giving 0x3B here and 0x10 from Low.
  return static_cast<std::uint8_t>((address >> 8) & 0xFF);
}
std::uint8_t Low(std::int32_t address) {
  return static_cast<std::uint8_t>(address & 0xFF);
}

Bytes TextBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// Copies a text into a radio field, filling the rest with 0xFF as the radio does.
void PutRadioText(std::span<std::uint8_t> field, std::string_view text) {
  std::fill(field.begin(), field.end(), 0xFF);
  for (std::size_t i = 0; i < field.size() && i < text.size(); ++i) {
    field[i] = static_cast<std::uint8_t>(text[i]);
  }
}

}  // namespace

std::span<std::uint8_t> RadioMemory::At(std::int32_t address, std::size_t length) const {
  auto within = [&](std::int32_t base, std::size_t size) {
    // A range must fit inside one memory; a negative address gives an empty span. So does one
    // starting in the info block that runs past its 256 bytes: 15104 + 250 with length 16 needs
    // 266 bytes.
    return address >= base && static_cast<std::size_t>(address - base) + length <= size;
  };
  if (within(0, image.bytes.size())) return image.span().subspan(address, length);
  if (within(kInfoAddress, info.size())) {
    return std::span<std::uint8_t>(info).subspan(address - kInfoAddress, length);
  }
  if (within(kTestBlockAddress, test.size())) {
    return std::span<std::uint8_t>(test).subspan(address - kTestBlockAddress, length);
  }
  return {};
}

std::uint8_t BlockChecksum(std::span<const std::uint8_t> fromAddressToLastData) {
  return static_cast<std::uint8_t>(
      std::accumulate(fromAddressToLastData.begin(), fromAddressToLastData.end(), 0u) & 0xFF);
}

Bytes HandshakeFrame() {
  return TextBytes(kHandshakeText);
}
Bytes IdentifyFrame() {
  return {kIdentifyCommand};
}
Bytes EndFrame() {
  return TextBytes(kEndText);
}

Bytes ReadFrame(std::int32_t address, std::size_t length) {
  return {kReadCommand, High(address), Low(address), static_cast<std::uint8_t>(length)};
}

Bytes BlockDataFrame(std::int32_t address, std::span<const std::uint8_t> data) {
  Bytes frame(kBlockHeadLength + data.size() + 2);
  frame[0] = kWriteCommand;
  frame[1] = High(address);
  frame[2] = Low(address);
  frame[3] = static_cast<std::uint8_t>(data.size());
  std::copy(data.begin(), data.end(), frame.begin() + kBlockHeadLength);
  const std::size_t checksumAt = kBlockHeadLength + data.size();
  // For 16 data bytes the frame is 22 long. The checksum covers indices 1 to 19 and sits at 20,
  // with ACK at 21.
  frame[checksumAt] =
      BlockChecksum(std::span<const std::uint8_t>(frame).subspan(1, checksumAt - 1));
  frame[checksumAt + 1] = kAck;
  return frame;
}

Bytes IdentityReply(const RadioIdentity& identity) {
  // Starting from 0xFF leaves the two unnamed bytes 13 and 14 at 0xFF, between the version and the
  // ACK at 15.
  Bytes reply(kIdentityReplyLength, 0xFF);
  reply.front() = kIdentityMark;
  PutRadioText(std::span(reply).subspan(kIdentityModelOffset, kIdentityModelLength),
               identity.model);
  reply[kIdentityBandOffset] = static_cast<std::uint8_t>(identity.bandCode);
  PutRadioText(std::span(reply).subspan(kIdentityVersionOffset, kIdentityVersionLength),
               identity.version);
  reply.back() = kAck;
  return reply;
}

std::optional<RadioIdentity> ParseIdentityReply(std::span<const std::uint8_t> reply) {
  if (reply.size() != kIdentityReplyLength || reply.front() != kIdentityMark ||
      reply.back() != kAck) {
    return std::nullopt;
  }
  RadioIdentity identity;
  identity.model = RadioText(reply.subspan(kIdentityModelOffset, kIdentityModelLength));
  // Bytes 13 and 14 are not read.
  identity.bandCode = reply[kIdentityBandOffset];
  identity.version = RadioText(reply.subspan(kIdentityVersionOffset, kIdentityVersionLength));
  return identity;
}

std::string RadioText(std::span<const std::uint8_t> field) {
  std::string text;
  for (std::uint8_t byte : field) {
    // A field of all 0xFF gives an empty text.
    if (byte == 0x00 || byte == 0xFF) break;
    text.push_back(static_cast<char>(byte));
  }
  return text;
}

std::string PasswordFromBlock(std::span<const std::uint8_t> blockData) {
  // blockData must hold at least 12 bytes for this subspan.
  return TrimFixed(RadioText(blockData.subspan(kPasswordDataOffset, kPasswordLength)));
}

}  // namespace zrk71
