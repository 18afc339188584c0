// Several tasks apply random writes, renames and deletes through one gate in a child process that
// is killed with SIGKILL at random moments and started again. Afterwards every path's history must
// replay to what is on disk, every applied edit that was answered must be filed, and nothing may be
// filed twice.

#include "base/posix_file.h"
#include "workspace/gate/atomic_replace.h"
#include "workspace/tests/gate/gate_child.h"
#include "workspace/tests/gate/gate_fixture.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;
using namespace varnel::workspace;
using namespace varnel::workspace::testing;
using varnel::testing::runTask;

namespace {

using State = std::optional<ContentHash>;

QString stateText(const State& state) { return state ? state->encoded() : QStringLiteral("absent"); }

// A staging file that a kill left beside its target; only a later folder rename or delete files it.
bool isStagingLeftover(const QString& path) { return path.contains(".varnel-tmp-"); }

// What is on disk now, outside the metadata folder.
QHash<QString, State> diskState(const QString& root)
{
    QHash<QString, State> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(root).relativeFilePath(it.next());
        if (relative.startsWith(".varnel/"))
            continue;
        files.insert(relative, ContentHash::ofBytes(posix::readFile(it.filePath())));
    }
    return files;
}

// Per-path chain files as stored: the header's path and the records in file order.
QList<std::pair<QString, QList<SnapshotRecord>>> pathChains(const QString& root)
{
    QList<std::pair<QString, QList<SnapshotRecord>>> chains;
    QDirIterator it(VarnelLayout(root).filesDir(), {"versions.jsonl"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QList<QByteArray> lines = posix::readFile(it.next()).split('\n');
        const QString path = QString::fromStdString(Json::parse(lines[0].toStdString())["path"].get<std::string>());
        QList<SnapshotRecord> records;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (!lines[i].trimmed().isEmpty())
                records.append(SnapshotRecord::fromJson(Json::parse(lines[i].toStdString()), it.filePath()));
        }
        chains.append({path, records});
    }
    return chains;
}

class GateStressTest : public varnel::testing::WorkspaceTest {
protected:
    QTemporaryDir outside;
    QString acks = outside.path() + "/acks.tsv";
    QHash<QString, State> seeded;

    void seed()
    {
        for (int i = 0; i < 8; ++i) {
            const QString path = QStringLiteral("p/%1.txt").arg(i);
            workspace.write(path, "seed " + QByteArray::number(i));
            seeded.insert(path, ContentHash::ofBytes("seed " + QByteArray::number(i)));
        }
    }

    int ackedLines() const { return QFileInfo::exists(acks) ? int(posix::readFile(acks).count('\n')) : 0; }

    // One life of the gate: started, given time to work, killed without warning.
    void runAndKill(int round, QRandomGenerator& random)
    {
        QProcessEnvironment variables;
        variables.insert("VARNEL_GATE_CHILD", "stress");
        variables.insert("VARNEL_GATE_ROOT", workspace.root());
        variables.insert("VARNEL_GATE_SEED", QString::number(round + 1));
        variables.insert("VARNEL_GATE_ACKS", acks);
        const int ackedBefore = ackedLines();
        const auto child = startGateChild(variables);
        ASSERT_TRUE(child->waitForStarted());
        QElapsedTimer waited;
        waited.start();
        // Kill only once this life has done a fair share of work, at a random moment after that.
        while (ackedLines() < ackedBefore + 25 && waited.elapsed() < 20000 && child->state() == QProcess::Running)
            QThread::msleep(5);
        QThread::msleep(random.bounded(0, 300));
        ASSERT_EQ(child->state(), QProcess::Running) << "the child stopped by itself";
        ::kill(pid_t(child->processId()), SIGKILL);
        ASSERT_TRUE(child->waitForFinished(10000));
        EXPECT_EQ(child->exitStatus(), QProcess::CrashExit);
    }
};

} // namespace

