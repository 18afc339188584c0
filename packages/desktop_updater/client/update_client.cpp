/*
 * Checks a signed feed for an update, downloads and verifies its artifact, and prepares a staging
 * directory for installation. A check yields a result that can be used for one download, and only
 * while no newer check has begun. The download verifies the descriptor again, fills an owned
 * directory in a way that depends on the artifact kind, and records the finished stage in a
 * process-wide table. The claim before dispatch compares the stage result with that table and
 * succeeds at most once per result.
 */
#include "desktop_updater/client/update_client.h"

#include "desktop_updater/work/file_tree.h"

#include "base/failures.h"
#include "desktop_updater/feed/update_errors.h"
#include "desktop_updater/signing/canonical_json.h"
#include "desktop_updater/staging/owned_staging_directory.h"
#include "desktop_updater/staging/staging_directory_cleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace varnel::desktop_updater {

namespace {

// Shared by all clients in the process and held only in memory. The keys are resolved paths, and
// one stage may be entered under two of them.
QHash<QString, RetainedVerifiedStage>& stages()
{
    static QHash<QString, RetainedVerifiedStage> verified;
    return verified;
}

// Resolves links as well as relative parts, so the path must exist; a missing one throws with the
// system's error. Table keys and lookups both go through here, which lets different spellings of
// one path meet.
QString canonicalPath(const QString& path)
{
    char buffer[PATH_MAX];
    if (!::realpath(QFile::encodeName(path).constData(), buffer))
        throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot resolve path"), path, errno);
    return QDir::cleanPath(QFile::decodeName(buffer));
}

// Any kind not named here is treated as a ZIP archive, matching the last branches of stage().
QString artifactFileName(const QString& kind)
{
    if (kind == u"dmg")
        return QStringLiteral("artifact.dmg");
    if (kind == u"pkgInstaller")
        return QStringLiteral("artifact.pkg");
    if (kind == u"innoInstaller")
        return QStringLiteral("artifact.exe");
    return QStringLiteral(".desktop_updater_artifact.zip");
}

void writeReleaseManifest(const ReleaseDescriptor& descriptor, const QString& stagingDirectory)
{
    const QString path = stagingDirectory + u'/' + releaseManifestName;
    QFile file(path);
    const QByteArray bytes = canonicalJsonBytes(sortJsonValue(descriptor.toJson()));
    // NewOnly refuses an existing file, so a manifest that came out of the archive makes staging
    // fail instead of being overwritten. The flush is checked too, because write() may only have
    // filled a buffer.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw varnel::FileSystemError(QStringLiteral("Cannot write the release manifest"), path);
}

} // namespace

const QHash<QString, RetainedVerifiedStage>& verifiedStages()
{
    return stages();
}

void emitUpdateTelemetry(const UpdateTelemetryEvent&) {}

// Callers must keep the returned text, since that is the trimmed one; the error quotes the value
// as it was given.
QString normalizeExpectedPackageId(const QString& value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        throw varnel::InvalidArgumentError(QStringLiteral("expectedPackageId"), value, QStringLiteral("must not be blank"));
    return trimmed;
}

UpdateClient::UpdateClient(QUrl feedUri, DesktopVersionInfo currentVersion, const QString& expectedPackageId,
                           const ReleasePublicKeys& releasePublicKeys, UpdateClientOptions options)
    : feedUri_(std::move(feedUri)), currentVersion_(std::move(currentVersion)),
      updaterVersion_(DesktopVersionInfo::fromParts(updaterVersionName)), platform_(options.platform),
      temporaryFolder_(options.temporaryFolder.isEmpty() ? QDir::tempPath() : options.temporaryFolder),
      clock_(options.clock ? *options.clock : varnel::SystemClock::instance()), processRunner_(options.processRunner),
      distributionVerifier_(options.distributionVerifier ? *options.distributionVerifier : MacOSDistributionVerifier(options.processRunner))
{
    // One normalised key set serves both the index and the artifact verifier, so the two cannot
    // disagree about which keys count.
    const ReleasePublicKeys keys = normalizeReleasePublicKeys(releasePublicKeys);
    expectedPackageId_ = normalizeExpectedPackageId(expectedPackageId);
    indexVerifier_ = std::make_unique<Ed25519ReleaseIndexSignatureVerifier>(keys);
    transport_ = std::make_unique<CompositeUpdateTransport>(std::move(options.http));
    artifactVerifier_ = std::make_unique<ArtifactVerifier>(ArtifactVerificationPolicy::requireEd25519Signature(keys));
}

