/*
 * Supplies the shared values for the deployment tests: a consistent set of commits, digests and
 * ids, the intent fields built from them, and a Look that joins intent, run, phases, receipt and
 * release into one observation. A test changes members of a Look first and calls observation()
 * last, since the observation is built from what they hold at that moment. The times hang on the
 * fixed kNow, so results don't depend on the real clock. The failureOf helpers turn a thrown
 * DeploymentFailure into its kind for easy comparison.
 */
#pragma once
// A valid request to vary one field at a time.
#include "base/testing/run_task.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/deployment/deployment_intent.h"
#include "projects_app/deployment/deployment_observation.h"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace varnel::projects_app::deployment_fixtures {

// Each commit and digest repeats a different letter, so a value that ends up in the wrong field
// shows at once in a failed comparison. The lengths, 40 and 64 hex digits, fit the commit and
// digest patterns.
inline const QString kSource = QStringLiteral("a").repeated(40);
inline const QString kWorkflow = QStringLiteral("b").repeated(40);
inline const QString kPrevious = QStringLiteral("c").repeated(40);
inline const QString kDigest = QStringLiteral("sha256:") + QStringLiteral("d").repeated(64);
inline const QString kPreviousDigest = QStringLiteral("sha256:") + QStringLiteral("e").repeated(64);
inline const QString kRequestId = QStringLiteral("req_0123456789abcdefghij-");
inline const DeploymentConnection kConnection(QStringLiteral("acme/shop"), QStringLiteral("deploy.yml"), QStringLiteral("main"));

// Returns a new value on each call, so a test can change fields without touching what another test
// gets.
inline DeploymentIntentFields intentFields()
{
    return DeploymentIntentFields{
        .requestId = kRequestId,
        .connection = kConnection,
        .environment = DeploymentEnvironment::production,
        .sourceSha = kSource,
        .workflowSha = kWorkflow,
        .createdAt = *parseIso(u"2025-03-04T09:05:07.123456Z"),
        .operation = DeploymentOperation::deploy,
        .expectedActiveSha = kPrevious,
        .expectedActiveDigest = kPreviousDigest,
        .note = QStringLiteral("첫 출시"),
        .automaticRollback = true,
    };
}

using namespace std::chrono_literals;

inline const Timestamp kNow = *parseIso(u"2025-03-04T10:00:00Z");
inline const QString kPreviousRequest = QStringLiteral("prev_0123456789abcdefghij");

// The status is fixed to completed even for a "skipped" or "failure" conclusion; a phase that is
// still running has to be written out by hand.
inline DeploymentPhaseObservation phase(DeploymentPhase which, const char* conclusion)
{
    return DeploymentPhaseObservation{.phase = which, .status = QStringLiteral("completed"), .conclusion = QString::fromLatin1(conclusion)};
}

// Everything a deploy needs to count as succeeded; each case breaks or changes one thing.
struct Look {
    DeploymentIntentFields intent = intentFields();
    DeploymentRun run{.id = 9,
                      .runAttempt = 1,
                      .status = QStringLiteral("completed"),
                      .conclusion = QStringLiteral("success"),
                      .actorLogin = QStringLiteral("kim"),
                      .createdAt = kNow - 5min,
                      .htmlUrl = QUrl(QStringLiteral("https://github.com/acme/shop/actions/runs/9"))};
    // There is no rollback phase in a plain deploy, which is why rolledBack() appends one.
    std::vector<DeploymentPhaseObservation> phases{
        phase(DeploymentPhase::build, "success"),         phase(DeploymentPhase::check, "success"),
        phase(DeploymentPhase::upload, "success"),        phase(DeploymentPhase::switchTraffic, "success"),
        phase(DeploymentPhase::health, "success"),
    };
    // Active revision and digest equal the requested ones, which says that the new release is the
    // one being served.
    std::optional<DeploymentReceipt> receipt =
        DeploymentReceipt{.artifactDigest = kDigest, .activeRevision = kSource, .activeDigest = kDigest, .healthPassed = true};
    // The repository differs in letter case from the "acme/shop" of kConnection on purpose of the
    // default case: names have to be compared without regard to case for this Look to match.
    std::optional<DeploymentReleaseObservation> release = DeploymentReleaseObservation{
        .repository = QStringLiteral("ACME/Shop"),
        .environment = DeploymentEnvironment::production,
        .requestId = kRequestId,
        .sourceSha = kSource,
        .artifactDigest = kDigest,
        .healthy = true,
        .observedAt = kNow - 10s,
        .applicationUrl = QUrl(QStringLiteral("https://shop.example.com/")),
    };

