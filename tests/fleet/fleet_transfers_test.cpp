// Several radios programmed at once, each on its own line: each ends with the configuration and
// its own identity, a radio that stops answering fails alone, and the log gains a row per radio.
#include <gtest/gtest.h>

#include "fleet/fleet_transfers.h"
#include "base/language_texts.h"
#include "document/image_file.h"
#include "editors/channel_list.h"
#include "link/demo_configuration.h"
#include "link/virtual_line.h"
#include "support/memory_file_system.h"
#include "support/scripted_prompt.h"
#include "support/test_files.h"

namespace zrk71 {
namespace {

// The transfers own their ports and timers; these lead to a line the test keeps.
class LinePort : public LinkPort {
 public:
  // The port only forwards to the line the test keeps. Open first hands the line the receiver the
  // transfer set on this port, so the radio's answers reach the transfer.
  explicit LinePort(VirtualLine& line) : line_(line) {}
  std::string Open() override {
    line_.SetReceiver(receiver_);
    return line_.Open();
  }
  void Close() override { line_.Close(); }
  bool IsOpen() const override { return line_.IsOpen(); }
  bool Send(std::span<const std::uint8_t> frame) override { return line_.Send(frame); }

 private:
  VirtualLine& line_;
};

class LineTimer : public LinkTimer {
 public:
  explicit LineTimer(VirtualLine& line) : line_(line) {}
  // The line gets a callback to Expire before it starts, so the line's own run decides when this
  // timer runs out.
  void Start(std::chrono::milliseconds interval) override {
    line_.SetExpiry([this] { Expire(); });
    line_.Start(interval);
  }
  void Stop() override { line_.Stop(); }

 private:
  VirtualLine& line_;
};

// The line is built from the radio, so radio must stay declared before line to be constructed
// first.
struct Radio {
  VirtualRadio radio;
  VirtualLine line{radio};
};

// The line for each port is kept in radios under the port's name, so the test can inspect each
// radio and set its faults.
class Lines : public FleetLinks {
 public:
  std::map<std::string, std::unique_ptr<Radio>> radios;
  std::vector<std::string> timersFor;  // the port each timer made next goes with

  // MakeTimer receives no port, so MakePort records its port and the next timer goes to the last
  // one recorded. This holds only while a port's timer is made right after its port. An unknown
  // port makes at() throw.
  std::unique_ptr<LinkPort> MakePort(const std::string& port) override {
    timersFor.push_back(port);
    return std::make_unique<LinePort>(radios.at(port)->line);
  }
  std::unique_ptr<LinkTimer> MakeTimer() override {
    return std::make_unique<LineTimer>(radios.at(timersFor.back())->line);
  }
  // Drives the lines one after another, in the order of their port names.
  void RunAll() {
    for (auto& [port, radio] : radios) radio->line.Run();
  }
};

constexpr int kChannels = 12;

struct FleetSetup {
  testing::TempDir dir;
  LanguageTexts texts;
  Workspace configuration;
  Lines lines;
  std::vector<FleetRadio> radios;

  // Builds the demo configuration with 12 channels and plans DTMF IDs counting from 101 and
  // power-on texts counting from UNIT01. It then gives each port a fresh simulated radio. A
  // refused plan only fails the test, leaving radios empty.
  explicit FleetSetup(const std::vector<std::string>& ports) {
    BuildDemoConfiguration(configuration, kChannels, dir.path());
    const FleetPlan plan = PlanFleet(ports, {"dtmf.id=101+", "power-on-text=UNIT01+"},
                                     std::nullopt, texts);
    EXPECT_TRUE(plan) << plan.error;
    radios = plan.radios;
    for (const std::string& port : ports) lines.radios[port] = std::make_unique<Radio>();
  }

  FleetOptions Options(FleetCommand command) const {
    FleetOptions options;
    options.command = command;
    options.safety.backupFolder = dir.path() / "backups";
    // No retries are allowed, so a radio that stops answering is not tried again.
    options.retries = 0;
    return options;
  }

