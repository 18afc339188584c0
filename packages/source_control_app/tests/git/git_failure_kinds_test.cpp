// Each failure kind provoked with real git in a real repository where git can be made to produce it;
// the kinds real git cannot produce on demand (output past the tail's limit, a process that ignores
// its kill) are covered on scripted processes in git_runner_test.cpp.

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "source_control_app/git/git_workspace_service.h"
#include "source_control_app/tests/support/git_workspace_fixture.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <gtest/gtest.h>

namespace varnel::source_control_app {
namespace {

using testing::GitWorkspaceFixture;
using varnel::testing::FakeTime;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// An HTTP git remote on loopback that answers every request with 401, as a host does without
// credentials.
class UnauthorisedHttpRemote {
public:
    // Listening without a port number lets the system pick a free one, so several test runs can
    // share a machine. The answers come from the Qt event loop, so a push to this remote gets its
    // 401 just while the caller is pumping events.
    UnauthorisedHttpRemote()
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    // The zero length and the close header tell git that the answer is complete
                    // and that this connection takes no second request.
                    socket->write("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"git\"\r\n"
                                  "Content-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                });
                // Pending sockets are children of the server and would otherwise stay until it
                // dies. The delete is deferred because the signal is sent by the socket itself.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/r.git").arg(server_.serverPort()); }

private:
    QTcpServer server_;
};

// A hook that says it started, then waits for git to end and says it ended.
const QByteArray hookWaitingForGit = "touch hook-running\n"
                                     "while kill -0 $PPID 2>/dev/null; do sleep 0.05; done\n"
                                     "rm -f hook-running\n"
                                     "exit 1\n";

// A row of the table: provoke sets up a repository, makes one service call fail and returns the
// kind it saw, which the test compares with the kind written beside it.
struct FailureCase {
    // Ends up in the test's name, so it must be unique in the table and made of letters, digits or
    // underscores.
    const char* name;
    GitWriteFailureKind kind;
    std::function<GitWriteFailureKind(GitWorkspaceFixture&)> provoke;
};

// The fixture already brings the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring that base a second time.
class GitFailureKinds : public GitWorkspaceFixture, public ::testing::WithParamInterface<FailureCase> {};

// A repository with one commit on main and a change of a.txt staged.
void stagedChange(GitWorkspaceFixture& f)
{
    // The order matters: "a" is committed first, and "b" is then added without a commit, so the
    // index differs from HEAD in exactly one file.
    f.initRepository();
    f.write("a.txt", "a");
    f.commitAll();
    f.write("a.txt", "b");
    f.git({"add", "a.txt"});
}

// The hook removes its file after kill -0 no longer finds git, so a missing file means that git
// has ended and the hook has left its loop. Callers must first have seen the file, since it is
// also missing before the hook starts.
bool hookEnded(GitWorkspaceFixture& f)
{
    return pumpUntil([&] { return !QFile::exists(f.repo() + "/hook-running"); });
}

const FailureCase failureCases[] = {
    {"notRepository", GitWriteFailureKind::notRepository,
     [](GitWorkspaceFixture& f) {
         // The folder exists but was never initialised, so the read fails for want of a repository
         // and not for want of a directory.
         QDir().mkpath(f.repo());
         return f.failureOf(f.service()->read());
     }},
    {"unavailableWhileAnotherRunIsActive", GitWriteFailureKind::unavailable,
     [](GitWorkspaceFixture& f) {
         stagedChange(f);
         auto service = f.service();
         auto first = service->read();
         // The first read has started but is not awaited, so it still holds the service's single
         // run when the second one asks.
         const GitWriteFailureKind kind = f.failureOf(service->read());
         // Lets the first read end before the service it runs on is destroyed.
         runTask(std::move(first));
         return kind;
     }},
    {"unavailableWithoutGit", GitWriteFailureKind::unavailable,
     [](GitWorkspaceFixture& f) {
         stagedChange(f);
         toolchain::ToolchainProcessLauncher::Options options;
         // PATH names just the fixture's home folder, where no git is to be found. The repository
         // is set up beforehand with the normal environment.
         options.hostEnvironment = core::EnvironmentMap{{"PATH", f.path("home")}, {"HOME", f.path("home")}};
         GitWorkspaceService service(std::make_shared<toolchain::ToolchainProcessLauncher>(options), f.repo());
         return f.failureOf(service.read());
     }},
    {"unavailableOnALockedIndex", GitWriteFailureKind::unavailable,
     [](GitWorkspaceFixture& f) {
         stagedChange(f);
         f.write("b.txt", "b");
         auto service = f.service();
         const GitWorkspaceSnapshot snapshot = f.read(*service);
         // Git creates index.lock exclusively before it writes the index, so an empty file of that
         // name blocks the stage. The temporary QFile closes at once but leaves the file on disk.
         QFile(f.repo() + "/.git/index.lock").open(QIODevice::WriteOnly);
         return f.failureOf(service->stage(snapshot, "b.txt", false));
     }},
    {"changed", GitWriteFailureKind::changed,
     [](GitWorkspaceFixture& f) {
         stagedChange(f);
         auto service = f.service();
         const GitWorkspaceSnapshot snapshot = f.read(*service);
         // The snapshot lists a.txt as staged; adding b.txt behind the service's back makes the
         // index differ from what the caller saw when it asked for the commit.
         f.write("b.txt", "b");
         f.git({"add", "b.txt"});
         return f.failureOf(service->commit(snapshot, "x"));
     }},
    {"detached", GitWriteFailureKind::detached,
     [](GitWorkspaceFixture& f) {
         stagedChange(f);
         // Detaching at the same commit keeps the staged change, so the missing branch is the one
         // thing that stops the commit.
         f.git({"checkout", "-q", "--detach"});
         auto service = f.service();
         return f.failureOf(service->commit(f.read(*service), "x"));
     }},
    {"empty", GitWriteFailureKind::empty,
     [](GitWorkspaceFixture& f) {
         stagedChange(f);
         f.git({"commit", "-q", "-m", "all of it"});
         auto service = f.service();
         return f.failureOf(service->commit(f.read(*service), "x"));
     }},
    {"message", GitWriteFailureKind::message,
     [](GitWorkspaceFixture& f) {
         stagedChange(f);
         auto service = f.service();
         // There is a staged change to commit, so the message made of nothing but white space is
         // the sole reason to refuse.
         return f.failureOf(service->commit(f.read(*service), " \t\n "));
     }},
    {"conflict", GitWriteFailureKind::conflict,
     [](GitWorkspaceFixture& f) {
         stagedChange(f);
         f.git({"commit", "-q", "-m", "main side"});
         // The branch starts at the first commit, where a.txt is "a". Main has turned it into "b"
         // and this branch turns it into "c", so the merge must conflict.
         f.git({"checkout", "-q", "-b", "other", "HEAD~1"});
         f.write("a.txt", "c");
         f.commitAll("other side");
         f.git({"checkout", "-q", "main"});
         // A conflicting merge exits with a non-zero code, which is wanted here, so it runs
         // directly and its exit code is not looked at. The check of snapshot.unmerged below shows
         // that the conflict is really there.
         QProcess merge;
         merge.setWorkingDirectory(f.repo());
         merge.start("git", {"merge", "-q", "other"});
         merge.waitForFinished();
         auto service = f.service();
         const GitWorkspaceSnapshot snapshot = f.read(*service);
         EXPECT_TRUE(snapshot.unmerged);
         return f.failureOf(service->commit(snapshot, "x"));
     }},
    {"identityUnknown", GitWriteFailureKind::identity,
     [](GitWorkspaceFixture& f) {
         stagedChange(f);
         f.git({"config", "--unset", "user.email"});
         // Without this setting git may make up an address from the user and host names, and the
         // commit would go through.
         f.git({"config", "user.useConfigOnly", "true"});
         auto service = f.service();
         return f.failureOf(service->commit(f.read(*service), "x"));
     }},
    {"identitySigningFails", GitWriteFailureKind::identity,
     [](GitWorkspaceFixture& f) {
         stagedChange(f);
         f.git({"config", "commit.gpgSign", "true"});
         // The program false exits with 1 whatever it is given, so git knows the author but gets
         // no signature. This failure shares its kind with an unknown author.
         f.git({"config", "gpg.program", "false"});
         auto service = f.service();
         return f.failureOf(service->commit(f.read(*service), "x"));
     }},
    {"authentication", GitWriteFailureKind::authentication,
     [](GitWorkspaceFixture& f) {
         stagedChange(f);
         // Declared before the service so that it is still listening when the service is
         // destroyed.
         UnauthorisedHttpRemote remote;
         f.git({"remote", "add", "origin", remote.url()});
         auto service = f.service();
         return f.failureOf(service->push(f.read(*service)));
     }},
    {"rejected", GitWriteFailureKind::rejected,
     [](GitWorkspaceFixture& f) {
         stagedChange(f);
         f.addRemote();
         f.git({"push", "-q", "origin", "main"});
         // The clone is taken at the first commit, then adds "theirs" and pushes it, while this
         // repository adds "ours" to the same parent. The push is then no fast-forward, and the
         // remote refuses it. The clone gets its author through -c because a repository's own
         // config is not cloned.
         f.git({"clone", "-q", f.remote(), f.path("elsewhere")}, f.path(""));
         f.git({"-c", "user.name=o", "-c", "user.email=o@example.com", "commit", "-q", "--allow-empty", "-m", "theirs"},
               f.path("elsewhere"));
         f.git({"push", "-q", "origin", "main"}, f.path("elsewhere"));
         f.git({"commit", "-q", "-m", "ours"});
         auto service = f.service();
         return f.failureOf(service->push(f.read(*service)));
     }},
    {"remoteMissing", GitWriteFailureKind::remoteMissing,
     [](GitWorkspaceFixture& f) {
         stagedChange(f);
         auto service = f.service();
         return f.failureOf(service->push(f.read(*service)));
     }},
    {"timeout", GitWriteFailureKind::timeout,
     [](GitWorkspaceFixture& f) {
         stagedChange(f);
         f.writeHook("pre-commit", hookWaitingForGit);
         // Declared before the service, which keeps a pointer to it.
         FakeTime time;
         auto service = f.service({}, &time);
         auto commit = service->commit(f.read(*service), "x");
         // Waiting for the hook makes sure that git commit is the run being timed. Moving the
         // clock earlier could hit one of the runs before it.
         EXPECT_TRUE(pumpUntil([&] { return QFile::exists(f.repo() + "/hook-running"); }));
         time.advance(std::chrono::seconds(120));
         const GitWriteFailureKind kind = f.failureOf(std::move(commit));
         EXPECT_TRUE(hookEnded(f));
         return kind;
     }},
    {"uncertain", GitWriteFailureKind::uncertain,
     [](GitWorkspaceFixture& f) {
         stagedChange(f);
         // The commit is made and taken back before the service can see it.
         f.writeHook("post-commit", "git reset -q --soft HEAD~1\n");
         auto service = f.service();
         // Git reports success, yet HEAD is back at the old commit with the change still staged,
         // so the service can claim neither a commit nor a clean failure.
         return f.failureOf(service->commit(f.read(*service), "x"));
     }},
    {"cancelled", GitWriteFailureKind::cancelled,
     [](GitWorkspaceFixture& f) {
         stagedChange(f);
         f.git({"commit", "-q", "-m", "x"});
         f.addRemote();
         // Git runs pre-push before it sends objects, so a push held here has not yet changed the
         // remote.
         f.writeHook("pre-push", hookWaitingForGit);
         auto service = f.service();
         auto push = service->push(f.read(*service));
         EXPECT_TRUE(pumpUntil([&] { return QFile::exists(f.repo() + "/hook-running"); }));
         service->close();
         const GitWriteFailureKind kind = f.failureOf(std::move(push));
         EXPECT_TRUE(hookEnded(f));
         // The remote began without a main branch, so a missing ref file shows that the cancelled
         // push left nothing behind.
         EXPECT_FALSE(QFile::exists(f.remote() + "/refs/heads/main"));
         return kind;
     }},
};

TEST_P(GitFailureKinds, ProvokedWithRealGit)
{
    EXPECT_EQ(GetParam().provoke(*this), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Cases, GitFailureKinds, ::testing::ValuesIn(failureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(GitFailureKindsTable, CoversEveryKind)
{
    QSet<int> covered;
    // Rows that share a kind count once: the 17 rows give 14 kinds. A new enumerator without a row
    // makes the sizes differ and fails this test.
    for (const FailureCase& example : failureCases)
        covered.insert(int(example.kind));
    EXPECT_EQ(covered.size(), enumCount<GitWriteFailureKind>());
}

} // namespace
} // namespace varnel::source_control_app
