/*
 * Runs two git commands against one workspace root and turns their outcomes into values. Each read
 * first looks for a `.git` entry, so a folder without one is answered without starting a process,
 * then builds a request from a fixed argument list and awaits the launcher. Launcher exceptions
 * and a nonzero exit code are handled separately, and output is interpreted only after exit code
 * 0.
 */
#include "workspace/git/git_status_service.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "core/contract/process_start_error.h"
#include "workspace/git/git_command.h"
#include "workspace/git/porcelain_status.h"

#include <QDir>

namespace varnel::workspace {

namespace {

const QList<QString>& statusArguments()
{
    // `-z` ends each path with NUL and turns off quoting, which the parser's split relies on.
    // `--no-renames` makes git report a move as separate entries, with no source path after them.
    static const QList<QString> arguments{QStringLiteral("--no-optional-locks"), QStringLiteral("status"),
                                          QStringLiteral("--porcelain=v1"), QStringLiteral("-z"), QStringLiteral("--no-renames")};
    return arguments;
}

const QList<QString>& branchArguments()
{
    static const QList<QString> arguments{QStringLiteral("--no-optional-locks"), QStringLiteral("symbolic-ref"), QStringLiteral("--quiet"),
                                          QStringLiteral("--short"), QStringLiteral("HEAD")};
    return arguments;
}

bool isUsableBranchName(const QString& name)
{
    if (name.isEmpty())
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c.unicode() <= 0x20 || c.unicode() == 0x7f; });
}

GitStatus unavailableAfterExit(const core::RawProcessRunResult& result)
{
    // git's complaint is only shown, so a name in it that is not UTF-8 is replaced rather than lost.
    const QString complaint = QString::fromUtf8(result.stderr).trimmed();
    if (!complaint.isEmpty())
        return GitStatusUnavailable{complaint};
    return GitStatusUnavailable{QStringLiteral("git status 가 %1 로 끝났습니다").arg(result.exitCode)};
}

} // namespace

GitStatusService::GitStatusService(std::shared_ptr<core::ProcessLauncher> launcher, const QString& rootDirectory)
    : launcher_(std::move(launcher)), root_(QDir::cleanPath(QDir(rootDirectory).absolutePath()))
{
}

bool GitStatusService::holdsGitEntry() const
{
    // Linked worktrees and submodules have a `.git` file instead of a folder, so both types count.
    // Only the root itself is checked: a subfolder of a repository is answered as not a
    // repository.
    const auto type = varnel::posix::statFollow(root_ + QStringLiteral("/.git")).type;
    return type == varnel::posix::EntryType::directory || type == varnel::posix::EntryType::file;
}

QCoro::Task<GitStatus> GitStatusService::read() const
{
    if (!holdsGitEntry())
        co_return GitStatusNotRepository{};
    core::ProcessLaunchRequest request = gitCommand(root_, statusArguments());
    core::RawProcessRunResult result;
    try {
        result = co_await launcher_->runRaw(std::move(request));
    } catch (const core::ProcessStartError& error) {
        co_return GitStatusUnavailable{error.message().isEmpty() ? QStringLiteral("git 을 실행하지 못했습니다") : error.message()};
    } catch (...) {
        co_return GitStatusUnavailable{varnel::currentExceptionText(std::current_exception())};
    }
    if (result.exitCode != 0)
        co_return unavailableAfterExit(result);
    co_return GitStatusChanges{parsePorcelainStatus(result.stdout)};
}

QCoro::Task<std::optional<QString>> GitStatusService::readBranch() const
{
    if (!holdsGitEntry())
        co_return std::nullopt;
    core::ProcessLaunchRequest request = gitCommand(root_, branchArguments());
    core::ProcessRunResult result;
    try {
        result = co_await launcher_->run(std::move(request));
    } catch (...) {
        co_return std::nullopt;
    }
    // With `--quiet`, git exits nonzero without a message when HEAD is detached.
    if (result.exitCode != 0)
        co_return std::nullopt;
    // git ends the name with a line feed. Trimming has to come first, or the check for characters
    // up to 0x20 would refuse every name.
    const QString name = result.stdout.trimmed();
    if (!isUsableBranchName(name))
        co_return std::nullopt;
    co_return name;
}

} // namespace varnel::workspace
