/*
 * Keeps one holder per key and answers conflicts from that map, with the first foreign holder
 * found in request order.
 */
#include "workspace/gate/rollback_exclusion.h"

namespace varnel::workspace {

std::optional<QString> RollbackExclusionRegistry::tryBegin(const QString& opId, const QList<QString>& keys)
{
    QList<QString> unique;
    for (const QString& key : keys) {
        if (!unique.contains(key))
            unique.append(key);
    }
    // All keys are checked before the first insert; merging this loop with the next would leave
    // part of a refused request reserved.
    for (const QString& key : unique) {
        const auto holder = opByKey_.constFind(key);
        if (holder != opByKey_.constEnd() && *holder != opId)
            return *holder;
    }
    QSet<QString>& held = keysByOp_[opId];
    for (const QString& key : unique) {
        held.insert(key);
        opByKey_.insert(key, opId);
    }
    return std::nullopt;
}

std::optional<QString> RollbackExclusionRegistry::excludingOp(const QString& key) const
{
    const auto holder = opByKey_.constFind(key);
    return holder == opByKey_.constEnd() ? std::nullopt : std::optional<QString>(*holder);
}

} // namespace varnel::workspace
