#pragma once
// The catalogue of every action the menu bar, the shortcuts and the workbench's buttons can start,
// by fixed id and label, and the registry the workbench builds from it with its handlers.

#include "ui/command/varnel_command_registry.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace varnel::shell_app {

enum class ShellMenu { file, edit, view, run, help };

// "File", "Edit", "View", "Run", "Help".
QString titleOf(ShellMenu menu);

struct ShellCommandSpec {
    QString id;
    // Between « and »; a label naming a target ends with ": <이름>".
    QString label;
    std::optional<ShellMenu> menu;
    bool destructive = false;
};

// The 30 rows, in registration order.
const QList<ShellCommandSpec>& shellCommandTable();

// The ids that may run while local work is not allowed (a managed agent is writing, or local
// features are off): saving, closing, quitting, the update check and stopping what runs.
const QStringList& commandsAllowedWithoutLocalWork();

using ShellCommandHandlers = QHash<QString, std::function<void()>>;

// One command per row; a row without a handler is registered but never enabled. `allowed` is asked
// on every isEnabled, so a change of it needs no rebuild. Throws StateError for a repeated id.
ui::VarnelCommandRegistry buildShellCommands(std::function<bool(const QString& id)> allowed, const ShellCommandHandlers& handlers);
// Builds from the given rows; what buildShellCommands does with the catalogue.
ui::VarnelCommandRegistry buildShellCommandsFrom(const QList<ShellCommandSpec>& rows, std::function<bool(const QString& id)> allowed,
                                                 const ShellCommandHandlers& handlers);

} // namespace varnel::shell_app
