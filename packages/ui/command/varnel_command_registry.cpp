/*
 * Stores commands in a list and maps each id to its list position, so lookup is a hash probe while
 * iteration keeps registration order.
 */
#include "ui/command/varnel_command_registry.h"

#include "base/failures.h"

namespace varnel::ui {

void VarnelCommandRegistry::registerCommand(VarnelCommand command)
{
    if (indexById_.contains(command.id()))
        throw StateError(QStringLiteral("커맨드 `%1` 가 이미 등록됐다 — 덮어쓰면 어느 것이 실행되는지가 조립 순서에 달린다")
                                 .arg(command.id()));
    // The size before the append is the new command's index, and its id must be read before the
    // move below.
    indexById_.insert(command.id(), commands_.size());
    commands_.append(std::move(command));
}

const VarnelCommand* VarnelCommandRegistry::lookup(const QString& id) const
{
    const auto found = indexById_.constFind(id);
    return found == indexById_.cend() ? nullptr : &commands_.at(*found);
}

} // namespace varnel::ui
