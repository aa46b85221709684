// zrk71-cli's file commands: new, image, decode and show, and what they say about the files
// they are given.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/test_files.h"
#include "support/tool_process.h"

namespace zrk71 {
namespace {

namespace fs = std::filesystem;
using testing::Cli;
using testing::ReadText;
using testing::RunTool;
using testing::TempDir;
using testing::WriteText;
using testing::ToolResult;

TEST(FileCommandsTest, NewDataOfEachBandShowsTheSameAfterImageAndDecode) {
  TempDir dir;
  for (const std::string band : {"0", "1"}) {
    SCOPED_TRACE("band " + band);
    const ToolResult made = Cli(dir, "new --band " + band + " -o new.dat");
    ASSERT_EQ(made.status, 0) << made.err;
    // The header: the model, the band code (16 bits, low byte first) and the version.
    const std::string bytes = ReadText(dir / "new.dat");
    ASSERT_EQ(bytes.size(), 45755u);
    EXPECT_EQ(bytes.substr(0, 7), "ZRK71TA");
    EXPECT_EQ(bytes.substr(8, 2), std::string({static_cast<char>(band[0] - '0'), '\0'}));
    EXPECT_EQ(bytes.substr(10, 4), "V100");

    ASSERT_EQ(Cli(dir, "image new.dat -o new.bin").status, 0);
    EXPECT_EQ(fs::file_size(dir / "new.bin"), 12960u);
    ASSERT_EQ(Cli(dir, "decode new.bin --band " + band + " -o back.dat").status, 0);
    const ToolResult shownNew = Cli(dir, "show new.dat");
    const ToolResult shownBack = Cli(dir, "show back.dat");
    ASSERT_EQ(shownNew.status, 0) << shownNew.err;
    EXPECT_EQ(shownBack.out, shownNew.out);
  }
}

// The default data's set 1 is one 1000 Hz tone of 100 ms, played once; the other sets are off.
TEST(FileCommandsTest, RogerBeepWritesASetAsAWavFile) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, "new -o new.dat").status, 0);
  const ToolResult written = Cli(dir, "roger-beep new.dat --set 1 -o beep.wav");
  ASSERT_EQ(written.status, 0) << written.err;
  const std::string wav = ReadText(dir / "beep.wav");
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.size(), 44u + 2u * 2205u);  // 100 ms at 22050 samples a second

  const ToolResult off = Cli(dir, "roger-beep new.dat --set 2 -o off.wav");
  EXPECT_EQ(off.status, 1);
  EXPECT_NE(off.err.find("set 2 has no tone to play"), std::string::npos) << off.err;
  EXPECT_FALSE(fs::exists(dir / "off.wav"));
  EXPECT_EQ(Cli(dir, "roger-beep new.dat --set 9 -o beep.wav").status, 2);
}

