// Staging files that killed commits leave beside their targets: the next gate of the root removes
// the ones its journals name and its own user owns, and nothing else of that look.

#include "base/posix_file.h"
#include "workspace/gate/atomic_replace.h"
#include "workspace/journal/human_write_note.h"
#include "workspace/journal/write_journal_store.h"
#include "workspace/tests/gate/gate_child.h"
#include "workspace/tests/gate/gate_fixture.h"
#include "workspace/tests/history/record_fixture.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <unistd.h>

using namespace varnel;
using namespace varnel::core;
using namespace varnel::workspace;
using namespace varnel::workspace::testing;
using varnel::testing::runTask;

namespace {

// Every staging-named file under the root, metadata folder included, relative to the root, sorted
// and joined by spaces.
std::string stagingFiles(const QString& root)
{
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName().contains(".varnel-tmp-"))
            found << QDir(root).relativeFilePath(path);
    }
    found.sort();
    return found.join(' ').toStdString();
}

void startGate(const QString& root)
{
    auto gate = makeGate(root);
    runTask(gate->review(WriteFileOperation{"probe.txt", ""}));
}

} // namespace

// Agents' commits through the gate, or a person's saves through the human-edit writer.
class GateLeftoversOfKilledWriters : public ::testing::TestWithParam<const char*> {};

TEST_P(GateLeftoversOfKilledWriters, LeaveNoStagingFileOnceTheNextGateHasStarted)
{
    varnel::testing::TempWorkspace workspace;
    QRandomGenerator random(20261217);
    int killedWithLeftover = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        QProcessEnvironment variables;
        variables.insert("VARNEL_GATE_CHILD", GetParam());
        variables.insert("VARNEL_GATE_ROOT", workspace.root());
        variables.insert("VARNEL_GATE_SEED", QString::number(round + 1));
        const auto child = startGateChild(variables);
        ASSERT_TRUE(child->waitForStarted());
        // Half the kills come while a commit has its new content staged, the others at any moment.
        // A staging file seen is confirmed with the child stopped, so that on a busy machine the
        // commit cannot finish between the look and the kill.
        QElapsedTimer waited;
        waited.start();
        const pid_t pid = pid_t(child->processId());
        if (round % 2 == 0) {
            while (waited.elapsed() < 20000) {
                if (!stagingFiles(workspace.root()).empty()) {
                    ::kill(pid, SIGSTOP);
                    if (!stagingFiles(workspace.root()).empty())
                        break;
                    ::kill(pid, SIGCONT);
                }
                QThread::usleep(500);
            }
        } else {
            QThread::msleep(random.bounded(100, 600));
        }
        ASSERT_EQ(child->state(), QProcess::Running) << "the child ended by itself";
        ::kill(pid, SIGKILL);
        ASSERT_TRUE(child->waitForFinished(10000));
        if (!stagingFiles(workspace.root()).empty())
            ++killedWithLeftover;

        startGate(workspace.root());
        EXPECT_EQ(stagingFiles(workspace.root()), "");
        EXPECT_TRUE(writeJournals(workspace.root()).isEmpty());
        EXPECT_TRUE(humanWriteNotes(VarnelLayout(workspace.root())).isEmpty());
    }
    EXPECT_GE(killedWithLeftover, 3) << "too few kills met a staging file to mean anything";
}

INSTANTIATE_TEST_SUITE_P(Writers, GateLeftoversOfKilledWriters, ::testing::Values("large", "saves"));

