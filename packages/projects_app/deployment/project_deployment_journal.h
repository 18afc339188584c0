#pragma once
// The project's deployment request journal, `.varnel/editor/deployment-journal.json`: every request
// is written down before it is dispatched and what became of it afterwards, so that after a crash or a
// lost answer the program finds the same run again instead of deploying twice, and an environment
// never has two unresolved requests.
//
// Every operation reads the file, acts and saves, one transaction at a time per project: in this
// process by a queue per canonical project folder, between program instances by an exclusive lock on
// `.varnel/editor/deployment-journal.lock` that fails at once while another instance holds it. The
// kernel drops the lock of a process that died, so a crash never leaves a stale lock behind.
#include "base/clock.h"
#include "projects_app/deployment/deployment_intent.h"
#include "projects_app/deployment/deployment_observation.h"

#include <QCoroTask>
#include <QString>
#include <optional>
#include <vector>

namespace varnel::projects_app {

inline constexpr char kDeploymentJournalPath[] = ".varnel/editor/deployment-journal.json";
inline constexpr char kDeploymentJournalLockPath[] = ".varnel/editor/deployment-journal.lock";
inline constexpr qint64 kMaxDeploymentJournalBytes = 262144;
inline constexpr int kMaxDeploymentJournalRequests = 100;

// An unresolved request: still pending (no run yet) or accepted with its run.
struct PendingDeployment {
    DeploymentIntent intent;
    std::optional<qint64> runId;
};

class ProjectDeploymentJournal {
public:
    explicit ProjectDeploymentJournal(QString root, const Clock& clock = SystemClock::instance());

    // Every broken precondition, unreadable or oversize file and unapplied write fails with
    // DeploymentFailure `journal` and leaves the file as it was. File-system errors while making the
    // folders or taking the lock reach the caller as they are.

    // Appends the request as pending; refuses a request id already present and a second unresolved
    // request of the environment. The oldest resolved request goes when the list would exceed 100.
    QCoro::Task<void> begin(DeploymentIntent intent);
    // Marks the request accepted with its run; the same run may be attached again, another may not.
    QCoro::Task<void> attachRun(DeploymentIntent intent, qint64 runId);
    // Marks an accepted request verified by an observation no older than 30 s of its own run that
    // succeeded or was rolled back.
    QCoro::Task<void> acknowledge(DeploymentObservation observation);
    // Marks a pending request without a run rejected; an already rejected one is left as it is.
    QCoro::Task<void> reject(DeploymentIntent intent);
    // The unresolved requests in file order; without a journal file at once, taking neither queue nor lock.
    QCoro::Task<std::vector<PendingDeployment>> pending();

private:
    QString root_;
    const Clock& clock_;
};

} // namespace varnel::projects_app
