/*
 * Decides the wording and the buttons of the notice from the outcome of a write, without keeping
 * state. The entry function picks the builder for the variant's alternative, and each builder
 * takes its buttons from one table of labels and keys. The buttons offered here fix which
 * alternative and which optional values the model may later unpack when a key is triggered, so the
 * two must change together.
 */
#include "source_control_app/notice/git_write_notice_content.h"

namespace varnel::source_control_app {
namespace {

constexpr double kNoticeTextSize = 13;
constexpr double kLargeTextSize = 19.5;
constexpr double kLargeButtonHeight = 56;
constexpr double kButtonHeight = 32;
constexpr qsizetype kShortHead = 7;

// Large text matters only for the remote button, which then gets a shorter label. `copy` leaves
// the switch and is returned after it, so the function ends in a return for any value.
GitNoticeAction actionOf(GitNoticeActionKind kind, bool largeText = false)
{
    switch (kind) {
    case GitNoticeActionKind::push: return {kind, QStringLiteral("push"), QStringLiteral("varnel.git.notice.push"), false};
    case GitNoticeActionKind::close: return {kind, QStringLiteral("닫기"), QStringLiteral("varnel.git.notice.close"), true};
    case GitNoticeActionKind::remote:
        return {kind, largeText ? QStringLiteral("원격 보기") : QStringLiteral("깃허브에서 보기"),
                QStringLiteral("varnel.git.notice.remote"), false};
    case GitNoticeActionKind::refresh: return {kind, QStringLiteral("다시 확인"), QStringLiteral("varnel.git.notice.refresh"), false};
    case GitNoticeActionKind::retry: return {kind, QStringLiteral("다시 push"), QStringLiteral("varnel.git.notice.retry"), false};
    case GitNoticeActionKind::copy: break;
    }
    return {GitNoticeActionKind::copy, QStringLiteral("명령 복사"), QStringLiteral("varnel.git.notice.copy"), true};
}

GitWriteNoticeContent committedContent(const GitCommitted& committed)
{
    // Without a head id the title drops the parentheses; with one it shows the first seven
    // characters, so "0123456789ab" appears as "0123456".
    const std::optional<QString>& head = committed.snapshot.head;
    return GitWriteNoticeContent{
            .success = true,
            .title = head ? QStringLiteral("커밋했어요 (%1)").arg(head->left(kShortHead)) : QStringLiteral("커밋했어요"),
            .detail = QStringLiteral("파일 %1개 · %2 브랜치").arg(committed.files).arg(committed.snapshot.branch.value_or(QString())),
            .actions = {actionOf(GitNoticeActionKind::push), actionOf(GitNoticeActionKind::close)},
    };
}

GitWriteNoticeContent pushedContent(const GitPushed& pushed, bool largeText)
{
    const std::optional<GitPushTarget>& target = pushed.snapshot.pushTarget;
    QString detail = target ? target->label() : QString();
    // Several push URLs can each have taken a different number of commits, so no one count is true.
    const bool oneUrl = !target || target->urls.size() < 2;
    // With one URL and three commits sent, " · 커밋 3개" follows the target's label. With two URLs
    // the label stands alone.
    if (pushed.commits && oneUrl)
        detail += QStringLiteral(" · 커밋 %1개").arg(*pushed.commits);
    GitWriteNoticeContent content{
            .success = true,
            .title = pushed.upToDate ? QStringLiteral("이미 원격에 반영됐어요") : QStringLiteral("원격에 올렸어요"),
            .detail = detail,
    };
    // The remote button appears only when the target yields a web address. The model dereferences
    // both values on that key without another check, so this condition must stay at least as
    // strict.
    if (target && target->githubUri())
        content.actions.append(actionOf(GitNoticeActionKind::remote, largeText));
    content.actions.append(actionOf(GitNoticeActionKind::close));
    return content;
}

GitWriteNoticeContent problemContent(const GitWriteProblem& problem, bool readFailure)
{
    const GitWriteFailureKind kind = problem.failure.kind();
    const std::optional<GitWorkspaceSnapshot>& pushed = problem.pushSnapshot;
    QString title;
    // An unknown outcome is tested before the push, because a push that timed out may have reached
    // the remote and must not be titled as not sent.
    if (kind == GitWriteFailureKind::timeout || kind == GitWriteFailureKind::uncertain)
        title = QStringLiteral("Git 작업 결과를 확인해 주세요");
    else if (pushed)
        title = pushed->pushTarget && pushed->pushTarget->urls.size() >= 2 ? QStringLiteral("원격 전송을 확인해 주세요")
                                                                          : QStringLiteral("원격에 올리지 못했어요");
    else
        title = QStringLiteral("Git 작업을 완료하지 못했어요");
    QString detail = gitFailureMessage(problem.failure);
    // A failed push leaves the local commit in place, and the added sentence says so; without a
    // head id there is no commit to speak of.
    if (pushed && pushed->head)
        detail += QStringLiteral(" 커밋은 이 컴퓨터에 그대로 있어요.");
    return GitWriteNoticeContent{
            .success = false,
            .title = title,
            .detail = detail,
            .actions = {actionOf(!pushed || readFailure ? GitNoticeActionKind::refresh : GitNoticeActionKind::retry),
                        actionOf(GitNoticeActionKind::copy)},
    };
}

} // namespace

GitWriteNoticeContent gitWriteNoticeContentOf(const GitWriteNotice& notice, bool readFailure, bool largeText)
{
    if (const auto* committed = std::get_if<GitCommitted>(&notice))
        return committedContent(*committed);
    if (const auto* pushed = std::get_if<GitPushed>(&notice))
        return pushedContent(*pushed, largeText);
    return problemContent(std::get<GitWriteProblem>(notice), readFailure);
}

// The comparison is strict: a scale of 1.5 gives exactly 19.5 and stays normal, while 1.6 gives
// 20.8 and counts as large.
bool gitNoticeLargeText(double textScale) { return kNoticeTextSize * textScale > kLargeTextSize; }

double gitNoticeButtonHeight(bool largeText) { return largeText ? kLargeButtonHeight : kButtonHeight; }

QString gitNoticeCommandOf(const GitWriteProblem& problem)
{
    // Each optional is tested before the next one is opened. Signing in with gh helps only with
    // GitHub, so an authentication failure at another host gets "git status".
    const bool onGithub = problem.pushSnapshot && problem.pushSnapshot->pushTarget && problem.pushSnapshot->pushTarget->githubUri();
    return problem.failure.kind() == GitWriteFailureKind::authentication && onGithub ? QStringLiteral("gh auth login")
                                                                                    : QStringLiteral("git status");
}

} // namespace varnel::source_control_app
