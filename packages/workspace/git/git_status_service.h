#pragma once
// Reads the working-tree status and the current branch of one workspace root through git. Neither
// read fails: every problem is a result (or no branch). The service keeps nothing but the root, so
// both reads may run at the same time; git takes no optional locks, so a read does not contend with
// git commands the person runs meanwhile.

#include "core/contract/process_launcher.h"
#include "workspace/git/git_status.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace varnel::workspace {

class GitStatusService {
public:
    GitStatusService(std::shared_ptr<core::ProcessLauncher> launcher, const QString& rootDirectory);

    const QString& root() const { return root_; }

    QCoro::Task<GitStatus> read() const;
    // None on a detached HEAD, outside a repository, on any failure, and for a name with white space
    // or control characters.
    QCoro::Task<std::optional<QString>> readBranch() const;

private:
    bool holdsGitEntry() const;

    std::shared_ptr<core::ProcessLauncher> launcher_;
    QString root_;
};

} // namespace varnel::workspace