  // What the radio must hold after a write: the configuration with its identity, encoded.
  RadioImage Expected(std::size_t radio) {
    Workspace copy = configuration;
    RadioIdentityValues identity = radios[radio].identity;
    // The identity is applied to a copy, so the shared configuration keeps its values for the
    // other radios.
    ApplyIdentity(identity, copy.Data, texts);
    RadioImage image{};
    testing::ScriptedPrompt prompt;
    EXPECT_TRUE(EncodeWorkspaceImage(copy, image, prompt));
    return image;
  }
};

// A configuration the whole check refuses is written to no radio: the check names the radio
// and the problem before any port is made.
TEST(FleetTransfersTest, TheCheckStopsTheWriteBeforeAnyPort) {
  FleetSetup setup({"a"});
  // Channel 1 receives 435.5 MHz with an offset of 6 MHz downward (direction 2). That gives 429.5
  // MHz, below the band's 430 MHz transmit floor.
  ChannelTable& table = setup.configuration.Data.Channels;
  ChannelRecord& channel = table.records[std::size_t(FindChannel(table, 1))];
  SetFixed(channel.RxFreq, "043550000");
  channel.OffsetDir = 2;
  SetFixed(channel.TxFreq, "000600000");
  FleetTransfers fleet(setup.configuration, setup.radios, setup.Options(FleetCommand::Write),
                       setup.lines, setup.texts);
  // The message names the radio by its number and port, and the check returns an empty string when
  // every radio can be encoded.
  EXPECT_EQ(fleet.CheckConfigurations(),
            "Radio 1 (a): the data cannot be encoded for it: Channel 1: the transmit frequency "
            "429.50000 MHz lies outside the transmit range 430 - 440 MHz of its band");
}

TEST(FleetTransfersTest, EachRadioEndsWithItsOwnIdentityAndOneThatFallsSilentFailsAlone) {
  FleetSetup setup({"a", "b", "c"});
  RadioFaults silent;
  silent.silentAfterBlocks = 40;  // during the backup's read
  setup.lines.radios.at("b")->radio.SetFaults(silent);
  FleetTransfers fleet(setup.configuration, setup.radios, setup.Options(FleetCommand::Write),
                       setup.lines, setup.texts);
  std::vector<std::size_t> changed;
  int finished = 0;
  fleet.onChanged = [&](std::size_t radio) { changed.push_back(radio); };
  fleet.onFinished = [&] { ++finished; };
  ASSERT_EQ(fleet.CheckConfigurations(), "");
  // Start opens the ports, and the exchanges then advance only as RunAll drives the lines.
  fleet.Start();
  EXPECT_TRUE(fleet.Running());
  setup.lines.RunAll();

  // onFinished fires once for the whole fleet, even though one radio failed.
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(fleet.AllSucceeded());
  // Radios 0 and 2 must hold exactly the image Expected rebuilds with their own identity, and must
  // keep the backup read before the write.
  for (const std::size_t radio : {0u, 2u}) {
    SCOPED_TRACE(radio);
    const FleetRadioState& state = fleet.state(radio);
    EXPECT_EQ(state.result, FleetResult::Written) << state.message;
    EXPECT_EQ(setup.lines.radios.at(state.radio.port)->radio.memory, setup.Expected(radio));
    EXPECT_GT(state.blocksWritten, 0);
    EXPECT_TRUE(std::filesystem::exists(state.backup));
    EXPECT_EQ(state.identity, kThisRadio);
  }
  const FleetRadioState& failed = fleet.state(1);
  EXPECT_EQ(failed.result, FleetResult::Failed);
  // rfind with position 0 checks that the message starts with this sentence; more text may follow
  // it.
  EXPECT_EQ(failed.message.rfind("The radio did not answer on the port b.", 0), 0u)
      << failed.message;
  // Radio b fell silent during the backup's read, so it wrote no block.
  EXPECT_EQ(failed.blocksWritten, 0);
  // onChanged must have reported the failing radio at least once.
  EXPECT_NE(std::count(changed.begin(), changed.end(), 1u), 0);

  // The log: a row per radio with what it got and how it ended.
  const std::vector<FleetLogRow> rows = fleet.LogRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].identity[IdentityKey::DtmfId], "101");
  EXPECT_EQ(rows[2].identity[IdentityKey::PowerOnText], "UNIT03");
  EXPECT_EQ(rows[2].result, "written");
  EXPECT_EQ(rows[1].result, "failed");
  EXPECT_EQ(rows[0].model, "ZRK71TA");
  EXPECT_EQ(rows[0].bandCode, 0);

  // Written again, the radios already hold their configurations.
  FleetTransfers again(setup.configuration, {setup.radios[0]}, setup.Options(FleetCommand::Write),
                       setup.lines, setup.texts);
  again.Start();
  setup.lines.RunAll();
  EXPECT_EQ(again.state(0).result, FleetResult::Unchanged) << again.state(0).message;
  EXPECT_TRUE(again.AllSucceeded());
}

// Radio b holds radio a's image, so only the areas where the two identities differ are named in
// its message.
TEST(FleetTransfersTest, VerifyComparesEachRadioWithItsOwnIdentity) {
  FleetSetup setup({"a", "b"});
  setup.lines.radios.at("a")->radio.memory = setup.Expected(0);
  setup.lines.radios.at("b")->radio.memory = setup.Expected(0);  // radio a's identity
  FleetTransfers fleet(setup.configuration, setup.radios, setup.Options(FleetCommand::Verify),
                       setup.lines, setup.texts);
  fleet.Start();
  setup.lines.RunAll();
  EXPECT_EQ(fleet.state(0).result, FleetResult::Holds) << fleet.state(0).message;
  EXPECT_EQ(fleet.state(1).result, FleetResult::Differs);
  EXPECT_EQ(fleet.state(1).message, "The radio differs from the data in: option area, first part; DTMF area.");
  EXPECT_TRUE(fleet.state(0).backup.empty()) << "a verify keeps no backup";
}

