#pragma once
// The commands of one workbench by id, in registration order. Filled once by the shell; a second
// command under an id already present is refused, so which handler runs never depends on the order
// in which the workbench was put together.

#include "ui/command/varnel_command.h"

#include <QHash>
#include <QList>
#include <QString>

namespace varnel::ui {

class VarnelCommandRegistry {
public:
    // Throws StateError naming the id when it is already registered; the first command stays.
    void registerCommand(VarnelCommand command);
    // The command with `id`, or null; valid while the registry lives.
    const VarnelCommand* lookup(const QString& id) const;
    // Every command, in registration order.
    const QList<VarnelCommand>& commands() const { return commands_; }

private:
    QList<VarnelCommand> commands_;
    QHash<QString, qsizetype> indexById_;
};

} // namespace varnel::ui
