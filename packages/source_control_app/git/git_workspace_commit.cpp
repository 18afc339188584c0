// The commit of the git workspace service, and the proof that the commit it reports is the one it
// made: a commit run can exit non-zero after writing, or zero while a hook moved HEAD elsewhere.

#include "source_control_app/git/git_workspace_service.h"

#include "source_control_app/git/git_write_failure.h"

namespace varnel::source_control_app {

namespace {

// Compared with the untrimmed message in UTF-16 units: 4096 pass, 4097 do not, and a character
// outside the basic plane counts as two.
constexpr qsizetype commitMessageLimit = 4096;

} // namespace

QCoro::Task<GitCommitted> GitWorkspaceService::commit(GitWorkspaceSnapshot snapshot, QString message)
{
    // Blank text is judged after trimming, length before it: 4090 letters followed by 10 spaces
    // make 4100 and are refused. A NUL is refused because it would end the command-line argument
    // early.
    const QString trimmed = message.trimmed();
    if (trimmed.isEmpty() || message.size() > commitMessageLimit || message.contains(QChar(u'\0')))
        throw GitWriteFailure(GitWriteFailureKind::message);
    if (!snapshot.branch)
        throw GitWriteFailure(GitWriteFailureKind::detached);
    if (snapshot.unmerged)
        throw GitWriteFailure(GitWriteFailureKind::conflict);
    if (snapshot.staged.isEmpty())
        throw GitWriteFailure(GitWriteFailureKind::empty);
    // Compares the staged listing too, so that the commit holds what the snapshot showed. The push
    // target plays no part here.
    co_await validate(snapshot, true, false);

    const QList<QString> command{QStringLiteral("commit"), QStringLiteral("-m"), trimmed};
    core::ProcessRunResult run;
    // Run as optional because a non-zero exit does not settle whether a commit was written; the
    // HEAD read afterwards does.
    run = co_await runner_->run(command, true);

    QCoro::Task<std::optional<QString>> headRead = readHead();
    // The outer optional is empty when HEAD could not be read, the inner one when there is no
    // commit yet.
    std::optional<std::optional<QString>> headKnown;
    headKnown = co_await unlessGitFailed(std::move(headRead));
    if (!headKnown)
        throw GitWriteFailure(GitWriteFailureKind::uncertain);
    const std::optional<QString> newHead = *headKnown;
    if (run.exitCode != 0) {
        // An unmoved HEAD means nothing was committed, so git's output can name the cause. This
        // also holds before the first commit, where both sides are empty. If HEAD did move, the
        // outcome is `uncertain`.
        if (newHead == snapshot.head) {
            const GitWriteFailureKind kind = gitFailureKindOf(run.stdout, run.stderr);
            if (kind == GitWriteFailureKind::identity && gitLacksAuthor(run.stdout, run.stderr)) {
                QCoro::Task<GitIdentityGap> reading = readIdentityGap();
                const GitIdentityGap gap = co_await std::move(reading);
                throw GitWriteFailure(kind, gap);
            }
            throw GitWriteFailure(kind);
        }
        throw GitWriteFailure(GitWriteFailureKind::uncertain);
    }
    // Exit code 0 with no HEAD, or with the old one, does not show a new commit.
    if (!newHead || newHead == snapshot.head)
        throw GitWriteFailure(GitWriteFailureKind::uncertain);

    const QString head = *newHead;
    // Git has already reported success here, so a proof that fails makes the result `uncertain`
    // rather than a failed commit.
    QCoro::Task<GitCommitted> proof = proveCommit(snapshot, head);
    std::optional<GitCommitted> committed;
    committed = co_await unlessGitFailed(std::move(proof));
    if (!committed)
        throw GitWriteFailure(GitWriteFailureKind::uncertain);
    co_return *committed;
}

// Asks for the two keys in turn and writes each answer through the pointer paired with its key. If
// `user.name` exits 1 and `user.email` prints a value, the gap has name true and email false. A
// blank value counts as missing.
QCoro::Task<GitIdentityGap> GitWorkspaceService::readIdentityGap()
{
    // git exits 1 for an unset key; any other failure leaves the gap unknown rather than guessed.
    GitIdentityGap gap;
    for (const auto& [key, missing] : {std::pair{QStringLiteral("user.name"), &gap.name}, std::pair{QStringLiteral("user.email"), &gap.email}}) {
        QCoro::Task<std::optional<core::ProcessRunResult>> reading =
            unlessGitFailed(runner_->run({QStringLiteral("config"), QStringLiteral("--get"), key}, true));
        const std::optional<core::ProcessRunResult> run = co_await std::move(reading);
        // Returns a fresh gap, which also drops an answer already found for the first key.
        if (!run || (run->exitCode != 0 && run->exitCode != 1))
            co_return GitIdentityGap{};
        *missing = run->exitCode == 1 || run->stdout.trimmed().isEmpty();
    }
    co_return gap;
}

QCoro::Task<GitCommitted> GitWorkspaceService::proveCommit(GitWorkspaceSnapshot snapshot, QString newHead)
{
    core::ProcessRunResult run;
    // The new commit's only parent is the old HEAD, or it has none when there was no commit yet.
    const QList<QString> parents{QStringLiteral("rev-list"), QStringLiteral("--parents"), QStringLiteral("-n"),
                                 QStringLiteral("1"), newHead};
    run = co_await runner_->run(parents, false);
    // With old HEAD A and new commit B the output must be "B A", and just "B" for a first commit.
    // A merge prints a third id and so does not match.
    QList<QString> expected{newHead};
    if (snapshot.head)
        expected.append(*snapshot.head);
    if (run.stdout.trimmed().split(QLatin1Char(' ')) != expected)
        throw GitWriteFailure(GitWriteFailureKind::uncertain);

    GitWorkspaceSnapshot fresh;
    // Serves twice: it shows that HEAD and the branch are where they should be, and it becomes the
    // snapshot handed back with the result.
    fresh = co_await read();
    if (fresh.head != newHead || fresh.branch != snapshot.branch)
        throw GitWriteFailure(GitWriteFailureKind::uncertain);

    // `--root` makes a first commit list its files although it has no parent to compare with. With
    // `--no-renames` a moved file counts as two paths, the old and the new.
    const QList<QString> files{QStringLiteral("diff-tree"),    QStringLiteral("--root"),       QStringLiteral("--no-commit-id"),
                               QStringLiteral("--name-only"),  QStringLiteral("--no-renames"), QStringLiteral("-r"),
                               QStringLiteral("-z"),           newHead};
    run = co_await runner_->run(files, false);
    int count = 0;
    // Each name ends with a NUL, so "a\0b\0" splits into three pieces, and skipping the empty last
    // one gives 2.
    for (const QString& name : run.stdout.split(QChar(u'\0')))
        if (!name.isEmpty())
            ++count;
    co_return GitCommitted{fresh, count};
}

} // namespace varnel::source_control_app
