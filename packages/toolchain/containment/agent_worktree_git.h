#pragma once
// Runs git for the program itself on a worktree an agent works in. Nothing the agent could have
// written decides which repository git opens or makes git start a program: the git folder and work tree
// are named explicitly from the program's facts (checked against the worktree's pointers first), the
// file-system monitor and hooks are off, every filter driver the configuration defines is emptied,
// submodules are not entered, no signature is checked, and diff, show and log neither call external
// diff programs nor convert text.

#include "core/contract/process_launcher.h"
#include "toolchain/containment/agent_worktree.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>

namespace varnel::toolchain {

class AgentWorktreeGit {
public:
    AgentWorktreeGit(std::shared_ptr<core::ProcessLauncher> launcher, QString worktree, AgentWorktree facts);

    // Runs "git <arguments…>" in the worktree to completion. Raises StateError, and runs nothing, when
    // the worktree's pointers disagree with the facts or the configuration cannot be read.
    QCoro::Task<core::RawProcessRunResult> run(QList<QString> arguments) const;

private:
    core::ProcessLaunchRequest request(const QList<QString>& arguments) const;

    std::shared_ptr<core::ProcessLauncher> launcher_;
    QString worktree_;
    AgentWorktree facts_;
};

} // namespace varnel::toolchain