bool UpdateClient::supportsRequiredUpdaterVersion(const ReleaseDescriptor& descriptor) const
{
    const QString required = descriptor.minimumUpdaterVersion.trimmed();
    if (required.isEmpty())
        return true;
    // An equal version is enough: the comparison gives 0 there, and only a negative result refuses
    // the update.
    return compareDesktopVersions(updaterVersion_, DesktopVersionInfo::fromParts(required)) >= 0;
}

bool UpdateClient::descriptorPolicyAllowsUpdate(const ReleaseDescriptor& descriptor) const
{
    if (!supportsRequiredUpdaterVersion(descriptor))
        return false;
    // Looked up, and imposing nothing: no rule compares it with the running system.
    descriptor.minimumOSForPlatform(platform_);
    return true;
}

// Stores the document in the folder under the given name, with a size limit, then parses it. The
// name also labels parse and type errors, and anything but a JSON object is refused.
QCoro::Task<Json> UpdateClient::downloadMetadata(QUrl uri, QString folder, QString name)
{
    const QString destination = folder + u'/' + name;
    co_await transport_->downloadBounded(uri, destination, metadataMaximumBytes);
    QFile file(destination);
    if (!file.open(QIODevice::ReadOnly))
        throw varnel::FileSystemError(file.errorString(), destination);
    const Json json = varnel::parseJson(file.readAll(), name);
    if (!json.is_object())
        throw JsonTypeError(name, QStringLiteral("Map"), varnel::jsonTypeName(json));
    co_return json;
}

QCoro::Task<std::shared_ptr<UpdateCheckResult>> UpdateClient::checkForUpdate()
{
    // Raised before the first suspension: of two overlapping checks only the later one stays current.
    const qint64 generation = ++checkGeneration_;
    // The directory is deleted with its contents when this coroutine ends, by return or by
    // exception. Nothing in the result may therefore point into it; both documents are fully
    // parsed first.
    QTemporaryDir folder(temporaryFolder_ + u'/' + checkWorkFolderPrefix + QStringLiteral("XXXXXX"));
    if (!folder.isValid())
        throw varnel::FileSystemError(QStringLiteral("Cannot create a temporary directory"), temporaryFolder_);
    const QString path = folder.path();
    Json indexJson;
    // Named arguments: GCC 12 destroys a non-trivial temporary of a co_await operand twice.
    const QString indexName = QStringLiteral("app-archive.json");
    indexJson = co_await downloadMetadata(feedUri_, path, indexName);
    const ReleaseIndex index = ReleaseIndex::fromJson(indexJson);
    // The index is verified before an entry is chosen, so no release address is followed from an
    // index that failed its signature check.
    const bool signedIndex = co_await indexVerifier_->verify(index);
    if (!signedIndex)
        throw varnel::FormatError(QStringLiteral("app-archive.json signature verification failed."));
    // A null result means there is no update to offer; errors are kept for documents that are
    // broken or do not belong together.
    const std::optional<ReleaseIndexItem> item = selectReleaseIndexItem(currentVersion_, index, platform_);
    if (!item)
        co_return std::shared_ptr<UpdateCheckResult>();
    Json descriptorJson;
    const QString descriptorName = QStringLiteral("release.json");
    const QUrl release = item->release;
    descriptorJson = co_await downloadMetadata(release, path, descriptorName);
    const ReleaseDescriptor descriptor = ReleaseDescriptor::fromJson(descriptorJson);
    co_await artifactVerifier_->verifyDescriptor(descriptor);
    // Another platform or channel counts as no update, while a foreign package id just below is an
    // error.
    if (descriptor.platform != platform_ || descriptor.channel != channel_)
        co_return std::shared_ptr<UpdateCheckResult>();
    if (descriptor.packageId != expectedPackageId_)
        throw varnel::FormatError(QStringLiteral("release.json packageId does not match expected package identity: expected %1, got %2.")
                                      .arg(expectedPackageId_, descriptor.packageId));
    // Ties the descriptor to the index entry that led to it, so a validly signed descriptor of
    // some other release does not pass.
    verifyDescriptorMatchesIndexItem(descriptor, *item);
    if (!descriptorPolicyAllowsUpdate(descriptor))
        co_return std::shared_ptr<UpdateCheckResult>();
    auto result = std::make_shared<UpdateCheckResult>();
    result->issuerToken = instanceToken_;
    // The number taken at the start, not the current counter. If check A takes 1 and check B then
    // takes 2, A's result carries 1 and is refused as stale whenever it arrives.
    result->generation = generation;
    result->index = index;
    result->item = *item;
    result->descriptor = descriptor;
    co_return result;
}

