// The notice's model over a controller whose service the test answers: which actions are enabled,
// the injected clipboard and browser, and the error line of a failed action.

#include "source_control_app/notice/git_write_notice_model.h"

#include "base/testing/run_task.h"
#include "source_control_app/tests/support/held_git_service.h"

#include <QVariantMap>
#include <gtest/gtest.h>

namespace varnel::source_control_app {
namespace {

using varnel::testing::runTask;

// Repeated here as literal text, so a change of the model's wording shows up as a failing test.
const QString actionFailed = QStringLiteral("동작을 완료하지 못했어요. 다시 시도해 주세요.");

// Connects the real controller and notice model to a service that leaves each call pending until
// the test answers it. This lets a test look at the notice in the middle of a read or write, with
// no process or real clipboard involved.
class GitNoticeModel : public ::testing::Test {
protected:
    GitNoticeModel()
    {
        auto held = std::make_unique<testing::HeldGitService>();
        // The pointer has to be taken before the move below. The controller owns the service from
        // then on, and the tests use the pointer only to answer calls.
        service = held.get();
        // Both callbacks are stubs: the first answers true and the second finishes at once, so
        // neither delays an operation.
        controller = std::make_unique<GitWorkspaceController>(std::move(held), [] { return true; },
                                                              []() -> QCoro::Task<void> { co_return; });
        // The lambdas look up copyWorks and openWorks when they run, so a test can switch between
        // success and failure without installing the platform again.
        notice.setPlatform({.copyText = [this](QString text) {
                                copied.append(text);
                                return copyWorks;
                            },
                            .openUrl = [this](QUrl url) {
                                opened.append(url);
                                return openWorks;
                            }});
        notice.setController(controller.get());
    }

    // Without a URL the snapshot has no push target, as in a repository without a usable remote.
    static GitWorkspaceSnapshot snapshot(std::optional<QString> url)
    {
        GitWorkspaceSnapshot read{.branch = "main", .head = "abc1234def", .staged = {"x.txt"}};
        if (url)
            read.pushTarget = GitPushTarget{.remote = "origin", .merge = "refs/heads/main", .urls = {*url}};
        return read;
    }

    void read(const GitWorkspaceSnapshot& snapshot)
    {
        // QCoro tasks start running when they are created, so the read is already pending when it
        // is answered. runTask then waits for the remainder of the refresh.
        auto refresh = controller->refresh();
        service->answerRead(snapshot);
        runTask(std::move(refresh));
    }

    // Brings the controller to a finished commit. The first read provides the snapshot to commit
    // from; the write then needs two answers, one for itself and one for the read that follows it.
    void commitOn(const GitWorkspaceSnapshot& snapshot)
    {
        read(snapshot);
        auto commit = controller->commit("message");
        service->finishWrite();
        service->answerRead(snapshot);
        runTask(std::move(commit));
    }

    // The same sequence for a push that fails. The repository is read again after a failure too,
    // so the second answer is still needed.
    void failPush(const GitWorkspaceSnapshot& snapshot, GitWriteFailureKind kind)
    {
        read(snapshot);
        auto push = controller->push();
        service->failWrite(kind);
        service->answerRead(snapshot);
        runTask(std::move(push));
    }

    // Returns an empty map when the notice has no action with this key. Its "enabled" value then
    // converts to false, so an absent action reads the same as a disabled one.
    QVariantMap action(const QString& key) const
    {
        for (const QVariant& action : notice.actions()) {
            if (action.toMap().value("key") == key)
                return action.toMap();
        }
        return {};
    }

