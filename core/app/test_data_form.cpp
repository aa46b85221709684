/*
 * Builds the test-data dialog's field table and its Load and Save actions. Each field reads and
 * writes one slot of the form's value array through lambdas that capture the slot's index. Load
 * and Save go through the file chooser and report failures through the prompt. They update the
 * caller's last-file path only on success, so a later Save is preset to the last file that worked.
 */
#include "app/test_data_form.h"

#include "base/fixed_messages.h"

namespace zrk71 {

namespace {

constexpr std::string_view kTestDataPattern = "*.ted";
// Ten digits hold any unsigned 32-bit decimal, up to 4294967295.
constexpr int kValueDigits = 10;  // a 32-bit value

}  // namespace

std::vector<FormField<TestDataForm>> TestDataFields(const TextSource& texts) {
  std::vector<FormField<TestDataForm>> fields;
  for (int i = 0; i < kShownTestValueCount; ++i) {
    const TestValueField& value = TestValueFields()[std::size_t(i)];
    FormField<TestDataForm> field;
    field.name = "Text1_" + std::to_string(i);
    field.kind = FieldKind::Text;
    // A value whose field has no label id is labelled with its index number.
    field.labelText = value.label ? FixedText(texts, *value.label) : std::to_string(i);
    field.rule = CharRule::HexCode;
    field.maxLength = kValueDigits;
    // The index is captured by value, so each lambda keeps its own slot after the loop ends.
    field.text = [i](const TestDataForm& f) { return std::to_string(f.values[std::size_t(i)]); };
    field.setText = [i](TestDataForm& f, const std::string& typed) {
      // The typed text is not stored as it stands: ApplyTestValueRange turns it into the slot's
      // value.
      f.values[std::size_t(i)] = ApplyTestValueRange(i, typed);
    };
    fields.push_back(field);
  }
  return fields;
}

FileFilter TestDataFileFilter(const TextSource& texts) {
  return {FixedText(texts, FixedTextId::TestDataFilterName), std::string(kTestDataPattern), {}};
}

bool LoadTestDataFile(TestDataForm& form, std::string& lastFile, FileChooser& chooser,
                      UserPrompt& prompt, const TextSource& texts, const FileSystem& files) {
  const std::optional<std::string> path = chooser.ChooseFileToOpenOf(TestDataFileFilter(texts));
  // A cancelled dialog or a path that is not there returns false with no message.
  if (!path || files.Kind(*path) == FileKind::Missing) return false;
  const std::optional<TestModeData> values = ReadTestDataFile(*path, files);
  if (!values) {
    prompt.Show(FixedText(texts, FixedTextId::FileError), {}, PromptIcon::Critical);
    return false;
  }
  // The form is replaced only after a successful read, so a failed load leaves the working copy as
  // it was.
  form.values = *values;
  lastFile = *path;
  return true;
}

bool SaveTestDataFile(const TestDataForm& form, std::string& lastFile, FileChooser& chooser,
                      UserPrompt& prompt, const TextSource& texts, FileSystem& files) {
  const std::optional<std::string> path =
      chooser.ChooseFileToSaveOf(lastFile, TestDataFileFilter(texts));
  if (!path) return false;
  const FileStatus written = WriteTestDataFile(*path, form.values, files);
  if (!written) {
    // The FileStatus reason is added on its own line below the fixed error text.
    prompt.Show(FixedText(texts, FixedTextId::FileError) + "\n" + written.Reason(), {},
                PromptIcon::Critical);
    return false;
  }
  lastFile = *path;
  return true;
}

}  // namespace zrk71
