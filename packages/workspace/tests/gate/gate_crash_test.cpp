// Commits interrupted for real: a child process applies one operation and ends itself at a chosen
// step; a new gate on the same root must file exactly the completed changes, discard the rest,
// remove the journal and leave every file whole-old or whole-new.

#include "base/posix_file.h"
#include "workspace/tests/gate/gate_child.h"
#include "workspace/tests/gate/gate_fixture.h"
#include "workspace/tests/history/record_fixture.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;
using namespace varnel::workspace;
using namespace varnel::workspace::testing;
using varnel::testing::runTask;

namespace {

// The order matters: the checks take the first `changed` entries as the ones a folder operation
// got through, so it must work in name order.
const QList<std::pair<QString, QByteArray>> files = {{"1.txt", "one"}, {"2.txt", "two"}, {"3.txt", "three"}};

// One place to stop the child. `index` is the position within the step, counted from 0, so a stop
// at fileChanged 1 means two files are changed.
struct GateCrashPoint {
    const char* operation;
    GateCommitStep step;
    int index;
    int changed; // files changed before the process ended
};

} // namespace

TEST(GateCrash, ANewGateFilesExactlyTheChangesAnInterruptedCommitMade)
{
    // The steps cover a commit before its journal, between file changes and between records. At
    // recordFiled 0 all three files are changed but the filing has only begun, so the new gate
    // must add what is missing without repeating what is there.
    const QList<GateCrashPoint> points = {
        {"deleteFolder", GateCommitStep::blobsStored, 0, 0},
        {"deleteFolder", GateCommitStep::journalWritten, 0, 0},
        {"deleteFolder", GateCommitStep::fileChanged, 0, 1},
        {"deleteFolder", GateCommitStep::fileChanged, 1, 2},
        {"deleteFolder", GateCommitStep::recordFiled, 0, 3},
        {"deleteFolder", GateCommitStep::recordFiled, 2, 3},
        {"renameFolder", GateCommitStep::fileChanged, 1, 2},
        {"renameFolder", GateCommitStep::recordFiled, 1, 3},
        {"write", GateCommitStep::journalWritten, 0, 0},
        {"write", GateCommitStep::fileChanged, 0, 1},
    };
    for (const GateCrashPoint& point : points) {
        SCOPED_TRACE(QStringLiteral("%1 at %2 %3").arg(point.operation, toString(point.step)).arg(point.index).toStdString());
        varnel::testing::TempWorkspace workspace;
        for (const auto& [name, bytes] : files)
            workspace.write("d/" + name, bytes);
        // Gives the task a history that ends at number 4. The interrupted commit then has to
        // continue at 5, and recovery must leave the earlier record alone.
        runTask(SnapshotChainStore(VarnelLayout(workspace.root()), PathKeyNormalizer(false))
                    .append(makeRecord("t7", 4, "earlier.txt", std::nullopt, QByteArray("e"))));

        QProcessEnvironment variables;
        variables.insert("VARNEL_GATE_CHILD", "crash");
        variables.insert("VARNEL_GATE_ROOT", workspace.root());
        variables.insert("VARNEL_GATE_OP", point.operation);
        variables.insert("VARNEL_GATE_STEP", enumName(point.step));
        variables.insert("VARNEL_GATE_INDEX", QString::number(point.index));
        const auto child = startGateChild(variables);
        ASSERT_TRUE(child->waitForFinished(30000));
        // This exit code shows that the child stopped at the chosen point; one that never reached
        // the step would end with another status.
        ASSERT_EQ(child->exitCode(), crashExitCode);
        // Past blobsStored a journal must be left, or there would be nothing to recover and the
        // checks below would prove little. At blobsStored itself none is required.
        ASSERT_FALSE(writeJournals(workspace.root()).isEmpty() && point.step != GateCommitStep::blobsStored);

        // The next gate of the root settles the journal on its first use.
        auto gate = makeGate(workspace.root());
        runTask(gate->review(WriteFileOperation{"probe.txt", ""}));
        EXPECT_TRUE(writeJournals(workspace.root()).isEmpty());

        const bool write = QString(point.operation) == "write";
        // The number of files the operation covers: d/1.txt for a write, all three for a folder.
        const int records = write ? 1 : 3;
        QList<QString> expectedChain{"t7-4"};
        for (int i = 0; i < point.changed; ++i)
            expectedChain.append(QStringLiteral("t7-%1").arg(5 + i));
        // With two files changed the chain must read t7-4, t7-5, t7-6. The exact comparison
        // catches a lost record, a doubled one and a wrong order.
        EXPECT_EQ(taskChainIds(workspace.root(), "t7"), expectedChain);
        for (int i = 0; i < records; ++i) {
            const QString name = files[i].first;
            const bool done = i < point.changed;
            const QByteArray before = files[i].second;
            if (write) {
                EXPECT_EQ(workspace.read("d/1.txt"), done ? QByteArray("new") : before);
            } else if (QString(point.operation) == "deleteFolder") {
                EXPECT_EQ(workspace.exists("d/" + name), !done) << name.toStdString();
                if (!done) {
                    EXPECT_EQ(workspace.read("d/" + name), before);
                }
            } else {
                // An interrupted rename is neither completed nor undone: with two files changed,
                // 1.txt and 2.txt stay in e/ and 3.txt stays in d/. Each file must be in exactly
                // one of the two folders.
                EXPECT_EQ(workspace.read((done ? "e/" : "d/") + name), before) << name.toStdString();
                EXPECT_FALSE(workspace.exists((done ? "d/" : "e/") + name)) << name.toStdString();
            }
            // A renamed file's record is looked up under its new path. Files not reached must have
            // no record there.
            const QString path = (!write && QString(point.operation) == "renameFolder" ? "e/" : "d/") + name;
            EXPECT_EQ(pathChainIds(workspace.root(), path),
                      done ? QList<QString>{QStringLiteral("t7-%1").arg(5 + i)} : QList<QString>{})
                << path.toStdString();
        }
        // The task goes on right after the last change that was filed.
        const FileEditResult next = runTask(gate->apply(WriteFileOperation{"after.txt", "a"}, task("t7")));
        // With no file changed the next number is 5, with all three changed it is 8, so discarded
        // changes leave no gap.
        EXPECT_EQ(std::get<FileEditApplied>(next).edits[0].seq, 5 + point.changed);
    }
}

