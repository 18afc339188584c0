// The workspace chat's sessions over the real session database: a chat that applied an edit comes
// back after the store and the database are closed, and a failed write is retried.

#include "varnel/ide_workspace/desktop_session_database.h"

#include "base/testing/run_task.h"
#include "core/contract/ide_ai_client.h"
#include "core/testing/fake_ide_ai_transport.h"
#include "project_builder_app/session/builder_session_store.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace varnel::app {
namespace {

using project_builder_app::BuilderSession;
using project_builder_app::BuilderSessionStore;
using project_builder_app::WorkspaceChatController;
using project_builder_app::WorkspaceChatPhase;
using varnel::testing::runTask;

// Gives each test a fresh git project holding one file, lib/main.dart, and a support folder for
// the session database. The model's answers come from the fake transport, while git, the files and
// the database are real.
class BuilderSessionsOnDiskTest : public ::testing::Test {
protected:
    // ASSERT macros cannot stand in a constructor, so the folder check uses EXPECT. The helpers
    // may use ASSERT because they return void, but a failure there leaves only the helper and the
    // rest of the setup still runs.
    BuilderSessionsOnDiskTest()
    {
        toolchain::ToolchainProcessLauncher::Options launch;
        core::EnvironmentMap host;
        // The launcher is handed just a PATH and a temporary HOME, so the developer's own home
        // folder is not the one named to it.
        host.set(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        host.set(QStringLiteral("HOME"), home.path());
        launch.hostEnvironment = host;
        launcher = std::make_unique<toolchain::ToolchainProcessLauncher>(std::move(launch));

        // Naming the branch keeps the repository independent of the machine's default branch
        // setting.
        git({QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main")});
        EXPECT_TRUE(QDir(project.path()).mkpath(QStringLiteral("lib")));
        write("Text('Hello');\n");
        // The file is staged but not committed, so no git user name or mail has to be configured.
        git({QStringLiteral("add"), QStringLiteral("-A")});
    }

    // Runs git with the test process's own environment, not the launcher's. A git that cannot
    // start fails the wait, and one that exits with an error prints its stderr.
    void git(const QStringList& arguments)
    {
        QProcess process;
        process.setWorkingDirectory(project.path());
        process.start(QStringLiteral("git"), arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
    void write(const QByteArray& bytes)
    {
        QFile file(project.filePath(QStringLiteral("lib/main.dart")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // A file that cannot be opened reads as empty, so the caller's comparison fails with a plain
    // difference.
    QByteArray read()
    {
        QFile file(project.filePath(QStringLiteral("lib/main.dart")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Each call opens the same database file, because folder and scope are fixed; that is how a
    // test reopens its chats. The store gets a bare pointer to the client, so it must not outlive
    // the fixture.
    std::unique_ptr<BuilderSessionStore> openStore()
    {
        return std::make_unique<BuilderSessionStore>(project_builder_app::BuilderAccessPolicy{{}, [] { return true; }}, &client,
                                                     DesktopSessionDatabase::open(support.path(), QStringLiteral("scope")));
    }
    // Prepares one model answer whose text is itself a serialized JSON document with a reply and a
    // list of edits. The edit swaps Hello for 안녕, which turns Text('Hello'); into Text('안녕');. It
    // has to be prepared before the send that consumes it.
    void answerEdit()
    {
        const Json edits = Json::array({Json{{"path", "lib/main.dart"}, {"old", "Hello"}, {"replacement", "안녕"}}});
        const QString text = QString::fromUtf8(dumpJson(Json{{"reply", "인사를 바꿨어요"}, {"edits", edits}}));
        transport.answer(Json{{"text", toStd(text)}, {"toolCalls", Json::array()}, {"stopReason", "end_turn"}});
    }

    QTemporaryDir home;
    QTemporaryDir project;
    QTemporaryDir support;
    std::unique_ptr<toolchain::ToolchainProcessLauncher> launcher;
    // Declared before the client, which is constructed from it and destroyed ahead of it.
    varnel::testing::FakeIdeAiTransport transport;
    core::IdeAiClient client{transport};
    std::function<bool()> canWrite = [] { return true; };
};

// The first block writes and disposes one store, and the rest looks only through a second store,
// so what it sees cannot come from the first one's memory.
TEST_F(BuilderSessionsOnDiskTest, AnAppliedChatComesBackAfterReopeningAndStillUndoes)
{
    QString id;
    {
        std::unique_ptr<BuilderSessionStore> store = openStore();
        const BuilderSession session = store->activeFor(project.path());
        id = session.id();
        WorkspaceChatController* chat = store->workspaceChatFor(session, launcher.get());
        answerEdit();
        runTask(chat->send(project_builder::BuilderRequest{QStringLiteral("인사를 한국어로"), project.path(), {}, std::nullopt, false},
                           canWrite));
        ASSERT_EQ(chat->phase(), WorkspaceChatPhase::applied) << chat->error().value_or(QString()).toStdString();
        EXPECT_EQ(read(), "Text('안녕');\n");
        // The draft is typed after the last send, so no later send can carry it to the database.
        chat->setDraft(QStringLiteral("다음에는"));
        EXPECT_EQ(store->saveError(), std::nullopt);
        store->dispose();
    }

    std::unique_ptr<BuilderSessionStore> store = openStore();
    const QList<BuilderSession> sessions = store->sessionsFor(project.path());
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(sessions[0].id(), id);
    // The title is the text of the prompt that was sent.
    EXPECT_EQ(sessions[0].workspaceTitle(), u"인사를 한국어로");
    EXPECT_EQ(sessions[0].workspaceStatus(), u"반영됨");
    WorkspaceChatController* chat = store->workspaceChatFor(store->activeFor(project.path()), launcher.get());
    ASSERT_EQ(chat->turns().size(), 1);
    EXPECT_EQ(chat->draft(), u"다음에는");
    EXPECT_EQ(chat->turns()[0].reply, u"인사를 바꿨어요");
    ASSERT_TRUE(chat->turns()[0].edit);
    // The edit keeps the whole file as it stood afterwards, keyed by its path within the project,
    // not just the replaced word.
    EXPECT_EQ(chat->turns()[0].edit->after.value(QStringLiteral("lib/main.dart")), u"Text('안녕');\n");
    // This is the index of the turn that can be undone, not a count: the only turn is number 0,
    // and the same 0 goes to restore below.
    EXPECT_EQ(chat->undoable(), 0);
    runTask(chat->restore(0, canWrite, project.path()));
    EXPECT_EQ(chat->phase(), WorkspaceChatPhase::restored) << chat->error().value_or(QString()).toStdString();
    EXPECT_EQ(read(), "Text('Hello');\n");
    store->dispose();
}

// Only the saving matters here, so the chat gets no launcher and no model answer is prepared.
TEST_F(BuilderSessionsOnDiskTest, AWriteThatFailsSetsTheSaveErrorUntilARetryWritesTheRows)
{
    std::unique_ptr<BuilderSessionStore> store = openStore();
    const BuilderSession session = store->activeFor(project.path());
    WorkspaceChatController* chat = store->workspaceChatFor(session, nullptr);

    // The tests run as root, whom file modes do not stop; another connection holding the write lock
    // makes the store's write fail the same way once the busy wait runs out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DesktopSessionDatabase::pathFor(support.path(), QStringLiteral("scope")).toUtf8().constData(), &other), SQLITE_OK);
    // In write-ahead-log mode this keeps other writers out but not readers. Session and chat were
    // fetched before it, so only the later saves meet the lock.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    chat->clearFeedback();
    runTask(chat->send(project_builder::BuilderRequest{QStringLiteral("버튼"), project.path(), {}, std::nullopt, false}, canWrite));
    EXPECT_EQ(store->saveError(), BuilderSessionStore::saveFailureText);

    // The lock has to go before the retry, which would otherwise run into it as the first write
    // did.
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store->retrySave();
    EXPECT_EQ(store->saveError(), std::nullopt);
    store->dispose();

    // A fresh opening after the dispose reads what really reached the file: one turn with its
    // prompt, in a session marked active.
    auto database = DesktopSessionDatabase::open(support.path(), QStringLiteral("scope"));
    const QList<Json> rows = database->readSessions();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["chat"]["turns"].size(), 1u);
    EXPECT_EQ(rows[0]["chat"]["turns"][0]["prompt"], "버튼");
    EXPECT_EQ(rows[0]["active"], true);
    database->close();
}

} // namespace
} // namespace varnel::app
