// File > Compare With..., Export Text... and Import Text..., through the main window's menu with
// the real language files.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include "app/compare_dialog.h"
#include "text/configuration_text.h"
#include "base/fixed_text.h"
#include "document/edit_history.h"
#include "editors/channel_list.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

// Fixture for the text commands. It swaps in the shipped language files, because the compare,
// import and export texts come from their full contents.
class TextCommandsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Runs after the base `SetUp`, so the shipped files replace the short ones and the texts are
    // reloaded from them.
    UseShippedLanguageFiles();
  }

  // Looks a record up by channel number rather than by index, because records are not stored in
  // channel order.
  ChannelRecord& Channel(int number) {
    return workspace.Data.Channels.records[std::size_t(FindChannel(workspace.Data.Channels, number))];
  }

  // The open data as text, with `edit` made to it first (the open data stays as it is).
  std::filesystem::path TextOf(const std::function<void(Workspace&)>& edit, const char* name) {
    Workspace copy = workspace;
    edit(copy);
    PrepareFileCopy(copy);
    const std::filesystem::path path = folder / name;
    WriteText(path, ExportConfigurationText(copy.FileCopy));
    return path;
  }
};

// Channel 2 on the next power and a squelch level of 4.
void OtherPowerAndSquelch(Workspace& other) {
  ChannelRecord& c =
      other.Data.Channels.records[std::size_t(FindChannel(other.Data.Channels, 2))];
  // Cycles the power through 0 to 2, for example 2 becomes 0. The result always differs from the
  // open data's power.
  c.Power = std::int16_t((c.Power + 1) % 3);
  other.Data.Options.SquelchLevelA = 4;
}

// Flattens the compare tree two levels deep: each area's title, then its lines indented by two
// spaces.
std::vector<std::string> Lines(const QTreeWidget& tree) {
  std::vector<std::string> lines;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) {
    const QTreeWidgetItem* area = tree.topLevelItem(i);
    lines.push_back(area->text(0).toStdString());
    for (int j = 0; j < area->childCount(); ++j) {
      lines.push_back("  " + area->child(j)->text(0).toStdString());
    }
  }
  return lines;
}

TEST_F(TextCommandsTest, CompareListsTheDifferencesAndSelectsAChannelOnADoubleClick) {
  MainWindow& window = Window();
  // The other file has channel 2 on another power and a squelch level of 4.
  files.answers = {TextOf([](Workspace& other) { OtherPowerAndSquelch(other); }, "other.yaml")
                       .string(),
                   TextOf([](Workspace&) {}, "same.yaml").string()};
  bool shown = false;
  WithModal([&] { window.Action(WindowAction::CompareWith)->trigger(); },
            [&](QDialog& modal) {
              auto* compare = qobject_cast<CompareDialog*>(&modal);
              ASSERT_NE(compare, nullptr);
              shown = true;
              EXPECT_EQ(compare->windowTitle(), "Compare");
              compare->FileButton()->click();
              // Two differences: channel 2's power and function settings' squelch level. Each is
              // grouped under its area's title.
              EXPECT_EQ(compare->Heading()->text(), "Compared with other.yaml\n2 differences");
              const std::vector<std::string> lines = Lines(*compare->Tree());
              ASSERT_EQ(lines.size(), 4u);
              EXPECT_EQ(lines[0], "CH");
              // Only the prefix is checked, because the power names depend on the open data's
              // power.
              EXPECT_EQ(lines[1].rfind("  Channel 2: Power ", 0), 0u) << lines[1];
              EXPECT_EQ(lines[2], "Function Settings");
              EXPECT_EQ(lines[3], "  Function Settings: Squelch Level A 4 → Off");
              QTreeWidgetItem* channelLine = compare->Tree()->topLevelItem(0)->child(0);
              // Double-clicking channel 2's line selects grid row 1, the row of channel 2.
              emit compare->Tree()->itemDoubleClicked(channelLine, 0);
              EXPECT_EQ(window.ChannelGrid()->currentIndex().row(), 1);

              compare->FileButton()->click();
              // Comparing with an unchanged export gives a single line saying the configurations
              // are equal.
              EXPECT_EQ(Lines(*compare->Tree()),
                        std::vector<std::string>{"The two configurations are equal."});
              compare->reject();
            });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(prompt.shown.empty());
}

