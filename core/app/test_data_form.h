#pragma once
// The test-data dialog of test-data mode: the 23 shown factory test values as a field table,
// each held to its range as it is typed, and its Load and Save of "*.ted" files.
#include <string>
#include <vector>

#include "base/file_chooser.h"
#include "base/file_system.h"
#include "base/texts.h"
#include "base/user_prompt.h"
#include "editors/form_fields.h"
#include "service/test_mode_data.h"

namespace zrk71 {

struct TestDataForm {
  TestModeData values{};  // all 32; the dialog shows 0 to 22 and keeps the rest
};

// Boxes "Text1_0" to "Text1_22" labelled in the active language; the values 5, 15 and 16, which
// have no name, are labelled by their index.
std::vector<FormField<TestDataForm>> TestDataFields(const TextSource& texts);
FileFilter TestDataFileFilter(const TextSource& texts);

// Load: the chosen file into the working copy. A cancelled dialog or a missing file changes
// nothing silently; a file that is there but holds no test data is reported.
bool LoadTestDataFile(TestDataForm& form, std::string& lastFile, FileChooser& chooser,
                      UserPrompt& prompt, const TextSource& texts,
                      const FileSystem& files = RealFileSystem());
// Save: the working copy to the file chosen (preset to the last one); a file that cannot be
// written is reported and the old one kept.
bool SaveTestDataFile(const TestDataForm& form, std::string& lastFile, FileChooser& chooser,
                      UserPrompt& prompt, const TextSource& texts,
                      FileSystem& files = RealFileSystem());

}  // namespace zrk71
