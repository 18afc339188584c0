/*
 * Translates between git's command line and the snapshots the source-control code works with.
 * `read` gathers the branch, HEAD, the staged listing and the push target into one snapshot
 * through a series of runs on the shared runner. A write takes the snapshot its caller acted on,
 * and `validate` reads the state afresh and refuses with `changed` if the relevant parts differ.
 * The write command follows only then. The runs must be awaited one after another, since the
 * runner refuses a second one while the first is in progress.
 */
#include "source_control_app/git/git_workspace_service.h"

#include "source_control_app/git/git_write_failure.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace varnel::source_control_app {

namespace {

// Matches codes 0 to 31 and 127, so a tab (9) or a line feed (10) is found, while a space (32) is
// not.
bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 32 || c.unicode() == 127)
            return true;
    return false;
}

// Accepts a full lower-case id, 40 digits for SHA-1 or 64 for SHA-256; an abbreviated one does not
// match.
bool isObjectId(const QString& text)
{
    static const QRegularExpression objectId(QStringLiteral(R"(^(?:[0-9a-f]{40}|[0-9a-f]{64})$)"));
    return objectId.match(text).hasMatch();
}

// The `-z` raw listing of staged changes: a status piece (":<modes> <ids> <letter>") and a path,
// pair after pair, with an empty piece after the last NUL.
void parseStagedListing(GitWorkspaceSnapshot& snapshot)
{
    const QList<QString> pieces = snapshot.stagedRaw.split(QChar(u'\0'));
    // One entry, ":<modes> <ids> M\0a.txt\0", splits into three pieces. The first two are read as
    // a pair, then 3 - 2 = 1 piece is left and the loop ends.
    for (qsizetype i = 0; pieces.size() - i >= 2; i += 2) {
        const QString& status = pieces.at(i);
        const QString& path = pieces.at(i + 1);
        // Output of another shape fails the whole read, so that a partial list is not taken for
        // the full one.
        if (!status.startsWith(QLatin1Char(':')) || path.isEmpty())
            throw GitWriteFailure(GitWriteFailureKind::unavailable);
        // The last space-separated field holds the status letter, and U marks an unmerged path.
        // One such path is enough to make `commit` refuse the snapshot.
        if (status.split(QLatin1Char(' ')).last().startsWith(QLatin1Char('U')))
            snapshot.unmerged = true;
        if (!snapshot.staged.contains(path))
            snapshot.staged.append(path);
    }
}

QList<QString> nonEmptyLines(const QString& text)
{
    QList<QString> lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.isEmpty())
            lines.append(line);
    return lines;
}

} // namespace

GitWorkspaceService::GitWorkspaceService(std::shared_ptr<core::ProcessLauncher> launcher, const QString& folder)
    : GitWorkspaceService(std::move(launcher), folder, Options{})
{
}

// Members are initialised in the order of their declaration, so `folder_` must stay declared
// before `runner_`, which is built from it. `options.timers` is dereferenced and must not be null.
// The runner keeps the reference and can outlive this service, so the timer source has to last
// until the runs have ended.
GitWorkspaceService::GitWorkspaceService(std::shared_ptr<core::ProcessLauncher> launcher, const QString& folder, Options options)
    : folder_(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())), githubHost_(options.githubHost),
      runner_(std::make_shared<GitRunner>(std::move(launcher), folder_, *options.timers))
{
}

// Releasing the pointer would not stop git, because a run in progress holds the runner itself.
GitWorkspaceService::~GitWorkspaceService() { runner_->close(); }

void GitWorkspaceService::close() { runner_->close(); }

// Every continuation below runs right after a runner call returned: the runner fails those with
// `cancelled` once the service is closed, which its destruction does, so `this` is still alive there.

