// The test-data dialog's rules without a window: boxes held to their ranges as they are typed,
// and Load and Save through a scripted chooser and an in-memory disk.
#include "app/test_data_form.h"

#include <gtest/gtest.h>

#include "support/memory_file_system.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompt.h"
#include "support/shipped_texts.h"

namespace zrk71 {
namespace {

// The English shipped texts give the boxes their labels and the form functions their messages.
const TextSource& English() {
  return testing::ShippedTexts(Language::English);
}

TEST(TestDataForm, BoxesAreLabelledAndHeldToTheirRangesAsTyped) {
  const auto fields = TestDataFields(English());
  ASSERT_EQ(fields.size(), std::size_t(kShownTestValueCount));
  EXPECT_EQ(fields[0].labelText, "Frequency Adjust");
  EXPECT_EQ(fields[5].labelText, "5") << "a value without a name";
  // Each case types into the box at index and reads back what it shows: box 1 caps 300 at 255 and
  // turns empty or non-digit text into 0, box 9 caps 70 at 63, and boxes 6 and 5 keep 1000 and
  // 99999.
  const struct {
    int index;
    const char* typed;
    const char* shown;
  } cases[] = {{1, "300", "255"}, {9, "70", "63"}, {6, "1000", "1000"}, {1, "", "0"},
               {1, "A", "0"},     {5, "99999", "99999"}};
  TestDataForm form;
  for (const auto& c : cases) {
    fields[std::size_t(c.index)].setText(form, c.typed);
    EXPECT_EQ(fields[std::size_t(c.index)].text(form), c.shown) << c.index << " " << c.typed;
  }
  // Box 0's rule keeps hexadecimal digits and turns lower case into upper.
  EXPECT_EQ(FilterText(fields[0].rule, "0a9F"), "0A9F");
}

TEST(TestDataForm, SaveAndLoadKeepEveryValueAndReportWhatFails) {
  testing::MemoryFileSystem disk;
  disk.AddFolder("/d");
  testing::ScriptedFileChooser chooser;
  testing::ScriptedPrompt prompt;
  TestDataForm form;
  // Value i is 3i-7, so value 0 is -7 and value 3 is 2; each index holds its own value, so a
  // shifted or lost value shows in the comparison.
  for (int i = 0; i < kTestValueCount; ++i) form.values[std::size_t(i)] = i * 3 - 7;
  std::string lastFile;

  chooser.answers = {"/d/bench.ted"};
  ASSERT_TRUE(SaveTestDataFile(form, lastFile, chooser, prompt, English(), disk));
  EXPECT_EQ(lastFile, "/d/bench.ted");
  ASSERT_EQ(disk.Find("/d/bench.ted")->Bytes.size(), kTestDataFileSize);

  TestDataForm loaded;
  // Each Load call takes the next answer: nullopt stands for a cancelled dialog, then a missing
  // file, then the saved file.
  chooser.answers = {std::nullopt, "/d/missing.ted", "/d/bench.ted"};
  EXPECT_FALSE(LoadTestDataFile(loaded, lastFile, chooser, prompt, English(), disk));
  EXPECT_FALSE(LoadTestDataFile(loaded, lastFile, chooser, prompt, English(), disk));
  EXPECT_TRUE(prompt.shown.empty()) << "a cancelled dialog or a missing file says nothing";
  ASSERT_TRUE(LoadTestDataFile(loaded, lastFile, chooser, prompt, English(), disk));
  EXPECT_EQ(loaded.values, form.values) << "the nine values the dialog does not show too";

  // A three-byte file is too short: Load fails, shows one message and leaves the values it already
  // had.
  disk.AddFile("/d/short.ted", {1, 2, 3});
  chooser.answers = {"/d/short.ted"};
  EXPECT_FALSE(LoadTestDataFile(loaded, lastFile, chooser, prompt, English(), disk));
  EXPECT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(loaded.values, form.values);

  // With no free space the save fails with a second message; the chooser is offered bench.ted, so
  // the failed load of short.ted did not become the file last used.
  disk.FreeSpace = 0;
  chooser.answers = {"/d/bench.ted"};
  form.values[0] = 1;
  EXPECT_FALSE(SaveTestDataFile(form, lastFile, chooser, prompt, English(), disk));
  EXPECT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(chooser.presets.back(), "/d/bench.ted") << "Save offers the file last used";
}

}  // namespace
}  // namespace zrk71
