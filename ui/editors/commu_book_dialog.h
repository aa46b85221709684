#pragma once
// The communication-book dialog: the 128 entries in a grid whose call-ID and name cells are
// edited in place, book files imported into and exported from the working copy, OK copying the
// working copy back into the program's book.
#include <QDialog>

#include "app/session.h"
#include "records/commu_book.h"

class QTableWidget;

namespace zrk71 {

class CommuBookDialog : public QDialog {
 public:
  CommuBookDialog(Session& session, QWidget* parent = nullptr);

  const CommuBook& Working() const { return working_; }
  QTableWidget* Grid() const { return grid_; }

  // The buttons' work, callable without clicking.
  void Import();
  void Export();
  void CommandOK_Click();

 private:
  void ShowBookData();
  // Stores the cell being edited, as leaving it would.
  void CommitEditedCell();

  Session& session_;
  CommuBook working_;
  QTableWidget* grid_ = nullptr;
};

}  // namespace zrk71
