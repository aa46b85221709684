#pragma once
// The radio's programming frames: bytes, addresses and lengths, named once for the protocol and
// for the virtual radio that answers it.
//
// The cable echoes every byte the program sends, so each reply arrives after a copy of its frame.
//
//   Handshake  "PROGRAM"                                -> 'J' 'W' ACK
//   Identify   0x02                                     -> 'I' model(7) band(1) version(4) ?(2) ACK
//   Read       'R' A_hi A_lo len                        -> 'W' A_hi A_lo len data(len) CHK ACK
//   Write      'W' A_hi A_lo len data(len) CHK ACK      -> ACK
//   End        "END"                                    -> ACK (not required)
//
// CHK is the sum of the bytes from A_hi to the last data byte, modulo 256.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/radio_image.h"

namespace zrk71 {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::string_view kHandshakeText = "PROGRAM";
inline constexpr std::array<std::uint8_t, 3> kHandshakeReply{'J', 'W', kAck};
inline constexpr std::uint8_t kIdentifyCommand = 0x02;
inline constexpr std::uint8_t kReadCommand = 'R';
inline constexpr std::uint8_t kWriteCommand = 'W';  // also the first byte of a read reply
inline constexpr std::uint8_t kIdentityMark = 'I';
inline constexpr std::string_view kEndText = "END";

// Identity reply, offsets after the echo.
inline constexpr std::size_t kIdentityReplyLength = 16;
inline constexpr std::size_t kIdentityModelOffset = 1;
inline constexpr std::size_t kIdentityModelLength = 7;
inline constexpr std::size_t kIdentityBandOffset = 8;
inline constexpr std::size_t kIdentityVersionOffset = 9;
inline constexpr std::size_t kIdentityVersionLength = 4;

// Block frames: a 4-byte head ('R' or 'W', A_hi, A_lo, length), then for a write or a read reply
// the data, CHK and ACK.
inline constexpr std::size_t kBlockSize = 16;
inline constexpr std::size_t kBlockHeadLength = 4;
inline constexpr std::size_t kBlockFrameLength = kBlockHeadLength + kBlockSize + 2;  // 22
inline constexpr std::size_t kReadReplyLength = kBlockFrameLength;
inline constexpr std::size_t kWriteReplyLength = 1;
inline constexpr std::size_t kEndReplyLength = 1;
inline constexpr std::size_t kHandshakeReplyLength = kHandshakeReply.size();

// Radio address spaces.
inline constexpr std::int32_t kImageEndAddress = kRadioImageSize - kBlockSize;  // 12944
inline constexpr std::int32_t kInfoAddress = 15104;
inline constexpr std::size_t kInfoSize = 256;
inline constexpr std::int32_t kInfoEndAddress = kInfoAddress + kInfoSize - 1;  // 15359
inline constexpr std::int32_t kPasswordBlockAddress = 15120;
inline constexpr std::size_t kPasswordDataOffset = 8;  // radio addresses 15128 to 15131
inline constexpr std::size_t kPasswordLength = 4;
inline constexpr std::int32_t kTestBlockAddress = 16256;
inline constexpr std::size_t kTestBlockSize = 64;
inline constexpr std::int32_t kTestBlockEndAddress =
    kTestBlockAddress + kTestBlockSize - 1;  // 16319

using InfoBuffer = std::array<std::uint8_t, kInfoSize>;
using TestBlock = std::array<std::uint8_t, kTestBlockSize>;

// The memories a block address can name: the image, the information block and the test block.
struct RadioMemory {
  RadioImage& image;
  InfoBuffer& info;
  TestBlock& test;

  // The `length` bytes at `address`, or an empty span when they do not lie in one memory.
  std::span<std::uint8_t> At(std::int32_t address, std::size_t length) const;
};

std::uint8_t BlockChecksum(std::span<const std::uint8_t> fromAddressToLastData);

Bytes HandshakeFrame();
Bytes IdentifyFrame();
Bytes EndFrame();
Bytes ReadFrame(std::int32_t address, std::size_t length = kBlockSize);
// A write frame, or equally the radio's reply to a read of that block.
Bytes BlockDataFrame(std::int32_t address, std::span<const std::uint8_t> data);

// What the radio says about itself in the identity reply.
struct RadioIdentity {
  std::string model;
  int bandCode = 0;
  std::string version;
  bool operator==(const RadioIdentity&) const = default;
};

Bytes IdentityReply(const RadioIdentity& identity);
// Parses the 16 bytes after the echo; nullopt unless they start with 'I' and end with ACK.
std::optional<RadioIdentity> ParseIdentityReply(std::span<const std::uint8_t> reply);

// A text field of the radio: the characters up to, not including, the first 0x00 or 0xFF.
std::string RadioText(std::span<const std::uint8_t> field);

// The password kept in the password block's data bytes 8 to 11, through TrimFixed.
std::string PasswordFromBlock(std::span<const std::uint8_t> blockData);

}  // namespace zrk71
