#pragma once
// The editing dialogs by the names the screenshot option knows them by.
#include <QDialog>
#include <QStringList>
#include <memory>

#include "app/session.h"

namespace zrk71 {

// "channel", ... in the order they are listed to the user.
QStringList DialogNames();
// The dialog `name` over the session's data, not yet shown; nullptr for an unknown name.
std::unique_ptr<QDialog> MakeDialog(const QString& name, Session& session, QWidget* parent);

}  // namespace zrk71