QCoro::Task<GitWorkspaceSnapshot> GitWorkspaceService::read()
{
    // Comes before the folder test, so a closed service answers `cancelled` even if the folder has
    // gone.
    if (runner_->isClosed())
        throw GitWriteFailure(GitWriteFailureKind::cancelled);
    // A plain file counts too, since linked worktrees and submodules have a `.git` file. A
    // subfolder of a repository has no such entry and is refused.
    if (!QFileInfo::exists(folder_ + QStringLiteral("/.git")))
        throw GitWriteFailure(GitWriteFailureKind::notRepository);
    GitWorkspaceSnapshot snapshot;
    core::ProcessRunResult run;
    const QList<QString> branchQuery{QStringLiteral("symbolic-ref"), QStringLiteral("--quiet"), QStringLiteral("--short"),
                                     QStringLiteral("HEAD")};
    // Git exits non-zero here when HEAD is detached, which leaves the branch empty. Before the
    // first commit it still prints the branch name.
    run = co_await runner_->run(branchQuery, true);
    if (run.exitCode == 0 && !run.stdout.trimmed().isEmpty())
        snapshot.branch = run.stdout.trimmed();
    snapshot.head = co_await readHead();
    // The parser needs one path per status, and a detected rename would bring two, hence
    // `--no-renames`. Full ids let a comparison of two listings notice changed content in a file
    // that was already staged.
    const QList<QString> stagedQuery{QStringLiteral("diff"),         QStringLiteral("--cached"),  QStringLiteral("--raw"),
                                     QStringLiteral("--no-abbrev"),  QStringLiteral("--no-renames"),
                                     QStringLiteral("--no-ext-diff"), QStringLiteral("--no-textconv"), QStringLiteral("-z")};
    run = co_await runner_->run(stagedQuery, false);
    // Kept as git printed it, because `validate` compares this text and not the parsed paths.
    snapshot.stagedRaw = run.stdout;
    parseStagedListing(snapshot);
    if (snapshot.branch) {
        const QString branch = *snapshot.branch;
        snapshot.pushTarget = co_await target(branch);
    }
    std::optional<QString> headAgain;
    // The queries above are separate processes. If a commit lands between them, the two HEAD reads
    // differ and the mixed snapshot is thrown away.
    headAgain = co_await readHead();
    if (headAgain != snapshot.head)
        throw GitWriteFailure(GitWriteFailureKind::changed);
    co_return snapshot;
}

QCoro::Task<std::optional<QString>> GitWorkspaceService::readHead()
{
    core::ProcessRunResult run;
    const QList<QString> headQuery{QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("HEAD")};
    run = co_await runner_->run(headQuery, true);
    // A non-zero exit is read as "no commit yet", while a zero exit with something other than an
    // object id is a failure.
    if (run.exitCode != 0)
        co_return std::nullopt;
    const QString head = run.stdout.trimmed();
    if (!isObjectId(head))
        throw GitWriteFailure(GitWriteFailureKind::unavailable);
    co_return head;
}

// Works out where a push of the branch would go, or returns nothing if no usable target is found.
// Without a configured remote, branch "main" goes to "origin" and "refs/heads/main".
QCoro::Task<std::optional<GitPushTarget>> GitWorkspaceService::target(QString branch)
{
    core::ProcessRunResult run;
    const QList<QString> remoteQuery{QStringLiteral("config"), QStringLiteral("--get"),
                                     QStringLiteral("branch.%1.remote").arg(branch)};
    run = co_await runner_->run(remoteQuery, true);
    const bool configured = run.exitCode == 0;
    const QString remote = configured ? run.stdout.trimmed() : QStringLiteral("origin");
    // Git uses "." for a branch that tracks another one in the same repository, so there is no
    // remote to push to.
    if (remote.isEmpty() || remote == QLatin1String(".") || hasControlCharacter(remote))
        co_return std::nullopt;
    QString merge = QStringLiteral("refs/heads/") + branch;
    if (configured) {
        const QList<QString> mergeQuery{QStringLiteral("config"), QStringLiteral("--get"),
                                        QStringLiteral("branch.%1.merge").arg(branch)};
        run = co_await runner_->run(mergeQuery, true);
        // A remote without a merge entry leaves this empty, and the prefix test below then yields
        // no target.
        merge = run.exitCode == 0 ? run.stdout.trimmed() : QString();
    }
    if (!merge.startsWith(QLatin1String("refs/heads/")))
        co_return std::nullopt;
    // The name comes from configuration and later becomes part of a refspec, so git itself checks
    // its form.
    const QList<QString> refCheck{QStringLiteral("check-ref-format"), merge};
    run = co_await runner_->run(refCheck, true);
    if (run.exitCode != 0)
        co_return std::nullopt;
    // A remote may have several push addresses, and `--all` lists each of them. `--` keeps a
    // remote name that starts with a dash from being read as an option.
    const QList<QString> urlQuery{QStringLiteral("remote"), QStringLiteral("get-url"), QStringLiteral("--push"),
                                  QStringLiteral("--all"), QStringLiteral("--"), remote};
    run = co_await runner_->run(urlQuery, true);
    const QList<QString> urls = nonEmptyLines(run.stdout);
    if (run.exitCode != 0 || urls.isEmpty())
        co_return std::nullopt;
    co_return GitPushTarget{remote, merge, urls, githubHost_};
}

