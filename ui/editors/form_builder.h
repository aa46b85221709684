#pragma once
// Builds a dialog's widgets from its table of fields (core/editors/form_fields.h): lists, check
// boxes, text boxes and rows of one-character boxes, their labels (by text id, so that the
// language texts reach them), one character filter per rule, the tab order and the binding to
// the working copy. Every change the user makes goes into the working copy, runs the field's
// coupling, and the whole form is shown again from the working copy.
#include <QObject>
#include <QString>
#include <map>
#include <vector>

#include "base/texts.h"
#include "editors/form_fields.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStringListModel;
class QValidator;
class QWidget;

namespace zrk71 {

class FormBuilder : public QObject {
  Q_OBJECT

 public:
  // `parent` owns the builder; the widgets belong to the layout BuildLayout returns.
  FormBuilder(std::vector<BoundField> fields, const TextSource& texts, QObject* parent);

  // The fields in group boxes (one per group text id, in order of first use; fields without a
  // group in a box without title), placed row by row in `columns` columns.
  QWidget* BuildLayout(int columns);
  // Shows the working copy: values, offered entries, enabled and visible states.
  void Refresh();
  // Runs the leave coupling of the text box that has the focus (before OK, say).
  void LeaveFocusedBox();

  // A field's widget by field name (a character-box row: its first box), its label.
  QWidget* Widget(const std::string& name) const;
  QLabel* Label(const std::string& name) const;
  QComboBox* List(const std::string& name) const;
  QCheckBox* Check(const std::string& name) const;
  QLineEdit* Box(const std::string& name, int index = 0) const;

 signals:
  // The user changed a field (after its coupling ran and the form was shown again).
  void Edited();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Built {
    BoundField field;
    QWidget* row = nullptr;  // the widget placed in the layout
    QLabel* label = nullptr;
    QComboBox* list = nullptr;
    QCheckBox* check = nullptr;
    std::vector<QLineEdit*> boxes;
    std::vector<std::size_t> shownChoices;  // positions in field.choices of the list's items
    QFormLayout* layout = nullptr;
  };

  void Build(Built& built);
  QLineEdit* MakeBox(Built& built, int maxLength);
  QValidator* ValidatorFor(CharRule rule);
  void UserChanged(Built& built);
  void ShowList(Built& built);
  // Lists of more entries are sized by their longest entry's length, not by measuring each.
  static constexpr qsizetype kMeasuredEntries = 32;
  // One model for every list that shows these entries (never changed: such a list offers all).
  QStringListModel* SharedEntries(const QStringList& items);
  void ShowBoxes(Built& built);
  void MoveFocusOn(QWidget* from);
  const Built* Find(const std::string& name) const;

  const TextSource& texts_;
  std::vector<Built> built_;
  std::map<CharRule, QValidator*> validators_;
  std::map<QString, QStringListModel*> sharedEntries_;
  std::vector<QWidget*> tabOrder_;
  bool refreshing_ = false;
};

}  // namespace zrk71