    testing::HeldGitService* service = nullptr;
    std::unique_ptr<GitWorkspaceController> controller;
    // Declared after the controller and so destroyed before it, which keeps the controller pointer
    // it was given valid for its whole life.
    GitWriteNoticeModel notice;
    QStringList copied;
    QList<QUrl> opened;
    bool copyWorks = true;
    bool openWorks = true;
};

TEST_F(GitNoticeModel, EnablesPushOnlyWithATargetAndWithoutAReadFailure)
{
    EXPECT_FALSE(notice.shown());
    commitOn(snapshot(std::nullopt));
    ASSERT_TRUE(notice.shown());
    EXPECT_TRUE(notice.success());
    EXPECT_EQ(notice.title(), "커밋했어요 (abc1234)");
    // Without a target the notice does not drop the push action but shows it disabled.
    EXPECT_FALSE(action("varnel.git.notice.push").value("enabled").toBool());

    commitOn(snapshot("https://github.com/varnel/app.git"));
    EXPECT_TRUE(action("varnel.git.notice.push").value("enabled").toBool());

    auto refresh = controller->refresh();
    // While the refresh is pending even close is disabled. Once the read has failed close works
    // again, but push stays off because the state it would act on could not be confirmed.
    EXPECT_FALSE(action("varnel.git.notice.close").value("enabled").toBool());
    service->failRead(GitWriteFailureKind::unavailable);
    runTask(std::move(refresh));
    EXPECT_FALSE(action("varnel.git.notice.push").value("enabled").toBool());
    EXPECT_TRUE(action("varnel.git.notice.close").value("enabled").toBool());

    notice.trigger("varnel.git.notice.close");
    EXPECT_FALSE(notice.shown());
}

TEST_F(GitNoticeModel, PushesTheCommittedSnapshotFromTheNotice)
{
    const GitWorkspaceSnapshot committed = snapshot("https://github.com/varnel/app.git");
    commitOn(committed);
    // Drops the calls made while committing, so the list below shows that the trigger started
    // exactly one push and no read before it.
    service->calls.clear();
    notice.trigger("varnel.git.notice.push");
    EXPECT_EQ(service->calls, (QStringList{"push"}));
    EXPECT_TRUE(controller->writing());
    EXPECT_FALSE(action("varnel.git.notice.close").value("enabled").toBool());
    // trigger() returns no task to wait for. Answering the write and the read that follows resumes
    // the push directly, and the title can be checked straight away.
    service->finishWrite();
    service->answerRead(committed);
    EXPECT_EQ(notice.title(), "원격에 올렸어요");
}

TEST_F(GitNoticeModel, CopiesTheCommandForTheFailureOntoTheInjectedClipboard)
{
    const struct {
        std::optional<QString> url;
        GitWriteFailureKind kind;
        const char* command;
    } cases[] = {{"https://github.com/varnel/app.git", GitWriteFailureKind::authentication, "gh auth login"},
                 {"ssh://git@code.example.org/app.git", GitWriteFailureKind::authentication, "git status"},
                 {"https://github.com/varnel/app.git", GitWriteFailureKind::rejected, "git status"}};
    for (const auto& c : cases) {
        // One fixture serves all rows, so the previous row's text has to go before the comparison
        // with a single entry.
        copied.clear();
        failPush(snapshot(c.url), c.kind);
        ASSERT_TRUE(notice.shown());
        notice.trigger("varnel.git.notice.copy");
        EXPECT_EQ(copied, QStringList{QString::fromUtf8(c.command)}) << enumName(c.kind).toStdString();
        EXPECT_FALSE(notice.detail().contains(actionFailed));
    }
}

TEST_F(GitNoticeModel, ShowsTheErrorLineWhenTheBrowserDoesNotOpenUntilTheNoticeChanges)
{
    // Uses the short ssh form of a GitHub remote. The browser must still receive the https page of
    // the repository, without the user part and the .git suffix.
    const GitWorkspaceSnapshot read = snapshot("git@github.com:varnel/app.git");
    commitOn(read);
    auto push = controller->push();
    service->finishWrite();
    service->answerRead(read);
    runTask(std::move(push));
    ASSERT_EQ(notice.title(), "원격에 올렸어요");

    openWorks = false;
    notice.trigger("varnel.git.notice.remote");
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://github.com/varnel/app")});
    EXPECT_EQ(notice.actionError(), actionFailed);
    // The error goes on a line of its own below the usual detail, which stays visible, and title
    // and success are not affected.
    EXPECT_EQ(notice.detail(), "origin/main · 커밋 1개\n" + actionFailed);
    EXPECT_FALSE(notice.busy());

    openWorks = true;
    // A later action that succeeds removes the error line.
    notice.trigger("varnel.git.notice.remote");
    EXPECT_EQ(notice.actionError(), std::nullopt);

    // Brings the error back, so that the failed push below is what clears it: an error belongs to
    // the notice it arose on and must not carry over to the next.
    openWorks = false;
    notice.trigger("varnel.git.notice.remote");
    ASSERT_TRUE(notice.actionError());
    failPush(read, GitWriteFailureKind::rejected);
    EXPECT_EQ(notice.actionError(), std::nullopt);
    EXPECT_EQ(notice.title(), "원격에 올리지 못했어요");
}

TEST_F(GitNoticeModel, FollowsTheTextScaleIntoTheRemoteLabelAndTheButtonHeight)
{
    const GitWorkspaceSnapshot read = snapshot("https://github.com/varnel/app.git");
    commitOn(read);
    auto push = controller->push();
    service->finishWrite();
    service->answerRead(read);
    runTask(std::move(push));
    EXPECT_EQ(notice.buttonHeight(), 32);
    EXPECT_EQ(action("varnel.git.notice.remote").value("label").toString(), "깃허브에서 보기");
    // Changes the scale while the notice is on display. Height and label have to follow without a
    // new write, and 1.6 lies just above the limit of 1.5.
    notice.setTextScale(1.6);
    EXPECT_EQ(notice.buttonHeight(), 56);
    EXPECT_EQ(action("varnel.git.notice.remote").value("label").toString(), "원격 보기");
}

TEST_F(GitNoticeModel, IgnoresAnActionWhileBusy)
{
    failPush(snapshot("https://github.com/varnel/app.git"), GitWriteFailureKind::authentication);
    int runs = 0;
    // The callback triggers its own action again while the first run is still inside it. If the
    // model did not ignore that call, it would recurse and the counter would pass 1.
    notice.setPlatform({.copyText = [this, &runs](QString) {
                            ++runs;
                            EXPECT_TRUE(notice.busy());
                            EXPECT_FALSE(action("varnel.git.notice.copy").value("enabled").toBool());
                            notice.trigger("varnel.git.notice.copy");
                            return true;
                        },
                        .openUrl = {}});
    notice.trigger("varnel.git.notice.copy");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(notice.busy());
}

TEST_F(GitNoticeModel, RetriesTheFailedPushOrRefreshesAfterAFailedRead)
{
    const GitWorkspaceSnapshot first = snapshot("https://github.com/varnel/app.git");
    failPush(first, GitWriteFailureKind::rejected);
    service->calls.clear();
    notice.trigger("varnel.git.notice.retry");
    EXPECT_EQ(service->calls, (QStringList{"push"}));
    // Fails the retry as well, so the notice still reports a push problem when the read fails
    // next.
    service->failWrite(GitWriteFailureKind::rejected);
    service->answerRead(first);

    // A failed read makes the snapshot doubtful, so the same notice now offers refresh where it
    // offered retry.
    auto refresh = controller->refresh();
    service->failRead(GitWriteFailureKind::unavailable);
    runTask(std::move(refresh));
    ASSERT_TRUE(action("varnel.git.notice.refresh").value("enabled").toBool());
    service->calls.clear();
    notice.trigger("varnel.git.notice.refresh");
    // Refresh only reads. The failed push is not repeated until the user asks for it.
    EXPECT_EQ(service->calls, (QStringList{"read"}));
    // Answers the read started by the trigger, so no operation is left pending when the fixture is
    // torn down.
    service->answerRead(first);
}

} // namespace
} // namespace varnel::source_control_app