// Every way out leaves the result consumed. The issuer is tested first, because generations of
// different clients are separate counts and may coincide. A result that was used before is
// reported as used while its generation is current, and as stale once a newer check has begun.
void UpdateClient::claimCheckResult(UpdateCheckResult& result)
{
    if (result.issuerToken != instanceToken_) {
        result.consumed = true;
        throw varnel::StateError(QStringLiteral("Update check result was created by a different UpdateClient."));
    }
    if (result.generation == checkGeneration_) {
        if (result.consumed)
            throw varnel::StateError(QStringLiteral("Update check result has already been used."));
        result.consumed = true;
        return;
    }
    result.consumed = true;
    throw varnel::StateError(QStringLiteral("Update check result is stale."));
}

// The same version rule as supportsRequiredUpdaterVersion, but it throws where a check would
// quietly report no update, since the caller has already asked for this release.
void UpdateClient::ensureDescriptorPolicyAllowsDownload(const ReleaseDescriptor& descriptor) const
{
    const QString required = descriptor.minimumUpdaterVersion.trimmed();
    if (!required.isEmpty() && compareDesktopVersions(updaterVersion_, DesktopVersionInfo::fromParts(required)) < 0)
        throw UnsupportedOperationError(QStringLiteral("release.json requires desktop_updater %1 or newer.").arg(descriptor.minimumUpdaterVersion));
    descriptor.minimumOSForPlatform(platform_);
}

