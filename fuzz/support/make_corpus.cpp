// Writes the seed corpora of the fuzz targets from the tests' sample records:
//   fuzz_make_corpus FOLDER   (the repository's fuzz/corpus)
// Text seeds (language and settings files) are the installed files, copied by hand.
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/data_file.h"
#include "document/new_data.h"
#include "image/radio_image.h"
#include "document/workspace.h"
#include "link/demo_radio.h"
#include "document/image_file.h"
#include "link/virtual_radio.h"
#include "service/test_mode_data.h"
#include "image/commu_book_codec.h"
#include "support/sample_data.h"
#include "support/scripted_prompt.h"

using namespace zrk71;

namespace {

std::filesystem::path root;

void Write(const std::string& target, const std::string& name, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path folder = root / target;
  std::filesystem::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

DataFileBytes FileOf(Workspace& workspace) {
  PrepareFileCopy(workspace);
  DataFileBytes bytes{};
  EncodeDataFile(workspace.FileCopy, bytes);
  return bytes;
}

RadioImage ImageOf(Workspace& workspace, const char* name) {
  RadioImage image;
  testing::ScriptedPrompt prompt;
  // An encode that fails leaves the areas after the failing one cleared: still a seed.
  if (!EncodeWorkspaceImage(workspace, image, prompt)) {
    std::fprintf(stderr, "%s: %s\n", name, prompt.shown.back().text.c_str());
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_make_corpus FOLDER\n");
    return 2;
  }
  root = argv[1];
  const std::filesystem::path noInstallation = "/nonexistent";

  Workspace sample;
  sample.Data = testing::SampleRadioData();
  Workspace demo;
  BuildDemoRadioData(demo, noInstallation);
  Workspace wide;  // band 1, every channel in use
  NewData(wide, noInstallation);
  ChangeBand(wide, 1, noInstallation);
  for (int n = 1; n <= kNormalChannelCount; ++n) {
    ChannelRecord& record = wide.Data.Channels.records[n - 1];
    record = testing::SampleChannel(n, n % 2 ? "014500000" : "045000000");
    record.Scramble = n % 2;  // the slot holds one bit of it and a byte of the 5-tone code
    record.FiveToneCode = static_cast<std::int16_t>(n % 100);
  }
  wide.Data.Channels.ChannelCount = kNormalChannelCount;

  const DataFileBytes sampleFile = FileOf(sample);
  Write("data_file", "sample.dat", FileOf(sample));
  Write("data_file", "demo.dat", FileOf(demo));
  Write("data_file", "band1-full.dat", FileOf(wide));
  Write("data_file", "short.dat", std::span(sampleFile).first(100));
  DataFileBytes otherModel = sampleFile;
  otherModel[0] = 'X';
  Write("data_file", "other-model.dat", otherModel);

  Write("radio_image", "sample.img", ImageOf(sample, "sample").span());
  Write("radio_image", "demo.img", ImageOf(demo, "demo").span());
  Write("radio_image", "band1-full.img", ImageOf(wide, "band1-full").span());
  RadioImage erased;
  erased.bytes.fill(0xFF);
  Write("radio_image", "erased.img", erased.span());

  Write("book_file", "sample.cb", CommuBookToFileBytes(sample.Data.Book));
  Write("book_file", "demo.cb", CommuBookToFileBytes(demo.Data.Book));

  std::array<std::uint8_t, kTestDataFileSize> ted{};
  for (std::size_t i = 0; i < ted.size(); ++i) ted[i] = static_cast<std::uint8_t>(i * 37);
  Write("ted_file", "values.ted", ted);
  Write("ted_file", "short.ted", std::span(ted).first(60));

  VirtualRadio radio;
  radio.ResetInfoBlock();
  Write("info_block", "demo-radio.bin", radio.info);
  // Every field filled to its width, as the decoder's test has it; and an erased block.
  std::vector<std::uint8_t> filled(256, 0xFF);
  const auto put = [&](std::size_t offset, std::string_view text) {
    std::copy(text.begin(), text.end(), filled.begin() + static_cast<std::ptrdiff_t>(offset));
  };
  put(0, "ZRK71TA0102");
  filled[11] = 0x01, filled[12] = 0x23, filled[13] = 0x1A, filled[14] = 0x05, filled[15] = 1;
  put(20, "U123");
  put(28, "AR  SN0123456789ABCD2026-01-02");
  put(64, "MC07");
  put(80, "2026-03-04");
  put(96, "DEALER-9");
  put(112, "2026-05-06");
  put(128, "2026-07-08");
  put(144, "Seller Name");
  put(160, std::string(95, 'd') + "e");
  Write("info_block", "every-field.bin", filled);
  Write("info_block", "erased.bin", std::vector<std::uint8_t>(256, 0xFF));
  return 0;
}
