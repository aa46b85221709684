#pragma once
// The production export dialog: its twelve area check boxes as a field table over the choices,
// and the export button's run through the file chooser.
#include <array>
#include <cstdint>
#include <vector>

#include "base/file_chooser.h"
#include "document/workspace.h"
#include "editors/form_fields.h"
#include "service/production_export.h"

namespace zrk71 {

struct ProductionExportChoices {
  std::array<std::int16_t, kExportAreaCount> checked{};
};

// As the dialog opens: channels on, the others off.
ProductionExportChoices DefaultProductionExportChoices();
std::vector<FormField<ProductionExportChoices>> ProductionExportFields();

// The export button: the whole configuration's check (a refusal is shown and nothing asked
// for), then asks for the "*.EPM" file, encodes the workspace's data with the checked areas
// logged and writes the file. The dialog closes on Written and WriteFailed (its message has been
// shown) and stays open on NoFileChosen and EncodeFailed.
ExportResult ExportProduction(const ProductionExportChoices& choices, Workspace& workspace,
                              FileChooser& chooser, UserPrompt& prompt, const TextSource& texts,
                              FileSystem& files = RealFileSystem());
bool ProductionExportCloses(ExportResult result);

}  // namespace zrk71