// The records of a commit are flushed with the next commit's first wait. A crash before that leaves
// their journal; whether the records reached the disk or were lost with the power, the next gate
// files each exactly once.
TEST(GateCrash, RecordsAwaitingTheNextCommitAreFiledExactlyOnce)
{
    struct Case {
        GateCommitStep step; // of the second commit
        bool linesLost;      // the first commit's chain lines never reached the disk
        int journals;        // left by the crash
    };
    // In each case the child stops before the second commit changes d/2.txt. One journal is
    // expected every time, so at these steps the two commits' journals do not stand side by side.
    const QList<Case> cases = {
        {GateCommitStep::blobsStored, false, 1},
        {GateCommitStep::blobsStored, true, 1},
        {GateCommitStep::journalWritten, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, lines lost: %2").arg(toString(c.step)).arg(c.linesLost).toStdString());
        varnel::testing::TempWorkspace workspace;
        for (const auto& [name, bytes] : files)
            workspace.write("d/" + name, bytes);
        const VarnelLayout layout(workspace.root());
        runTask(SnapshotChainStore(layout, PathKeyNormalizer(false)).append(makeRecord("t7", 4, "earlier.txt", std::nullopt, QByteArray("e"))));

        QProcessEnvironment variables;
        variables.insert("VARNEL_GATE_CHILD", "crash");
        variables.insert("VARNEL_GATE_ROOT", workspace.root());
        variables.insert("VARNEL_GATE_OP", "writeTwice");
        variables.insert("VARNEL_GATE_STEP", enumName(c.step));
        variables.insert("VARNEL_GATE_INDEX", "0");
        const auto child = startGateChild(variables);
        ASSERT_TRUE(child->waitForFinished(30000));
        ASSERT_EQ(child->exitCode(), crashExitCode);
        ASSERT_EQ(writeJournals(workspace.root()).size(), c.journals);
        if (c.linesLost) {
            const SnapshotChainStore chains(layout, PathKeyNormalizer(false));
            // The record is rebuilt only to learn which chain files its lines went to.
            for (const QString& file : chains.chainFilesOf(makeRecord("t7", 5, "d/1.txt", QByteArray("one"), QByteArray("new")))) {
                QByteArray content = posix::readFile(file);
                // Cuts the last line off. The search starts at size - 2 to pass over the final
                // newline: for "A\nB\n" it finds index 1 and chops 4 - 1 - 1 = 2 bytes, leaving
                // "A\n". With a single line it finds -1 and chops everything.
                content.chop(content.size() - content.lastIndexOf('\n', content.size() - 2) - 1);
                posix::writeFileSynced(file, content);
            }
            // Confirms that the loss was really staged before the new gate gets to work; t7-5 can
            // now come only from the journal.
            ASSERT_EQ(taskChainIds(workspace.root(), "t7"), QList<QString>{"t7-4"});
        }

        auto gate = makeGate(workspace.root());
        runTask(gate->review(WriteFileOperation{"probe.txt", ""}));
        EXPECT_TRUE(writeJournals(workspace.root()).isEmpty());
        // The same result is required whether the lines survived or were lost: t7-5 once in the
        // task's chain and once in the file's.
        EXPECT_EQ(taskChainIds(workspace.root(), "t7"), (QList<QString>{"t7-4", "t7-5"}));
        EXPECT_EQ(pathChainIds(workspace.root(), "d/1.txt"), QList<QString>{"t7-5"});
        EXPECT_TRUE(pathChainIds(workspace.root(), "d/2.txt").isEmpty());
        EXPECT_EQ(workspace.read("d/1.txt"), "new");
        EXPECT_EQ(workspace.read("d/2.txt"), "two");
        // The second commit changed nothing, so it used up no number and the next edit gets 6.
        EXPECT_EQ(std::get<FileEditApplied>(runTask(gate->apply(WriteFileOperation{"after.txt", "a"}, task("t7")))).edits[0].seq, 6);
    }
}