// The longest set the editor allows (ten passes of fourteen tones of 327.67 s) gives its first
// 60 s, rendered as it is written. A write that fails, part-way (the file-size limit, as a disk
// that fills) or at once (a full device, a folder), leaves what was there and no temporary file.
TEST(FileCommandsTest, TheLongestRogerBeepIsCutAndAFailedWriteLosesNothing) {
  TempDir dir;
  std::string yaml = "model: ZRK71TA\nband: 1\nroger_beep:\n  1:\n    recycle_times: 10\n";
  for (int tone = 1; tone <= 14; ++tone) {
    const std::string n = std::to_string(tone);
    yaml += "    tone_" + n + "_hz: 1000\n    tone_" + n + "_ms: 327670\n";
  }
  WriteText(dir / "long.yaml", yaml);
  const ToolResult imported = Cli(dir, "import long.yaml -o long.dat");
  ASSERT_EQ(imported.status, 0) << imported.err;

  const ToolResult written = Cli(dir, "roger-beep long.dat --set 1 -o beep.wav");
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_NE(written.err.find("lasts 45873 s; the sound holds its first 60 s"), std::string::npos)
      << written.err;
  const std::string wav = ReadText(dir / "beep.wav");
  const auto u32 = [&](std::size_t at) {
    return std::uint32_t(std::uint8_t(wav[at]) | std::uint8_t(wav[at + 1]) << 8 |
                         std::uint8_t(wav[at + 2]) << 16 |
                         std::uint32_t(std::uint8_t(wav[at + 3])) << 24);
  };
  ASSERT_EQ(wav.size(), 44u + 2u * 60u * 22050u);
  EXPECT_EQ(u32(4), wav.size() - 8);
  EXPECT_EQ(u32(40), wav.size() - 44);

  WriteText(dir / "kept.wav", "the sound that was there");
  fs::create_directory(dir / "folder");
  struct Case {
    const char* output;
    const char* launcher;
    const char* reason;
  };
  // SIGXFSZ ignored: a write past the limit fails with EFBIG instead of ending the tool.
  const char* limited = "bash -c 'trap \"\" XFSZ; ulimit -f 100; exec \"$@\"' bash";
  for (const Case& c : std::vector<Case>{{"kept.wav", limited, "File too large"},
                                         {"/dev/full", "", "No space left on device"},
                                         {"folder", "", "Is a directory"}}) {
    const ToolResult failed = testing::RunTool(
        dir, "zrk71-cli", std::string("roger-beep long.dat -o ") + c.output, c.launcher);
    EXPECT_EQ(failed.status, 1) << c.output;
    EXPECT_NE(failed.err.find(std::string("cannot write ") + c.output + ": " + c.reason),
              std::string::npos)
        << failed.err;
  }
  EXPECT_EQ(ReadText(dir / "kept.wav"), "the sound that was there");
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file is left: " << entry.path();
  }
}

TEST(FileCommandsTest, ADataFileOfAnUnknownBandIsRefused) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, "new -o band2.dat").status, 0);
  std::string bytes = ReadText(dir / "band2.dat");
  bytes[8] = 2;  // the band code
  WriteText(dir / "band2.dat", bytes);
  for (const std::string command : {"show band2.dat", "image band2.dat -o out.bin"}) {
    SCOPED_TRACE(command);
    const ToolResult result = Cli(dir, command);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "zrk71-cli: band2.dat: Model Error!\n");
    EXPECT_FALSE(fs::exists(dir / "out.bin"));
  }
}

TEST(FileCommandsTest, ErasedDcsBytesDecodeToNoCode) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, "new -o a.dat").status, 0);
  ASSERT_EQ(Cli(dir, "image a.dat -o a.bin").status, 0);
  std::string image = ReadText(dir / "a.bin");
  ASSERT_EQ(image.size(), 12960u);
  // Channel 1's slot starts the image: receive DCS in bytes 14-15, transmit DCS in 16-17.
  image.replace(14, 4, "\xFF\xFF\xFF\xFF");
  WriteText(dir / "a.bin", image);
  ASSERT_EQ(Cli(dir, "decode a.bin -o d.dat").status, 0);
  const ToolResult shown = Cli(dir, "show d.dat");
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out.find("D777"), std::string::npos) << shown.out;
  EXPECT_EQ(shown.out.substr(0, shown.out.find('\n')),
            Cli(dir, "show a.dat").out.substr(0, shown.out.find('\n')));
}

TEST(FileCommandsTest, ShowWithoutItsLanguageFolderUsesTheBuiltInEnglish) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, "new -o a.dat").status, 0);
  const ToolResult installed = Cli(dir, "show a.dat");
  ASSERT_NE(installed.out.find("\tAdd\tLow\tOff"), std::string::npos) << installed.out;
  // A copy of the tool alone in a folder: no language folder beside it.
  fs::copy_file(testing::ToolFolder() / "zrk71-cli", dir / "zrk71-cli");
  const ToolResult alone = testing::RunProgram(dir, dir / "zrk71-cli", "show a.dat");
  EXPECT_EQ(alone.status, 0) << alone.err;
  EXPECT_EQ(alone.out, installed.out);
}

