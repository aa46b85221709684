// docs/formats.md is written from the code's tables; this keeps the two in step.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "records/data_file_layout.h"
#include "image/radio_image.h"

namespace zrk71 {
namespace {

// The whole markdown file is read into a string; if it cannot be opened the string is empty, which
// the first test rejects.
std::string FormatsDoc() {
  std::ifstream in(std::string(ZRK71_SOURCE_DIR) + "/docs/formats.md");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Newlines on both sides make a match need the whole table line: offset 0, size 4, name "X" gives
// "\n| 0 | 4 | X |\n", which a row "| 10 | 4 | X |" does not match.
std::string Row(std::size_t offset, std::size_t size, std::string_view name) {
  return "\n| " + std::to_string(offset) + " | " + std::to_string(size) + " | " +
         std::string(name) + " |\n";
}

TEST(FormatsDoc, DataFileBlockTableMatchesTheCode) {
  const std::string doc = FormatsDoc();
  ASSERT_FALSE(doc.empty());
  auto expectRow = [&](const auto& block) {
    EXPECT_NE(doc.find(Row(block.offset, block.size, block.name)), std::string::npos) << block.name;
  };
  // std::apply unpacks the tuple of block descriptions into a fold, so each block is checked once
  // whatever its type.
  std::apply([&](const auto&... blocks) { (expectRow(blocks), ...); }, kDataRecordBlocks);
  // The channel records follow the data record, so their row starts at kDataRecordSize and covers
  // the whole table.
  EXPECT_NE(doc.find(Row(kDataRecordSize, kChannelTableSize * kChannelFileRecordSize,
                         "203 channel records")),
            std::string::npos);
}

TEST(FormatsDoc, ImageAreaTableMatchesTheAreaMap) {
  const std::string doc = FormatsDoc();
  for (const AreaSpan& span : kAreaMap) {
    EXPECT_NE(doc.find(Row(span.offset, span.size, span.name)), std::string::npos) << span.name;
  }
}

}  // namespace
}  // namespace zrk71
