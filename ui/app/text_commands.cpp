#include "app/text_commands.h"

#include <QPointer>
#include <QWidget>
#include <filesystem>

#include "app/compare_dialog.h"
#include "text/configuration_text.h"
#include "text/text_form_texts.h"
#include "document/edit_history.h"
#include "editors/configuration_diff.h"
#include "image/radio_image.h"

namespace zrk71 {

namespace {


QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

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
  QPointer<CompareDialog> shown(&dialog);
  // The other configuration is the one compared from: the lines say what the open data
  // changes, as a write of it would change the radio.
  auto show = [this, shown](const DataFileContent& other, const QString& name) {
    if (!shown) return;
    const Workspace& open = session_.workspace;
    shown->ShowDifferences(CompareConfigurations(other.Data, other.Header.BandCode, open.Data,
                                                 open.Band.BandCode, session_.texts),
                           name);
  };
  dialog.chooseFile = [this, show] {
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
    show(read.content, Q(std::filesystem::path(*path).filename().string()));
  };
  if (readRadio_) {
    dialog.readRadio = [this, shown] {
      readRadio_([this, shown](const Workspace& radio) {
        if (!shown) return;
        // The radio holds the open data as a write would store it: the encoders' image, not
        // the records as they stand (a step with no bits in the image, the book's order).
        const Workspace& open = session_.workspace;
        RadioData held = radio.Data;
        CodecContext context{session_.prompt};
        if (!DecodeAsWritten(open.Data, held, context)) return;
        shown->ShowDifferences(CompareConfigurations(radio.Data, radio.Band.BandCode, held,
                                                     open.Band.BandCode, session_.texts),
                               Q(session_.texts.LookupText(kTextCompareRadioName)));
      });
    };
  }
  dialog.selectChannel = selectChannel_;
  dialog.exec();
}

void TextCommands::ExportText() {
  const TextSource& texts = session_.texts;
  const std::filesystem::path preset =
      std::filesystem::path(session_.workspace.CurrentFilePath).replace_extension(".yaml");
  const std::optional<std::string> path = session_.files.ChooseFileToSaveOf(
      preset.string(), {texts.LookupText(kTextTextFilterName), "*.yaml", {}});
  if (!path) return;
  Workspace copy = session_.workspace;
  PrepareFileCopy(copy);
  const std::string text = ExportConfigurationText(copy.FileCopy);
  const FileStatus written = RealFileSystem().WriteFileAtomically(
      *path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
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
  const ConfigurationTextImport read = ReadConfigurationTextFile(*path, texts);
  if (!read.ok) {
    session_.prompt.Show(read.message, texts.LookupText(kTextImportTextCaption),
                         PromptIcon::Warning);
    return;
  }
  Workspace& workspace = session_.workspace;
  workspace.Data = read.content.Data;
  workspace.Band.Select(read.content.Header.BandCode);
  Commit(workspace, {EditStep::TextImport});
  if (redraw_) redraw_();
}

}  // namespace zrk71
