/*
 * Turns a persisted install marker and a staged update into the request for the native installer,
 * then sends it. The stage is claimed first, then the signed descriptor is compared with the
 * marker, then the claimed stage with both. Any disagreement throws before the platform is called,
 * and the claim is not given back.
 */
#include "desktop_updater/channel/verified_native_install_request.h"

#include "desktop_updater/channel/desktop_updater_platform.h"

namespace varnel::desktop_updater {

Json VerifiedNativeInstallRequest::installArguments() const
{
    return Json{{"stagingPath", toStd(stagingPath)},
                {"expectedPackageId", toStd(expectedPackageId)},
                {"expectedArtifactSha256", toStd(expectedArtifactSha256)},
                {"stageProvenanceSha256", toStd(stageProvenanceSha256)},
                {"transactionId", toStd(transactionId)}};
}

QCoro::Task<VerifiedNativeInstallRequest> verifiedNativeInstallRequestFromStage(PersistedInstallTransaction transaction,
                                                                                std::shared_ptr<UpdateClient> client,
                                                                                std::shared_ptr<UpdateStageResult> stageResult)
{
    // Refers into the by-value parameter, which lives in the coroutine frame, so it stays valid
    // across the await below.
    const UpdateInstallRecoveryMarker& marker = transaction.marker;
    const QString packageId = marker.expectedPackageId.value_or(QString());
    const qint64 generation = stageResult->generation;
    // The token comes from the client passed in, so a stage made by another client fails the
    // claim.
    const InstanceToken token = client->instanceToken();
    RetainedVerifiedStage claimed;
    // The claim marks the shared stage result as used, so a mismatch found further down still
    // leaves it spent, and a new attempt needs a new stage.
    claimed = co_await claimRetainedVerifiedStageForDispatch(packageId, generation, token, stageResult);

    const ReleaseDescriptor& descriptor = stageResult->descriptor;
    // A version missing from the marker is compared as empty text, whereas the build numbers are
    // compared as they are, so a marker without one matches only a descriptor without one.
    if (descriptor.packageId != packageId || descriptor.version != marker.updateVersion.value_or(QString())
        || descriptor.buildNumber != marker.updateBuildNumber || descriptor.platform != marker.platform
        || descriptor.channel != marker.channel)
        throw StateError(QStringLiteral("Persisted install transaction does not match the signed release descriptor."));

    const QString provenanceSha256 = marker.stageProvenanceSha256.value_or(QString());
    const StagedUpdateProvenance& provenance = claimed.provenanceState.provenance;
    // The paths are compared as text against the resolved path kept at staging time, so the marker
    // must hold that resolved form: a path that reaches the same directory through a link does not
    // match. The digest must agree in three places: the marker, the retained stage and the stage
    // result.
    if (claimed.canonicalPath != marker.stagingPath.value_or(QString()) || claimed.provenanceState.digest != provenanceSha256
        || stageResult->provenanceSha256 != provenanceSha256 || provenance.packageId != descriptor.packageId
        || provenance.artifactSha256 != descriptor.artifact.sha256)
        throw StateError(QStringLiteral("Persisted install transaction does not match the verified stage."));

    co_return VerifiedNativeInstallRequest{.stagingPath = *marker.stagingPath,
                                           .expectedPackageId = packageId,
                                           .updateVersion = *marker.updateVersion,
                                           .updateBuildNumber = marker.updateBuildNumber,
                                           .platform = marker.platform,
                                           .channel = marker.channel,
                                           .expectedArtifactSha256 = descriptor.artifact.sha256,
                                           .stageProvenanceSha256 = provenanceSha256,
                                           .transactionId = marker.transactionId.value_or(QString())};
}

QCoro::Task<void> dispatchVerifiedInstall(DesktopUpdaterPlatform& platform, PersistedInstallTransaction transaction,
                                          std::shared_ptr<UpdateClient> client, std::shared_ptr<UpdateStageResult> stageResult)
{
    // The request is complete before the platform is involved, so an error while building it means
    // that nothing was sent.
    VerifiedNativeInstallRequest request;
    request = co_await verifiedNativeInstallRequestFromStage(transaction, client, stageResult);
    co_await platform.installVerifiedUpdate(request);
}

} // namespace varnel::desktop_updater
