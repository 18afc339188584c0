/*
 * Gives each team task a git worktree and branch of its own and takes the worktree away again
 * under checks. Path and branch follow from the run and task ids, so prepare(), the lookups and
 * the removal arrive at the same names without sharing state. Commands on the repository go
 * through git(), those inside a task's worktree through worktreeGit(), which first has
 * worktreeFacts() find the worktree's admin folder. gitScope() has to be taken before the tool
 * starts and restoreGitScope() called after it has ended. Removal checks, stashes if asked to,
 * checks again and only then deletes.
 */
#include "agent_team_app/run_engine/agent_team_executor.h"

#include "agent_team_app/run_engine/agent_output_judgement.h"
#include "agent_team_app/run_engine/agent_team_storage.h"
#include "agent_team_app/run_engine/worktree_has_changes.h"
#include "base/failures.h"
#include "base/iso_time.h"
#include "base/posix_file.h"
#include "toolchain/containment/agent_worktree_git.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace varnel::agent_team_app {

namespace {

// Works on the text alone: "/a/./b/../c" becomes "/a/c", and symbolic links are not resolved.
QString normalisedAbsolute(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

QString gitFailure(const QString& name, const QByteArray& standardError)
{
    return QStringLiteral("Git ") + name + QStringLiteral(": ") + QString::fromUtf8(standardError);
}

// One record of "worktree list --porcelain -z": its fields.
QList<QList<QString>> worktreeRecords(const QString& listing)
{
    QList<QList<QString>> records;
    // With -z each field ends in one NUL and each record in another, so "worktree /r", "HEAD abc",
    // then an empty field make one record. Two NULs in a row therefore separate records.
    for (const QString& record : listing.split(QString(2, QChar(u'\0')), Qt::SkipEmptyParts)) {
        QList<QString> fields = record.split(QChar(u'\0'), Qt::SkipEmptyParts);
        if (!fields.isEmpty())
            records.append(fields);
    }
    return records;
}

// A bare field such as "detached" gives an empty string and a missing one gives nothing, so
// callers test for presence, not for content. "locked in use" gives "in use". The space in the
// prefix keeps a longer field name from matching.
std::optional<QString> fieldValue(const QList<QString>& record, const QString& name)
{
    for (const QString& field : record) {
        if (field == name)
            return QString();
        if (field.startsWith(name + QLatin1Char(' ')))
            return field.mid(name.size() + 1);
    }
    return std::nullopt;
}

} // namespace

AgentTeamExecutor::AgentTeamExecutor(Options options) : options_(std::move(options)) {}

// Run "r1" and task "t2" give "varnel/team/r1/t2". The branches of one run thus share a folder
// under refs/heads, on which gitScope() builds.
QString AgentTeamExecutor::branchOf(const QString& runId, const QString& taskId)
{
    return QStringLiteral("varnel/team/") + runId + QLatin1Char('/') + taskId;
}

QString AgentTeamExecutor::bounded(const QString& text) { return boundedAgentOutput(text); }

std::optional<QString> AgentTeamExecutor::resultError(settings_app::CodingAgent provider, const QString& standardOutput, int exitCode)
{
    return agentResultError(provider, standardOutput, exitCode);
}

QString AgentTeamExecutor::worktreePathOf(const QString& runId, const QString& taskId) const
{
    return options_.worktrees + QLatin1Char('/') + runId + QLatin1Char('/') + taskId;
}

// Hooks and the fsmonitor program would run as children of this git, so both are switched off by
// -c, which outranks the repository's own config. A non-zero exit becomes a StateError with git's
// standard error; the output comes back trimmed.
QCoro::Task<QString> AgentTeamExecutor::git(QString workingDirectory, QList<QString> arguments)
{
    core::ProcessLaunchRequest request;
    request.executable = QStringLiteral("git");
    request.profile = core::SandboxProfile::humanTerminal;
    // A task's agent can write the repository's common folder, hooks included.
    request.arguments = QList<QString>{QStringLiteral("-c"), QStringLiteral("core.fsmonitor=false"), QStringLiteral("-c"),
                                       QStringLiteral("core.hooksPath=/dev/null")} +
                        arguments;
    request.workingDirectory = workingDirectory;
    request.terminal = false;
    const core::RawProcessRunResult result = co_await options_.launcher->runRaw(std::move(request));
    if (result.exitCode != 0)
        throw StateError(gitFailure(arguments.value(0), result.stderr));
    co_return QString::fromUtf8(result.stdout).trimmed();
}

QCoro::Task<toolchain::AgentWorktree> AgentTeamExecutor::worktreeFacts(TeamRunSnapshot run, TeamTaskSnapshot task)
{
    QList<QString> commonArguments{QStringLiteral("rev-parse"), QStringLiteral("--path-format=absolute"), QStringLiteral("--git-common-dir")};
    // Asked of the repository rather than the worktree, whose .git file the agent could have
    // changed.
    const QString common = co_await git(run.repositoryPath, std::move(commonArguments));
    // Git names a worktree's admin folder after the worktree's folder, numbered when taken; the one
    // whose "gitdir" names this worktree is it. The agent's own pointers are checked against it later.
    const QString worktree = task.worktreePath.value_or(worktreePathOf(run.id, task.id));
    // Git may have noted the path as given or with links resolved. If "/a" links to "/b", both
    // "/a/r1/t2/.git" and "/b/r1/t2/.git" count as this worktree.
    QList<QString> places{normalisedAbsolute(worktree) + QStringLiteral("/.git")};
    if (posix::statFollow(worktree).exists())
        places.append(posix::realPath(worktree) + QStringLiteral("/.git"));
    QList<QString> names;
    const QString admin = common + QStringLiteral("/worktrees");
    // Neither this folder nor a gitdir file is followed if it is a link, so the facts come only
    // from real entries in the common folder.
    if (posix::statNoFollow(admin).type == posix::EntryType::directory) {
        for (const posix::NamedEntry& entry : posix::listEntries(admin)) {
            if (entry.type != posix::EntryType::directory)
                continue;
            const QString gitdir = admin + QLatin1Char('/') + entry.name + QStringLiteral("/gitdir");
            if (posix::statNoFollow(gitdir).type != posix::EntryType::file)
                continue;
            if (places.contains(QDir::cleanPath(QString::fromUtf8(posix::readFile(gitdir)).trimmed())))
                names.append(entry.name);
        }
    }
    // No match means that git doesn't know the worktree, and several leave open which one it is.
    // Both are refused.
    if (names.size() != 1)
        throw StateError(QStringLiteral("워크트리의 Git 정보를 확인하지 못했습니다: ") + worktree);
    const toolchain::AgentWorktree facts{common, names.first(), task.branch.value_or(branchOf(run.id, task.id))};
    // A side effect that callers count on: prepare() calls this method for nothing else, and
    // removeWorktree() has to undo it after its last check.
    if (options_.knownWorktrees)
        options_.knownWorktrees->add(worktree, facts);
    co_return facts;
}

// Notes what the tool must leave alone: the worktree's HEAD and the names beside its branch, in
// the refs and in their logs.
QCoro::Task<AgentTeamExecutor::GitScope> AgentTeamExecutor::gitScope(TeamRunSnapshot run, TeamTaskSnapshot task)
{
    toolchain::AgentWorktree facts;
    facts = co_await worktreeFacts(run, task);
    GitScope scope;
    scope.headPath = facts.repositoryGitDir + QStringLiteral("/worktrees/") + facts.name + QStringLiteral("/HEAD");
    // If HEAD is missing or not a plain file, head stays empty, and a later restore writes the
    // task's own branch instead.
    if (posix::statNoFollow(scope.headPath).type == posix::EntryType::file)
        scope.head = posix::readFile(scope.headPath);
    scope.branch = facts.branch;
    // "varnel/team/r1/t2" gives "varnel/team/r1".
    const QString beside = facts.branch.section(QLatin1Char('/'), 0, -2);
    for (const char* area : {"/refs/heads/", "/logs/refs/heads/"}) {
        const QString folder = QDir::cleanPath(facts.repositoryGitDir + QString::fromLatin1(area) + beside);
        // A folder that doesn't exist yet counts as empty, so names that appear in it later are
        // new.
        const QList<QString> names = posix::statNoFollow(folder).type == posix::EntryType::directory ? posix::listNames(folder) : QList<QString>();
        scope.folders.append({folder, QSet<QString>(names.begin(), names.end())});
    }
    // Other tasks of the run may create their branches while this tool works. Without their names
    // here, the restore would delete those branches as the tool's doing.
    for (const TeamTaskSnapshot& other : run.tasks) {
        const QString branch = other.branch.value_or(branchOf(run.id, other.id));
        if (branch != facts.branch && branch.section(QLatin1Char('/'), 0, -2) == beside)
            scope.siblings.insert(branch.section(QLatin1Char('/'), -1));
    }
    co_return scope;
}

// Returns the paths it put back; an empty list means that nothing had to be. It never suspends,
// which lets execute() replace the tool's verdict in the same turn.
QList<QString> AgentTeamExecutor::restoreGitScope(const GitScope& scope)
{
    QList<QString> restored;
    const QByteArray own = "ref: refs/heads/" + scope.branch.toUtf8();
    static const QRegularExpression commit(QStringLiteral("^([0-9a-f]{40}|[0-9a-f]{64})$"));
    // Two forms of HEAD are accepted: the task's own branch, or a detached full commit id. "ref:
    // refs/heads/main" is neither and gets replaced.
    const auto kept = [&](const QByteArray& head) { return head.trimmed() == own || commit.match(QString::fromLatin1(head.trimmed())).hasMatch(); };
    // A link in place of HEAD is replaced whatever it points to.
    const bool plain = posix::statNoFollow(scope.headPath).type == posix::EntryType::file;
    if (!plain || !kept(posix::readFile(scope.headPath))) {
        // Removed first: a link in its place must not carry the write elsewhere.
        posix::removeFile(scope.headPath);
        // The noted HEAD is reused only if it passes the same test; otherwise the own branch is
        // written.
        posix::writeFileSynced(scope.headPath, kept(scope.head) ? scope.head : own + '\n');
        restored.append(scope.headPath);
    }
    const QString leaf = scope.branch.section(QLatin1Char('/'), -1);
    for (const auto& [folder, before] : scope.folders) {
        if (posix::statNoFollow(folder).type != posix::EntryType::directory)
            continue;
        for (const posix::NamedEntry& entry : posix::listEntries(folder)) {
            const QString& name = entry.name;
            // Git's lock files belong to the name they lock. With leaf "t2", sibling "t3" and "t1"
            // noted before, the entries "t1", "t2", "t2.lock" and "t3" stay, while a new "x" is
            // removed.
            const QString stem = name.endsWith(QLatin1String(".lock")) ? name.chopped(5) : name;
            if (before.contains(name) || stem == leaf || scope.siblings.contains(stem))
                continue;
            const QString path = folder + QLatin1Char('/') + name;
            if (entry.type == posix::EntryType::directory)
                QDir(path).removeRecursively();
            else
                posix::removeFile(path);
            restored.append(path);
        }
    }
    return restored;
}

// Finds the facts anew for each command. The name serves only the error message, because the
// arguments have been moved away by then.
QCoro::Task<QString> AgentTeamExecutor::worktreeGit(TeamRunSnapshot run, TeamTaskSnapshot task, QList<QString> arguments, QString name)
{
    toolchain::AgentWorktree facts;
    facts = co_await worktreeFacts(run, task);
    const toolchain::AgentWorktreeGit safe(options_.launcher, task.worktreePath.value_or(QString()), facts);
    const core::RawProcessRunResult result = co_await safe.run(std::move(arguments));
    if (result.exitCode != 0)
        throw StateError(gitFailure(name, result.stderr));
    co_return QString::fromUtf8(result.stdout).trimmed();
}

// Accepts a path inside the repository and returns its top folder with the current commit.
// Worktrees start from that commit, so uncommitted or untracked files would be missing from them;
// hence the refusal.
QCoro::Task<AgentTeamExecutor::RunBase> AgentTeamExecutor::inspect(QString path)
{
    QList<QString> topLevelArguments{QStringLiteral("rev-parse"), QStringLiteral("--show-toplevel")};
    const QString topLevel = co_await git(path, std::move(topLevelArguments));
    QList<QString> statusArguments{QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=normal")};
    const QString status = co_await git(topLevel, std::move(statusArguments));
    if (!status.isEmpty())
        throw StateError(QStringLiteral("커밋하지 않은 변경이 있습니다. 커밋하거나 보관한 뒤 시작하세요."));
    // Fails in a repository without commits, so a run can't start there.
    QList<QString> headArguments{QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("HEAD")};
    const QString baseSha = co_await git(topLevel, std::move(headArguments));
    co_return RunBase{baseSha, topLevel};
}

QCoro::Task<AgentTeamExecutor::TaskWorktree> AgentTeamExecutor::prepare(TeamRunSnapshot run, TeamTaskSnapshot task)
{
    const QString branch = branchOf(run.id, task.id);
    const QString path = worktreePathOf(run.id, task.id);
    AgentTeamStorage(options_.worktrees).createRunDirectory(run.id);
    // Not following links: git would otherwise create the worktree wherever a dangling link points.
    if (posix::statNoFollow(path).exists())
        throw StateError(QStringLiteral("작업 폴더가 이미 있습니다: ") + path);
    // Starts from the run's stored commit, not the present HEAD, so the tasks of a run share one
    // base. -b fails if the branch already exists.
    QList<QString> arguments{QStringLiteral("worktree"), QStringLiteral("add"), QStringLiteral("-b"), branch, path, run.baseSha};
    co_await git(run.repositoryPath, std::move(arguments));
    // Called for its registration only; the facts are dropped. The given task has no path or
    // branch yet, so a copy carries them.
    if (options_.knownWorktrees) {
        // Named: this compiler destroys a braced temporary inside a co_await twice.
        TeamTaskSnapshot made = task.copyWith({.worktreePath = path, .branch = branch});
        co_await worktreeFacts(run, std::move(made));
    }
    co_return TaskWorktree{branch, path};
}

// Answers true if git may remove the worktree and false if nothing is left to remove. Other cases
// throw; WorktreeHasChanges is the one removeWorktree() can resolve by stashing.
QCoro::Task<bool> AgentTeamExecutor::checkWorktreeRemoval(TeamRunSnapshot run, TeamTaskSnapshot task, bool force)
{
    if (isActive(task.status))
        throw StateError(QStringLiteral("실행 중인 작업을 먼저 중지해 주세요."));
    if (!task.worktreePath)
        co_return false;
    const QString path = *task.worktreePath;
    const QString root = normalisedAbsolute(options_.worktrees);
    const QString expected = normalisedAbsolute(worktreePathOf(run.id, task.id));
    // An id such as ".." or "a/b" could lead the path out of the root, and the stored path must
    // equal the one built from the ids.
    static const QRegularExpression safeId(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]*$"));
    if (!safeId.match(run.id).hasMatch() || !safeId.match(task.id).hasMatch() || !expected.startsWith(root + QLatin1Char('/')) ||
        normalisedAbsolute(path) != expected)
        throw StateError(QStringLiteral("이 앱이 만든 워크트리만 정리할 수 있습니다."));
    // Only the root is resolved; the ids are appended as they are. If the run or task folder has
    // become a link, its real path differs from this one and is refused further down.
    const QString resolvedRoot = posix::statFollow(root).exists() ? posix::realPath(root) : root;
    const QString resolvedExpected = resolvedRoot + QLatin1Char('/') + run.id + QLatin1Char('/') + task.id;

    QList<QString> listArguments{QStringLiteral("worktree"), QStringLiteral("list"), QStringLiteral("--porcelain"), QStringLiteral("-z")};
    const QString listing = co_await git(run.repositoryPath, std::move(listArguments));
    std::optional<QList<QString>> record;
    for (const QList<QString>& candidate : worktreeRecords(listing)) {
        const std::optional<QString> named = fieldValue(candidate, QStringLiteral("worktree"));
        if (!named || named->isEmpty())
            continue;
        const QString place = normalisedAbsolute(*named);
        if (place == expected || place == resolvedExpected)
            record = candidate;
    }
    // Applies with force too, as does the test for detached commits.
    if (record && fieldValue(*record, QStringLiteral("locked")))
        throw StateError(QStringLiteral("잠긴 워크트리는 정리할 수 없습니다. 잠금을 먼저 해제해 주세요."));
    if (record && fieldValue(*record, QStringLiteral("detached"))) {
        // Removing a worktree whose detached HEAD no ref contains would lose those commits for good.
        const QString head = fieldValue(*record, QStringLiteral("HEAD")).value_or(QString());
        QList<QString> containing{QStringLiteral("for-each-ref"), QStringLiteral("--contains"), head};
        const QString refs = co_await git(run.repositoryPath, std::move(containing));
        if (refs.isEmpty())
            throw StateError(QStringLiteral("브랜치에 없는 커밋이 있어 워크트리를 정리하지 않았습니다. 커밋을 브랜치에 올린 뒤 다시 시도해 주세요."));
    }

    // A registered worktree without a folder still gives true, so git can clear its entry. A
    // folder without registration is refused rather than deleted.
    const bool exists = posix::statNoFollow(path).exists();
    if (!record) {
        if (exists)
            throw StateError(QStringLiteral("등록된 워크트리가 아니므로 폴더를 삭제하지 않았습니다."));
        co_return false;
    }
    if (exists) {
        if (posix::realPath(path) != resolvedExpected)
            throw StateError(QStringLiteral("워크트리 경로가 변경되어 정리할 수 없습니다."));
        // Ignored files are listed as well, since removing the folder would delete them too.
        // Without quotepath=false, non-ASCII names would reach the user as escapes.
        QList<QString> statusArguments{QStringLiteral("-c"), QStringLiteral("core.quotepath=false"), QStringLiteral("status"),
                                       QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=all"), QStringLiteral("--ignored")};
        const QString status = co_await worktreeGit(run, task, std::move(statusArguments), QStringLiteral("-c"));
        if (!status.isEmpty() && !force)
            throw WorktreeHasChanges(status.split(QLatin1Char('\n')));
    }
    co_return true;
}

// Stashes, finds the stash by its message, then pins it under a reference of its own. If a later
// step fails it throws, so the worktree isn't removed on an unconfirmed backup.
QCoro::Task<QString> AgentTeamExecutor::stashWorktree(TeamRunSnapshot run, TeamTaskSnapshot task)
{
    // The time in microseconds tells this attempt's stash from that of an earlier one.
    const QString label = run.id + QLatin1Char('/') + task.id + QLatin1Char('/') + QString::number(epochMicros(nowTimestamp()));
    const QString message = QStringLiteral("varnel-backup/") + label;
    const QString reference = QStringLiteral("refs/varnel/worktree-backups/") + label;
    // --all takes untracked and ignored files along, the same set the check counts as changes, so
    // the second check can find the folder empty of them.
    QList<QString> pushArguments{QStringLiteral("stash"), QStringLiteral("push"), QStringLiteral("--all"), QStringLiteral("-m"), message};
    co_await worktreeGit(run, task, std::move(pushArguments), QStringLiteral("stash"));

    // Worktrees share one stash list, so it can be read from the repository. A line reads
    // "<commit> On <branch>: varnel-backup/r1/t2/<time>".
    QList<QString> listArguments{QStringLiteral("stash"), QStringLiteral("list"), QStringLiteral("--format=%H %gs")};
    const QString list = co_await git(run.repositoryPath, std::move(listArguments));
    QList<QString> matching;
    for (const QString& line : list.split(QLatin1Char('\n'))) {
        if (line.endsWith(QStringLiteral(": ") + message))
            matching.append(line);
    }
    // No match can mean that there was nothing to stash. Without exactly one, the commit to pin is
    // unknown.
    if (matching.size() != 1)
        throw StateError(QStringLiteral("보관 결과를 확인하지 못해 정리를 중단했습니다. Git stash에서 ") + message + QStringLiteral(" 를 확인해 주세요."));
    const QString commit = matching.first().section(QLatin1Char(' '), 0, 0);

    // The own reference keeps the commit reachable even if the stash entry is dropped later. If it
    // can't be made, the message names the commit instead.
    bool pinned = true;
    try {
        QList<QString> refArguments{QStringLiteral("update-ref"), reference, commit};
        co_await git(run.repositoryPath, std::move(refArguments));
    } catch (const VarnelError&) {
        pinned = false;
    }
    if (!pinned)
        throw StateError(QStringLiteral("보관 참조를 만들지 못해 정리를 중단했습니다. 변경 내용은 Git stash ") + commit + QStringLiteral(" 에 있습니다."));
    co_return reference;
}

// Returns the backup reference, or nothing if none was made. With force the check doesn't report
// changes, so no stash is made either.
QCoro::Task<std::optional<QString>> AgentTeamExecutor::removeWorktree(TeamRunSnapshot run, TeamTaskSnapshot task, bool force,
                                                                      bool preserveChanges)
{
    std::optional<QString> backup;
    bool removable = false;
    bool changed = false;
    try {
        removable = co_await checkWorktreeRemoval(run, task, force);
    } catch (const WorktreeHasChanges&) {
        // The caller gets the exception with the list of changes and can ask again with force or
        // preserveChanges.
        if (!preserveChanges)
            throw;
        changed = true;
    }
    if (changed) {
        backup = co_await stashWorktree(run, task);
    } else if (!removable) {
        co_return std::nullopt;
    }

    std::exception_ptr failure;
    try {
        // Stashing took time and changed the worktree, so every condition is tested again right
        // before the removal.
        const bool stillThere = co_await checkWorktreeRemoval(run, task, force);
        if (!stillThere)
            co_return backup;
        // Has to follow the check, which goes through worktreeFacts() and would register the
        // worktree again.
        if (options_.knownWorktrees)
            options_.knownWorktrees->remove(*task.worktreePath);
        QList<QString> arguments{QStringLiteral("worktree"), QStringLiteral("remove")};
        if (force)
            arguments.append(QStringLiteral("--force"));
        // After "--" git can't take the path for an option.
        arguments += {QStringLiteral("--"), *task.worktreePath};
        co_await git(run.repositoryPath, std::move(arguments));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Without a backup the exception passes on with its type intact. With one, the message has
        // to tell where the changes are, since the worktree no longer holds them.
        if (!backup)
            std::rethrow_exception(failure);
        throw StateError(QStringLiteral("변경 내용은 ") + *backup + QStringLiteral(" 에 보관했습니다. 정리는 완료하지 못했습니다.\n") +
                         currentExceptionText(failure));
    }
    co_return backup;
}

} // namespace varnel::agent_team_app