QCoro::Task<std::shared_ptr<UpdateStageResult>> UpdateClient::downloadVerifyAndStage(std::shared_ptr<UpdateCheckResult> checkResult,
                                                                                   UpdateProgress onProgress)
{
    if (!checkResult)
        throw varnel::InvalidArgumentError(QStringLiteral("checkResult"), QStringLiteral("null"), QStringLiteral("must be a check result"));
    // Claimed before the first suspension: two downloads from one result cannot both go on.
    claimCheckResult(*checkResult);
    // A copy is taken, and signature, package id and version policy are tested again on it,
    // because the caller has held the shared result since the check and could have changed it.
    const ReleaseDescriptor descriptor = checkResult->descriptor;
    const qint64 generation = checkResult->generation;
    co_await artifactVerifier_->verifyDescriptor(descriptor);
    if (descriptor.packageId != expectedPackageId_)
        throw varnel::StateError(QStringLiteral("Checked release package identity no longer matches this client."));
    ensureDescriptorPolicyAllowsDownload(descriptor);
    const QSet<QString> noProtectedPaths;
    // Runs before this download's own directory exists, so the cleanup cannot remove it.
    co_await cleanupStaleDesktopUpdaterStagingDirectories(temporaryFolder_, clock_, noProtectedPaths);
    QString stagingDirectory;
    stagingDirectory = co_await createOwnedStagingDirectory(temporaryFolder_);
    const QString artifactFile = stagingDirectory + u'/' + artifactFileName(descriptor.artifact.kind);
    std::exception_ptr failure;
    std::shared_ptr<UpdateStageResult> result;
    try {
        result = co_await stage(descriptor, generation, stagingDirectory, artifactFile, onProgress);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed stage leaves no directory behind, and the caller gets the original exception. On
    // success the directory stays, because the installer needs it.
    if (failure) {
        files::removeTreeQuietly(stagingDirectory);
        std::rethrow_exception(failure);
    }
    co_return result;
}

QCoro::Task<std::shared_ptr<UpdateStageResult>> UpdateClient::stage(ReleaseDescriptor descriptor, qint64 generation, QString stagingDirectory,
                                                                    QString artifactFile, UpdateProgress onProgress)
{
    // The nonce is whatever follows the prefix in the directory's name: prefix plus "abc" gives
    // "abc". It ends up in the provenance, so the naming in createOwnedStagingDirectory and this
    // line must change together.
    const QString nonce = QFileInfo(stagingDirectory).fileName().mid(ownedStagePrefix.size());
    const ReleaseArtifact& artifact = descriptor.artifact;
    // The length declared in the descriptor is the download limit. The file is then verified
    // before anything mounts, unpacks or renames it; keep that order.
    co_await transport_->downloadBounded(artifact.url, artifactFile, artifact.length, onProgress);
    artifactVerifier_->verifyArtifactFile(artifact, artifactFile);
    emitUpdateTelemetry(UpdateTelemetryEvent{});
    QString installPath;
    if (artifact.kind == u"innoInstaller") {
        throw UnsupportedOperationError(QStringLiteral("Inno installer updates are only supported on Windows."));
    } else if (artifact.kind == u"dmg") {
        if (descriptor.platform != u"macos")
            throw UnsupportedOperationError(QStringLiteral("DMG updates are only supported on macOS."));
        const ReleaseMacOSDmgInstall dmg = *descriptor.install.macosDmg;
        // A coroutine lambda keeps its captures in the closure object, not in its frame, so the
        // closure must outlive the run; the named constant ensures that. The reference to
        // installPath holds because this coroutine stays suspended until the mount step is done.
        const std::function<QCoro::Task<void>(MountedDmg)> copying = [this, dmg, stagingDirectory, &installPath](MountedDmg mounted) -> QCoro::Task<void> {
            installPath = co_await distributionVerifier_.copyAppFromMountedDmg(dmg.appBundleName, stagingDirectory, mounted);
        };
        co_await distributionVerifier_.withMountedVerifiedDmg(artifactFile, copying, dmg.verifyPrimarySignature);
        rejectTopLevelMacOSAppSymlink(installPath);
        writeReleaseManifest(descriptor, stagingDirectory);
    } else if (artifact.kind == u"pkgInstaller") {
        if (descriptor.platform != u"macos")
            throw UnsupportedOperationError(QStringLiteral("PKG installer updates are only supported on macOS."));
        co_await distributionVerifier_.verifyPkgInstaller(descriptor.install.macosPkg->expectedPackageIds, artifactFile);
        const QString installer = stagingDirectory + QStringLiteral("/installer.pkg");
        // The package is not unpacked. It gets a fixed name, and the staging directory itself
        // becomes the install path.
        if (!QFile::rename(artifactFile, installer))
            throw varnel::FileSystemError(QStringLiteral("Cannot rename the installer package"), artifactFile);
        installPath = stagingDirectory;
        writeReleaseManifest(descriptor, stagingDirectory);
    } else if (platform_ == u"macos") {
        // ditto does the unpacking here, not zipExtractor_, so the archive's structure has to be
        // checked in a separate step beforehand.
        co_await zipExtractor_.preflight(artifactFile, false);
        co_await runDittoExtractZip(processRunner_, artifactFile, stagingDirectory);
        installPath = stagingDirectory + u'/' + descriptor.appName;
        // The link check comes before the trust check, so that trust is not judged on an app
        // reached through a link.
        rejectTopLevelMacOSAppSymlink(installPath);
        const QString installDirectory = currentInstallDirectory();
        co_await verifyMacOSZipAppTrust(processRunner_, expectedPackageId_, installPath, installDirectory);
        writeReleaseManifest(descriptor, stagingDirectory);
    } else {
        co_await zipExtractor_.extract(artifactFile, stagingDirectory, platform_);
        installPath = stagingDirectory;
        // On any other platform the stage gets no manifest, but it is still finalised below.
        if (platform_ == u"windows" || platform_ == u"linux")
            writeReleaseManifest(descriptor, stagingDirectory);
    }
    std::shared_ptr<UpdateStageResult> result;
    // Must stay last: it records the stage as verified, so every check and every file written
    // above has to be finished.
    result = co_await finalizeStage(descriptor, generation, nonce, installPath, stagingDirectory);
    co_return result;
}

// Writes the provenance into the staging directory, then enters the stage in the table and builds
// the caller's result. The table and the result carry the same token, generation, digest and
// provenance, which the later claim compares.
QCoro::Task<std::shared_ptr<UpdateStageResult>> UpdateClient::finalizeStage(ReleaseDescriptor descriptor, qint64 generation, QString nonce,
                                                                            QString installPath, QString stagingDirectory)
{
    const QString descriptorSha256 = canonicalJsonSha256(descriptor.toJson());
    StagedUpdateProvenanceState state;
    state = co_await writeStagedUpdateProvenance(descriptor.artifact.sha256, descriptorSha256, nonce, descriptor.packageId, stagingDirectory);
    const QString canonicalInstall = canonicalPath(installPath);
    const RetainedVerifiedStage retained{canonicalInstall, state, instanceToken_, generation};
    // For an app inside the staging directory these are two keys to the same entry. For a package
    // or a plain ZIP stage both paths are equal, and the second insert replaces the first with the
    // same value.
    stages().insert(canonicalPath(stagingDirectory), retained);
    stages().insert(canonicalInstall, retained);
    auto result = std::make_shared<UpdateStageResult>();
    result->instanceToken = instanceToken_;
    result->generation = generation;
    result->descriptor = descriptor;
    // The path as built, not resolved; the claim resolves it again before its lookup.
    result->path = installPath;
    result->provenanceSha256 = state.digest;
    result->provenance = state.provenance;
    co_return result;
}

QCoro::Task<RetainedVerifiedStage> claimRetainedVerifiedStageForDispatch(QString expectedPackageId, qint64 generation,
                                                                         InstanceToken instanceToken,
                                                                         std::shared_ptr<UpdateStageResult> stageResult)
{
    // There is no suspension between this test and the lines that set the flag, so of two claims
    // taking turns on one thread only the first gets through.
    if (stageResult->claimed)
        throw varnel::StateError(QStringLiteral("Staged update has already been claimed for dispatch."));
    if (instanceToken != stageResult->instanceToken || generation != stageResult->generation) {
        stageResult->claimed = true;
        throw varnel::StateError(QStringLiteral("Staged update belongs to a different update session."));
    }
    // Set before the remaining checks, so a stage that fails any of them cannot be tried again.
    stageResult->claimed = true;
    if (stageResult->descriptor.packageId != expectedPackageId)
        throw varnel::StateError(QStringLiteral("Staged update package identity does not match the persisted request."));
    struct stat info {};
    // lstat does not follow a link at the path itself, so a link is refused even when it leads to
    // a directory.
    if (::lstat(QFile::encodeName(stageResult->path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw varnel::StateError(QStringLiteral("Staged update path is not a directory."));
    // Looks up the entry made when the stage was finished. If it is missing, or was replaced by
    // another stage at the same path, the token, generation, digest or provenance text does not
    // match and the claim fails.
    const auto found = stages().constFind(canonicalPath(stageResult->path));
    if (found == stages().constEnd() || found->instanceToken != stageResult->instanceToken || found->generation != stageResult->generation
        || found->provenanceState.digest != stageResult->provenanceSha256
        || found->provenanceState.provenance.canonicalJson() != stageResult->provenance.canonicalJson())
        throw varnel::StateError(QStringLiteral("Retained verified stage provenance is unavailable."));
    // Returns a copy, so later inserts into the table cannot affect what the caller holds.
    co_return *found;
}

} // namespace varnel::desktop_updater
