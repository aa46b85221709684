// Backups take no file's place, follow no link planted at their names, and pruning removes only
// the backups this program made.
#include "link/radio_backups.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "document/data_file.h"
#include "link/virtual_radio.h"
#include "support/memory_file_system.h"
#include "support/shipped_texts.h"
#include "support/test_files.h"

namespace zrk71 {

void PrintTo(const BackupNameParts& parts, std::ostream* out) {
  *out << parts.date << ' ' << parts.time << '.' << parts.millisecond << " #" << parts.counter;
}

namespace {

namespace fs = std::filesystem;

const TextSource& English() { return testing::ShippedTexts(Language::English); }

BackupStamp Stamp(int second, int millisecond) {
  BackupStamp stamp;
  stamp.local.tm_year = 2026 - 1900;
  stamp.local.tm_mon = 11;
  stamp.local.tm_mday = 13;
  stamp.local.tm_hour = 5;
  stamp.local.tm_min = 1;
  stamp.local.tm_sec = second;
  stamp.millisecond = millisecond;
  return stamp;
}

// An image told apart from the others by its last byte.
RadioImage Marked(int mark) {
  RadioImage image{};
  image[kRadioImageSize - 1] = static_cast<std::uint8_t>(mark);
  return image;
}

std::vector<std::uint8_t> DataFileBytesOf(const RadioImage& image) {
  testing::MemoryFileSystem scratch;
  const SavedBackup saved = SaveBackup("/b", "x", image, kThisRadio, English(), scratch);
  return saved ? scratch.Find(saved.dataFile)->Bytes : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> ReadRaw(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteRaw(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(BackupNameTest, StampToTheMillisecondModelAndBandAndTheNamesThatCount) {
  RadioIdentity odd = kThisRadio;
  odd.model = "ZR K/71";
  odd.bandCode = 1;
  EXPECT_EQ(BackupName(Stamp(22, 7), kThisRadio), "2026-12-13_05-01-22-007_ZRK71TA_band0");
  EXPECT_EQ(BackupName(Stamp(22, 999), odd), "2026-12-13_05-01-22-999_ZR-K-71_band1");

  struct Case {
    const char* stem;
    std::optional<BackupNameParts> parts;
  };
  const Case cases[] = {
      {"2026-12-13_05-01-22-007_ZRK71TA_band0", BackupNameParts{"2026-12-13", "05:01:22", 7, 1}},
      {"2026-12-13_05-01-22-007_ZRK71TA_band0_12",
       BackupNameParts{"2026-12-13", "05:01:22", 7, 12}},
      // The names of the versions that kept no milliseconds.
      {"2026-12-13_05-01-22_ZRK71TA_band1", BackupNameParts{"2026-12-13", "05:01:22", 0, 1}},
      // The user's own names.
      {"0-my-radio", std::nullopt},
      {"2020-05-01_club-night", std::nullopt},
      {"2026-12-13_05-01-22-007_ZRK71TA_band0 (copy)", std::nullopt},
      {"2026-12-13_05-01-22-007_ZRK71TA_band0_1", std::nullopt},
      {"2026-12-13_05-01-22-007_ZRK71TA_band0_02", std::nullopt},
      {"2026-12-13_05-01-22-007_ZRK71TA_bandX", std::nullopt},
      {"2026-12-13_05-01-22-007_ZR.71_band0", std::nullopt},
      {"2026-12-13_05-01-22-007", std::nullopt},
      // Named like backups, but no moment, model or band this program writes.
      {"2026-13-01_05-01-22-007_ZRK71TA_band0", std::nullopt},
      {"2026-02-30_05-01-22-007_ZRK71TA_band0", std::nullopt},
      {"2026-12-13_24-01-22-007_ZRK71TA_band0", std::nullopt},
      {"2026-12-13_05-01-22-007_FOO_band0", std::nullopt},
      {"2026-12-13_05-01-22-007_ZR-K-71_band1", std::nullopt},
      {"2026-12-13_05-01-22-007_ZRK71TA_band2", std::nullopt},
      {"2028-02-29_05-01-22-007_ZRK71TA_band1", BackupNameParts{"2028-02-29", "05:01:22", 7, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseBackupName(c.stem), c.parts) << c.stem;
}

// Two backups in one millisecond, or at a name a file already has, each get a name of their own
// and replace nothing.
TEST(SaveBackupTest, ATakenNameGetsACounterAndNothingIsReplaced) {
  testing::MemoryFileSystem files;
  const fs::path folder = "/backups";
  const std::string name = BackupName(Stamp(22, 7), kThisRadio);
  files.AddFolder(folder);
  files.AddFile(folder / (name + "_3.bin"), {9, 9});  // an image without its data file

  std::vector<fs::path> made;
  for (int mark = 1; mark <= 3; ++mark) {
    const SavedBackup saved = SaveBackup(folder, name, Marked(mark), kThisRadio, English(), files);
    ASSERT_TRUE(saved) << saved.Error.message();
    made.push_back(saved.dataFile);
  }
  EXPECT_EQ(made, (std::vector<fs::path>{folder / (name + ".dat"), folder / (name + "_2.dat"),
                                         folder / (name + "_4.dat")}));
  for (int mark = 1; mark <= 3; ++mark) {
    fs::path image = made[static_cast<std::size_t>(mark - 1)];
    image.replace_extension(".bin");
    ASSERT_NE(files.Find(image), nullptr) << image;
    EXPECT_EQ(files.Find(image)->Bytes.back(), mark) << image;
  }
  EXPECT_EQ(files.Find(folder / (name + "_3.bin"))->Bytes, (std::vector<std::uint8_t>{9, 9}));
  EXPECT_EQ(files.Find(folder / (name + "_3.dat")), nullptr);
  EXPECT_EQ(ListBackups(folder, files),
            (std::vector<fs::path>{made[2], made[1], made[0]}));
}

// The data file cannot be written after the image was: the image goes too.
TEST(SaveBackupTest, AFailedBackupLeavesNoFileBehind) {
  testing::MemoryFileSystem files;
  files.AddFolder("/backups");
  files.FreeSpace = kRadioImageSize + 1;  // room for the image, not for the data file
  const SavedBackup saved =
      SaveBackup("/backups", "2026-12-13_05-01-22-007_ZRK71TA_band0", Marked(1), kThisRadio,
                 English(), files);
  EXPECT_EQ(saved.Error, std::make_error_code(std::errc::no_space_on_device));
  EXPECT_TRUE(saved.dataFile.empty());
  EXPECT_TRUE(files.ListFiles("/backups").empty());
}

// Only files of the backups' own name pattern whose data file opens are counted and pruned, in
// pairs; the user's files in the folder, however named, stay and are not listed.
TEST(SaveBackupTest, PruningCountsAndRemovesOnlyTheProgramsOwnBackups) {
  testing::MemoryFileSystem files;
  const fs::path folder = "/backups";
  files.AddFolder(folder);
  const std::vector<std::uint8_t> dataFile = DataFileBytesOf(Marked(0));
  ASSERT_EQ(dataFile.size(), kDataFileSize);
  const std::map<std::string, std::vector<std::uint8_t>> userFiles{
      {"0-my-radio.dat", dataFile},
      {"0-my-radio.bin", std::vector<std::uint8_t>(kRadioImageSize, 1)},
      {"2020-05-01_club-night.dat", dataFile},
      {"notes.txt", {'h', 'i'}},
      // Named as backups, older than all, but no data file that opens: not the program's.
      {"2026-01-01_00-00-00-000_ZRK71TA_band0.dat", {}},
      {"2026-01-01_00-00-00-001_ZRK71TA_band0.dat", {1, 2, 3}},
      {"2026-01-01_00-00-00-001_ZRK71TA_band0.bin", {4}},
      {"2026-01-01_00-00-00-002_ZRK71TA_band0.bin", {5}},
  };
  for (const auto& [name, bytes] : userFiles) files.AddFile(folder / name, bytes);

  const int made = static_cast<int>(kBackupsKept) + 2;
  for (int i = 0; i < made; ++i) {
    ASSERT_TRUE(SaveBackup(folder, BackupName(Stamp(i / 10, i % 10), kThisRadio), Marked(i),
                           kThisRadio, English(), files));
  }
  for (const auto& [name, bytes] : userFiles) {
    ASSERT_NE(files.Find(folder / name), nullptr) << name;
    EXPECT_EQ(files.Find(folder / name)->Bytes, bytes) << name;
  }
  // The two oldest backups went, each with its image.
  for (int i = 0; i < made; ++i) {
    const std::string stem = BackupName(Stamp(i / 10, i % 10), kThisRadio);
    EXPECT_EQ(files.Find(folder / (stem + ".dat")) != nullptr, i >= 2) << stem;
    EXPECT_EQ(files.Find(folder / (stem + ".bin")) != nullptr, i >= 2) << stem;
  }

  const std::vector<BackupEntry> entries = ListBackupEntries(folder, English(), files);
  ASSERT_EQ(entries.size(), kBackupsKept + 2);
  EXPECT_EQ(entries.front().dataFile.filename(),
            BackupName(Stamp((made - 1) / 10, (made - 1) % 10), kThisRadio) + ".dat");
  EXPECT_NE(entries.front().channels, -1);
  for (const BackupEntry& entry : entries) {
    EXPECT_FALSE(entry.dataFile.filename().string().starts_with("0-my-radio"));
    EXPECT_FALSE(entry.dataFile.filename().string().starts_with("2020-05-01_club"));
  }
  EXPECT_EQ(entries.back().channels, -1) << "a damaged one is listed, not offered";
}

// 55 backups in quick succession, five in each millisecond, into a folder that holds the
// user's files and symbolic links planted at the names the backups take and at older backup
// names: 50 distinct backups remain, and every user file and link target is as it was.
TEST(SaveBackupTest, FiftyFiveQuickBackupsAmongPlantedLinksLeaveFiftyAndTouchNothingElse) {
  testing::TempDir dir;
  const fs::path folder = dir / "backups";
  const fs::path outside = dir / "outside";
  fs::create_directories(folder);
  fs::create_directories(outside);
  const std::vector<std::uint8_t> dataFile = DataFileBytesOf(Marked(200));
  const std::vector<std::uint8_t> image(kRadioImageSize, 7);
  WriteRaw(outside / "precious.dat", dataFile);
  WriteRaw(outside / "precious.bin", image);
  const std::map<std::string, std::vector<std::uint8_t>> userFiles{
      {"0-my-radio.dat", dataFile},
      {"0-my-radio.bin", image},
      {"2020-05-01_club-night.dat", dataFile},
      {"2026-01-01_00-00-00-000_ZRK71TA_band0.dat", {}},
  };
  for (const auto& [name, bytes] : userFiles) WriteRaw(folder / name, bytes);
  const auto name = [](int i) { return BackupName(Stamp(30, i / 5), kThisRadio); };
  const std::map<std::string, fs::path> links{
      {name(0) + ".dat", outside / "precious.dat"},
      {name(0) + "_2.bin", outside / "precious.bin"},
      {name(10) + ".bin", outside / "precious.bin"},
      {name(25) + "_3.dat", outside / "created-through-a-link.dat"},
      {"2000-01-01_00-00-00-000_ZRK71TA_band0.dat", outside / "precious.dat"},
      {"2000-01-01_00-00-00-000_ZRK71TA_band0.bin", outside / "precious.bin"},
  };
  for (const auto& [at, target] : links) {
    std::error_code linkError;
    fs::create_symlink(target, folder / at, linkError);
    if (linkError) GTEST_SKIP() << "this file system makes no symbolic links: " << linkError.message();
  }

  for (int i = 0; i < 55; ++i) {
    const SavedBackup saved =
        SaveBackup(folder, name(i), Marked(i), kThisRadio, English(), RealFileSystem());
    ASSERT_TRUE(saved) << i << ": " << saved.Error.message();
  }

  const std::vector<fs::path> backups = ListBackups(folder);
  std::set<int> marks;
  for (const fs::path& backup : backups) {
    fs::path imageFile = backup;
    imageFile.replace_extension(".bin");
    const std::vector<std::uint8_t> kept = ReadRaw(imageFile);
    if (backup.filename() == "2026-01-01_00-00-00-000_ZRK71TA_band0.dat") continue;
    ASSERT_EQ(kept.size(), kRadioImageSize) << imageFile;
    EXPECT_FALSE(fs::is_symlink(backup)) << backup;
    marks.insert(kept.back());
  }
  std::set<int> newest;
  for (int i = 5; i < 55; ++i) newest.insert(i);
  EXPECT_EQ(marks, newest);
  EXPECT_EQ(backups.size(), kBackupsKept + 1) << "with the user's empty file of a backup's name";

  for (const auto& [file, bytes] : userFiles) EXPECT_EQ(ReadRaw(folder / file), bytes) << file;
  for (const auto& [at, target] : links) {
    EXPECT_TRUE(fs::is_symlink(folder / at)) << at;
    EXPECT_EQ(fs::read_symlink(folder / at), target) << at;
  }
  EXPECT_EQ(ReadRaw(outside / "precious.dat"), dataFile);
  EXPECT_EQ(ReadRaw(outside / "precious.bin"), image);
  EXPECT_FALSE(fs::exists(outside / "created-through-a-link.dat"));
}

#if !defined(_WIN32)
// Pruning counts and removes pairs of regular files this program made, and nothing named like
// one: a data file alone, a data file whose image is a FIFO or a folder, another model's name, a
// month 13. Those are older than every backup, so that pruning them first would be its error.
TEST(SaveBackupTest, OnlyPairsOfRegularFilesTheProgramMadeArePruned) {
  testing::TempDir dir;
  const fs::path folder = dir / "backups";
  fs::create_directories(folder);
  const std::vector<std::uint8_t> dataFile = DataFileBytesOf(Marked(200));
  const std::vector<std::uint8_t> image(kRadioImageSize, 7);
  const std::string lone = "2001-01-01_00-00-00-000_ZRK71TA_band0";
  const std::string fifo = "2001-01-01_00-00-00-001_ZRK71TA_band0";
  const std::string folderImage = "2001-01-01_00-00-00-002_ZRK71TA_band0";
  const std::string otherModel = "2001-01-01_00-00-00-003_FOO_band0";
  const std::string month13 = "2001-13-01_00-00-00-004_ZRK71TA_band0";
  for (const std::string& stem : {lone, fifo, folderImage, otherModel, month13}) {
    WriteRaw(folder / (stem + ".dat"), dataFile);
  }
  for (const std::string& stem : {otherModel, month13}) WriteRaw(folder / (stem + ".bin"), image);
  ASSERT_EQ(::mkfifo((folder / (fifo + ".bin")).c_str(), 0600), 0);
  fs::create_directory(folder / (folderImage + ".bin"));

  const int made = static_cast<int>(kBackupsKept) + 1;
  for (int i = 0; i < made; ++i) {
    ASSERT_TRUE(SaveBackup(folder, BackupName(Stamp(i / 10, i % 10), kThisRadio), Marked(i),
                           kThisRadio, English(), RealFileSystem()));
  }
  for (const std::string& stem : {lone, fifo, folderImage, otherModel, month13}) {
    EXPECT_EQ(ReadRaw(folder / (stem + ".dat")), dataFile) << stem;
  }
  EXPECT_TRUE(fs::is_fifo(folder / (fifo + ".bin")));
  EXPECT_TRUE(fs::is_directory(folder / (folderImage + ".bin")));
  // The oldest of the program's own went, with its image; the rest stay.
  const std::string oldest = BackupName(Stamp(0, 0), kThisRadio);
  EXPECT_FALSE(fs::exists(folder / (oldest + ".dat")));
  EXPECT_FALSE(fs::exists(folder / (oldest + ".bin")));
  EXPECT_TRUE(fs::exists(folder / (BackupName(Stamp(0, 1), kThisRadio) + ".bin")));
}
#endif

}  // namespace
}  // namespace zrk71