    // Replaces the whole entry, status included. A phase that is not in the list is left out
    // silently, so it must be appended instead.
    void setPhase(DeploymentPhase which, const char* conclusion)
    {
        for (auto& p : phases) {
            if (p.phase == which)
                p = phase(which, conclusion);
        }
    }
    // A failed deploy whose workflow put the previous release back.
    void rolledBack()
    {
        // Run, phases, receipt and release change together so that they tell one story: the health
        // check failed and the previous commit and digest are active again. The release must hold
        // a value when this is called, so clear it only afterwards. A second call would append a
        // second rollback phase.
        run.conclusion = QStringLiteral("failure");
        setPhase(DeploymentPhase::health, "failure");
        phases.push_back(phase(DeploymentPhase::rollback, "success"));
        receipt = DeploymentReceipt{
            .artifactDigest = kDigest, .activeRevision = kPrevious, .activeDigest = kPreviousDigest, .rollbackVerified = true};
        release->requestId = kPreviousRequest;
        release->sourceSha = kPrevious;
        release->artifactDigest = kPreviousDigest;
    }
    // A rollback to the previous artifact that made nothing new.
    void rollbackOperation()
    {
        // Only the three producing phases become skipped; switching traffic and the health check
        // still succeed. The artifact digest named here is the one already in the receipt and
        // release, so those need no change.
        intent.operation = DeploymentOperation::rollback;
        intent.sourceArtifactDigest = kDigest;
        for (const DeploymentPhase which : {DeploymentPhase::build, DeploymentPhase::check, DeploymentPhase::upload})
            setPhase(which, "skipped");
    }
    // Leaves the Look unchanged, so one test can observe, alter a member and observe again.
    DeploymentObservation observation() const
    {
        return DeploymentObservation(DeploymentIntent(intent), run, phases, receipt, release, kNow);
    }
};

// A workflow file that keeps the deployment contract for every environment.
inline const QByteArray kWorkflowFile = R"(name: Deploy
run-name: "varnel-deploy:${{ inputs.request_id }}"
on:
  workflow_dispatch:
    inputs:
      request_id: {required: true, type: string}
      environment:
        required: true
        type: choice
        options: [development, staging, production]
      source_sha: {required: true, type: string}
      expected_workflow_sha: {required: true, type: string}
      operation: {required: true, type: string}
      artifact_digest: {required: true, type: string}
      expected_active_revision: {required: true, type: string}
      expected_active_digest: {required: true, type: string}
      note: {required: false, type: string}
      automatic_rollback: {required: true, type: boolean}
env:
  VARNEL_DEPLOYMENT_CONTRACT: varnel-deployment-v1
jobs:
  deploy:
    runs-on: ubuntu-latest
    steps:
      - name: "varnel:build"
        run: make build
)";

// The kind of the deployment failure the step ended with; none when it succeeded.
inline std::optional<DeploymentFailureKind> failureOf(const std::function<void()>& step)
{
    // Only DeploymentFailure is caught. Another exception passes through and fails the test
    // instead of being taken for success.
    try {
        step();
    } catch (const DeploymentFailure& failure) {
        return failure.kind();
    }
    return std::nullopt;
}

inline std::optional<DeploymentFailureKind> failureOf(QCoro::Task<void> task)
{
    // The task is captured by reference because std::function needs a copyable callable and a
    // QCoro task can only be moved. The step runs before this function returns, so the reference
    // stays valid.
    return failureOf([&] { varnel::testing::runTask(std::move(task)); });
}

} // namespace varnel::projects_app::deployment_fixtures
