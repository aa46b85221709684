// The virtual radio's demonstration configuration, as a read of it decodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "base/fixed_text.h"
#include "link/demo_configuration.h"
#include "link/demo_radio.h"
#include "support/test_files.h"

namespace zrk71 {
namespace {

// LoadDemoRadio returns "" on success and fills the virtual radio's memory, which GetCommData then
// decodes as a read from the radio would.
TEST(DemoRadioTest, ChannelsBookAndCallsSurviveTheRadiosImage) {
  testing::TempDir folder;
  VirtualRadio radio;
  ASSERT_EQ(LoadDemoRadio(radio, folder.path()), "");
  RadioData read;
  GetCommData(radio.memory, read);

  // Only named channels are collected, as number and trimmed name in table order.
  std::vector<std::pair<int, std::string>> named;
  for (int i = 0; i < read.Channels.ChannelCount; ++i) {
    const ChannelRecord& record = read.Channels.records[static_cast<std::size_t>(i)];
    if (!TrimFixed(record.Name).empty()) named.emplace_back(record.Number, TrimFixed(record.Name));
  }
  EXPECT_EQ(named, (std::vector<std::pair<int, std::string>>{{1, "CALL"},
                                                             {2, "RPT-V"},
                                                             {3, "APRS"},
                                                             {4, "UHF-1"},
                                                             {5, "UHF-2"},
                                                             {6, "RPT-U"},
                                                             {10, "SIMPX"}}));
  EXPECT_EQ(TrimFixed(read.Book.Entries[0].Name), "BASE");
  EXPECT_EQ(TrimFixed(read.Book.Entries[3].CallId), "19999");
  // Empty is compared as a number: 0 for call 2, which holds a code, and 1 for call 3.
  EXPECT_EQ(read.FiveTone.Calls[2].Empty, 0);
  EXPECT_EQ(TrimFixed(read.FiveTone.Calls[2].Code), "12E99");
  EXPECT_EQ(TrimFixed(read.FiveTone.Calls[1].Name), "TRUCK");
  EXPECT_EQ(read.FiveTone.Calls[3].Empty, 1);
  EXPECT_EQ(radio.identity, kThisRadio);
}

TEST(DemoRadioTest, DemonstrationHoldsTheNormalChannelsAskedFor) {
  testing::TempDir folder;
  // The cases run from no channels up to 200, so both ends of the range are built.
  for (const int asked : {0, 1, 2, 5, 200}) {
    SCOPED_TRACE(asked);
    Workspace workspace;
    BuildDemoConfiguration(workspace, asked, folder.path());
    std::vector<int> normal;
    const ChannelTable& table = workspace.Data.Channels;
    for (int i = 0; i < table.ChannelCount; ++i) {
      const int number = table.records[static_cast<std::size_t>(i)].Number;
      // Numbers above kNormalChannelCount belong to the VFO and TRF records and are left out of
      // the comparison.
      if (number <= kNormalChannelCount) normal.push_back(number);
    }
    std::sort(normal.begin(), normal.end());
    std::vector<int> expected(static_cast<std::size_t>(asked));
    // std::iota fills 1 up to asked, so asking for 5 expects exactly channels 1 to 5, whatever
    // order the table holds them in.
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(normal, expected);
    EXPECT_EQ(table.ChannelCount, asked + 3) << "VFO1, VFO2 and TRF stay";
  }
}

}  // namespace
}  // namespace zrk71