// Two lines of three ticked and taken: one undo step named after the changes taken, which gives
// back the open data as it was.
TEST_F(TextCommandsTest, TakeCheckedTakesTheTickedLinesAsOneUndoStep) {
  MainWindow& window = Window();
  // Clears the history first, so the only undo step afterwards is the take.
  ClearHistory(workspace);
  const RadioData before = workspace.Data;
  files.answers = {TextOf(
                       [](Workspace& other) {
                         OtherPowerAndSquelch(other);
                         SetFixed(other.Data.Dtmf.DtmfId, "777");
                       },
                       "other.yaml")
                       .string()};
  // Worked out from the open data before the take, with the same formula `OtherPowerAndSquelch`
  // applies.
  const std::int16_t otherPower = std::int16_t((Channel(2).Power + 1) % 3);
  bool shown = false;
  WithModal([&] { window.Action(WindowAction::CompareWith)->trigger(); },
            [&](QDialog& modal) {
              auto* compare = qobject_cast<CompareDialog*>(&modal);
              ASSERT_NE(compare, nullptr);
              shown = true;
              compare->FileButton()->click();
              QTreeWidget& tree = *compare->Tree();
              // The DTMF ID edit adds a third area to the two differences of the first compare.
              ASSERT_EQ(tree.topLevelItemCount(), 3);  // CH, Function Settings, DTMF
              EXPECT_TRUE(compare->TakeButton()->isEnabled());
              tree.topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);  // channel 2
              // Ticking an area's own item takes every line under it.
              tree.topLevelItem(2)->setCheckState(0, Qt::Checked);            // DTMF, by its area
              compare->TakeButton()->click();
              // What is left is the squelch level, not taken.
              const std::vector<std::string> lines = Lines(tree);
              ASSERT_EQ(lines.size(), 2u);
              EXPECT_EQ(lines[1], "  Function Settings: Squelch Level A 4 → Off");
              compare->reject();
            });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(Channel(2).Power, otherPower);
  EXPECT_EQ(TrimFixed(workspace.Data.Dtmf.DtmfId), "777");
  EXPECT_EQ(workspace.Data.Options.SquelchLevelA, before.Options.SquelchLevelA);
  // The step is named after the two lines taken: channel 2 and the DTMF ID.
  EXPECT_EQ(window.Action(WindowAction::Undo)->text().toStdString(), "&Undo Take 2 Changes");
  ASSERT_TRUE(Undo(workspace));
  // One undo brings back the data as it was before both changes.
  EXPECT_EQ(workspace.Data, before);
}

TEST_F(TextCommandsTest, ImportIsOneUndoStepAndARefusalChangesNothing) {
  MainWindow& window = Window();
  ClearHistory(workspace);
  const RadioData before = workspace.Data;
  WriteText(folder / "bad.yaml", "function_settings:\n  squelch_level_a: 12\n");
  // The first import reads `bad.yaml` and the second reads `good.yaml`, in that order.
  files.answers = {(folder / "bad.yaml").string(),
                   TextOf([](Workspace& w) { w.Data.Options.SquelchLevelB = 7; }, "good.yaml").string()};
  window.Action(WindowAction::ImportText)->trigger();
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "Import Text");
  EXPECT_EQ(prompt.shown[0].text.rfind("line 2, column 20, function_settings.squelch_level_a: ", 0), 0u)
      << prompt.shown[0].text;
  EXPECT_EQ(workspace.Data, before);
  // A refused import leaves no undo step.
  EXPECT_FALSE(UndoStepName(workspace));

  window.Action(WindowAction::ImportText)->trigger();
  EXPECT_EQ(workspace.Data.Options.SquelchLevelB, 7);
  ASSERT_TRUE(UndoStepName(workspace));
  EXPECT_EQ(UndoStepName(workspace)->step, EditStep::TextImport);
  EXPECT_EQ(window.Action(WindowAction::Undo)->text().toStdString(), "&Undo Text Import");
  ASSERT_TRUE(Undo(workspace));
  EXPECT_EQ(workspace.Data, before);
}

TEST_F(TextCommandsTest, ExportWritesTheOpenDataAsText) {
  MainWindow& window = Window();
  // The change is made in the open data. It is read back from the exported file with the same
  // texts to show it reached the file.
  Channel(1).TxForbid = 1;
  const std::filesystem::path path = folder / "out.yaml";
  files.answers = {path.string()};
  window.Action(WindowAction::ExportText)->trigger();
  EXPECT_TRUE(prompt.shown.empty());
  const ConfigurationTextImport read = ReadConfigurationTextFile(path.string(), *texts);
  ASSERT_TRUE(read.ok) << read.message;
  EXPECT_EQ(read.content.Data.Channels.records[std::size_t(FindChannel(read.content.Data.Channels, 1))]
                .TxForbid,
            1);
}

}  // namespace
}  // namespace zrk71::testing
