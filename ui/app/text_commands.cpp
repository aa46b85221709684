/*
 * Runs the compare, take-checked, text export and text import commands against the session's
 * workspace. CompareWith opens a modal CompareDialog and wires its callbacks through one shared
 * slot that holds the configuration last loaded from a file or from the radio. Each load, and each
 * take, recomputes the differences through the same show lambda. TakeChecked and ImportText
 * replace the workspace data, commit one edit step and then call the redraw callback. ExportText
 * writes the prepared file copy of the workspace as text.
 */
#include "app/text_commands.h"
#include "app/q_text.h"

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/compare_dialog.h"
#include "text/configuration_merge.h"
#include "text/configuration_text.h"
#include "text/text_form_texts.h"
#include "document/edit_history.h"
#include "editors/configuration_diff.h"
#include "image/radio_image.h"

namespace zrk71 {

namespace {


}  // namespace

// Keeps references to the session and the window, so both must outlive this object. redraw_ and
// readRadio_ may be empty: each is tested before it is used. An empty readRadio_ leaves the
// dialog's readRadio unset.
TextCommands::TextCommands(Session& session, QWidget& window, std::function<void()> redraw,
                           std::function<void(int)> selectChannel, RadioReader readRadio)
    : session_(session),
      window_(window),
      redraw_(std::move(redraw)),
      selectChannel_(std::move(selectChannel)),
      readRadio_(std::move(readRadio)) {}

void TextCommands::CompareWith() {
  const TextSource& texts = session_.texts;
  CompareDialog dialog(texts, &window_);
  // Becomes null when the dialog object is destroyed. show tests it because readRadio_ may call
  // its done callback after exec has returned and the stack dialog is gone.
  QPointer<CompareDialog> shown(&dialog);
  // The configuration compared with, kept for Take Checked and for the compare after it.
  struct Other {
    DataFileContent content;
    QString name;
    bool radio = false;  // compared as the radio would hold the open data
  };
  // Shared so that the dialog's callbacks and the radio reader's callback write and read one slot,
  // even if a callback outlives this function. The slot stays empty until a file or the radio has
  // been loaded.
  auto other = std::make_shared<std::optional<Other>>();
  // The other configuration is the one compared from: the lines say what the open data
  // changes, as a write of it would change the radio.
  auto show = [this, shown, other] {
    // Nothing is shown until something has been loaded, or once the dialog is gone.
    if (!shown || !*other) return;
    const Workspace& open = session_.workspace;
    const DataFileContent& from = (*other)->content;
    // By default the open records are compared as they stand.
    RadioData compared = open.Data;
    if ((*other)->radio) {
      // The radio holds the open data as a write would store it: the encoders' image, not
      // the records as they stand (a step with no bits in the image, the book's order).
      compared = from.Data;
      CodecContext context{session_.prompt};
      // The radio's data is the starting point and DecodeAsWritten rewrites it from the open data.
      // If it fails, the dialog keeps whatever it showed before.
      if (!DecodeAsWritten(open.Data, compared, context)) return;
    }
    shown->ShowDifferences(CompareConfigurations(from.Data, from.Header.BandCode, compared,
                                                 open.Band.BandCode, session_.texts),
                           (*other)->name);
  };
  // The filter offers data files and text files alike, whereas ImportText offers only text. A
  // cancelled choice or a failed read leaves the previous other configuration in place.
  dialog.chooseFile = [this, show, other] {
    const FileFilter filter{session_.texts.LookupText(kTextTextFilterName),
                            "*.dat *.yaml *.yml", session_.texts.LookupText(kTextAllFiles)};
    const std::optional<std::string> path = session_.files.ChooseFileToOpenOf(filter);
    if (!path) return;
    const ConfigurationTextImport read = ReadConfigurationFile(*path, session_.texts);
    if (!read.ok) {
      session_.prompt.Show(read.message, session_.texts.LookupText(kTextCompareCaption),
                           PromptIcon::Warning);
      return;
    }
    *other = Other{read.content, Q(std::filesystem::path(*path).filename().string()), false};
    show();
  };
  if (readRadio_) {
    dialog.readRadio = [this, show, other] {
      readRadio_([this, show, other](const Workspace& radio) {
        // The radio's workspace is const, so a copy gets the prepared file copy that becomes the
        // other side.
        Workspace copy = radio;
        PrepareFileCopy(copy);
        *other = Other{copy.FileCopy, Q(session_.texts.LookupText(kTextCompareRadioName)), true};
        show();
      });
    };
  }
  dialog.takeChecked = [this, show, other](const std::vector<std::string>& keys) {
    // A take before anything has been compared does nothing.
    if (!*other) return;
    const TextSource& texts = session_.texts;
    if (keys.empty()) {
      session_.prompt.Show(texts.LookupText(kTextTakeNothingCheckedId),
                           texts.LookupText(kTextCompareCaption), PromptIcon::Information);
      return;
    }
    // TakeChecked changes the workspace data. show then compares again, so the lines reflect the
    // data after the take.
    TakeChecked(keys, (*other)->content);
    show();
  };
  dialog.selectChannel = selectChannel_;
  // Modal. The callbacks capture this, and the slot and dialog pointer they hold keep later calls
  // harmless.
  dialog.exec();
}

// Parses the keys, takes the values into a prepared copy of the workspace and stores the result as
// one undo step. Any refusals are reported afterwards.
void TextCommands::TakeChecked(const std::vector<std::string>& keys, const DataFileContent& from) {
  const TextSource& texts = session_.texts;
  // A parse error skips the take and travels as a failed TakeResult, so both failures reach the
  // same warning.
  const TakeSpecs specs = ParseTakeSpecs(keys, texts);
  Workspace& workspace = session_.workspace;
  // The take works on a copy, so the workspace stays untouched until the take has succeeded.
  Workspace copy = workspace;
  PrepareFileCopy(copy);
  const DataFileContent& into = copy.FileCopy;
  const TakeResult taken = specs.error.empty()
                               ? TakeFromConfiguration(into, from, specs.units, texts)
                               : TakeResult{false, specs.error, {}, {}};
  if (!taken.ok) {
    session_.prompt.Show(taken.message, texts.LookupText(kTextCompareCaption), PromptIcon::Warning);
    return;
  }
  // The step is counted in difference lines between before and after. If three lines differ, the
  // step records 3 and the report says 3.
  const std::size_t changes = CompareConfigurations(into.Data, into.Header.BandCode,
                                                    taken.content.Data,
                                                    taken.content.Header.BandCode, texts)
                                  .size();
  // Only Data is replaced; the selected band is kept, unlike ImportText.
  workspace.Data = taken.content.Data;
  // Committed even when the take changed nothing (changes 0).
  Commit(workspace, {EditStep::TakeChanges, static_cast<int>(changes)});
  if (redraw_) redraw_();
  // Refusals come after the commit, so the parts that were taken stay taken.
  if (taken.refused.empty()) return;
  // One summary line, then one line per refusal naming what was refused and why.
  std::string report = FillText(texts.LookupText(kTextTakeReportId), {std::to_string(changes)});
  for (const TakeRefusal& refusal : taken.refused) {
    report += "\n" + FillText(texts.LookupText(kTextTakeRefusedLineId), {refusal.what, refusal.reason});
  }
  session_.prompt.Show(report, texts.LookupText(kTextCompareCaption), PromptIcon::Warning);
}

void TextCommands::ExportText() {
  const TextSource& texts = session_.texts;
  // The suggested name is the open file's path with its extension changed to .yaml.
  const std::filesystem::path preset =
      std::filesystem::path(session_.workspace.CurrentFilePath).replace_extension(".yaml");
  const std::optional<std::string> path = session_.files.ChooseFileToSaveOf(
      preset.string(), {texts.LookupText(kTextTextFilterName), "*.yaml", {}});
  if (!path) return;
  Workspace copy = session_.workspace;
  // The export is made from the prepared file copy, not from the workspace data directly.
  PrepareFileCopy(copy);
  const std::string text = ExportConfigurationText(copy.FileCopy);
  const FileStatus written = RealFileSystem().WriteFileAtomically(
      *path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  // Success is silent; a failure shows the path and the reason the write returned.
  if (!written) {
    session_.prompt.Show(FillText(texts.LookupText(kTextCannotWriteFile), {*path, written.Reason()}),
                         texts.LookupText(kTextExportTextCaption), PromptIcon::Critical);
  }
}

void TextCommands::ImportText() {
  const TextSource& texts = session_.texts;
  const std::optional<std::string> path = session_.files.ChooseFileToOpenOf(
      {texts.LookupText(kTextTextFilterName), "*.yaml *.yml", texts.LookupText(kTextAllFiles)});
  if (!path) return;
  // A failed read leaves the workspace untouched and only warns.
  const ConfigurationTextImport read = ReadConfigurationTextFile(*path, texts);
  if (!read.ok) {
    session_.prompt.Show(read.message, texts.LookupText(kTextImportTextCaption),
                         PromptIcon::Warning);
    return;
  }
  Workspace& workspace = session_.workspace;
  // Both the data and the band come from the file, and together they form one undo step.
  workspace.Data = read.content.Data;
  workspace.Band.Select(read.content.Header.BandCode);
  Commit(workspace, {EditStep::TextImport});
  if (redraw_) redraw_();
}

}  // namespace zrk71
