/*
 * Answers the updater channel's calls on Linux: version queries come from the options, while
 * install, query and recovery calls work on transaction records in the store. installUpdate writes
 * a record, checks the install tree and the stage, then starts a detached helper that is given
 * only the transaction id and the record folder. After that, the stored record and its lock are
 * what this code goes by. For a transaction left open, recover compares the tree's manifest digest
 * with those saved in the record and settles the outcome.
 */
#include "desktop_updater/linux/linux_updater_channel.h"

#include "base/posix_file.h"
#include "desktop_updater/channel/method_channel_desktop_updater.h"
#include "desktop_updater/recovery/update_recovery_store.h"
#include "desktop_updater/staging/owned_staging_directory.h"
#include "desktop_updater/work/file_tree.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <unistd.h>

namespace varnel::desktop_updater {

namespace {

using State = NativeInstallTransactionState;
using Code = NativeInstallTransactionResultCode;

// Throws the error type that installUpdate catches once its record is written, so a refusal by
// updatableInstallRoot there ends as a cancelled record; the argument checks before it leave no
// new record.
[[noreturn]] void refuseInstall(const char* code, const QString& message)
{
    throw core::MethodChannelError(QString::fromLatin1(code), message);
}

QString argumentText(const Json& arguments, const char* key)
{
    if (!arguments.is_object() || !arguments.contains(key) || !arguments[key].is_string() || arguments[key].get<std::string>().empty())
        refuseInstall("INVALID_ARGUMENTS", QStringLiteral("%1 must be a non-empty string.").arg(QString::fromLatin1(key)));
    return fromStd(arguments[key].get<std::string>());
}

// The SHA-256 of the release manifest in the folder, or nothing when there is none to read.
std::optional<QString> manifestSha256In(const QString& folder)
{
    try {
        // The digest covers the manifest's raw bytes, so even a change of whitespace makes it a
        // different release to recover.
        const QByteArray bytes = posix::readRegularFile(QDir(folder).filePath(releaseManifestName));
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Names the open states, so every other value counts as final, manualActionRequired included: once
// that is stored, recover returns it without looking at the tree again.
bool isFinal(State state)
{
    return state != State::unknown && state != State::prepared && state != State::commitAccepted;
}

} // namespace

// An injected clock is held by reference and must outlive the channel. clock_ is initialised from
// options_, so options_ has to stay declared before it.
LinuxUpdaterChannel::LinuxUpdaterChannel(LinuxUpdaterChannelOptions options)
    : options_(std::move(options)), clock_(options_.clock ? *options_.clock : varnel::SystemClock::instance())
{
}

QString LinuxUpdaterChannel::updatableInstallRoot(const QString& executablePath, const QString& expectedPackageId)
{
    const QFileInfo executable(executablePath);
    const QDir bin = executable.absoluteDir();
    if (bin.dirName() != QStringLiteral("bin"))
        refuseInstall("NOT_AN_INSTALL_TREE", QStringLiteral("The running program does not lie in an install tree's bin folder."));
    // For /opt/app/bin/run, bin is /opt/app/bin, root becomes /opt/app and the parent tested below
    // is /opt.
    const QString root = QFileInfo(bin.absolutePath()).absolutePath();
    Json manifest;
    try {
        manifest = parseJson(posix::readRegularFile(QDir(root).filePath(releaseManifestName)));
    } catch (const std::exception&) {
        refuseInstall("NO_RELEASE_MANIFEST", QStringLiteral("The install tree holds no readable release manifest."));
    }
    if (!manifest.is_object() || !manifest.contains("packageId") || manifest["packageId"] != toStd(expectedPackageId))
        refuseInstall("OTHER_PACKAGE", QStringLiteral("The install tree's release manifest names another package."));
    const QString parent = QFileInfo(root).absolutePath();
    // Renaming or replacing a directory changes entries in its parent, so write permission is
    // asked of the parent, not of the root.
    if (::access(files::nativePath(parent).constData(), W_OK) != 0)
        refuseInstall("INSTALL_ROOT_NOT_WRITABLE", QStringLiteral("The folder that holds the install tree cannot be written."));
    return root;
}

// Updates the caller's record as well as the store, so recover can answer from its own copy. An
// absent detail keeps the text already there.
void LinuxUpdaterChannel::settle(InstallTransactionRecord& record, State state, Code resultCode, std::optional<QString> detail)
{
    record.state = state;
    record.resultCode = resultCode;
    if (detail)
        record.detail = std::move(detail);
    record.updatedAt = clock_.now();
    options_.store.write(record);
}

QCoro::Task<Json> LinuxUpdaterChannel::handle(QString method, Json arguments)
{
    if (method == QStringLiteral("getCurrentVersionInfo"))
        co_return Json{{"version", toStd(options_.version)}, {"buildNumber", options_.buildNumber.isEmpty() ? Json() : Json(toStd(options_.buildNumber))}};
    if (method == QStringLiteral("getCurrentVersion"))
        co_return options_.buildNumber.isEmpty() ? Json() : Json(toStd(options_.buildNumber));
    if (method == QStringLiteral("installUpdate")) {
        Json answer;
        answer = co_await installUpdate(arguments);
        co_return answer;
    }
    // An id without a record is answered as expired, not as an error. The query only reads, while
    // recovery may delete the tree at the copy path and settle the record.
    if (method == QStringLiteral("queryInstallTransaction") || method == QStringLiteral("recoverPendingInstallTransaction")) {
        const QString id = argumentText(arguments, "transactionId");
        if (method == QStringLiteral("recoverPendingInstallTransaction"))
            co_return recover(id);
        const auto record = options_.store.read(id);
        co_return record ? record->statusJson() : NativeInstallTransactionStatus{id, State::expired, Code::succeeded}.toJson();
    }
    throw core::MethodNotImplementedError(MethodChannelDesktopUpdater::channelName, method);
}

// A null answer means that the helper was started, not that the update is in place; the outcome
// has to be asked for with queryInstallTransaction.
QCoro::Task<Json> LinuxUpdaterChannel::installUpdate(Json arguments)
{
    InstallTransactionRecord record;
    record.stagingPath = argumentText(arguments, "stagingPath");
    record.expectedPackageId = argumentText(arguments, "expectedPackageId");
    record.expectedArtifactSha256 = argumentText(arguments, "expectedArtifactSha256");
    record.stageProvenanceSha256 = argumentText(arguments, "stageProvenanceSha256");
    record.transactionId = argumentText(arguments, "transactionId");
    if (!isLowercaseTransactionId(record.transactionId))
        refuseInstall("INVALID_ARGUMENTS", QStringLiteral("transactionId must be a lowercase UUID."));
    if (!staging::isSha256(record.expectedArtifactSha256) || !staging::isSha256(record.stageProvenanceSha256))
        refuseInstall("INVALID_ARGUMENTS", QStringLiteral("The digests must be 64 lowercase hexadecimal digits."));
    // A stored id is refused even when its transaction was cancelled, so a retry after a recorded
    // refusal needs a new id.
    if (options_.store.read(record.transactionId))
        refuseInstall("INVALID_ARGUMENTS", QStringLiteral("The transaction has been handed over before."));

    // Recorded before any check that can fail, so every refusal below settles a record.
    record.state = State::prepared;
    record.resultCode = Code::accepted;
    record.applicationPid = options_.applicationPid ? options_.applicationPid : QCoreApplication::applicationPid();
    record.createdAt = record.updatedAt = clock_.now();
    options_.store.write(record);

    // A refusal is kept here instead of leaving at once, so the later steps are skipped and one
    // exit below settles the record before the error is thrown.
    std::optional<core::MethodChannelError> refusal;
    try {
        record.installRoot = updatableInstallRoot(options_.executablePath, options_.expectedPackageId);
        if (record.expectedPackageId != options_.expectedPackageId)
            refuseInstall("OTHER_PACKAGE", QStringLiteral("The request names another package than the running program's."));
        record.previousManifestSha256 = manifestSha256In(record.installRoot).value_or(QString());
        record.programPath = QDir(record.installRoot).relativeFilePath(QFileInfo(options_.executablePath).absoluteFilePath());
    } catch (const core::MethodChannelError& error) {
        refusal = error;
    }
    if (!refusal) {
        StagedUpdateProvenanceState provenance;
        bool readable = true;
        try {
            provenance = co_await readStagedUpdateProvenance(record.stagingPath);
        } catch (const std::exception&) {
            readable = false;
        }
        // Only a matching digest lets descriptorSha256 into the record, where recover takes it as
        // the mark of the new release.
        if (readable && provenance.digest == record.stageProvenanceSha256)
            record.descriptorSha256 = provenance.provenance.descriptorSha256;
        else
            refusal = core::MethodChannelError(QStringLiteral("STAGE_NOT_VERIFIED"), QStringLiteral("The stage's provenance does not match the request."));
    }
    if (!refusal) {
        // The helper gets just the id and the folder, so the root, program path and digests
        // gathered above must be stored before it starts.
        options_.store.write(record);
        QProcess helper;
        helper.setProgram(options_.helperPath);
        helper.setArguments({record.transactionId, options_.store.folder()});
        if (!helper.startDetached())
            refusal = core::MethodChannelError(QStringLiteral("HELPER_NOT_STARTED"), QStringLiteral("The install helper could not be started."));
    }
    if (refusal) {
        settle(record, State::cancelled, Code::succeeded, refusal->message());
        throw *refusal;
    }
    // A zero timer fires from the event loop, so the quit request does not run inside this call,
    // ahead of the answer.
    if (options_.requestQuit)
        QTimer::singleShot(0, qApp, options_.requestQuit);
    co_return Json();
}

Json LinuxUpdaterChannel::recover(const QString& transactionId)
{
    auto found = options_.store.read(transactionId);
    if (!found)
        return NativeInstallTransactionStatus{transactionId, State::expired, Code::succeeded}.toJson();
    InstallTransactionRecord record = *found;
    if (isFinal(record.state))
        return record.statusJson();
    // A held lock means a helper is still at work: nothing is deleted or written, and the answer
    // is prepared with recoveryRequired, whichever open state was stored.
    if (options_.store.isLocked(transactionId))
        return NativeInstallTransactionStatus{transactionId, State::prepared, Code::recoveryRequired}.toJson();
    if (record.state != State::commitAccepted) {
        // The helper never reached the swap: the install tree is as it was.
        files::removeTreeQuietly(record.copyPath());
        settle(record, State::cancelled, Code::succeeded, record.detail ? record.detail : QStringLiteral("The install helper ended before the swap."));
        return record.statusJson();
    }
    // After commitAccepted the swap may or may not have happened, so the tree decides. With new
    // digest A and previous digest B, a manifest hashing to A gives completed, B gives rolledBack,
    // and anything else, or no readable manifest, gives manualActionRequired and keeps the copy. A
    // is tested first, so reinstalling the same release, where A equals B, counts as completed.
    const auto current = manifestSha256In(record.installRoot);
    if (current && *current == record.descriptorSha256) {
        files::removeTreeQuietly(record.copyPath());
        settle(record, State::completed, Code::succeeded, std::nullopt);
    } else if (current && *current == record.previousManifestSha256) {
        files::removeTreeQuietly(record.copyPath());
        settle(record, State::rolledBack, Code::succeeded, QStringLiteral("The previous release is in place."));
    } else {
        settle(record, State::manualActionRequired, Code::recoveryRequired,
               QStringLiteral("The install tree holds neither the previous nor the new release."));
    }
    return record.statusJson();
}

void registerLinuxUpdaterChannel(core::MethodChannelRouter& router, LinuxUpdaterChannelOptions options)
{
    // The handler's captured pointer is the only owner left after this function, so the channel
    // lives as long as a copy of the handler does.
    auto channel = std::make_shared<LinuxUpdaterChannel>(std::move(options));
    router.setHandler(MethodChannelDesktopUpdater::channelName,
                      [channel](QString method, Json arguments) { return channel->handle(std::move(method), std::move(arguments)); });
}

} // namespace varnel::desktop_updater
