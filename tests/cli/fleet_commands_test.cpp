// zrk71-cli programming several emulated radios at once: each ends byte-exact with its own
// identity, a radio that stops answering fails alone, values out of range stop everything before
// a port is opened, and the log gains a row per radio.
#include <gtest/gtest.h>

#include <fstream>

#include "fleet/fleet_identity.h"
#include "base/language_texts.h"
#include "document/image_file.h"
#include "link/image_compare.h"
#include "link/workspace_transfer.h"
#include "support/scripted_prompt.h"
#include "support/test_files.h"
#include "support/tool_process.h"

namespace zrk71 {
namespace {

namespace fs = std::filesystem;
using testing::BackgroundSim;
using testing::RunTool;
using testing::TempDir;
using testing::ToolResult;

#if !ZRK71_WITH_SERIAL
// GTEST_SKIP returns from the function it is used in, so this must come first in each test body: a
// build without the serial adapter reports these tests as skipped, not passed.
#define SKIP_WITHOUT_SERIAL() GTEST_SKIP() << "built without the serial adapter"
#else
// A no-op expression, so that "SKIP_WITHOUT_SERIAL();" is still a valid statement in a build with
// the serial adapter.
#define SKIP_WITHOUT_SERIAL() static_cast<void>(0)
#endif

// The blocks where `radio` differs from `file` written with these identity values, among those a
// write of it sends (the radio keeps its own bytes in the others).
std::vector<std::int32_t> Differences(const RadioImage& radio, const fs::path& file,
                                      const std::string& dtmfId, const std::string& text) {
  // The file is opened, given the identity and encoded as the tool itself would, so the radio's
  // image is judged against what a write of this file should have left there.
  Workspace workspace;
  testing::ScriptedPrompt prompt;
  // EXPECT_TRUE records a failure but does not stop the helper, so a file that fails to open is
  // still encoded and compared.
  EXPECT_TRUE(OpenDataFileAt(workspace, file, prompt, LanguageTexts()));
  RadioIdentityValues identity;
  identity[IdentityKey::DtmfId] = dtmfId;
  identity[IdentityKey::PowerOnText] = text;
  ApplyIdentity(identity, workspace.Data, LanguageTexts());
  RadioImage image{};
  EXPECT_TRUE(EncodeWorkspaceImage(workspace, image, prompt));
  // The protocol object is built over a throwaway image only to learn which ranges a write of the
  // present channels skips; those ranges are left out of the comparison.
  RadioImage scratch{};
  LinkProtocol sent(scratch);
  sent.SetSkipForWrite(ChannelsPresent(workspace.Data.Channels));
  return DifferingBlocks(image, radio, sent.skipRanges());
}

// One trailing '\r' is dropped from each line, so a log written with CRLF rows compares like the
// tool's LF output; an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(FleetCommandsTest, EachRadioGetsItsIdentityAndOneThatStopsAnsweringFailsAlone) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  ASSERT_EQ(RunTool(dir, "zrk71-cli", "new -o a.dat").status, 0);
  // Two radios share one simulator in dir, whose sim-1.bin and sim-2.bin are read back below; the
  // silent radio runs in its own simulator and folder.
  BackgroundSim two(dir, "--radios 2 --channels 5");
  const std::vector<std::string> ports = two.Paths(2);
  ASSERT_EQ(ports.size(), 2u) << two.Errors();
  TempDir silentDir;
  BackgroundSim silent(silentDir, "--channels 5 --silent-after 20");
  ASSERT_FALSE(silent.path().empty()) << silent.Errors();

