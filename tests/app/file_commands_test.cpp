// The file commands' questions, in order, and what each answer does, without a window: the
// data files live in an in-memory file system.
#include "app/file_commands.h"

#include <gtest/gtest.h>

#include "base/fixed_text.h"
#include "records/roger_beep.h"

#include "support/memory_file_system.h"
#include "support/sample_data.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompt.h"
#include "support/shipped_texts.h"

namespace zrk71 {
namespace {

using Answers = std::deque<PromptAnswer>;
using Texts = std::vector<std::string>;

// Question texts matched word for word against what the prompt shows; New asks kDataChanged and
// kReset, while Open asks kSaveChanged.
constexpr const char* kDataChanged = "The data has been changed. Save it now?";
constexpr const char* kSaveChanged = "File has been modify,save it now?";
constexpr const char* kReset = "All data will be reset.";

// The sample data as the whole check takes it: a roger-beep set defined, and no remote kill
// information code without a wake-up code.
RadioData CheckedSample() {
  RadioData data = testing::SampleRadioData();
  data.FiveTone.InfoCodes[0].Function = 0;
  data.RogerBeep = DefaultRogerBeepSets();
  return data;
}

class FileCommandsCore : public ::testing::Test {
 protected:
  // Each test starts from the checked sample with its file copy taken, so the data counts as
  // unchanged until ChangeData edits it, and with a /data folder for files to be written into.
  FileCommandsCore() {
    workspace.Data = CheckedSample();
    PrepareFileCopy(workspace);
    disk.AddFolder("/data");
  }

  // FileCommands is built on first call and then reused, so a test can set up the fixture's
  // workspace, answers and disk first; the hooks only count resets, redraws and renames and record
  // the paths given for Open Recent.
  FileCommands& Commands() {
    if (!commands) {
      FileCommandHooks hooks{[this] { ++resets; }, [this] { ++redraws; }, [this] { ++renames; },
                             [this](const std::string& path) { used.push_back(path); }};
      commands.emplace(workspace, prompt, chooser, testing::ShippedTexts(Language::English),
                       std::move(hooks), disk);
    }
    return *commands;
  }

  // The assertion stops the test if the rename does not count as a change, since every question
  // checked below depends on it.
  void ChangeData() {
    SetFixed(workspace.Data.Channels.records[0].Name, "EDIT");
    ASSERT_TRUE(DataChanged(workspace));
  }

  // A data file of the sample data with a channel count of 2, at `path`.
  void StoreFile(const std::string& path) {
    // A separate workspace keeps the fixture's data and name as they were; the channel count of 2
    // tells a loaded file apart from the sample.
    Workspace other;
    other.Data = CheckedSample();
    other.Data.Channels.ChannelCount = 2;
    other.CurrentFilePath = path;
    ASSERT_TRUE(SaveDataFile(other, testing::ShippedTexts(Language::English), disk));
  }

