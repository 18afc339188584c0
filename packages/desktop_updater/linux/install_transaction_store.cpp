/*
 * Turns install transaction records into JSON and back, and keeps them on disk as one file per
 * transaction id. Reading is strict, so a record with a missing text or an unknown version is
 * refused whole, not filled with defaults. Writing goes through a partial file that is renamed
 * over the old record. Whether a helper is at work is asked of the lock file beside the record,
 * independently of the state the record holds.
 */
#include "desktop_updater/linux/install_transaction_store.h"

#include "base/posix_file.h"
#include "desktop_updater/feed/update_errors.h"
#include "desktop_updater/work/file_tree.h"

#include <QDir>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace varnel::desktop_updater {

namespace {

// Written into each record and compared for equality on reading, so raising it makes existing
// records unreadable.
constexpr qint64 transactionRecordVersion = 1;

// Refuses a key that is absent or holds another type, naming it in the message; an empty string
// passes.
QString recordText(const Json& json, const char* key)
{
    if (!json.contains(key) || !json[key].is_string())
        throwFormatError(QStringLiteral("Install transaction record is missing %1.").arg(QString::fromLatin1(key)));
    return fromStd(json[key].get<std::string>());
}

} // namespace

Json InstallTransactionRecord::toJson() const
{
    return Json{{"version", transactionRecordVersion},
                {"transactionId", toStd(transactionId)},
                {"state", toStd(enumName(state))},
                {"resultCode", toStd(enumName(resultCode))},
                {"stagingPath", toStd(stagingPath)},
                {"expectedPackageId", toStd(expectedPackageId)},
                {"expectedArtifactSha256", toStd(expectedArtifactSha256)},
                {"stageProvenanceSha256", toStd(stageProvenanceSha256)},
                {"descriptorSha256", toStd(descriptorSha256)},
                {"installRoot", toStd(installRoot)},
                {"programPath", toStd(programPath)},
                {"previousManifestSha256", toStd(previousManifestSha256)},
                {"applicationPid", applicationPid},
                {"createdAt", toStd(formatIsoUtc(createdAt))},
                {"updatedAt", toStd(formatIsoUtc(updatedAt))},
                {"detail", detail ? Json(toStd(*detail)) : Json()}};
}

InstallTransactionRecord InstallTransactionRecord::fromJson(const Json& json)
{
    if (!json.is_object() || !json.contains("version") || json["version"] != transactionRecordVersion)
        throwFormatError(QStringLiteral("Install transaction record has an unknown version."));
    InstallTransactionRecord record;
    record.transactionId = recordText(json, "transactionId");
    const auto state = nativeInstallTransactionStateOf(json["state"]);
    const auto resultCode = nativeInstallTransactionResultCodeOf(json["resultCode"]);
    if (!state || !resultCode)
        throwFormatError(QStringLiteral("Install transaction record has an invalid state."));
    record.state = *state;
    record.resultCode = *resultCode;
    record.stagingPath = recordText(json, "stagingPath");
    record.expectedPackageId = recordText(json, "expectedPackageId");
    record.expectedArtifactSha256 = recordText(json, "expectedArtifactSha256");
    record.stageProvenanceSha256 = recordText(json, "stageProvenanceSha256");
    record.descriptorSha256 = recordText(json, "descriptorSha256");
    record.installRoot = recordText(json, "installRoot");
    record.programPath = recordText(json, "programPath");
    record.previousManifestSha256 = recordText(json, "previousManifestSha256");
    // A number with a fraction part, even 12.0, is not an integer here and is refused.
    if (!json.contains("applicationPid") || !json["applicationPid"].is_number_integer())
        throwFormatError(QStringLiteral("Install transaction record is missing applicationPid."));
    record.applicationPid = json["applicationPid"].get<qint64>();
    const auto created = parseIso(recordText(json, "createdAt"));
    const auto updated = parseIso(recordText(json, "updatedAt"));
    if (!created || !updated)
        throwFormatError(QStringLiteral("Install transaction record has an invalid time."));
    record.createdAt = *created;
    record.updatedAt = *updated;
    // The one optional field: toJson writes null when there is no detail, and null or a missing
    // key reads back as none.
    if (json.contains("detail") && json["detail"].is_string())
        record.detail = fromStd(json["detail"].get<std::string>());
    return record;
}

