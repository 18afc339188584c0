#include "toolchain/containment/agent_worktree_git.h"

#include "base/failures.h"
#include "toolchain/containment/git_admin_folders.h"

#include <QSet>

namespace varnel::toolchain {

namespace {

// Commands that would otherwise run a configured diff program or text conversion.
const QSet<QString> diffCommands{QStringLiteral("diff"), QStringLiteral("show"), QStringLiteral("log")};

// The filter drivers that the configuration names, from "git config --list --name-only -z".
QList<QString> filterDrivers(const QByteArray& names)
{
    QList<QString> drivers;
    for (const QByteArray& entry : names.split('\0')) {
        const QString name = QString::fromUtf8(entry).trimmed();
        if (!name.startsWith(QLatin1String("filter.")))
            continue;
        const qsizetype last = name.lastIndexOf(QLatin1Char('.'));
        if (last <= 7)
            continue;
        const QString driver = name.mid(7, last - 7);
        // A name git's "-c" cannot express cannot be emptied: refuse rather than run it.
        if (driver.contains(QLatin1Char('=')) || driver.contains(QLatin1Char('\n')))
            throw varnel::StateError(QStringLiteral("git 설정의 필터 이름을 비울 수 없어 실행하지 않았다: ") + driver);
        if (!drivers.contains(driver))
            drivers.append(driver);
    }
    return drivers;
}

} // namespace

AgentWorktreeGit::AgentWorktreeGit(std::shared_ptr<core::ProcessLauncher> launcher, QString worktree, AgentWorktree facts)
    : launcher_(std::move(launcher)), worktree_(std::move(worktree)), facts_(std::move(facts))
{
}

core::ProcessLaunchRequest AgentWorktreeGit::request(const QList<QString>& arguments) const
{
    const GitAdminFolders folders = GitAdminFolders::ofWorktree(worktree_, facts_);
    core::ProcessLaunchRequest out;
    out.executable = QStringLiteral("git");
    out.profile = core::SandboxProfile::humanTerminal;
    out.workingDirectory = folders.workTree;
    // "/dev/null/<hook>" can never exist, whoever writes where.
    // Submodules are never entered: a repository the agent made inside its worktree has a
    // configuration of its own, which nothing here empties.
    out.arguments = {QStringLiteral("--git-dir=") + folders.gitDir, QStringLiteral("--work-tree=") + folders.workTree,
                     QStringLiteral("-c"), QStringLiteral("core.fsmonitor=false"), QStringLiteral("-c"),
                     QStringLiteral("core.hooksPath=/dev/null"), QStringLiteral("-c"), QStringLiteral("diff.ignoreSubmodules=all"),
                     QStringLiteral("-c"), QStringLiteral("submodule.recurse=false")};
    out.arguments += arguments;
    return out;
}

QCoro::Task<core::RawProcessRunResult> AgentWorktreeGit::run(QList<QString> arguments) const
{
    core::ProcessLaunchRequest listing = request({QStringLiteral("config"), QStringLiteral("--list"), QStringLiteral("--name-only"),
                                                  QStringLiteral("-z")});
    const core::RawProcessRunResult names = co_await launcher_->runRaw(std::move(listing));
    if (names.exitCode != 0)
        throw varnel::StateError(QStringLiteral("git 설정을 읽지 못해 실행하지 않았다: ") + QString::fromUtf8(names.stderr).trimmed());

    QList<QString> full;
    for (const QString& driver : filterDrivers(names.stdout)) {
        for (const char* command : {"clean", "smudge", "process"})
            full += {QStringLiteral("-c"), QStringLiteral("filter.%1.%2=").arg(driver, QLatin1String(command))};
        full += {QStringLiteral("-c"), QStringLiteral("filter.%1.required=false").arg(driver)};
    }
    if (!arguments.isEmpty()) {
        // Nor does a signature check start the configured signing program.
        full += {QStringLiteral("-c"), QStringLiteral("log.showSignature=false")};
        full.append(arguments.takeFirst());
        if (diffCommands.contains(full.last()))
            full += {QStringLiteral("--no-ext-diff"), QStringLiteral("--no-textconv")};
    }
    full += arguments;
    // The pointers are checked again: the agent may still be running.
    co_return co_await launcher_->runRaw(request(full));
}

} // namespace varnel::toolchain
