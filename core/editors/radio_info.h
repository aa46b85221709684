#pragma once
// The radio's 256-byte information block (model, firmware, band, factory and dealer texts),
// split into the texts the embedded-message dialog shows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zrk71 {

inline constexpr std::size_t kRadioInfoBlockSize = 256;

// Texts are the block's bytes as they stand (single- or double-byte ANSI code page); the window
// converts them for display.
struct RadioInfo {
  std::string InfoModel;
  std::string InfoVersion;      // "01.02" form, or "Error Version"
  std::string InfoRfFirmware;   // "V1.23" form
  std::string InfoLcdFirmware;  // "V1.23" form
  std::int16_t InfoBand = 0;    // index into kBandNameTextIds
  std::string InfoUserCode;
  std::string InfoAreaCode;
  std::string InfoSerialNumber;
  std::string InfoProductionDate;
  std::string InfoManufactureCode;
  std::string InfoMaintenanceDate;
  std::string InfoDealerCode;
  std::string InfoStockDate;
  std::string InfoSellDate;
  std::string InfoSeller;
  std::string InfoDescription;
  bool operator==(const RadioInfo&) const = default;
};

// The band variants' names in the band lists ("Band 1", "Band 2"): language-file ids ("OTHER").
inline constexpr std::array<int, 2> kBandNameTextIds{2303, 2304};

// A block shorter than 256 bytes reads as if the missing bytes were 0.
RadioInfo DecodeRadioInfo(std::span<const std::uint8_t> block);

// "V", the major number in hexadecimal, ".", the minor number as two hexadecimal digits.
std::string FirmwareText(std::uint8_t major, std::uint8_t minor);

// The band list's entry for InfoBand: a band the list does not hold shows the first entry.
std::size_t InfoBandEntry(const RadioInfo& info);

}  // namespace zrk71
