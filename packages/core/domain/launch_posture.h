#pragma once
// The decision for one coding-tool run: trusted (the tool may act on its own) or restricted, made from
// the recorded trust of the run's repository. Any doubt, including a failed lookup, means restricted.

#include "core/domain/repository_key.h"
#include "core/domain/workspace_trust.h"

#include <QCoroTask>
#include <functional>
#include <variant>

namespace varnel::core {

// `path` is the run's own folder (a task's worktree after resolving links).
struct TrustedLaunch {
    RepositoryKey repositoryKey;
    QString path;
    bool operator==(const TrustedLaunch&) const = default;
};

struct RestrictedLaunch {
    RepositoryKey repositoryKey;
    QString path;
    bool operator==(const RestrictedLaunch&) const = default;
};

using LaunchPosture = std::variant<TrustedLaunch, RestrictedLaunch>;

using TrustLookup = std::function<QCoro::Task<WorkspaceTrust>(RepositoryKey)>;

// Asks `trustOf` once; a lookup that throws or fails gives a restricted posture, unreported.
QCoro::Task<LaunchPosture> resolveLaunchPosture(QString path, RepositoryKey repositoryKey, TrustLookup trustOf);

// "TrustedLaunch(RepositoryKey(/r), /r/wt)" or "RestrictedLaunch(…)"
QString toString(const LaunchPosture& posture);
void PrintTo(const TrustedLaunch& posture, std::ostream* out);
void PrintTo(const RestrictedLaunch& posture, std::ostream* out);

} // namespace varnel::core