  // Port order sets the radio order: the silent radio is radio 2, between the two that answer.
  const std::string portOptions =
      " --port " + ports[0] + " --port " + silent.path() + " --port " + ports[1];
  // The "+" suffix counts up per radio in port order, so dtmf.id=101+ gives 101, 102 and 103, and
  // unit01+ gives unit01, unit02 and unit03. With --retries 0, the silent radio fails without
  // being tried again.
  const ToolResult write =
      RunTool(dir, "zrk71-cli",
              "write --retries 0 --backup-dir b --set dtmf.id=101+ --set power-on-text=unit01+ "
              "--log fleet.csv" + portOptions + " a.dat");
  // One failed radio makes the whole run end with status 1, though the other two were written.
  EXPECT_EQ(write.status, 1) << write.err;
  // The summary: a row per radio in the order of the ports.
  const std::vector<std::string> summary = Lines(write.out);
  // A title row, then one row for each of the three ports.
  ASSERT_EQ(summary.size(), 4u) << write.out;
  EXPECT_EQ(summary[0].rfind("Port", 0), 0u) << summary[0];
  EXPECT_NE(summary[1].find("ZRK71TA, band 0  Written"), std::string::npos) << summary[1];
  EXPECT_NE(summary[2].find("Failed"), std::string::npos) << summary[2];
  EXPECT_NE(summary[3].find("Written"), std::string::npos) << summary[3];
  // The failure names the silent port both as the message's prefix and inside the message.
  EXPECT_NE(write.err.find(silent.path() + ": The radio did not answer on the port " +
                           silent.path() + "."),
            std::string::npos)
      << write.err;

  // The log: the column row and a row per radio.
  const std::vector<std::string> log = Lines(testing::ReadText(dir / "fleet.csv"));
  // The column row, then three radio rows; the failed radio still gets its row.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0],
            "date,time,port,model,band,dtmf.id,five-tone.self-id,power-on-text,result,blocks,"
            "backup,message");
  EXPECT_NE(log[1].find("," + ports[0] + ",ZRK71TA,0,101,,UNIT01,written,"), std::string::npos)
      << log[1];
  // The failed radio keeps its place in the numbering (102, UNIT02), and its blocks cell reads 0.
  // The power-on text is logged upper-case, though it was given as unit01+.
  EXPECT_NE(log[2].find("," + silent.path() + ",ZRK71TA,0,102,,UNIT02,failed,0,"),
            std::string::npos)
      << log[2];
  EXPECT_NE(log[3].find("," + ports[1] + ",ZRK71TA,0,103,,UNIT03,written,"), std::string::npos)
      << log[3];

  // Each radio holds the file with its own identity, byte for byte; verify agrees.
  const ToolResult verify = RunTool(dir, "zrk71-cli",
                                    "verify --set dtmf.id=101+ --set power-on-text=UNIT01+ "
                                    "--port " + ports[0] + " --port " + ports[1] + " a.dat");
  // The second port was the third radio, so it holds 103 and UNIT03, while verify's 101+ counts
  // 102 for it: a mismatch, hence status 1.
  EXPECT_EQ(verify.status, 1) << "the second has the third's identity: " << verify.out;
  // The simulator is stopped before its image files are read.
  two.Stop();
  const std::optional<RadioImage> first = ReadImageFile(dir / "sim-1.bin");
  const std::optional<RadioImage> second = ReadImageFile(dir / "sim-2.bin");
  ASSERT_TRUE(first && second);
  // Each radio is compared with the identity of its place in the write order: the first port with
  // 101, the second with 103.
  EXPECT_EQ(Differences(*first, dir / "a.dat", "101", "UNIT01"), std::vector<std::int32_t>{});
  EXPECT_EQ(Differences(*second, dir / "a.dat", "103", "UNIT03"), std::vector<std::int32_t>{});
  // The DTMF ID and the power-on text where the radio keeps them.
  EXPECT_EQ((std::vector<int>{(*second)[6870], (*second)[6871], (*second)[6872]}),
            (std::vector<int>{1, 0, 3}));
  // Bytes 6528 to 6534 hold the power-on text: "UNIT03" padded with one space to seven bytes.
  EXPECT_EQ(std::string((*second).bytes.begin() + 6528, (*second).bytes.begin() + 6535),
            "UNIT03 ");
}

