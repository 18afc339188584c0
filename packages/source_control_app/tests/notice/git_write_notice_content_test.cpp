/*
 * Checks the text and buttons derived from the outcome of a git write, without a model or a
 * running git. Small builders make push targets, snapshots and problems, and a table of rows
 * passes them through gitWriteNoticeContentOf and compares success, title, detail and the order of
 * actions. Two further tests cover the effect of the text scale and the choice of the command to
 * copy. The number of push URLs and the presence of a head decide many of the rows.
 */
#include "source_control_app/notice/git_write_notice_content.h"

#include <gtest/gtest.h>

namespace varnel::source_control_app {
namespace {

using Kind = GitNoticeActionKind;

// Remote and branch are fixed, so the label is origin/main in every row and only the URLs vary.
GitPushTarget targetOf(QList<QString> urls)
{
    return GitPushTarget{.remote = "origin", .merge = "refs/heads/main", .urls = std::move(urls)};
}
// A single GitHub URL is the case in which the notice offers the button to view the remote.
const GitPushTarget github = targetOf({"https://github.com/varnel/app.git"});
const GitPushTarget selfHosted = targetOf({"ssh://git@code.example.org/app.git"});
// The first URL is a GitHub one, yet this target must behave like one without a web page: no
// remote button, no commit count and no GitHub sign-in command.
const GitPushTarget twoUrls = targetOf({"https://github.com/varnel/app.git", "ssh://git@code.example.org/app.git"});

// The default head is longer than seven characters, so the title has to shorten it:
// "abc1234def5678" becomes "abc1234". Passing nullopt stands for a repository without a commit.
GitWorkspaceSnapshot snapshotOf(std::optional<GitPushTarget> target, std::optional<QString> head = QString("abc1234def5678"))
{
    return GitWorkspaceSnapshot{.branch = "main", .head = std::move(head), .pushTarget = std::move(target)};
}

// A snapshot in the second argument marks a failed push, and nullopt a failed commit. The content
// follows from that: a push offers retry, a commit offers refresh.
GitWriteProblem problemOf(GitWriteFailureKind kind, std::optional<GitWorkspaceSnapshot> pushed)
{
    return GitWriteProblem{GitWriteFailure(kind), std::move(pushed)};
}

struct NoticeCase {
    // Also used as the test's name, so it must be unique within the table and consist of letters,
    // digits or underscores.
    const char* name;
    GitWriteNotice notice;
    // Set when the latest read of the repository failed. A push problem then offers refresh in
    // place of retry.
    bool readFailure;
    // Every row leaves this false; the wording for large text is tested on its own further down.
    bool largeText;
    bool success;
    QString title;
    QString detail;
    // Compared as a list, so the order of the buttons is part of the expectation.
    QList<Kind> actions;
};

class GitNoticeRows : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(GitNoticeRows, SayWhatTheWriteDid)
{
    const NoticeCase& c = GetParam();
    const GitWriteNoticeContent content = gitWriteNoticeContentOf(c.notice, c.readFailure, c.largeText);
    EXPECT_EQ(content.success, c.success);
    EXPECT_EQ(content.title, c.title);
    EXPECT_EQ(content.detail, c.detail);
    // Only the kinds are compared here, which keeps labels and keys out of the table.
    QList<Kind> kinds;
    for (const GitNoticeAction& action : content.actions)
        kinds.append(action.kind);
    EXPECT_EQ(kinds, c.actions);
}

// Taken from the message function rather than copied, so the rows check how a detail is put
// together and do not break when a message is reworded.
const QString timeoutMessage = gitFailureMessage(GitWriteFailure(GitWriteFailureKind::timeout));
const QString rejectedMessage = gitFailureMessage(GitWriteFailure(GitWriteFailureKind::rejected));
const QString conflictMessage = gitFailureMessage(GitWriteFailure(GitWriteFailureKind::conflict));
// Follows the failure message when a push failed and its snapshot has a head, because only then is
// there a local commit to reassure the user about. The leading space separates the two sentences.
const QString keptLocally = QStringLiteral(" 커밋은 이 컴퓨터에 그대로 있어요.");

INSTANTIATE_TEST_SUITE_P(
    Notices, GitNoticeRows,
    ::testing::Values(
        NoticeCase{"Committed", GitCommitted{snapshotOf(github), 2}, false, false, true, "커밋했어요 (abc1234)",
                   "파일 2개 · main 브랜치", {Kind::push, Kind::close}},
        NoticeCase{"CommittedWithoutHead", GitCommitted{snapshotOf(std::nullopt, std::nullopt), 1}, false, false, true,
                   "커밋했어요", "파일 1개 · main 브랜치", {Kind::push, Kind::close}},
        NoticeCase{"PushedUpToDate", GitPushed{snapshotOf(github), 0, true}, false, false, true, "이미 원격에 반영됐어요",
                   "origin/main · 커밋 0개", {Kind::remote, Kind::close}},
        NoticeCase{"PushedWithoutCount", GitPushed{snapshotOf(selfHosted), std::nullopt, false}, false, false, true,
                   "원격에 올렸어요", "origin/main", {Kind::close}},
        NoticeCase{"PushedToTwoUrlsShowsNoCount", GitPushed{snapshotOf(twoUrls), 3, false}, false, false, true,
                   "원격에 올렸어요", "origin/main", {Kind::close}},
        NoticeCase{"TimeoutOfAPush", problemOf(GitWriteFailureKind::timeout, snapshotOf(github)), false, false, false,
                   "Git 작업 결과를 확인해 주세요", timeoutMessage + keptLocally, {Kind::retry, Kind::copy}},
        NoticeCase{"UncertainCommit", problemOf(GitWriteFailureKind::uncertain, std::nullopt), false, false, false,
                   "Git 작업 결과를 확인해 주세요", timeoutMessage, {Kind::refresh, Kind::copy}},
        NoticeCase{"RejectedOnTwoUrls", problemOf(GitWriteFailureKind::rejected, snapshotOf(twoUrls)), false, false,
                   false, "원격 전송을 확인해 주세요", rejectedMessage + keptLocally, {Kind::retry, Kind::copy}},
        NoticeCase{"RejectedOnOneUrl", problemOf(GitWriteFailureKind::rejected, snapshotOf(github)), false, false, false,
                   "원격에 올리지 못했어요", rejectedMessage + keptLocally, {Kind::retry, Kind::copy}},
        NoticeCase{"RejectedBeforeAnyCommit", problemOf(GitWriteFailureKind::rejected, snapshotOf(github, std::nullopt)),
                   false, false, false, "원격에 올리지 못했어요", rejectedMessage, {Kind::retry, Kind::copy}},
        NoticeCase{"PushProblemAfterAFailedRead", problemOf(GitWriteFailureKind::rejected, snapshotOf(github)), true, false,
                   false, "원격에 올리지 못했어요", rejectedMessage + keptLocally, {Kind::refresh, Kind::copy}},
        NoticeCase{"CommitConflict", problemOf(GitWriteFailureKind::conflict, std::nullopt), false, false, false,
                   "Git 작업을 완료하지 못했어요", conflictMessage, {Kind::refresh, Kind::copy}}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

TEST(GitNotice, NamesTheRemoteShortlyAndMakesButtonsTallWithLargeText)
{
    // The threshold is exclusive: 1.5 still counts as normal and 1.51 as large. Large text gets a
    // button of 56 instead of 32 and a shorter label that still fits.
    const struct {
        double scale;
        bool large;
        const char* remote;
        double height;
    } cases[] = {{1.0, false, "깃허브에서 보기", 32}, {1.5, false, "깃허브에서 보기", 32}, {1.51, true, "원격 보기", 56}};
    for (const auto& c : cases) {
        EXPECT_EQ(gitNoticeLargeText(c.scale), c.large) << c.scale;
        EXPECT_EQ(gitNoticeButtonHeight(gitNoticeLargeText(c.scale)), c.height) << c.scale;
        const GitWriteNoticeContent content = gitWriteNoticeContentOf(GitPushed{snapshotOf(github), 1, false}, false, c.large);
        // Relies on the remote action coming before close. Its key must stay the same for both
        // labels, since the key is what identifies a button.
        EXPECT_EQ(content.actions.first().label, QString::fromUtf8(c.remote)) << c.scale;
        EXPECT_EQ(content.actions.first().key, "varnel.git.notice.remote");
    }
}

TEST(GitNotice, CopiesTheSignInCommandOnlyForAuthenticationOnGithub)
{
    // The GitHub sign-in command needs all three conditions: an authentication failure, a push
    // snapshot and a single GitHub URL. Each later row breaks one of them and falls back to git
    // status.
    const struct {
        GitWriteFailureKind kind;
        std::optional<GitWorkspaceSnapshot> pushed;
        const char* command;
    } cases[] = {
            {GitWriteFailureKind::authentication, snapshotOf(github), "gh auth login"},
            {GitWriteFailureKind::authentication, snapshotOf(selfHosted), "git status"},
            {GitWriteFailureKind::authentication, snapshotOf(twoUrls), "git status"},
            {GitWriteFailureKind::authentication, std::nullopt, "git status"},
            {GitWriteFailureKind::rejected, snapshotOf(github), "git status"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gitNoticeCommandOf(problemOf(c.kind, c.pushed)), QString::fromUtf8(c.command)) << enumName(c.kind).toStdString();
}

} // namespace
} // namespace varnel::source_control_app