TEST(FileCommandsTest, MessagesNameThePathAndTheReason) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, "new -o a.dat").status, 0);
  const std::string data = ReadText(dir / "a.dat");
  fs::create_directory(dir / "folder");
  WriteText(dir / "short.dat", "ZRK71TA");
  struct Case {
    std::string arguments;
    std::string message;
  };
  const std::vector<Case> cases{
      {"show missing.dat", "zrk71-cli: cannot read missing.dat: No such file or directory\n"},
      {"show folder", "zrk71-cli: cannot read folder: Is a directory\n"},
      {"show short.dat", "zrk71-cli: short.dat: File Data Error!\n"},
      {"decode a.dat -o x.dat", "zrk71-cli: a.dat is not a 12960-byte memory image\n"},
      {"image a.dat -o a.dat", "zrk71-cli: a.dat is the input file: give another output file\n"},
      {"image a.dat -o ./folder/../a.dat",
       "zrk71-cli: ./folder/../a.dat is the input file: give another output file\n"},
      {"image a.dat -o missing/x.bin",
       "zrk71-cli: cannot write missing/x.bin: No such file or directory\n"},
      {"image a.dat -o a.dat/x.bin", "zrk71-cli: cannot write a.dat/x.bin: Not a directory\n"},
      {"new -o folder", "zrk71-cli: cannot write folder: Is a directory\n"},
      {"image a.dat -o read-only.bin", "zrk71-cli: cannot write read-only.bin: Permission denied\n"},
  };
  WriteText(dir / "read-only.bin", "kept");
  fs::permissions(dir / "read-only.bin", fs::perms::owner_read | fs::perms::group_read);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ToolResult result = Cli(dir, c.arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.message);
  }
  EXPECT_EQ(ReadText(dir / "a.dat"), data) << "the input is never replaced";
  EXPECT_EQ(ReadText(dir / "read-only.bin"), "kept");

  // No permission, for a user the mode applies to.
  fs::copy_file(dir / "a.dat", dir / "locked.dat");
  fs::permissions(dir / "locked.dat", fs::perms::none);
  const ToolResult locked =
      RunTool(dir, "zrk71-cli", "show locked.dat", testing::UnprivilegedLauncher());
  EXPECT_EQ(locked.status, 1);
  EXPECT_EQ(locked.err, "zrk71-cli: cannot read locked.dat: Permission denied\n");
}

// A data file that cannot be encoded is refused by image and write (before the radio is asked)
// with the file, the channel, the field and its value named.
TEST(FileCommandsTest, AFileThatCannotBeEncodedNamesTheFileAndTheChannel) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, "new -o a.dat").status, 0);
  std::string bytes = ReadText(dir / "a.dat");
  // The receive frequency of the first record of a channel 1 to 200 (records from 10636, 173
  // bytes each; the number first, the frequency at 6, 9 digits).
  std::size_t record = 10636;
  int number = 0;
  for (; record < bytes.size(); record += 173) {
    number = static_cast<unsigned char>(bytes[record]) |
             static_cast<unsigned char>(bytes[record + 1]) << 8;
    if (number >= 1 && number <= 200) break;
  }
  ASSERT_LT(record, bytes.size());
  // A power of 256 (at 28, low byte first) passes the whole check but fits no slot; a receive
  // frequency with a letter is the check's to refuse.
  std::string power = bytes;
  power[record + 28] = 0;
  power[record + 29] = 1;
  WriteText(dir / "bad.dat", power);
  const std::string message = "zrk71-cli: bad.dat: channel " + std::to_string(number) +
                              " cannot be encoded for the radio: its field Power holds "
                              "\"256\", which the radio's memory cannot hold; correct that "
                              "value and try again\n";
  bytes.replace(record + 6, 9, "4385Z0000");
  WriteText(dir / "odd.dat", bytes);
  const std::string checked = "zrk71-cli: odd.dat: Channel " + std::to_string(number) +
                              ": the receive frequency holds \"4385Z0000\", which is no frequency\n";
  for (const std::string command : {"image bad.dat -o x.bin", "write --port virtual bad.dat"}) {
    const ToolResult result = Cli(dir, command);
    EXPECT_EQ(result.status, 1) << command;
    EXPECT_EQ(result.err, message) << command;
  }
  for (const std::string command : {"image odd.dat -o x.bin", "write --port virtual odd.dat"}) {
    const ToolResult result = Cli(dir, command);
    EXPECT_EQ(result.status, 1) << command;
    EXPECT_EQ(result.err, checked) << command;
  }
  EXPECT_FALSE(fs::exists(dir / "x.bin"));
}

