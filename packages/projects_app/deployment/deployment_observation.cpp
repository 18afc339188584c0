/*
 * Judges how a deployment went from evidence gathered at one moment. The constructor reduces the
 * phases to one entry each, and outcome then weighs run, phases, receipt and release document
 * against the intent. Nothing is fetched or changed here, so a later state needs a new
 * observation. Evidence that is missing or contradictory never yields succeeded or rolledBack.
 */
#include "projects_app/deployment/deployment_observation.h"

#include <algorithm>
#include <chrono>

namespace varnel::projects_app {

DeploymentObservation::DeploymentObservation(DeploymentIntent intent, DeploymentRun run, std::vector<DeploymentPhaseObservation> phases,
                                             std::optional<DeploymentReceipt> receipt,
                                             std::optional<DeploymentReleaseObservation> release, Timestamp observedAt)
    : intent_(std::move(intent)), run_(std::move(run)), receipt_(std::move(receipt)), release_(std::move(release)), observedAt_(observedAt)
{
    // A replacement keeps the position of the entry it replaces: build, check, build becomes the
    // second build followed by check.
    for (DeploymentPhaseObservation& found : phases) {
        const auto same = std::find_if(phases_.begin(), phases_.end(), [&](const auto& kept) { return kept.phase == found.phase; });
        if (same == phases_.end())
            phases_.push_back(std::move(found));
        else
            *same = std::move(found);
    }
}

const DeploymentPhaseObservation* DeploymentObservation::phase(DeploymentPhase phase) const
{
    const auto found = std::find_if(phases_.begin(), phases_.end(), [&](const auto& kept) { return kept.phase == phase; });
    // Points into phases_, so it must not be kept longer than this observation.
    return found == phases_.end() ? nullptr : &*found;
}

bool DeploymentObservation::phaseSucceeded(DeploymentPhase which) const
{
    const DeploymentPhaseObservation* found = phase(which);
    return found && found->succeeded();
}

bool DeploymentObservation::phaseFailed(DeploymentPhase which) const
{
    const DeploymentPhaseObservation* found = phase(which);
    return found && found->failed();
}

bool DeploymentObservation::releaseFresh() const
{
    if (!release_ || !release_->healthy)
        return false;
    if (release_->repository.compare(intent_.connection().repository(), Qt::CaseInsensitive) != 0)
        return false;
    if (release_->environment != intent_.environment())
        return false;
    // Both bounds are needed: a release read after the observation gives a negative age, which the
    // second test alone would accept. An age of exactly 30 seconds still counts, 31 does not.
    return release_->observedAt <= observedAt_ && observedAt_ - release_->observedAt <= std::chrono::seconds(30);
}

bool DeploymentObservation::preparationHolds() const
{
    // A rollback restores an artifact that exists already, so it may skip making one.
    const bool rollback = intent_.operation() == DeploymentOperation::rollback;
    for (const DeploymentPhase which : {DeploymentPhase::build, DeploymentPhase::check, DeploymentPhase::upload}) {
        const DeploymentPhaseObservation* found = phase(which);
        const bool skipped = found && found->status == u"completed" && found->conclusion == u"skipped";
        // A phase that was not found fails for both operations; only one reported as completed and
        // skipped is excused, and only for a rollback.
        if (!(found && found->succeeded()) && !(rollback && skipped))
            return false;
    }
    return true;
}

DeploymentOutcome DeploymentObservation::outcome() const
{
    // A run still going is reported as running, whatever the receipt or release already say.
    if (!run_.terminal())
        return DeploymentOutcome::running;
    const QString conclusion = run_.conclusion.value_or(QString());
    // Both good outcomes rest on this: the receipt and a fresh release document must name the same
    // live commit and digest. releaseFresh also guarantees that release_ holds a value before it
    // is dereferenced.
    if (receipt_ && releaseFresh() && receipt_->activeRevision == release_->sourceSha && receipt_->activeDigest == release_->artifactDigest) {
        const DeploymentReceipt& receipt = *receipt_;
        // The request id must match too, so a healthy release of the same commit made by another
        // request does not count as this one's success.
        if (conclusion == u"success" && preparationHolds() && receipt.healthPassed && receipt.activeRevision == intent_.sourceSha()
            && receipt.artifactDigest == release_->artifactDigest && release_->requestId == intent_.requestId()
            && phaseSucceeded(DeploymentPhase::health) && phaseSucceeded(DeploymentPhase::switchTraffic))
            return DeploymentOutcome::succeeded;
        // Needs the expected pair, so a request that expected nothing live cannot end as
        // rolledBack and falls through to failed. The release's request id is not compared here,
        // unlike above.
        if (conclusion == u"failure" && receipt.rollbackVerified && !receipt.healthPassed && intent_.expectedActiveSha()
            && receipt.activeRevision == *intent_.expectedActiveSha() && intent_.expectedActiveDigest()
            && receipt.activeDigest == *intent_.expectedActiveDigest() && phaseFailed(DeploymentPhase::health)
            && phaseSucceeded(DeploymentPhase::rollback))
            return DeploymentOutcome::rolledBack;
    }
    if (conclusion == u"cancelled")
        return DeploymentOutcome::cancelled;
    if (conclusion == u"failure" || conclusion == u"timed_out" || conclusion == u"action_required")
        return DeploymentOutcome::failed;
    // Reached by a run that concluded "success" without matching evidence, and by any conclusion
    // not named above.
    return DeploymentOutcome::awaitingEvidence;
}

} // namespace varnel::projects_app