// The branch and HEAD must match in any case. Staging and committing also compare the staged
// listing, pushing the target. With `remote` set, a snapshot that has no push target is refused as
// `changed`.
QCoro::Task<void> GitWorkspaceService::validate(GitWorkspaceSnapshot snapshot, bool compareStaged, bool remote)
{
    GitWorkspaceSnapshot fresh;
    fresh = co_await read();
    if (fresh.branch != snapshot.branch || fresh.head != snapshot.head)
        throw GitWriteFailure(GitWriteFailureKind::changed);
    if (compareStaged && fresh.stagedRaw != snapshot.stagedRaw)
        throw GitWriteFailure(GitWriteFailureKind::changed);
    if (remote && !(snapshot.pushTarget && snapshot.pushTarget->sameAs(fresh.pushTarget)))
        throw GitWriteFailure(GitWriteFailureKind::changed);
}

// Judges the text alone and never looks at the disk.
bool GitWorkspaceService::isSafePath(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return false;
    // Cleaning first catches other spellings: "./.git/config" becomes ".git/config" and is
    // refused.
    const QString normalised = QDir::cleanPath(path);
    if (normalised == QLatin1String(".") || normalised == QLatin1String(".git") || normalised.startsWith(QLatin1String(".git/")))
        return false;
    // Refuses a leading slash or backslash, and drive forms such as "C:" or "C:\x", whatever the
    // platform.
    static const QRegularExpression windowsAbsolute(QStringLiteral(R"(^(?:[/\\]|[A-Za-z]:(?:[/\\]|$)))"));
    if (windowsAbsolute.match(path).hasMatch())
        return false;
    // Compares whole segments: "a/../b" and "a\..\b" are refused, while "a..b" passes.
    static const QRegularExpression separators(QStringLiteral(R"([/\\])"));
    return !path.split(separators).contains(QStringLiteral(".."));
}

QCoro::Task<void> GitWorkspaceService::stage(GitWorkspaceSnapshot snapshot, QString path, bool staged)
{
    if (!isSafePath(path))
        throw GitWriteFailure(GitWriteFailureKind::changed);
    co_await validate(snapshot, true, false);
    QList<QString> command;
    // `restore --staged` takes the old content from HEAD and so needs a commit. Before the first
    // one, `rm --cached` drops the index entry and leaves the file on disk; `--force` lets it do
    // so even if the file has changed since it was staged.
    if (!staged)
        command = {QStringLiteral("add"), QStringLiteral("--"), path};
    else if (snapshot.head)
        command = {QStringLiteral("restore"), QStringLiteral("--staged"), QStringLiteral("--"), path};
    else
        command = {QStringLiteral("rm"), QStringLiteral("--cached"), QStringLiteral("--force"), QStringLiteral("--"), path};
    core::ProcessRunResult run;
    run = co_await runner_->run(command, false);
}