TEST_F(GateStressTest, KilledAndRestartedGatesLoseNothingAndFileNothingTwice)
{
    seed();
    QRandomGenerator random(20261216);
    for (int round = 0; round < 10; ++round)
        runAndKill(round, random);

    // A last gate settles what the last kill left.
    auto gate = makeGate(workspace.root());
    runTask(gate->review(WriteFileOperation{"probe.txt", ""}));
    EXPECT_TRUE(writeJournals(workspace.root()).isEmpty());

    // Every task chain reads (a repeated snapshot id or seq would be a format error) and every
    // record is the one the per-path chains hold under its id.
    const VarnelLayout layout(workspace.root());
    const SnapshotChainStore chains(layout, PathKeyNormalizer(false));
    QHash<QString, SnapshotRecord> byId;
    for (const QString& taskId : QDir(layout.tasksDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const SnapshotRecord& record : runTask(SnapshotChainStore(chains).snapshotsOfTask(taskId)))
            byId.insert(record.snapshotId, record);
    }
    ASSERT_GE(byId.size(), 250) << "too little work was done to mean anything";

    BlobStore blobs(layout);
    QSet<QString> inPathChains;
    const QHash<QString, State> disk = diskState(workspace.root());
    for (const auto& [path, records] : pathChains(workspace.root())) {
        SCOPED_TRACE(path.toStdString());
        // A leftover staging file's history starts from whatever the kill left in it, unless a
        // folder rename first carried it here from elsewhere: then it starts absent.
        const bool movedInFirst = !records.isEmpty() && records[0].path == path && records[0].prev;
        State state = isStagingLeftover(path) && !records.isEmpty() && !movedInFirst ? records[0].base : seeded.value(path);
        QSet<QString> seen;
        for (const SnapshotRecord& record : records) {
            EXPECT_FALSE(seen.contains(record.snapshotId)) << "filed twice: " << record.snapshotId.toStdString();
            seen.insert(record.snapshotId);
            inPathChains.insert(record.snapshotId);
            ASSERT_TRUE(byId.contains(record.snapshotId)) << record.snapshotId.toStdString();
            EXPECT_EQ(byId[record.snapshotId].toJsonLine(), record.toJsonLine());
            // The chain replays: each record starts from the state the one before it left.
            const bool targetSide = record.path == path;
            const State before = targetSide && record.prev ? State() : record.base;
            EXPECT_EQ(stateText(state), stateText(before)) << record.snapshotId.toStdString();
            state = targetSide ? record.result : State();
            for (const State& content : {record.base, record.result}) {
                if (content) {
                    EXPECT_NO_THROW(runTask(blobs.read(*content))) << content->encoded().toStdString();
                }
            }
        }
        EXPECT_EQ(stateText(state), stateText(disk.value(path))) << "the history ends where the disk is";
    }
    EXPECT_EQ(inPathChains.size(), byId.size());

    // Every file on disk is either untouched seed content or the end of its history.
    for (auto it = disk.constBegin(); it != disk.constEnd(); ++it) {
        if (isStagingLeftover(it.key()) || !runTask(SnapshotChainStore(chains).versionsOf(it.key())).isEmpty())
            continue;
        EXPECT_EQ(stateText(seeded.value(it.key())), stateText(it.value())) << it.key().toStdString();
    }

    // Every edit whose result came back is filed as it was answered.
    int acked = 0;
    for (const QByteArray& line : posix::readFile(acks).split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split('\t');
        ASSERT_NE(fields[0], "FAILURE") << line.toStdString();
        ++acked;
        const QString id = QString::fromUtf8(fields[0]);
        ASSERT_TRUE(byId.contains(id)) << "lost: " << line.toStdString();
        EXPECT_EQ(byId[id].path, QString::fromUtf8(fields[1]));
        EXPECT_EQ(byId[id].result ? byId[id].result->encoded() : QStringLiteral("none"), QString::fromUtf8(fields[2]));
    }
    EXPECT_GT(acked, 0);
}
