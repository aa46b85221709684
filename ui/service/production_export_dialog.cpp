/*
 * A form dialog for the production export choices, whose OK button runs ExportProduction on the
 * session's workspace, files, prompt and texts. Whether the dialog closes depends on
 * ProductionExportCloses.
 */
#include "service/production_export_dialog.h"
#include "app/q_text.h"

namespace zrk71 {

ProductionExportDialog::ProductionExportDialog(Session& session, QWidget* parent)
    : FormDialog<ProductionExportChoices>(
          "Frm_AutoTest", 0, DefaultProductionExportChoices(), ProductionExportFields(),
          session.texts, 3,
          [&session](ProductionExportChoices& choices) {
            return ProductionExportCloses(ExportProduction(choices, session.workspace,
                                                           session.files, session.prompt,
                                                           session.texts));
          },
          parent) {
  setWindowTitle(Q(kExportCaption));
  // The buttons are found by object name; a button that is missing keeps the form's text.
  if (auto* ok = findChild<QPushButton*>("CommandOK")) ok->setText(Q(kExportButton));
  if (auto* cancel = findChild<QPushButton*>("CommandCancel")) {
    cancel->setText(Q(kExportCancelButton));
  }
}

}  // namespace zrk71
