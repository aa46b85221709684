// File > Open Recent's list as the setup file keeps it.
#include "app/recent_files.h"

#include <gtest/gtest.h>

#include "app/run_settings.h"
#include "support/memory_file_system.h"

namespace zrk71 {
namespace {

using List = std::vector<std::string>;

// Nine additions keep eight, newest first: 9 down to 2, with 1 dropped.
TEST(RecentFiles, NewestFirstWithoutRepeatsAtMostEightAndKeptBesideTheOtherKeys) {
  testing::MemoryFileSystem files;
  const std::filesystem::path settings = "/settings";
  EXPECT_EQ(ReadRecentFiles(settings, files), List{}) << "no file";
  ASSERT_TRUE(WriteSetupValue(settings, "comPort", "3", files));

  List list;
  for (int i = 1; i <= 9; ++i) list = WithRecentFile(list, "/data/" + std::to_string(i) + ".dat");
  EXPECT_EQ(list.size(), kMaxRecentFiles);
  EXPECT_EQ(list.front(), "/data/9.dat");
  EXPECT_EQ(list.back(), "/data/2.dat");
  // Opening one again moves it to the top; one that is gone leaves the list.
  list = WithRecentFile(list, "/data/5.dat");
  EXPECT_EQ((List{list[0], list[1], list[2]}), (List{"/data/5.dat", "/data/9.dat", "/data/8.dat"}));
  list = WithoutRecentFile(list, "/data/9.dat");
  EXPECT_EQ(list.size(), 7u);

  // Storing rewrites only the recent-file keys and keeps others such as comPort. Storing one path
  // clears the keys that the longer list had used.
  ASSERT_TRUE(StoreRecentFiles(settings, list, files));
  EXPECT_EQ(ReadRecentFiles(settings, files), list);
  EXPECT_EQ(ReadSetupFile(settings, files).SerialPortNumber, 3) << "the other keys are kept";
  ASSERT_TRUE(StoreRecentFiles(settings, {"/a.dat"}, files));
  EXPECT_EQ(ReadRecentFiles(settings, files), List{"/a.dat"}) << "the older keys are emptied";

  // A failed write leaves the previous list in the file.
  files.FreeSpace = 0;
  EXPECT_FALSE(StoreRecentFiles(settings, list, files));
  EXPECT_EQ(ReadRecentFiles(settings, files), List{"/a.dat"}) << "file kept";
}

// Empty paths, paths containing a newline or starting with a blank, and overlong paths are
// refused, and the list comes back unchanged.
TEST(RecentFiles, PathsTheSetupFileCannotHoldAreNotAdded) {
  const List list{"/a.dat"};
  for (const std::string& path :
       {std::string(), std::string("/x\n.dat"), std::string(" /lead.dat"),
        "/" + std::string(600, 'x') + ".dat"}) {
    EXPECT_EQ(WithRecentFile(list, path), list) << path.size();
  }
  // Chinese names are kept as they are (UTF-8).
  EXPECT_EQ(WithRecentFile(list, "/数据/中继.dat").front(), "/数据/中继.dat");
}

}  // namespace
}  // namespace zrk71