TEST(FleetCommandsTest, ValuesThatCannotBeTakenStopEverythingBeforeAPortOpens) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  ASSERT_EQ(RunTool(dir, "zrk71-cli", "new -o a.dat").status, 0);
  BackgroundSim sim(dir, "--radios 2");
  const std::vector<std::string> ports = sim.Paths(2);
  ASSERT_EQ(ports.size(), 2u) << sim.Errors();
  // The first row's self ID of 20001 is taken; the second row's 2002 has only four digits.
  testing::WriteText(dir / "radios.csv", "port,five-tone.self-id\n" + ports[0] + ",20001\n" +
                                             ports[1] + ",2002\n");
  testing::WriteText(dir / "not-a-log.csv", "a,b\n");
  const std::string both = " --port " + ports[0] + " --port " + ports[1];
  struct Case {
    std::string arguments;
    std::string message;
  };
  // 99999 counted up for radio 2 becomes 100000, six digits, so the whole run is refused before
  // radio 1 is written.
  const std::vector<Case> cases{
      {"--set dtmf.id=99999+" + both,
       "Radio 2 (" + ports[1] +
           "): the DTMF ID \"100000\" cannot be taken: a DTMF ID has up to 5 digits."},
      {"--per-radio radios.csv",
       "Radio 2 (" + ports[1] +
           "): the 5-tone self ID \"2002\" cannot be taken: a self ID has 5 digits."},
      {"--set dtmf.id=101+ --log not-a-log.csv" + both,
       "not-a-log.csv is not a fleet log: its first row is not \"date,time,port,...\". Give "
       "another file."},
  };
  // Every case must fail in checks made before a port is opened; the simulator's empty error text
  // at the end shows that no radio was asked anything.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ToolResult write = RunTool(dir, "zrk71-cli", "write " + c.arguments + " a.dat");
    EXPECT_EQ(write.status, 1);
    EXPECT_EQ(write.err, "zrk71-cli: " + c.message + "\n");
  }
  EXPECT_EQ(RunTool(dir, "zrk71-cli", "write --dry-run" + both + " a.dat").status, 2);
  sim.Stop();
  EXPECT_EQ(sim.Errors(), "") << "no radio was asked anything";
  // A file that is not a fleet log is left untouched: nothing is appended to it.
  EXPECT_EQ(testing::ReadText(dir / "not-a-log.csv"), "a,b\n");
}

TEST(FleetCommandsTest, SeveralRadiosAreReadIntoAFolderAFileEach) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  // --link-prefix radio makes links named radio1 and radio2 in dir, given below as ./radio1 and
  // ./radio2.
  BackgroundSim sim(dir, "--radios 2 --channels 3 --link-prefix radio");
  ASSERT_EQ(sim.Paths(2).size(), 2u) << sim.Errors();
  fs::create_directory(dir / "out");
  const ToolResult read =
      RunTool(dir, "zrk71-cli", "read --no-backup --port ./radio1 --port ./radio2 -o out");
  EXPECT_EQ(read.status, 0) << read.err;
  // With several ports and -o naming a folder, each radio's file is named after its port's link.
  EXPECT_TRUE(fs::exists(dir / "out/radio1.dat"));
  EXPECT_TRUE(fs::exists(dir / "out/radio2.dat"));
  // With several ports, -o naming a plain file that does not exist yet is refused with status 1.
  EXPECT_EQ(RunTool(dir, "zrk71-cli", "read --port ./radio1 --port ./radio2 -o x.dat").status, 1);
}

// One device under two names would be opened twice; the fleet is refused before any port opens,
// however the names are spelled: a symbolic link and its target, two links, "//" and "./".
TEST(FleetCommandsTest, PortsThatNameOneDeviceAreRefusedBeforeAnyPortOpens) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  ASSERT_EQ(RunTool(dir, "zrk71-cli", "new -o a.dat").status, 0);
  BackgroundSim sim(dir, "--radios 3 --link-prefix radio");
  const std::vector<std::string> ports = sim.Paths(3);
  ASSERT_EQ(ports.size(), 3u) << sim.Errors();
  // A link to ports[0] gives the first device a second name.
  fs::create_symlink(ports[0], dir / "alias");
  // The same path spelled with "//" after /dev; this assumes ports[1] starts with "/dev/".
  const std::string doubled = "/dev//" + ports[1].substr(std::string("/dev/").size());
  struct Case {
    std::string ports;
    std::string first;
    std::string second;
  };
  // The message names the two spellings in the order they were given; in the first case the clash
  // is with the fourth port, so the check looks past the ports that are distinct.
  const std::vector<Case> cases{
      // Four ports, the fourth a link to the first pseudo-terminal.
      {ports[0] + " --port " + ports[1] + " --port " + ports[2] + " --port ./alias", ports[0],
       "./alias"},
      {ports[1] + " --port " + doubled, ports[1], doubled},
      {"./radio3 --port " + ports[2], "./radio3", ports[2]},
      {"./alias --port ./radio1", "./alias", "./radio1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ports);
    const ToolResult write =
        RunTool(dir, "zrk71-cli",
                "write --backup-dir b --log fleet.csv --set dtmf.id=101+ --port " + c.ports +
                    " a.dat");
    EXPECT_EQ(write.status, 1);
    EXPECT_EQ(write.err, "zrk71-cli: The ports " + c.first + " and " + c.second +
                             " name the same device: give each radio's port once.\n");
  }
  sim.Stop();
  EXPECT_EQ(sim.Errors(), "") << "no radio was asked anything";
  // Neither the log nor the backup folder is created when the check fails.
  EXPECT_FALSE(fs::exists(dir / "fleet.csv"));
  EXPECT_FALSE(fs::exists(dir / "b"));
}

