#pragma once
// The production export dialog of factory test mode: the twelve area check boxes, "导出" asks for
// the "*.EPM" file and writes it, "取消" closes. Its texts are fixed whatever the language.
#include "app/production_export_form.h"
#include "app/session.h"
#include "editors/form_dialog.h"

namespace zrk71 {

class ProductionExportDialog : public FormDialog<ProductionExportChoices> {
 public:
  ProductionExportDialog(Session& session, QWidget* parent = nullptr);
};

}  // namespace zrk71
