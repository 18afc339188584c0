/*
 * Checks the outcome that a DeploymentObservation draws from a workflow run, its phases, the
 * receipt and the release that is live. An untouched Look holds full evidence of success; each
 * case spoils a part of it and asks the resulting observation for its outcome. A successful run
 * alone isn't enough: when evidence is missing, stale or contradictory, the outcome stays
 * awaitingEvidence. The second test covers how repeated phases are merged and how a single phase
 * is judged.
 */
#include "projects_app/deployment/deployment_observation.h"

#include "projects_app/tests/deployment/deployment_fixtures.h"

#include <functional>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using namespace deployment_fixtures;
using namespace std::chrono_literals;

TEST(DeploymentObservationTest, Outcome)
{
    using Change = std::function<void(Look&)>;
    // A release reading counts while it is 0 to 30 seconds old, both ends included: 31 seconds is
    // too old, and one microsecond after the observation is refused as well. A skipped upload
    // holds back a deploy, while a rollback may skip its preparation. Of the conclusions,
    // timed_out and action_required mean failure, but neutral or none leaves the outcome open.
    const struct {
        const char* what;
        Change change;
        DeploymentOutcome outcome;
    } cases[] = {
        {"full evidence", [](Look&) {}, DeploymentOutcome::succeeded},
        {"release still names the previous request", [](Look& l) { l.release->requestId = kPreviousRequest; },
         DeploymentOutcome::awaitingEvidence},
        {"no release", [](Look& l) { l.release.reset(); }, DeploymentOutcome::awaitingEvidence},
        {"no receipt", [](Look& l) { l.receipt.reset(); }, DeploymentOutcome::awaitingEvidence},
        {"release unhealthy", [](Look& l) { l.release->healthy = false; }, DeploymentOutcome::awaitingEvidence},
        {"release of another environment", [](Look& l) { l.release->environment = DeploymentEnvironment::staging; },
         DeploymentOutcome::awaitingEvidence},
        {"release of another repository", [](Look& l) { l.release->repository = QStringLiteral("acme/other"); },
         DeploymentOutcome::awaitingEvidence},
        {"release 30 s old", [](Look& l) { l.release->observedAt = kNow - 30s; }, DeploymentOutcome::succeeded},
        {"release 31 s old", [](Look& l) { l.release->observedAt = kNow - 31s; }, DeploymentOutcome::awaitingEvidence},
        {"release read after the observation", [](Look& l) { l.release->observedAt = kNow + 1us; }, DeploymentOutcome::awaitingEvidence},
        {"health not passed", [](Look& l) { l.receipt->healthPassed = false; }, DeploymentOutcome::awaitingEvidence},
        {"traffic not switched", [](Look& l) { l.setPhase(DeploymentPhase::switchTraffic, "skipped"); }, DeploymentOutcome::awaitingEvidence},
        {"receipt and release disagree", [](Look& l) { l.receipt->activeDigest = kPreviousDigest; }, DeploymentOutcome::awaitingEvidence},
        {"deploy with skipped upload", [](Look& l) { l.setPhase(DeploymentPhase::upload, "skipped"); }, DeploymentOutcome::awaitingEvidence},
        {"deploy without a build step", [](Look& l) { l.phases.erase(l.phases.begin()); }, DeploymentOutcome::awaitingEvidence},
        {"rollback with skipped preparation", [](Look& l) { l.rollbackOperation(); }, DeploymentOutcome::succeeded},
        {"rolled back", [](Look& l) { l.rolledBack(); }, DeploymentOutcome::rolledBack},
        {"rolled back but health passed",
         [](Look& l) {
             // A passed health check contradicts the rollback, so the run counts as an ordinary
             // failure.
             l.rolledBack();
             l.receipt->healthPassed = true;
         },
         DeploymentOutcome::failed},
        {"rolled back without an expected release",
         [](Look& l) {
             // With no expected release there is nothing the rollback could have returned to, so
             // it can't be confirmed.
             l.rolledBack();
             l.intent.expectedActiveSha.reset();
             l.intent.expectedActiveDigest.reset();
         },
         DeploymentOutcome::failed},
        {"rollback step did not succeed",
         [](Look& l) {
             // The phase is changed after rolledBack so that the failure is what remains.
             l.rolledBack();
             l.setPhase(DeploymentPhase::rollback, "failure");
         },
         DeploymentOutcome::failed},
        {"timed out", [](Look& l) { l.run.conclusion = QStringLiteral("timed_out"); }, DeploymentOutcome::failed},
        {"action required", [](Look& l) { l.run.conclusion = QStringLiteral("action_required"); }, DeploymentOutcome::failed},
        {"neutral", [](Look& l) { l.run.conclusion = QStringLiteral("neutral"); }, DeploymentOutcome::awaitingEvidence},
        {"no conclusion", [](Look& l) { l.run.conclusion.reset(); }, DeploymentOutcome::awaitingEvidence},
        {"cancelled", [](Look& l) { l.run.conclusion = QStringLiteral("cancelled"); }, DeploymentOutcome::cancelled},
        {"not completed",
         [](Look& l) {
             // The status decides that a run is still going. The conclusion is cleared only
             // because an unfinished run has none.
             l.run.status = QStringLiteral("in_progress");
             l.run.conclusion.reset();
         },
         DeploymentOutcome::running},
    };
    for (const auto& c : cases) {
        Look look;
        c.change(look);
        // Comparing the names makes a mismatch readable in the test output.
        EXPECT_EQ(toString(look.observation().outcome()), toString(c.outcome)) << c.what;
    }
}

TEST(DeploymentObservationTest, PhasesKeepTheOrderFound)
{
    Look look;
    // Health is reported twice. The merged list has two entries: health keeps its first place,
    // ahead of build, but carries the later success instead of the earlier failure.
    look.phases = {phase(DeploymentPhase::health, "failure"), phase(DeploymentPhase::build, "success"),
                   phase(DeploymentPhase::health, "success")};
    const DeploymentObservation observation = look.observation();
    ASSERT_EQ(observation.phases().size(), 2u);
    EXPECT_EQ(observation.phases()[0].phase, DeploymentPhase::health);
    EXPECT_TRUE(observation.phases()[0].succeeded());
    EXPECT_EQ(observation.phases()[1].phase, DeploymentPhase::build);
    // A phase that was not reported is a null pointer, so callers must check before reading it.
    EXPECT_EQ(observation.phase(DeploymentPhase::upload), nullptr);

    // Without a conclusion a phase has neither succeeded nor failed. A skipped one is neither as
    // well, so the two answers are not opposites of each other.
    const DeploymentPhaseObservation running{.phase = DeploymentPhase::build, .status = QStringLiteral("in_progress")};
    EXPECT_FALSE(running.succeeded() || running.failed());
    EXPECT_TRUE(phase(DeploymentPhase::check, "failure").failed());
    EXPECT_FALSE(phase(DeploymentPhase::check, "skipped").failed() || phase(DeploymentPhase::check, "skipped").succeeded());
}

} // namespace
} // namespace varnel::projects_app
