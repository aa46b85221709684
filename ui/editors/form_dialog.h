#pragma once
// A dialog made of one table of fields over a working copy: OK hands the working copy to the
// caller's store (which may refuse and keep the dialog open), Cancel drops it.
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "app/localize_widget.h"
#include "editors/form_builder.h"

namespace zrk71 {

template <class Record>
class FormDialog : public QDialog {
 public:
  using Store = std::function<bool(Record& working)>;

  FormDialog(const QString& objectName, int captionId, Record working,
             const std::vector<FormField<Record>>& fields, const TextSource& texts, int columns,
             Store store, QWidget* parent = nullptr)
      : QDialog(parent), working_(std::move(working)), store_(std::move(store)) {
    setObjectName(objectName);
    setProperty("tag", QString::number(captionId));
    builder_ = new FormBuilder(BindFields(fields, working_), texts, this);
    QWidget* page = builder_->BuildLayout(columns);
    const OkCancelButtons buttons = MakeOkCancelButtons(*this);
    buttons_ = buttons.box;
    QObject::connect(buttons.ok, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page);
    layout->addWidget(buttons.box);
    LocalizeDialog(*this, texts);
  }

  const Record& Working() const { return working_; }
  // For a dialog's own buttons, which change the working copy and then show it (Refresh).
  Record& Working() { return working_; }
  FormBuilder& Fields() const { return *builder_; }
  // Where a dialog adds its own buttons beside OK and Cancel (added before the texts are
  // applied, they need their "tag").
  QDialogButtonBox* Buttons() const { return buttons_; }

  void CommandOK_Click() {
    builder_->LeaveFocusedBox();
    if (!store_ || store_(working_)) accept();
  }

 private:
  Record working_;
  Store store_;
  FormBuilder* builder_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace zrk71
