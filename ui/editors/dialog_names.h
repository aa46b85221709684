#pragma once
// The editing dialogs by the names the screenshot option knows them by.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "app/session.h"
#include "editors/channel_editor.h"

namespace zrk71 {

// "channel", ... in the order they are listed to the user.
QStringList DialogNames();
// The dialog `name` over the session's data, not yet shown; nullptr for an unknown name.
std::unique_ptr<QDialog> MakeDialog(const QString& name, Session& session, QWidget* parent);

// Set for Selected: the ticked fields set on every channel of `rows` through the channel
// editor's rules when OK is pressed; `applied` hears what changed and what was refused.
std::unique_ptr<QDialog> MakeSetForSelectedDialog(
    Session& session, std::vector<int> rows,
    std::function<void(const ChannelFieldsResult&)> applied, QWidget* parent);

}  // namespace zrk71
