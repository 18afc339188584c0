/*
 * Builds the .varnel paths that depend on a hash or an id. Ids go through requireSafeSegment()
 * before they are joined, so a bad one throws and no path is returned.
 */
#include "workspace/layout/varnel_layout.h"

#include "workspace/layout/safe_segment.h"

namespace varnel::workspace {

QString VarnelLayout::objectFile(const core::ContentHash& hash) const
{
    return objectsDir() + QLatin1Char('/') + hash.fanout() + QLatin1Char('/') + hash.hex();
}

QString VarnelLayout::taskChainDir(const QString& taskId) const
{
    return tasksDir() + QLatin1Char('/') + requireSafeSegment(taskId, QStringLiteral("taskId"));
}

QString VarnelLayout::taskChainFile(const QString& taskId) const
{
    return taskChainDir(taskId) + QStringLiteral("/snapshots.jsonl");
}

QString VarnelLayout::writeJournalFile(const QString& opId) const
{
    // Root `/w` and id `op1` give `/w/.varnel/history/journal/writes/op1.json`.
    return writeJournalDir() + QLatin1Char('/') + requireSafeSegment(opId, QStringLiteral("opId")) + QStringLiteral(".json");
}

} // namespace varnel::workspace
