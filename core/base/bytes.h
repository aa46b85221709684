/*
 * Reads and writes 16- and 32-bit little-endian integers at a byte offset in a span, building them
 * from single bytes so that neither alignment nor host byte order matters. The 32-bit forms are
 * made of two 16-bit halves, low half first. The caller must keep at + 1, or at + 3 for 32 bits,
 * inside the span.
 */
#pragma once
// Little-endian integers one byte at a time, never through pointer casts.
#include <cstddef>
#include <cstdint>
#include <span>

namespace zrk71 {

inline std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
  // Example: the bytes 0x34 then 0x12 give 0x1234. Each byte is promoted to int before the shift.
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
inline std::int16_t ReadI16(std::span<const std::uint8_t> bytes, std::size_t at) {
  // Example: 0xFFFF becomes -1 through the two's complement conversion.
  return static_cast<std::int16_t>(ReadU16(bytes, at));
}
inline std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(ReadU16(bytes, at)) |
         (static_cast<std::uint32_t>(ReadU16(bytes, at + 2)) << 16);
}
inline void WriteU16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  // Example: 0x1234 stores 0x34 at `at` and 0x12 at at + 1.
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
inline void WriteI16(std::span<std::uint8_t> bytes, std::size_t at, std::int16_t value) {
  WriteU16(bytes, at, static_cast<std::uint16_t>(value));
}
inline void WriteU32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
  WriteU16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
  WriteU16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace zrk71