// The port that fails to open fails its radio inside Start, and the port's reason is in the
// message. The other radio is still read, and onFinished fires once.
TEST(FleetTransfersTest, APortThatDoesNotOpenFailsItsRadioAtOnce) {
  FleetSetup setup({"a", "b"});
  setup.lines.radios.at("a")->line.openFailure = "no such port";
  FleetTransfers fleet(setup.configuration, setup.radios, setup.Options(FleetCommand::Read),
                       setup.lines, setup.texts);
  int finished = 0;
  fleet.onFinished = [&] { ++finished; };
  fleet.Start();
  EXPECT_EQ(fleet.state(0).result, FleetResult::Failed);
  EXPECT_NE(fleet.state(0).message.find("no such port"), std::string::npos) << fleet.state(0).message;
  setup.lines.RunAll();
  EXPECT_EQ(fleet.state(1).result, FleetResult::Read);
  EXPECT_EQ(finished, 1);
}

TEST(FleetLogTest, RowsAreAddedToALogOfTheseColumnsOnly) {
  const LanguageTexts texts;
  testing::MemoryFileSystem files;
  files.AddFolder("/logs");
  FleetLogRow row;
  // struct tm counts years from 1900 and months from 0; FleetLogLines turns these into the date
  // and time columns.
  row.when.tm_year = 126;
  row.when.tm_mon = 11;
  row.when.tm_mday = 13;
  row.when.tm_hour = 9;
  row.when.tm_min = 5;
  row.when.tm_sec = 7;
  row.port = "/dev/ttyUSB0";
  row.model = "ZRK71TA";
  row.bandCode = 1;
  row.identity[IdentityKey::DtmfId] = "101";
  row.identity[IdentityKey::PowerOnText] = "UNIT 1";
  row.result = "failed";
  row.backup = "/b/x.dat";
  row.message = "No answer, \"radio\" off?";
  const std::string header =
      "date,time,port,model,band,dtmf.id,five-tone.self-id,power-on-text,result,blocks,backup,"
      "message\r\n";
  // Identity values that are not set leave an empty cell, blocks shows 0, and a field with a comma
  // or quote is quoted with its inner quotes doubled.
  const std::string line =
      "2026-12-13,09:05:07,/dev/ttyUSB0,ZRK71TA,1,101,,UNIT 1,failed,0,/b/x.dat,"
      "\"No answer, \"\"radio\"\" off?\"\r\n";
  EXPECT_EQ(FleetLogLines({row}), line);

  // A missing file reads as "(none)", so it is not mistaken for an empty one.
  const auto content = [&files](const char* path) {
    const auto* entry = files.Find(path);
    return entry ? std::string(entry->Bytes.begin(), entry->Bytes.end()) : std::string("(none)");
  };
  // A log that does not exist yet, in a folder that does, is no problem. The first append writes
  // the header, and later appends add rows only.
  EXPECT_EQ(FleetLogProblem("/logs/fleet.csv", texts, files), "");
  EXPECT_EQ(AppendFleetLog("/logs/fleet.csv", {row}, texts, files), "");
  EXPECT_EQ(AppendFleetLog("/logs/fleet.csv", {row, row}, texts, files), "");
  EXPECT_EQ(content("/logs/fleet.csv"), header + line + line + line);

  // Never into a file that is not such a log, and a failed save leaves the log as it was.
  files.AddFile("/logs/radio.dat", {'Z', 'R', 'K'});
  const std::string notALog =
      "/logs/radio.dat is not a fleet log: its first row is not \"date,time,port,...\". Give "
      "another file.";
  EXPECT_EQ(FleetLogProblem("/logs/radio.dat", texts, files), notALog);
  EXPECT_EQ(AppendFleetLog("/logs/radio.dat", {row}, texts, files), notALog);
  EXPECT_EQ(content("/logs/radio.dat"), "ZRK");
  // A folder that does not exist is reported with the system's message.
  EXPECT_EQ(FleetLogProblem("/missing/fleet.csv", texts, files),
            "The log /missing/fleet.csv cannot be written: No such file or directory.");
  // With only 10 bytes free the append fails, and the log keeps its earlier content exactly,
  // without a partial row.
  files.FreeSpace = 10;
  EXPECT_NE(AppendFleetLog("/logs/fleet.csv", {row}, texts, files), "");
  EXPECT_EQ(content("/logs/fleet.csv"), header + line + line + line);
}

}  // namespace
}  // namespace zrk71
