/*
 * Builds gates straight from a root path and reads their results back through stores opened afresh
 * on the same root. The readers take no gate, so they report what is on disk, even after the gate
 * is destroyed.
 */
#pragma once
// A gate over a temporary workspace for the gate tests, with readers of what the history holds.

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/gate/workspace_file_gate.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace varnel::workspace::testing {

// A root can have one live gate: building a second beside it throws StateError, so drop the first
// before simulating a restart.
inline std::unique_ptr<FileWorkspaceGate> makeGate(const QString& root, bool foldsCase = false, GateHooks hooks = {})
{
    const VarnelLayout layout(root);
    return std::make_unique<FileWorkspaceGate>(BlobStore(layout), layout, SnapshotChainStore(layout, PathKeyNormalizer(foldsCase)),
                                               std::move(hooks));
}

inline std::unique_ptr<FileWorkspaceGate> makeGate(const QString& root, bool foldsCase, GateCommitObserver observer)
{
    return makeGate(root, foldsCase, GateHooks{std::move(observer)});
}

// The third argument is fixed, so contexts differ only by id and attempt.
inline core::FileEditContext task(const QString& id, qint64 attempt = 0)
{
    return core::FileEditContext(id, attempt, QStringLiteral("s1"));
}

inline QList<QString> taskChainIds(const QString& root, const QString& taskId)
{
    QList<QString> ids;
    const VarnelLayout layout(root);
    for (const SnapshotRecord& r : varnel::testing::runTask(SnapshotChainStore(layout, PathKeyNormalizer(false)).snapshotsOfTask(taskId)))
        ids.append(r.snapshotId);
    return ids;
}

// Pass the foldsCase the gate was made with, so that the path is normalized the same way.
inline QList<QString> pathChainIds(const QString& root, const QString& path, bool foldsCase = false)
{
    QList<QString> ids;
    const VarnelLayout layout(root);
    for (const SnapshotRecord& r : varnel::testing::runTask(SnapshotChainStore(layout, PathKeyNormalizer(foldsCase)).versionsOf(path)))
        ids.append(r.snapshotId);
    return ids;
}

// The journal files; staging files of an interrupted journal write are hidden and never journals.
inline QStringList writeJournals(const QString& root)
{
    // Yields bare names, and an empty list also when the folder does not exist.
    return QDir(VarnelLayout(root).writeJournalDir()).entryList({QStringLiteral("*.json")}, QDir::Files);
}

} // namespace varnel::workspace::testing
