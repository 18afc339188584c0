// The order in which a commit's writes reach stable storage, read from the gate's sync trace: blobs,
// journal and staged contents with their names before any target changes; the changed folders
// before any record is filed; the filed records before their journal is removed. The checker is
// shown to catch each ordering when the flushes that serve it are taken out of a real trace.

#include "base/testing/fake_time.h"
#include "workspace/tests/gate/gate_fixture.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;
using namespace varnel::workspace;
using namespace varnel::workspace::testing;
using varnel::testing::runTask;

namespace {

QString folderOf(const QString& path) { return QFileInfo(path).path(); }

// The orderings (1, 2 or 3) that the trace breaks, each once.
QList<int> brokenOrderings(const QList<GateSyncEvent>& events)
{
    QSet<QString> unflushedBeforeChange; // blob, journal and staged data, and the folders naming blobs and journals
    QSet<QString> unflushedChanges;      // folders whose entries changed
    QSet<QString> unflushedRecords;      // chain files
    QList<int> broken;
    const auto breaks = [&](int ordering) {
        if (!broken.contains(ordering))
            broken.append(ordering);
    };
    for (const GateSyncEvent& event : events) {
        switch (event.kind) {
        case GateSyncEventKind::stored:
        case GateSyncEventKind::journalled:
            unflushedBeforeChange << event.path << QStringLiteral("folder:") + folderOf(event.path);
            break;
        case GateSyncEventKind::staged: unflushedBeforeChange << event.path; break;
        case GateSyncEventKind::synced:
            if (event.syncKind == SyncKind::folder) {
                unflushedBeforeChange.remove(QStringLiteral("folder:") + event.path);
                unflushedChanges.remove(event.path);
            } else {
                unflushedBeforeChange.remove(event.path);
                unflushedRecords.remove(event.path);
            }
            break;
        case GateSyncEventKind::changed:
            if (!unflushedBeforeChange.isEmpty())
                breaks(1);
            unflushedChanges << event.path;
            break;
        case GateSyncEventKind::filed:
            if (!unflushedChanges.isEmpty())
                breaks(2);
            unflushedRecords << event.path;
            break;
        case GateSyncEventKind::journalRemoved:
            if (!unflushedRecords.isEmpty())
                breaks(3);
            break;
        case GateSyncEventKind::flushed: break;
        }
    }
    return broken;
}

QList<GateSyncEvent> without(const QList<GateSyncEvent>& events, int barrier)
{
    QList<GateSyncEvent> kept;
    for (const GateSyncEvent& event : events) {
        if (event.kind != GateSyncEventKind::synced || event.barrier != barrier)
            kept.append(event);
    }
    return kept;
}

int waitsIn(const QList<GateSyncEvent>& events)
{
    return int(std::count_if(events.begin(), events.end(), [](const GateSyncEvent& e) { return e.kind == GateSyncEventKind::flushed; }));
}

struct Scenario {
    const char* name;
    bool foldsCase;
    QList<std::pair<QString, QByteArray>> files;
    QList<FileEditOperation> operations; // each one commit
};

} // namespace

TEST(GateDurability, EveryCommitReachesTheDiskInTheThreeOrderingsAndNoRemovedFlushGoesUnnoticed)
{
    const QList<Scenario> scenarios = {
        {"write", false, {{"a/x.txt", "x"}}, {WriteFileOperation{"a/x.txt", "x2"}, WriteFileOperation{"b/new.txt", "n"}}},
        {"delete", false, {{"a/x.txt", "x"}, {"a/y.txt", "y"}}, {DeleteFileOperation{"a/x.txt"}, DeleteFileOperation{"a/y.txt"}}},
        {"folder rename", false, {{"d/1.txt", "1"}, {"d/2.txt", "2"}}, {RenameFileOperation{"d", "e/f"}, RenameFileOperation{"e/f", "g"}}},
        {"case-only rename", true, {{"A.txt", "a"}, {"D/1.txt", "1"}}, {RenameFileOperation{"A.txt", "a.txt"}, RenameFileOperation{"D", "d"}}},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        varnel::testing::TempWorkspace workspace;
        for (const auto& [path, bytes] : scenario.files)
            workspace.write(path, bytes);
        varnel::testing::FakeTime time;
        QList<GateSyncEvent> events;
        GateHooks hooks;
        hooks.sync = [&](const GateSyncEvent& event) { events.append(event); };
        hooks.timers = &time;
        auto gate = makeGate(workspace.root(), scenario.foldsCase, hooks);
        runTask(gate->review(WriteFileOperation{"probe.txt", ""})); // first-use preparation

        for (const FileEditOperation& operation : scenario.operations) {
            const qsizetype before = events.size();
            const FileEditResult result = runTask(gate->apply(operation, task("t1")));
            ASSERT_TRUE(std::holds_alternative<FileEditApplied>(result)) << toString(result).toStdString();
            EXPECT_EQ(waitsIn(events.mid(before)), 2) << "two waits for the disk per commit";
        }
        EXPECT_EQ(writeJournals(workspace.root()).size(), 1) << "the last journal waits for its records' flush";
        // The idle wait starts again while commits keep coming, so it ends within two idle times.
        time.advance(2 * FileWorkspaceGate::kIdleFlush);
        EXPECT_EQ(time.sleepers(), 0);
        EXPECT_TRUE(writeJournals(workspace.root()).isEmpty()) << "an idle gate flushes on its own";

        EXPECT_EQ(brokenOrderings(events), QList<int>{});
        for (int barrier : {1, 2, 3})
            EXPECT_EQ(brokenOrderings(without(events, barrier)), QList<int>{barrier}) << "without the flushes of ordering " << barrier;
    }
}
