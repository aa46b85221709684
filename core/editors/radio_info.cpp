/*
 * Decodes a raw information block into RadioInfo. The text fields sit at fixed offsets and are
 * read up to their width, stopping at a 0 or 255 byte, then trimmed. The version text gets a dot
 * after its second character. Two byte pairs are formatted as hexadecimal firmware versions, and
 * one byte gives the band. An offset past the block's end reads as 0, so a short block yields
 * empty texts rather than a read past its end.
 */
#include "editors/radio_info.h"

#include <cstdio>

#include "base/fixed_text.h"

namespace zrk71 {

namespace {

// A text field of the block: its offset and width.
struct InfoText {
  std::size_t offset;
  std::size_t width;
  std::string RadioInfo::*field;
};

constexpr std::size_t kVersionOffset = 7;
constexpr std::size_t kVersionWidth = 4;
constexpr std::size_t kRfFirmwareOffset = 11;  // major, minor
constexpr std::size_t kLcdFirmwareOffset = 13;
constexpr std::size_t kBandOffset = 15;

// Model occupies bytes 0 to 6, ahead of the version (7 to 10), the firmware pairs (11 to 14) and
// the band byte (15). The remaining texts start at 20.
constexpr std::array<InfoText, 12> kTexts{{
    {0, 7, &RadioInfo::InfoModel},
    {20, 4, &RadioInfo::InfoUserCode},
    {28, 4, &RadioInfo::InfoAreaCode},
    {32, 16, &RadioInfo::InfoSerialNumber},
    {48, 16, &RadioInfo::InfoProductionDate},
    {64, 8, &RadioInfo::InfoManufactureCode},
    {80, 16, &RadioInfo::InfoMaintenanceDate},
    {96, 16, &RadioInfo::InfoDealerCode},
    {112, 16, &RadioInfo::InfoStockDate},
    {128, 16, &RadioInfo::InfoSellDate},
    {144, 16, &RadioInfo::InfoSeller},
    {160, 96, &RadioInfo::InfoDescription},
}};

// An unwritten cell of the radio's memory reads as 255, so 255 ends a text as 0 does; neither
// byte occurs in a single- or double-byte character.
constexpr bool EndsText(std::uint8_t byte) {
  return byte == 0 || byte == 0xFF;
}

std::uint8_t ByteAt(std::span<const std::uint8_t> block, std::size_t offset) {
  // A 0 read past the end ends a text, like a stored 0.
  return offset < block.size() ? block[offset] : 0;
}

std::string ReadText(std::span<const std::uint8_t> block, std::size_t offset, std::size_t width) {
  std::string text;
  for (std::size_t i = 0; i < width; ++i) {
    const std::uint8_t byte = ByteAt(block, offset + i);
    if (EndsText(byte)) break;
    text.push_back(static_cast<char>(byte));
  }
  return TrimFixed(text);
}

std::string VersionText(const std::string& version) {
  // "0123" gives "01.23"; fewer than two characters gives "Error Version".
  if (version.size() < 2) return "Error Version";
  return version.substr(0, 2) + "." + version.substr(2);
}

}  // namespace

std::string FirmwareText(std::uint8_t major, std::uint8_t minor) {
  char text[8];
  // Major 1 and minor 5 give "V1.05". The longest result, such as "VFF.FF", needs 7 bytes with its
  // NUL, so it fits in 8.
  std::snprintf(text, sizeof text, "V%X.%02X", static_cast<unsigned>(major),
                static_cast<unsigned>(minor));
  return text;
}

RadioInfo DecodeRadioInfo(std::span<const std::uint8_t> block) {
  RadioInfo info;
  // Each table entry names the RadioInfo member that receives its text.
  for (const InfoText& text : kTexts) info.*text.field = ReadText(block, text.offset, text.width);
  info.InfoVersion = VersionText(ReadText(block, kVersionOffset, kVersionWidth));
  info.InfoRfFirmware =
      FirmwareText(ByteAt(block, kRfFirmwareOffset), ByteAt(block, kRfFirmwareOffset + 1));
  info.InfoLcdFirmware =
      FirmwareText(ByteAt(block, kLcdFirmwareOffset), ByteAt(block, kLcdFirmwareOffset + 1));
  info.InfoBand = ByteAt(block, kBandOffset);
  return info;
}

std::size_t InfoBandEntry(const RadioInfo& info) {
  const auto band = static_cast<std::size_t>(info.InfoBand);
  // A band byte with no entry in kBandNameTextIds falls back to entry 0.
  return info.InfoBand >= 0 && band < kBandNameTextIds.size() ? band : 0;
}

}  // namespace zrk71