// A list of radios within the file size limit, but more than a bench holds, is refused before
// anything is opened.
TEST(FleetCommandsTest, MoreRadiosThanABenchHoldsAreRefusedAtOnce) {
  // No skip here: the count is refused before any serial port is used, so the test runs in every
  // build.
  TempDir dir;
  ASSERT_EQ(RunTool(dir, "zrk71-cli", "new -o a.dat").status, 0);
  std::string rows = "port,dtmf.id\n";
  // 10000 made-up ports, far over the limit of 64 radios; none of them has to exist.
  for (int i = 0; i < 10000; ++i) rows += "/dev/ttyZ" + std::to_string(i) + ",1\n";
  testing::WriteText(dir / "radios.csv", rows);
  const ToolResult write =
      RunTool(dir, "zrk71-cli", "write --per-radio radios.csv --log fleet.csv a.dat");
  EXPECT_EQ(write.status, 1);
  EXPECT_EQ(write.err,
            "zrk71-cli: 10000 radios are given; one run programs at most 64: program them in "
            "groups of 64 or fewer.\n");
  EXPECT_FALSE(fs::exists(dir / "fleet.csv"));
}

// Ctrl+C while four radios are being written: the summary and the log still have a row for
// every radio, the ones stopped with the blocks they had been sent and their backup.
TEST(FleetCommandsTest, AFleetStoppedByCtrlCLogsEveryRadio) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  ASSERT_EQ(RunTool(dir, "zrk71-cli", "new -o a.dat").status, 0);
  // --latency 3 slows the simulated radios, so the interrupt can arrive while the blocks are still
  // being sent.
  BackgroundSim sim(dir, "--radios 4 --channels 20 --latency 3");
  const std::vector<std::string> ports = sim.Paths(4);
  ASSERT_EQ(ports.size(), 4u) << sim.Errors();
  std::string portOptions;
  for (const std::string& port : ports) portOptions += " --port " + port;
  const std::string cli = (testing::ToolFolder() / "zrk71-cli").string();
  // The shell runs the write in the background, polls write.err every 0.02 s for up to about 1500
  // rounds (roughly 30 s) until "Writing 10%" appears, then sends SIGINT and records the exit
  // status.
  const ToolResult stopped = testing::RunProgram(
      dir, "/bin/sh",
      "-c '" + cli + " write --full --backup-dir b --set dtmf.id=101+ --log fleet.csv" +
          portOptions +
          " a.dat > write.out 2> write.err & pid=$!; "
          "n=0; until grep -q \"Writing 10%\" write.err || [ $n -gt 1500 ]; do "
          "sleep 0.02; n=$((n+1)); done; "
          "kill -INT $pid; wait $pid; echo $? > write.status'");
  ASSERT_EQ(stopped.status, 0) << stopped.err;
  const std::string err = testing::ReadText(dir / "write.err");
  // 130 is 128 plus signal 2 (SIGINT), the status the tool is expected to end with when stopped.
  EXPECT_EQ(testing::ReadText(dir / "write.status"), "130\n") << err;
  // A title row and four radio rows.
  EXPECT_EQ(Lines(testing::ReadText(dir / "write.out")).size(), 5u)
      << "a summary row per radio: " << testing::ReadText(dir / "write.out");

  const std::vector<std::string> log = Lines(testing::ReadText(dir / "fleet.csv"));
  ASSERT_EQ(log.size(), 5u) << err;
  int stoppedWhileWriting = 0;
  for (std::size_t i = 0; i < ports.size(); ++i) {
    const std::string& row = log[i + 1];
    SCOPED_TRACE(row);
    // The radio at index i gets the DTMF ID 101 + i, written here as "10" followed by i + 1.
    EXPECT_NE(row.find("," + ports[i] + ",ZRK71TA,0,10" + std::to_string(i + 1) + ","),
              std::string::npos);
    const std::size_t at = row.find(",stopped,");
    if (at == std::string::npos) {
      EXPECT_NE(row.find(",written,"), std::string::npos) << "stopped or done";
      continue;
    }
    EXPECT_NE(row.find("Stopped by signal 2."), std::string::npos);
    // 9 is the length of ",stopped,", so stoi reads the blocks column that follows it.
    const int blocks = std::stoi(row.substr(at + 9));
    // A radio stopped before any block was sent has no backup to check; only those stopped
    // mid-write must name a backup under b/ and a partial configuration.
    if (blocks > 0) {
      ++stoppedWhileWriting;
      EXPECT_NE(row.find(dir.path().string() + "/b/"), std::string::npos) << "its backup";
      EXPECT_NE(row.find("partial configuration"), std::string::npos);
    }
  }
  EXPECT_GE(stoppedWhileWriting, 1) << err;
}