  Workspace workspace;
  testing::ScriptedPrompt prompt;
  testing::ScriptedFileChooser chooser;
  testing::MemoryFileSystem disk;
  std::optional<FileCommands> commands;
  int resets = 0, redraws = 0, renames = 0;
  Texts used;  // the files opened or written under their own names (Open Recent)
};

TEST_F(FileCommandsCore, NewAsksBothQuestionsAndResetsOnlyOnOk) {
  // Both questions are asked whatever the first answer: Cancel on the save question still leads to
  // the reset question, and only Ok there resets and redraws once.
  const struct {
    Answers answers;
    int resets;
  } cases[] = {
      {{PromptAnswer::Cancel, PromptAnswer::Cancel}, 0},
      {{PromptAnswer::No, PromptAnswer::Ok}, 1},
  };
  for (const auto& c : cases) {
    ChangeData();
    prompt.shown.clear();
    prompt.answers = c.answers;
    // Counters are cleared per case so each case counts only its own call.
    resets = redraws = 0;
    Commands().New();
    EXPECT_EQ(prompt.Texts(), (Texts{kDataChanged, kReset}));
    EXPECT_EQ(resets, c.resets);
    EXPECT_EQ(redraws, c.resets);
  }
  // No answer in either case is Yes, so nothing is written.
  EXPECT_EQ(disk.WriteCount(), 0);
}

TEST_F(FileCommandsCore, OpenAsksAboutChangedDataThenLoadsTheChosenFile) {
  StoreFile("/data/two.dat");
  ChangeData();
  prompt.answers = {PromptAnswer::Cancel};
  Commands().Open();
  EXPECT_EQ(chooser.opened, 0) << "Cancel ends the command before the dialog";

  // No leaves the edit unsaved and goes on to the dialog; the loaded file replaces the edited
  // data, gives its path, clears Untitled, redraws once and is recorded for Open Recent.
  prompt.shown.clear();
  prompt.answers = {PromptAnswer::No};
  chooser.answers = {"/data/two.dat"};
  Commands().Open();
  EXPECT_EQ(prompt.Texts(), Texts{kSaveChanged});
  EXPECT_EQ(workspace.Data.Channels.ChannelCount, 2);
  EXPECT_EQ(workspace.CurrentFilePath, "/data/two.dat");
  EXPECT_FALSE(workspace.Untitled);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(used, Texts{"/data/two.dat"});
}

TEST_F(FileCommandsCore, AFileThatCannotBeOpenedIsReportedAndKeepsDataAndName) {
  // A three-byte file gives the data error, and a missing file the file error with the system's
  // reason; neither changes the name, data or window, and neither is recorded.
  disk.AddFile("/data/short.dat", {1, 2, 3});
  Commands().OpenPath("/data/short.dat");
  Commands().OpenPath("/data/missing.dat");
  EXPECT_EQ(prompt.Texts(),
            (Texts{"File Data Error!",
                   "file error.\n/data/missing.dat cannot be read: No such file or directory."}));
  EXPECT_EQ(workspace.CurrentFilePath, "new.dat");
  EXPECT_EQ(workspace.Data.Channels.ChannelCount, testing::SampleRadioData().Channels.ChannelCount);
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(used, Texts{});
}

// A backup opens untitled, so that Save asks for a name and cannot write over the backup; a
// backup that cannot be opened leaves the data, its name and its state as they were.
TEST_F(FileCommandsCore, ABackupOpensUntitledSoThatSaveAsksForAName) {
  disk.AddFolder("/backups");
  StoreFile("/backups/2026-12-13_05-01-22_ZRK71TA_band0.dat");
  // A backup that cannot be read shows only the file error, with no data error before it.
  Commands().OpenBackup("/backups/missing.dat");
  EXPECT_EQ(prompt.Texts(),
            Texts{"file error.\n/backups/missing.dat cannot be read: No such file or directory."});
  EXPECT_EQ(workspace.CurrentFilePath, "new.dat");
  // Untitled is set false first to show that a failed backup open leaves it as it was rather than
  // setting it.
  workspace.Untitled = false;
  Commands().OpenBackup("/backups/missing.dat");
  EXPECT_FALSE(workspace.Untitled);

  Commands().OpenBackup("/backups/2026-12-13_05-01-22_ZRK71TA_band0.dat");
  EXPECT_EQ(workspace.Data.Channels.ChannelCount, 2);
  EXPECT_TRUE(workspace.Untitled);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(used, Texts{}) << "a backup is not listed under its own name";
  // Save of the untitled backup opens the dialog preset to the backup's path; the chosen path is
  // written, titled and then recorded.
  chooser.answers = {"/data/restored.dat"};
  ASSERT_TRUE(Commands().Save());
  EXPECT_EQ(chooser.presets, Texts{"/backups/2026-12-13_05-01-22_ZRK71TA_band0.dat"});
  EXPECT_NE(disk.Find("/data/restored.dat"), nullptr);
  EXPECT_FALSE(workspace.Untitled);
  EXPECT_EQ(used, Texts{"/data/restored.dat"});
}

TEST_F(FileCommandsCore, SaveOfUntitledDataGoesToSaveAsAndLaterAsksToOverwrite) {
  // Untitled data has no name to write to, so Save opens the dialog preset to the default name,
  // asks nothing and renames once.
  chooser.answers = {"/data/mine.dat"};
  ASSERT_TRUE(Commands().Save());
  EXPECT_EQ(chooser.presets, Texts{"new.dat"});
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(renames, 1);
  ASSERT_NE(disk.Find("/data/mine.dat"), nullptr);

  // Once titled, Save asks before overwriting, naming only the file and not its folder; Cancel
  // makes Save return false.
  ChangeData();
  prompt.answers = {PromptAnswer::Cancel};
  EXPECT_FALSE(Commands().Save());
  EXPECT_EQ(prompt.Texts(), Texts{"\"mine.dat\"file will be Overwrite,Continue?"});
  EXPECT_EQ(disk.WriteCount(), 1) << "Cancel writes nothing";
}

// A configuration the whole check refuses is not saved: its message is shown before any
// question or file dialog, and the file keeps what it held.
TEST_F(FileCommandsCore, ACheckedProblemStopsTheSaveBeforeAnything) {
  StoreFile("/data/kept.dat");
  const auto kept = disk.Find("/data/kept.dat")->Bytes;
  workspace.CurrentFilePath = "/data/kept.dat";
  workspace.Untitled = false;
  // The expected refusal puts the transmit frequency of this edit at 429.5 MHz, half a megahertz
  // under the band's 430 MHz floor.
  ChannelRecord& channel = workspace.Data.Channels.records[0];  // channel 1, 435.5 MHz
  channel.OffsetDir = 2;
  SetFixed(channel.TxFreq, "000600000");
  const std::string refusal =
      "Channel 1: the transmit frequency 429.50000 MHz lies outside the transmit range "
      "430 - 440 MHz of its band";
  // Save and SaveAs each show the refusal once; no preset means the file dialog never opened, and
  // the stored bytes are unchanged.
  EXPECT_FALSE(Commands().Save());
  EXPECT_FALSE(Commands().SaveAs());
  EXPECT_EQ(prompt.Texts(), (Texts{refusal, refusal}));
  EXPECT_TRUE(chooser.presets.empty());
  EXPECT_EQ(disk.Find("/data/kept.dat")->Bytes, kept);
}

TEST_F(FileCommandsCore, SaveAsAddsTheDataFileExtensionToANameWithoutOne) {
  struct Case {
    std::string chosen;
    std::string written;
  };
  // A missing extension is added: a trailing dot gets only the extension, a name that is only a
  // leading dot and text gets one too, and any existing extension, in any case, is kept.
  const Case cases[] = {
      {"fm1", "fm1.dat"},     {"fm2.", "fm2.dat"},    {".hidden", ".hidden.dat"},
      {"fm3.dat", "fm3.dat"}, {"fm4.DAT", "fm4.DAT"}, {"fm5.bak", "fm5.bak"},
  };
  // A folder name with a dot, like the Windows path below, shows the extension is judged on the
  // file name alone.
  disk.AddFolder("/data/v1.0");
  for (const Case& c : cases) {
    chooser.answers = {"/data/v1.0/" + c.chosen};
    ASSERT_TRUE(Commands().SaveAs()) << c.chosen;
    EXPECT_EQ(workspace.CurrentFilePath, "/data/v1.0/" + c.written) << c.chosen;
    EXPECT_NE(disk.Find("/data/v1.0/" + c.written), nullptr) << c.chosen;
  }
  EXPECT_EQ(disk.Find("/data/v1.0/fm1"), nullptr);
  EXPECT_EQ(WithDataFileExtension("C:\\radio.v2\\fm6"), "C:\\radio.v2\\fm6.dat");
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(FileCommandsCore, OpenOffersDataFilesAndEveryFile) {
  // A second FileCommands with Chinese texts and no hooks shares the chooser, so its filter is the
  // second one recorded.
  Commands().Open();
  ASSERT_EQ(chooser.openFilters.size(), 1u);
  EXPECT_EQ(chooser.openFilters[0], (FileFilter{"Data File", "*.dat", "All Files"}));
  FileCommands commands(workspace, prompt, chooser, testing::ShippedTexts(Language::Chinese), {},
                        disk);
  commands.Open();
  ASSERT_EQ(chooser.openFilters.size(), 2u);
  EXPECT_EQ(chooser.openFilters[1], (FileFilter{"数据文件", "*.dat", "所有文件"}));
}

TEST_F(FileCommandsCore, AFailedSaveAsKeepsTheNameAndTheUntitledState) {
  // With 100 bytes free the write fails: only the file error is shown, and the name, untitled
  // state, rename count and Open Recent list stay as they were.
  disk.FreeSpace = 100;
  chooser.answers = {"/data/full.dat"};
  EXPECT_FALSE(Commands().SaveAs());
  EXPECT_EQ(prompt.Texts(), Texts{"file error."});
  EXPECT_EQ(workspace.CurrentFilePath, "new.dat");
  EXPECT_TRUE(workspace.Untitled);
  EXPECT_EQ(renames, 0);
  EXPECT_EQ(used, Texts{});
}

TEST_F(FileCommandsCore, ClosingWithChangedDataClosesOnlyWhenTheDataIsSafeOrLeft) {
  // Each case starts from a fresh untitled workspace with changed data, so Yes leads to the file
  // dialog; closing is allowed after a save or after No, and refused after Cancel or a cancelled
  // dialog, given as nullopt.
  const struct {
    const char* what;
    Answers answers;
    std::optional<std::string> chosen;
    bool closes;
  } cases[] = {
      {"Yes, saved", {PromptAnswer::Yes}, "/data/saved.dat", true},
      {"Yes, save dialog cancelled", {PromptAnswer::Yes}, std::nullopt, false},
      {"No", {PromptAnswer::No}, std::nullopt, true},
      {"Cancel", {PromptAnswer::Cancel}, std::nullopt, false},
  };
  for (const auto& c : cases) {
    workspace = Workspace{};
    workspace.Data = CheckedSample();
    PrepareFileCopy(workspace);
    ChangeData();
    prompt.answers = c.answers;
    chooser.answers = {c.chosen};
    EXPECT_EQ(Commands().ConfirmClose(), c.closes) << c.what;
  }
  // A fresh workspace whose copy is taken at once is unchanged, so ConfirmClose allows closing
  // without a prompt.
  workspace = Workspace{};
  PrepareFileCopy(workspace);
  prompt.shown.clear();
  EXPECT_TRUE(Commands().ConfirmClose());
  EXPECT_TRUE(prompt.shown.empty()) << "unchanged data closes without a question";
}

}  // namespace
}  // namespace zrk71
