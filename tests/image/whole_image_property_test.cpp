// Whatever image a radio holds, what the program reads from it can be written back, and reading
// and writing again changes nothing more.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

#include "records/radio_data.h"
#include "image/radio_image.h"
#include "support/scripted_prompt.h"

namespace zrk71 {
namespace {

// How the random images are filled: every byte random, or mostly erased (255) or cleared (0)
// memory with a few random bytes, as radios fresh from the factory hold.
enum class Fill { Random, MostlyErased, MostlyCleared };

RadioImage RandomImage(std::uint32_t seed, Fill fill) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::bernoulli_distribution sprinkle(0.1);
  RadioImage image;
  for (std::uint8_t& b : image.bytes) {
    const auto value = static_cast<std::uint8_t>(byte(random));
    switch (fill) {
      case Fill::Random:
        b = value;
        break;
      case Fill::MostlyErased:
        b = sprinkle(random) ? value : 0xFF;
        break;
      case Fill::MostlyCleared:
        b = sprinkle(random) ? value : 0;
        break;
    }
  }
  return image;
}

// For every compared area whose bytes differ: how many differ, and the first of them.
std::string Differences(const RadioImage& first, const RadioImage& second) {
  std::ostringstream text;
  for (const AreaSpan& span : kAreaMap) {
    int count = 0;
    std::size_t firstOffset = 0;
    for (std::size_t offset = span.offset; offset < span.end(); ++offset) {
      if (first[offset] == second[offset]) continue;
      if (count++ == 0) firstOffset = offset;
    }
    if (count == 0) continue;
    text << "\n  " << span.name << ": " << count << " bytes, first byte " << firstOffset << " "
         << static_cast<int>(first[firstOffset]) << " then "
         << static_cast<int>(second[firstOffset]);
  }
  return text.str();
}

// Decodes the image into the records and encodes them into a cleared image, as a read from the
// radio followed by a write does.
::testing::AssertionResult ReadAndWriteBack(RadioImage image, RadioData& data,
                                            RadioImage& encoded) {
  GetCommData(image, data);
  testing::ScriptedPrompt prompt;
  CodecContext context{prompt};
  ClearRadioImage(encoded);
  if (!SetCommData(data, encoded, context)) {
    std::string messages;
    for (const std::string& text : prompt.Texts()) messages += " " + text;
    return ::testing::AssertionFailure() << "the encode failed:" << messages;
  }
  if (!prompt.shown.empty()) {
    return ::testing::AssertionFailure() << "the encode showed " << prompt.shown[0].text;
  }
  return ::testing::AssertionSuccess();
}

TEST(WholeImage, EveryReadImageWritesBackAndASecondRoundChangesNoByte) {
  const std::uint32_t kFirstSeed = 1;
  const std::uint32_t kSeedCount = 30;
  for (const Fill fill : {Fill::Random, Fill::MostlyErased, Fill::MostlyCleared}) {
    for (std::uint32_t seed = kFirstSeed; seed < kFirstSeed + kSeedCount; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", fill " +
                   std::to_string(static_cast<int>(fill)));
      RadioData data;
      RadioImage once;
      ASSERT_TRUE(ReadAndWriteBack(RandomImage(seed, fill), data, once));
      // The records read are a configuration the program holds: written and read again, they
      // are the same records.
      const ChannelTable read = data.Channels;
      RadioImage twice;
      ASSERT_TRUE(ReadAndWriteBack(once, data, twice));
      ASSERT_EQ(data.Channels.ChannelCount, read.ChannelCount);
      for (int i = 0; i < read.ChannelCount; ++i) {
        ASSERT_EQ(data.Channels.records[i], read.records[i]) << "position " << i;
      }
      const std::string differences = Differences(once, twice);
      EXPECT_TRUE(differences.empty()) << differences;
    }
  }
}

}  // namespace
}  // namespace zrk71