QCoro::Task<GitPushed> GitWorkspaceService::push(GitWorkspaceSnapshot snapshot)
{
    if (!snapshot.pushTarget)
        throw GitWriteFailure(GitWriteFailureKind::remoteMissing);
    if (!snapshot.head || !snapshot.branch)
        throw GitWriteFailure(GitWriteFailureKind::detached);
    // Staged changes are left out of the comparison because they are not part of what a push
    // sends.
    co_await validate(snapshot, false, true);
    const GitPushTarget target = *snapshot.pushTarget;
    const QString head = *snapshot.head;
    // The source is the commit id from the snapshot, not the branch name, so a commit made in the
    // meantime is not sent along. The mirror setting is overridden because git does not combine
    // mirroring with a refspec. The tag and submodule options keep the push to this one ref.
    const QList<QString> command{QStringLiteral("-c"),
                                 QStringLiteral("remote.%1.mirror=false").arg(target.remote),
                                 QStringLiteral("push"),
                                 QStringLiteral("--no-force"),
                                 QStringLiteral("--no-mirror"),
                                 QStringLiteral("--no-follow-tags"),
                                 QStringLiteral("--recurse-submodules=no"),
                                 QStringLiteral("--porcelain"),
                                 QStringLiteral("--"),
                                 target.remote,
                                 head + QLatin1Char(':') + target.merge};
    core::ProcessRunResult run;
    run = co_await runner_->run(command, true);
    if (run.exitCode != 0)
        throw GitWriteFailure(gitFailureKindOf(run.stdout, run.stderr));

    // Porcelain lines: flag, "<source>:<destination>", summary, separated by tabs.
    QList<QList<QString>> refLines;
    // Lines such as "To <url>" and "Done" have fewer than three fields and drop out. A remote with
    // several push addresses can give one matching line for each.
    for (const QString& line : run.stdout.split(QLatin1Char('\n'))) {
        const QList<QString> fields = line.split(QLatin1Char('\t'));
        if (fields.size() >= 3 && fields.at(1).endsWith(QLatin1Char(':') + target.merge))
            refLines.append(fields);
    }
    // Starts false when no line matched, so missing output is not reported as up to date;
    // otherwise each line must carry the "=" flag.
    bool upToDate = !refLines.isEmpty();
    for (const QList<QString>& fields : refLines)
        upToDate = upToDate && fields.at(0) == QLatin1String("=");

    std::optional<int> commits;
    // A summary "1a2b3c4..5d6e7f8" gives 1a2b3c4 as the old remote commit. "[new branch]" and the
    // three-dot form of a forced update do not match, and the count stays unknown.
    static const QRegularExpression range(QStringLiteral(R"(^([0-9a-f]+)\.\.[0-9a-f]+$)"));
    const QRegularExpressionMatch match = refLines.size() == 1 ? range.match(refLines.first().at(2)) : QRegularExpressionMatch();
    // With several addresses the old commits may differ, so one count would not describe the push.
    if (target.urls.size() == 1 && match.hasMatch()) {
        const QString first = match.captured(1);
        commits = co_await pushedCommits(first, head);
    }
    co_return GitPushed{snapshot, commits, upToDate};
}

QCoro::Task<std::optional<int>> GitWorkspaceService::pushedCommits(QString first, QString head)
{
    // Counts the commits reachable from `head` but not from `first`: three new commits in a row
    // give 3. The closing `--` marks the range as a revision, not a file name.
    const QList<QString> count{QStringLiteral("rev-list"), QStringLiteral("--count"), first + QStringLiteral("..") + head,
                               QStringLiteral("--")};
    // The push is done: a count that cannot be had is no failure of it.
    QCoro::Task<core::ProcessRunResult> counting = runner_->run(count, true);
    std::optional<core::ProcessRunResult> run;
    run = co_await unlessGitFailed(std::move(counting));
    if (!run || run->exitCode != 0)
        co_return std::nullopt;
    bool isNumber = false;
    const int commits = run->stdout.trimmed().toInt(&isNumber);
    // Unreadable output gives no count, rather than the 0 that `toInt` returns on failure.
    co_return isNumber ? std::optional<int>(commits) : std::nullopt;
}

} // namespace varnel::source_control_app
