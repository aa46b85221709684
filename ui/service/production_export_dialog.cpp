#include "service/production_export_dialog.h"

namespace zrk71 {

namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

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
  if (auto* ok = findChild<QPushButton*>("CommandOK")) ok->setText(Q(kExportButton));
  if (auto* cancel = findChild<QPushButton*>("CommandCancel")) {
    cancel->setText(Q(kExportCancelButton));
  }
}

}  // namespace zrk71
