#pragma once
// A titled group of palette entries, in display order. The palette shows a group with only its
// matching entries and drops it when none match.

#include "vexa_core/component/contracts/command/core_command_item.h"

#include <QList>

namespace varnel::vexa_core {

template <class Visual>
struct CoreCommandGroup {
    QString title;
    QList<CoreCommandItem<Visual>> items;

    bool operator==(const CoreCommandGroup&) const = default;
};

template <class Visual>
size_t qHash(const CoreCommandGroup<Visual>& group, size_t seed = 0)
{
    return qHashMulti(seed, group.title, qHashRange(group.items.cbegin(), group.items.cend()));
}

} // namespace varnel::vexa_core