Json InstallTransactionRecord::statusJson() const
{
    // Unlike toJson, this leaves the detail key out when there is none.
    Json status = NativeInstallTransactionStatus{transactionId, state, resultCode}.toJson();
    if (detail)
        status["detail"] = toStd(*detail);
    return status;
}

// For the root "/opt/varnel" and the id "42" this gives "/opt/.varnel.update-42". The root must
// not end in a slash, as its last name would then be empty and the copy would fall inside it. The
// id keeps the copies of different transactions apart.
QString InstallTransactionRecord::copyPath() const
{
    const QFileInfo root(installRoot);
    return root.dir().filePath(QStringLiteral(".%1.update-%2").arg(root.fileName(), transactionId));
}

QString InstallTransactionStore::programStateFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is ignored like an unset one, so the folder never depends on the working
    // directory.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir::cleanPath(QDir(state).filePath(QStringLiteral("varnel")));
}

QString InstallTransactionStore::defaultFolder()
{
    return QDir(programStateFolder()).filePath(QStringLiteral("update-transactions"));
}

// The state folder is worked out once here; a later change of the environment does not affect this
// store.
InstallTransactionStore::InstallTransactionStore(QString folder)
    : folder_(std::move(folder)), stateFolder_(programStateFolder())
{
}

// The id is used as the file name unchanged, so it has to be valid as one.
QString InstallTransactionStore::recordPath(const QString& transactionId) const
{
    return QDir(folder_).filePath(transactionId + QStringLiteral(".json"));
}

QString InstallTransactionStore::lockPath(const QString& transactionId) const
{
    return QDir(folder_).filePath(transactionId + QStringLiteral(".lock"));
}

void InstallTransactionStore::write(const InstallTransactionRecord& record) const
{
    posix::createPrivateDirectories(QDir::cleanPath(folder_), stateFolder_);
    const QString target = recordPath(record.transactionId);
    const QString partial = target + QStringLiteral(".part");
    // The content is synced before the rename, so that after a power loss the record's name does
    // not lead to a file whose data never arrived.
    posix::writeFileSynced(partial, dumpJson(record.toJson()), 0600);
    posix::setMode(partial, 0600);
    posix::renamePath(partial, target);
    // The rename is an entry in the folder, so the folder is synced too before the write counts as
    // done.
    posix::syncFolder(folder_);
}

std::optional<InstallTransactionRecord> InstallTransactionStore::read(const QString& transactionId) const
{
    const QString path = recordPath(transactionId);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return InstallTransactionRecord::fromJson(parseJson(posix::readRegularFile(path), path));
}

// Opens without O_CREAT, so asking leaves no lock file behind, and a file that cannot be opened
// counts as not locked.
bool InstallTransactionStore::isLocked(const QString& transactionId) const
{
    const int fd = ::open(files::nativePath(lockPath(transactionId)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Tries to take the lock without waiting: only EWOULDBLOCK proves another holder. If the
    // attempt succeeds, closing the descriptor gives the lock up again.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

QStringList InstallTransactionStore::lockedTransactionIds() const
{
    QStringList out;
    const QString suffix = QStringLiteral(".lock");
    for (const QString& name : QDir(folder_).entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden, QDir::Name)) {
        // Drops the five characters of the suffix: "42.lock" gives "42". Lock files nobody holds
        // are passed over by the test that follows.
        const QString id = name.chopped(suffix.size());
        if (isLocked(id))
            out.append(id);
    }
    return out;
}

} // namespace varnel::desktop_updater
