#pragma once
// Bytes of a data file and back. The layout is in data_file_layout.h.
#include <array>
#include <cstdint>
#include <span>

#include "records/data_file_layout.h"

namespace zrk71 {

using DataFileBytes = std::array<std::uint8_t, kDataFileSize>;

// The data record, then all 203 channel records of the content's table.
void EncodeDataFile(const DataFileContent& content, std::span<std::uint8_t, kDataFileSize> out);
void DecodeDataFile(std::span<const std::uint8_t, kDataFileSize> bytes, DataFileContent& content);
// Only the header, for the checks made before anything is loaded.
DataFileHeader DecodeDataFileHeader(std::span<const std::uint8_t, kDataFileSize> bytes);

}  // namespace zrk71
