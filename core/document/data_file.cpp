/*
 * Copies a data file's fixed-size bytes to and from its content. The blocks of kDataRecordBlocks
 * go in tuple order, followed by the channel table's records. Encode and decode walk the same
 * sequence, so the two must change together.
 */
#include "document/data_file.h"

namespace zrk71 {

void EncodeDataFile(const DataFileContent& content, std::span<std::uint8_t, kDataFileSize> out) {
  FileWriter writer(out);
  std::apply([&](const auto&... blocks) { (writer.Put(blocks.access(content)), ...); },
             kDataRecordBlocks);
  writer.Put(content.Data.Channels.records);
}

void DecodeDataFile(std::span<const std::uint8_t, kDataFileSize> bytes, DataFileContent& content) {
  FileReader reader(bytes);
  std::apply([&](const auto&... blocks) { (reader.Get(blocks.access(content)), ...); },
             kDataRecordBlocks);
  reader.Get(content.Data.Channels.records);
}

// Reads from offset 0, so the header is whatever starts the file.
DataFileHeader DecodeDataFileHeader(std::span<const std::uint8_t, kDataFileSize> bytes) {
  DataFileHeader header;
  FileReader reader(bytes);
  reader.Get(header);
  return header;
}

}  // namespace zrk71