// The log is checked before any port opens: one that cannot be written stops everything.
TEST(FleetCommandsTest, ALogThatCannotBeWrittenStopsTheFleetBeforeAPortOpens) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  ASSERT_EQ(RunTool(dir, "zrk71-cli", "new -o a.dat").status, 0);
  BackgroundSim sim(dir, "--radios 2");
  const std::vector<std::string> ports = sim.Paths(2);
  ASSERT_EQ(ports.size(), 2u) << sim.Errors();
  // A log with the right title row and CRLF line ends, made read-only; the title row alone does
  // not make it writable.
  testing::WriteText(dir / "fleet.csv",
                     "date,time,port,model,band,dtmf.id,five-tone.self-id,power-on-text,result,"
                     "blocks,backup,message\r\n");
  fs::permissions(dir / "fleet.csv", fs::perms::owner_read | fs::perms::group_read |
                                         fs::perms::others_read);
  // Run without privileges, so the read-only mode actually refuses the write.
  const ToolResult write = RunTool(
      dir, "zrk71-cli",
      "write --no-backup --log fleet.csv --set dtmf.id=101+ --port " + ports[0] + " --port " +
          ports[1] + " a.dat",
      testing::UnprivilegedLauncher());
  EXPECT_EQ(write.status, 1);
  EXPECT_EQ(write.err, "zrk71-cli: The log fleet.csv cannot be written: Permission denied.\n");
  // No summary is printed, since no radio was started.
  EXPECT_EQ(write.out, "");
  sim.Stop();
  EXPECT_EQ(sim.Errors(), "") << "no radio was asked anything";
}

// A cell a spreadsheet would run as a formula is written so that it stays text: a port named
// "=1+2", a power-on text "-1-2".
TEST(FleetCommandsTest, LogCellsThatASpreadsheetWouldRunStayText) {
  SKIP_WITHOUT_SERIAL();
  TempDir dir;
  ASSERT_EQ(RunTool(dir, "zrk71-cli", "new -o a.dat").status, 0);
  BackgroundSim sim(dir, "--channels 3");
  ASSERT_FALSE(sim.path().empty()) << sim.Errors();
  // The port "=1+2" does not exist, so that radio fails; the simulator's port is the second radio.
  const ToolResult write = RunTool(dir, "zrk71-cli",
                                   "write --no-backup --retries 0 --log fleet.csv --set dtmf.id=101+ "
                                   "--set power-on-text=-1-2 --port =1+2 --port " +
                                       sim.path() + " a.dat");
  EXPECT_EQ(write.status, 1) << write.err;
  const std::vector<std::string> log = Lines(testing::ReadText(dir / "fleet.csv"));
  ASSERT_EQ(log.size(), 3u);
  // Cells starting with '=' or '-' are written with a leading apostrophe. The failed radio's model
  // and band cells stay empty, and 101 still goes to it as the first radio.
  EXPECT_NE(log[1].find(",'=1+2,,,101,,'-1-2,failed,0,,"), std::string::npos) << log[1];
  EXPECT_NE(log[2].find("," + sim.path() + ",ZRK71TA,0,102,,'-1-2,written,"), std::string::npos)
      << log[2];
}

}  // namespace
}  // namespace zrk71
