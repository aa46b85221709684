/*
 * Backs the production export dialog. It provides the default choices and one check-box field per
 * export area. Its export run checks the whole workspace, asks for a file and hands the checked
 * areas to RunProductionExport. Each field's getter and setter capture the area index, so field i
 * reads and writes only checked[i].
 */
#include "app/production_export_form.h"

#include <string>

#include "editors/configuration_check.h"

namespace zrk71 {

ProductionExportChoices DefaultProductionExportChoices() {
  ProductionExportChoices choices;
  for (int i = 0; i < kExportAreaCount; ++i) {
    // Each choice is stored as 1 or 0 in the int16 slot the check fields read.
    choices.checked[std::size_t(i)] = kDefaultExportChoices[std::size_t(i)] ? 1 : 0;
  }
  return choices;
}

std::vector<FormField<ProductionExportChoices>> ProductionExportFields() {
  using C = ProductionExportChoices;
  std::vector<FormField<C>> fields;
  for (std::size_t i = 0; i < std::size_t(kExportAreaCount); ++i) {
    FormField<C> check;
    check.name = "Check1_" + std::to_string(i);
    check.kind = FieldKind::Check;
    check.labelText = std::string(kExportAreaCaptions[i]);
    check.value = [i](const C& c) { return int(c.checked[i] != 0); };
    // Any nonzero value stores 1, so the array holds only 0 and 1.
    check.setValue = [i](C& c, int v) { c.checked[i] = std::int16_t(v != 0); };
    fields.push_back(check);
  }
  return fields;
}

ExportResult ExportProduction(const ProductionExportChoices& choices, Workspace& workspace,
                              FileChooser& chooser, UserPrompt& prompt, const TextSource& texts,
                              FileSystem& files) {
  // A configuration the whole check refuses is never encoded, and no file is asked for.
  const std::string refusal =
      ConfigurationRefusal(CheckWorkspace(workspace, texts, CheckFor::Radio), texts);
  if (!refusal.empty()) {
    prompt.Show(refusal, {}, PromptIcon::Critical);
    return ExportResult::EncodeFailed;
  }
  const std::optional<std::string> path = chooser.ChooseFileToSaveOf(
      {}, {std::string(kExportFilterName), std::string(kExportPattern), {}});
  // A cancelled chooser and an empty path both count as no file chosen.
  if (!path || path->empty()) return ExportResult::NoFileChosen;
  ExportLog log;
  for (std::size_t i = 0; i < std::size_t(kExportAreaCount); ++i) {
    // The int16 choices become plain booleans for the export log, one per area in the same order.
    log.checked[i] = choices.checked[i] != 0;
  }
  // The image is value-initialized, so it starts all zero.
  RadioImage image{};
  return RunProductionExport(workspace.Data, image, log, *path, prompt, texts, files);
}

bool ProductionExportCloses(ExportResult result) {
  return result == ExportResult::Written || result == ExportResult::WriteFailed;
}

}  // namespace zrk71