// Recovery removes a staging file only when a leftover journal names it, beside a target that
// journal writes, and it is a regular file of this user: a file another user planted under that
// name, a link there, and staging-like files no journal names all stay.
TEST(GateLeftovers, RecoveryRemovesOnlyTheStagingFilesItsJournalsNameAndItsUserOwns)
{
    varnel::testing::TempWorkspace workspace;
    const QString root = workspace.root();
    workspace.write("d/own.txt", "own before");
    workspace.write("d/planted.txt", "planted before");
    workspace.write("d/linked.txt", "linked before");
    workspace.write("d/renamed.txt", "renamed");
    const QString opId = "w-5f1c2d3e4a5b6-1a2b3c";
    const WriteJournal journal(opId, "t1", 0, varnel::nowTimestamp(),
                               {makeRecord("t1", 0, "d/own.txt", QByteArray("own before"), QByteArray("own after")),
                                makeRecord("t1", 1, "d/planted.txt", QByteArray("planted before"), QByteArray("planted after")),
                                makeRecord("t1", 2, "d/linked.txt", QByteArray("linked before"), QByteArray("linked after")),
                                makeRecord("t1", 3, "d/moved.txt", QByteArray("renamed"), QByteArray("renamed"), QString("d/renamed.txt"))});
    runTask(WriteJournalStore(VarnelLayout(root)).write(journal));

    const QString suffix = ".varnel-tmp-5f1c2d3e4a5b6-1a2b3c";
    workspace.write("d/.own.txt" + suffix, "staged");
    workspace.write("d/.planted.txt" + suffix, "another user's");
    const bool root_ = ::geteuid() == 0;
    if (root_) {
        ASSERT_EQ(::chown(QFile::encodeName(workspace.path("d/.planted.txt" + suffix)).constData(), 65534, 65534), 0);
    }
    const QString outside = workspace.write("outside.txt", "outside");
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(workspace.path("d/.linked.txt" + suffix)).constData()), 0);
    workspace.write("d/.moved.txt" + suffix, "a rename stages nothing");
    workspace.write("d/.own.txt.varnel-tmp-1-2", "named by no journal");
    workspace.write(".varnel/history/journal/writes/.w-1-2.json.varnel-tmp-3-4", "{\"v\":1");

    startGate(root);

    QStringList expected = {"d/.linked.txt" + suffix, "d/.moved.txt" + suffix, "d/.own.txt.varnel-tmp-1-2"};
    if (root_)
        expected << "d/.planted.txt" + suffix;
    expected.sort();
    EXPECT_EQ(stagingFiles(root), expected.join(' ').toStdString());
    EXPECT_EQ(workspace.read("outside.txt"), "outside");
    EXPECT_EQ(workspace.read("d/own.txt"), "own before");
    // The journal was settled as before: nothing of it happened.
    EXPECT_TRUE(writeJournals(root).isEmpty());
}

// The siblings of killed saves go by their notes, and the edit-lock file's by its name, only where
// they are regular files of this user: what another user planted, links, a note naming anything but
// a staging sibling of its own id, and staging-like files no note names all stay.
TEST(GateLeftovers, RecoveryRemovesOnlyTheSiblingsItsSaveNotesNameAndItsUserOwns)
{
    varnel::testing::TempWorkspace workspace;
    const QString root = workspace.root();
    const VarnelLayout layout(root);
    const bool root_ = ::geteuid() == 0;
    const auto plantedByAnother = [&](const QString& relative) {
        workspace.write(relative, "another user's");
        if (root_)
            EXPECT_EQ(::chown(QFile::encodeName(workspace.path(relative)).constData(), 65534, 65534), 0);
    };
    const QString outside = workspace.write("outside.txt", "outside");
    const auto linkToOutside = [&](const QString& relative) {
        EXPECT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(workspace.path(relative)).constData()), 0);
    };

    workspace.write(".varnel/locks/edit_locks.json", "{}");
    workspace.write("d/.own.txt.varnel-tmp-1-a", "staged");
    plantedByAnother("d/.planted.txt.varnel-tmp-2-b");
    linkToOutside("d/.linked.txt.varnel-tmp-3-c");
    workspace.write("d/kept.txt", "a person's file");
    workspace.write(".bad.txt.varnel-tmp-5-e", "named through ..");
    workspace.write("d/.own.txt.varnel-tmp-6-f", "named by no note");
    for (const auto& [id, staging] : {std::pair{"1-a", "d/.own.txt.varnel-tmp-1-a"},
                                      {"2-b", "d/.planted.txt.varnel-tmp-2-b"},
                                      {"3-c", "d/.linked.txt.varnel-tmp-3-c"},
                                      {"4-d", "d/kept.txt"},
                                      {"5-e", "d/../.bad.txt.varnel-tmp-5-e"}})
        ASSERT_TRUE(writeHumanWriteNote(layout, id, staging));
    workspace.write(".varnel/locks/.edit_locks.json.varnel-tmp-7-a", "{}");
    plantedByAnother(".varnel/locks/.edit_locks.json.varnel-tmp-8-b");
    linkToOutside(".varnel/locks/.edit_locks.json.varnel-tmp-9-c");

    startGate(root);

    QStringList expected = {".bad.txt.varnel-tmp-5-e", ".varnel/locks/.edit_locks.json.varnel-tmp-9-c", "d/.linked.txt.varnel-tmp-3-c",
                            "d/.own.txt.varnel-tmp-6-f"};
    if (root_)
        expected << ".varnel/locks/.edit_locks.json.varnel-tmp-8-b" << "d/.planted.txt.varnel-tmp-2-b";
    expected.sort();
    EXPECT_EQ(stagingFiles(root), expected.join(' ').toStdString());
    EXPECT_EQ(workspace.read("outside.txt"), "outside");
    EXPECT_EQ(workspace.read("d/kept.txt"), "a person's file");
    EXPECT_TRUE(humanWriteNotes(layout).isEmpty());
}
