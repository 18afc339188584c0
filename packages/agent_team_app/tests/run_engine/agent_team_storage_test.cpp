#include "agent_team_app/run_engine/agent_team_storage.h"

#include "agent_team_app/run_engine/agent_team_file.h"
#include "base/failures.h"
#include "base/posix_file.h"
#include "core/testing/temp_workspace.h"

#include <QDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using varnel::testing::TempWorkspace;

namespace {

// A list of one run whose task output makes the text `size` characters long or more, tagged so that
// each list written is told apart.
QList<TeamRunSnapshot> storageRuns(int tag, int size)
{
    TeamTaskSnapshot task{.id = QStringLiteral("task-1"), .spec = TeamTaskSpec{.title = QStringLiteral("제목 %1").arg(tag)},
                          .output = QString(size, QLatin1Char('a' + tag % 26))};
    return {TeamRunSnapshot{.id = QStringLiteral("%1-1").arg(tag), .repositoryPath = QStringLiteral("/r"),
                            .baseSha = QStringLiteral("abc"), .tasks = {task}}};
}

} // namespace

TEST(AgentTeamStorage, WritesTheFileAndCreatesTheDirectory)
{
    TempWorkspace workspace;
    const AgentTeamStorage storage(workspace.path(QStringLiteral("scope/agent-teams")));
    const QByteArray text = encodeAgentTeamFile(storageRuns(1, 10));
    storage.writeMetadata(QString::fromUtf8(text));
    EXPECT_EQ(workspace.read(QStringLiteral("scope/agent-teams/agent-teams.json")), text);
    EXPECT_FALSE(workspace.exists(QStringLiteral("scope/agent-teams/agent-teams.json.tmp")));
    // A stale temporary file from an earlier crash is simply replaced.
    workspace.write(QStringLiteral("scope/agent-teams/agent-teams.json.tmp"), "[{half");
    storage.writeMetadata(QStringLiteral("[]"));
    EXPECT_EQ(workspace.read(QStringLiteral("scope/agent-teams/agent-teams.json")), QByteArray("[]"));
}

TEST(AgentTeamStorage, AFailedWriteLeavesTheEarlierFile)
{
    TempWorkspace workspace;
    const AgentTeamStorage storage(workspace.root());
    storage.writeMetadata(QStringLiteral("[]"));
    QDir().mkpath(workspace.path(QStringLiteral("agent-teams.json.tmp")));
    EXPECT_THROW(storage.writeMetadata(QStringLiteral("[1]")), FileSystemError);
    EXPECT_EQ(workspace.read(QStringLiteral("agent-teams.json")), QByteArray("[]"));

    workspace.write(QStringLiteral("plain-file"), "x");
    EXPECT_THROW(AgentTeamStorage(workspace.path(QStringLiteral("plain-file/dir"))).writeMetadata(QStringLiteral("[]")),
                 FileSystemError);
}

// A writer killed at any moment leaves the earlier file or one whole list it wrote, never a mix.
TEST(AgentTeamStorage, SurvivesAWriterKilledAtRandomMoments)
{
    TempWorkspace workspace;
    const AgentTeamStorage storage(workspace.root());
    const QString earlier = QString::fromUtf8(encodeAgentTeamFile(storageRuns(0, 100)));
    // Prepared before forking: the child only writes files.
    QList<QString> texts;
    QList<QList<TeamRunSnapshot>> lists;
    for (int tag = 1; tag <= 6; ++tag) {
        lists.append(storageRuns(tag, tag * 40000));
        texts.append(QString::fromUtf8(encodeAgentTeamFile(lists.last())));
    }
    int replaced = 0;
    for (int round = 0; round < 40; ++round) {
        storage.writeMetadata(earlier);
        // The child says when each write is whole. Every other round waits for the first one, so a busy
        // machine that never schedules the child in time still shows replacement; the other rounds kill
        // it at any moment, the first write included.
        int written[2];
        ASSERT_EQ(::pipe(written), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(written[0]);
            ::signal(SIGPIPE, SIG_IGN); // a round that does not wait has closed its end
            for (int i = 0;; ++i) {
                storage.writeMetadata(texts.at(i % texts.size()));
                if (i == 0)
                    (void)!::write(written[1], "w", 1);
            }
        }
        ::close(written[1]);
        if (round % 2 == 0) {
            char byte = 0;
            ASSERT_EQ(::read(written[0], &byte, 1), 1);
        }
        ::close(written[0]);
        ::usleep(useconds_t(QRandomGenerator::global()->bounded(30000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const QList<TeamRunSnapshot> read = decodeAgentTeamFile(workspace.read(QStringLiteral("agent-teams.json")));
        if (read == storageRuns(0, 100))
            continue;
        ++replaced;
        EXPECT_TRUE(lists.contains(read)) << "round " << round;
    }
    EXPECT_GE(replaced, 20);
}

TEST(AgentTeamStorage, CreatesRunFoldersOnlyForPrivateIdentifiers)
{
    TempWorkspace workspace;
    const AgentTeamStorage storage(workspace.path(QStringLiteral("worktrees")));
    const QString folder = storage.createRunDirectory(QStringLiteral("1765900000000000-1"));
    EXPECT_EQ(folder, workspace.path(QStringLiteral("worktrees/1765900000000000-1")));
    EXPECT_EQ(posix::statNoFollow(folder).type, posix::EntryType::directory);
    storage.createRunDirectory(QStringLiteral("a_b-C"));

    for (const QString& id : {QString(), QStringLiteral("-x"), QStringLiteral("a/b"), QStringLiteral("_a"), QStringLiteral(".."),
                              QStringLiteral("a\n"), QStringLiteral("a b")}) {
        SCOPED_TRACE(id.toStdString());
        try {
            storage.createRunDirectory(id);
            ADD_FAILURE() << "accepted";
        } catch (const InvalidArgumentError& error) {
            EXPECT_EQ(error.name(), QStringLiteral("runId"));
            EXPECT_EQ(error.message(), QStringLiteral("Invalid private run identifier"));
            EXPECT_EQ(error.value(), id);
        }
    }
    EXPECT_EQ(posix::listNames(workspace.path(QStringLiteral("worktrees"))).size(), 2);
    EXPECT_FALSE(workspace.exists(QStringLiteral("worktrees/a")));
}