// A name from a file with ESC or BEL in it is shown escaped: nothing raw reaches the terminal.
TEST(FileCommandsTest, ShowEscapesControlCharactersOfANameFromAFile) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, "new -o a.dat").status, 0);
  std::string bytes = ReadText(dir / "a.dat");
  // The name of the first channel record (from 10636; the name at 66, 5 bytes).
  bytes.replace(10636 + 66, 5, std::string("A\x1b[2J", 5));
  WriteText(dir / "escape.dat", bytes);
  bytes.replace(10636 + 66, 5, std::string("\x07" "B\\C\x7f", 5));
  WriteText(dir / "bell.dat", bytes);
  const ToolResult escape = Cli(dir, "show escape.dat");
  ASSERT_EQ(escape.status, 0) << escape.err;
  EXPECT_NE(escape.out.find("\tA\\x1b[2J\t"), std::string::npos) << escape.out;
  const ToolResult bell = Cli(dir, "show bell.dat");
  ASSERT_EQ(bell.status, 0) << bell.err;
  EXPECT_NE(bell.out.find("\t\\x07B\\\\C\\x7f\t"), std::string::npos) << bell.out;
  for (const std::string& out : {escape.out, bell.out}) {
    EXPECT_EQ(out.find_first_of(std::string("\x1b\x07\x7f", 3)), std::string::npos);
  }
}

// An output that is a stream ("-", /dev/stdout, a FIFO, a device) is written to, never replaced
// by a file of its own: "-o /dev/stdout >> all.csv" appends, as the shell was asked to. The
// reports that go to stdout go to stderr then.
TEST(FileCommandsTest, AnOutputThatIsAStreamIsWrittenToAndNeverReplaced) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, "new -o a.dat").status, 0);
  ASSERT_EQ(Cli(dir, "csv-export a.dat -o a.csv").status, 0);
  ASSERT_EQ(Cli(dir, "image a.dat -o a.bin").status, 0);
  const std::string csv = ReadText(dir / "a.csv");
  const std::string image = ReadText(dir / "a.bin");
  ASSERT_EQ(image.size(), 12960u);
  WriteText(dir / "all.csv", "earlier lines\n");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

  const ToolResult appended = Cli(dir, "csv-export a.dat -o /dev/stdout >> all.csv");
  EXPECT_EQ(appended.status, 0) << appended.err;
  EXPECT_EQ(ReadText(dir / "all.csv"), "earlier lines\n" + csv);
  EXPECT_EQ(appended.err, "2 channels written to /dev/stdout.\n");

  const ToolResult dashed = Cli(dir, "image a.dat -o - > dashed.bin");
  EXPECT_EQ(dashed.status, 0) << dashed.err;
  EXPECT_EQ(ReadText(dir / "dashed.bin"), image);

  const ToolResult captured = Cli(dir, "csv-export a.dat -o -");
  EXPECT_EQ(captured.status, 0) << captured.err;
  EXPECT_EQ(captured.out, csv);
  EXPECT_EQ(captured.err, "2 channels written to -.\n");

  const ToolResult fifo =
      testing::RunProgram(dir, "/bin/sh",
                          "-c 'cat fifo > from-fifo.bin & " +
                              (testing::ToolFolder() / "zrk71-cli").string() +
                              " image a.dat -o fifo; wait'");
  EXPECT_EQ(fifo.status, 0) << fifo.err;
  EXPECT_EQ(ReadText(dir / "from-fifo.bin"), image);
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));

  EXPECT_EQ(Cli(dir, "new -o /dev/null").status, 0);
}

}  // namespace
}  // namespace zrk71
