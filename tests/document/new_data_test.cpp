/*
 * Tests for starting a new document. NewData and ChangeBand reset a Workspace to built-in data
 * whose channels sit at the middle frequencies of the selected band. If a readable default file
 * exists under <folder>/Init, that file is loaded instead; as the tests show, a file for the
 * selected band code is tried first and then the band-0 file. After either path the workspace is
 * untitled, named new.dat and new.cb, and DataChanged reports no change. The helpers write such
 * default files with SaveDataFile and reduce the channel table to comparable values.
 */
#include "document/new_data.h"

#include <gtest/gtest.h>

#include <fstream>

#include "image/radio_image.h"
#include "service/export_log.h"
#include "support/sample_data.h"
#include "support/scripted_prompt.h"
#include "support/test_files.h"
#include "support/shipped_texts.h"

namespace zrk71 {
namespace {

using testing::ScriptedPrompt;
using testing::TempDir;

// A channel reduced to the four values these tests compare; the defaulted == compares all four, so
// whole channel lists can be checked with one EXPECT_EQ.
struct ChannelSeen {
  int number;
  std::string rx;
  std::string tx;
  int offsetDir;
  bool operator==(const ChannelSeen&) const = default;
};

// Reads only the first ChannelCount records and checks that each is marked used. The fixed-width
// frequency texts are trimmed, so the expected values are plain strings such as "043550000".
std::vector<ChannelSeen> Channels(const Workspace& workspace) {
  std::vector<ChannelSeen> seen;
  const ChannelTable& table = workspace.Data.Channels;
  for (int i = 0; i < table.ChannelCount; ++i) {
    const ChannelRecord& r = table.records[i];
    EXPECT_EQ(r.Used, 1);
    seen.push_back({r.Number, TrimFixed(r.RxFreq), TrimFixed(r.TxFreq), r.OffsetDir});
  }
  return seen;
}

// A default file in <folder>/Init holding `channelCount` channels and a band code.
void WriteDefaultFile(const TempDir& folder, const std::string& name, std::int16_t bandCode,
                      std::int16_t channelCount) {
  // SaveDataFile writes into Init, which a fresh TempDir lacks, so the folder is made first.
  std::filesystem::create_directories(folder / "Init");
  Workspace source;
  source.Data = testing::SampleRadioData();
  // The sample data with a channel count unlike the built-in five (2 or 1 in the tests), so a
  // loaded file can be told apart from the built-in data.
  source.Data.Channels.ChannelCount = channelCount;
  // The band code saved with the file; the fallback test saves code 0 and expects it replaced by
  // the workspace's code after loading.
  source.Band.Select(bandCode);
  source.CurrentFilePath = (folder / "Init" / name).string();
  // ASSERT_TRUE in a void helper only leaves the helper; the calling test goes on and fails on its
  // own checks.
  ASSERT_TRUE(SaveDataFile(source, testing::ShippedTexts(Language::English)));
}

TEST(NewData, MiddleFrequencies) {
  BandState band;
  // A default BandState is band 0; Select(1) moves both limits, and the middle frequencies are
  // printed with four decimals.
  EXPECT_EQ(MiddleFrequencyText(band.limits[kUhfBand]), "435.5000");
  EXPECT_EQ(MiddleFrequencyText(band.limits[kVhfBand]), "146.5000");
  band.Select(1);
  EXPECT_EQ(MiddleFrequencyText(band.limits[kUhfBand]), "445.5000");
  EXPECT_EQ(MiddleFrequencyText(band.limits[kVhfBand]), "155.5000");
}

TEST(NewData, WithoutInitFolderGivesExactlyTheFiveDefaultChannels) {
  TempDir folder;
  Workspace workspace;
  workspace.Data = testing::SampleRadioData();
  workspace.Untitled = false;
  workspace.CurrentFilePath = "x.dat";
  workspace.CommBookFilePath = "x.cb";
  // The folder has no Init subfolder, so no default file can be found and only built-in data is
  // used.
  NewData(workspace, folder.path());

  // Frequencies are nine digits in 10 Hz steps: "043550000" is 435.50000 MHz, the UHF middle from
  // MiddleFrequencies. Channel 203 has direction 1 with "000100000", an offset of 1 MHz.
  const std::vector<ChannelSeen> expected{{201, "043550000", "000000000", 0},
                                          {202, "014650000", "000000000", 0},
                                          {203, "043550000", "000100000", 1},
                                          {1, "043550000", "000000000", 0},
                                          {2, "014650000", "000000000", 0}};
  EXPECT_EQ(Channels(workspace), expected);
  // The previous name x.dat and untitled=false are replaced, so a later save asks for a name.
  EXPECT_TRUE(workspace.Untitled);
  EXPECT_EQ(workspace.CurrentFilePath, "new.dat");
  EXPECT_EQ(workspace.CommBookFilePath, "new.cb");
  EXPECT_FALSE(DataChanged(workspace));
  // Options, roger beep and Value6962 return to defaults even though the workspace started from
  // sample data.
  EXPECT_EQ(workspace.Data.Options, OptionSettings{});
  EXPECT_EQ(workspace.Data.RogerBeep, DefaultRogerBeepSets());
  EXPECT_EQ(workspace.Data.Value6962, 0);
  // Entry 99 is the hundredth, numbered 100, so broadcast numbers are one-based; it is unused but
  // set to scan.
  const BroadcastChannelEntry& last = workspace.Data.Broadcast[99];
  EXPECT_EQ(last.Number, 100);
  EXPECT_EQ(last.Used, 0);
  EXPECT_EQ(TrimFixed(last.Frequency), "00000000");
  EXPECT_EQ(last.Scan, 1);
}

TEST(NewData, BandTwoPutsTheChannelsInTheMiddleOfItsBands) {
  TempDir folder;
  Workspace workspace;
  // ChangeBand selects the band and rebuilds the data as NewData does, so the channels move to
  // band 1's middles (445.5 and 155.5).
  ChangeBand(workspace, 1, folder.path());
  EXPECT_EQ(workspace.Band.BandCode, 1);
  const std::vector<ChannelSeen> expected{{201, "044550000", "000000000", 0},
                                          {202, "015550000", "000000000", 0},
                                          {203, "044550000", "000100000", 1},
                                          {1, "044550000", "000000000", 0},
                                          {2, "015550000", "000000000", 0}};
  EXPECT_EQ(Channels(workspace), expected);
  EXPECT_FALSE(DataChanged(workspace));
}

// For each band, the new data must encode into a radio image without SetCommData failing or
// showing a prompt; the first prompt's text is printed on failure.
TEST(NewData, NewDataEncodesWithoutError) {
  for (std::int16_t band : {0, 1}) {
    TempDir folder;
    Workspace workspace;
    ChangeBand(workspace, band, folder.path());
    RadioImage image;
    ScriptedPrompt prompt;
    CodecContext context{prompt};
    // The image is cleared before encoding so every test starts from the same bytes.
    ClearRadioImage(image);
    EXPECT_TRUE(SetCommData(workspace.Data, image, context)) << band;
    EXPECT_TRUE(prompt.shown.empty()) << (prompt.shown.empty() ? "" : prompt.shown[0].text);
  }
}

TEST(NewData, TheModelsOwnDefaultFileIsLoadedAsItIs) {
  TempDir folder;
  // The file for band code 1, holding two channels.
  WriteDefaultFile(folder, "ZRK71TA_1.dat", 1, 2);
  {
    // Its model padded with a NUL, as other tools write it: still unchanged data.
    std::fstream file(folder / "Init" / "ZRK71TA_1.dat", std::ios::binary | std::ios::in | std::ios::out);
    // The stream is opened for reading and writing, so this changes one byte in place and keeps
    // the file's length.
    file.seekp(7);
    file.put('\0');
  }
  Workspace workspace;
  workspace.Band.Select(1);
  NewData(workspace, folder.path());
  EXPECT_EQ(workspace.Data.Channels.ChannelCount, 2);
  // Five is the number of the sample data's second record, which shows that the file, not the
  // built-in list, was loaded.
  EXPECT_EQ(workspace.Data.Channels.records[1].Number, 5);
  EXPECT_EQ(workspace.Data.Scan.ScanModeSetting, 0x51);
  // A loaded default file still leaves a new untitled document, not one named after the file.
  EXPECT_TRUE(workspace.Untitled);
  EXPECT_EQ(workspace.CurrentFilePath, "new.dat");
  EXPECT_FALSE(DataChanged(workspace));
}

// Band 1 is selected, but only the band-0 file exists, so that file is used as the fallback.
TEST(NewData, FallbackFileIsLoadedWithThisProgramsHeader) {
  TempDir folder;
  WriteDefaultFile(folder, "ZRK71TA_0.dat", 0, 1);
  Workspace workspace;
  ChangeBand(workspace, 1, folder.path());
  EXPECT_EQ(workspace.Band.BandCode, 1);
  // The loaded header takes the workspace's band code 1 in place of the 0 it was saved with.
  EXPECT_EQ(workspace.FileCopy.Header.BandCode, 1);
  EXPECT_EQ(workspace.Data.Channels.ChannelCount, 1);
  EXPECT_EQ(workspace.Data.Alert.LoneWorkerTime, 0x62);
  EXPECT_FALSE(DataChanged(workspace));
}

// First an empty Init folder, then a file too short to be a data file; both leave the five
// built-in channels.
TEST(NewData, ADamagedOrMissingDefaultFileKeepsTheBuiltInData) {
  TempDir folder;
  std::filesystem::create_directories(folder / "Init");
  Workspace empty;
  NewData(empty, folder.path());
  EXPECT_EQ(empty.Data.Channels.ChannelCount, 5);

  // A few bytes of text, far shorter than a saved data file.
  std::ofstream(folder / "Init" / "ZRK71TA_0.dat") << "too short";
  Workspace damaged;
  NewData(damaged, folder.path());
  EXPECT_EQ(damaged.Data.Channels.ChannelCount, 5);
  EXPECT_FALSE(DataChanged(damaged));
}

}  // namespace
}  // namespace zrk71
