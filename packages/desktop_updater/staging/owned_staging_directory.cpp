/*
 * Creates, seals, verifies and deletes staging folders whose names carry a random nonce. A stage
 * starts as a 0700 folder and is filled elsewhere; writeStagedUpdateProvenance then records its
 * inventory in a marker file, after which changed content no longer verifies. Deleting a sealed
 * stage reads the marker, takes a fresh inventory and compares the two before anything is removed.
 * A stage without a marker goes by owner and mode instead. The functions share no memory, only
 * what is on disk, so each one resolves and checks its paths again.
 */
#include "desktop_updater/staging/owned_staging_directory.h"

#include "desktop_updater/work/file_tree.h"

#include "desktop_updater/feed/update_errors.h"

#include "base/failures.h"
#include "desktop_updater/signing/canonical_json.h"
#include "desktop_updater/work/off_loop.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace varnel::desktop_updater {

namespace {

// Describes a link itself, not what it points to. info is meaningful only after true; after false,
// callers take the reason from errno.
bool lstatOf(const QString& path, struct stat& info)
{
    return ::lstat(files::nativePath(path).constData(), &info) == 0;
}

QString markerPathOf(const QString& root)
{
    return root + u'/' + stageProvenanceMarkerName;
}

QString sha256Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Streams a file's content through SHA-256.
QString fileSha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw varnel::FileSystemError(QStringLiteral("Cannot open file"), path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reports a failed read as false; ignoring that would return the digest of only part
    // of the file.
    if (!hash.addData(&file))
        throw varnel::FileSystemError(QStringLiteral("Read failed"), path);
    return QString::fromLatin1(hash.result().toHex());
}

// absolute goes to the file-system calls; relative is what the marker records, so it does not
// depend on where the staging parent lies.
struct Listed {
    QString absolute;
    QString relative;
};

// Every item below the root, depth first, links listed and never entered.
void listRecursively(const QString& root, const QString& folder, QList<Listed>& out)
{
    QDir dir(folder);
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (!dir.exists())
        throw varnel::FileSystemError(QStringLiteral("Directory listing failed"), folder);
    for (const QString& name : names) {
        const QString absolute = folder + u'/' + name;
        // The extra 1 skips the slash after the root: with root "/tmp/s" (6 characters),
        // "/tmp/s/a/b" is cut from index 7 and gives "a/b". The root must therefore come without a
        // trailing slash, as the callers' resolved paths do.
        out.append({absolute, absolute.mid(root.size() + 1)});
        struct stat info {};
        // A link to a folder is not S_ISDIR under lstat, so the walk stays inside the root and
        // cannot loop. An entry whose status cannot be read stays in the list, and the callers'
        // own lstat then reports it.
        if (lstatOf(absolute, info) && S_ISDIR(info.st_mode))
            listRecursively(root, absolute, out);
    }
}

QString linkTarget(const QString& path)
{
    QByteArray buffer(PATH_MAX, '\0');
    const ssize_t length = ::readlink(files::nativePath(path).constData(), buffer.data(), size_t(buffer.size()));
    if (length < 0)
        throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot read link"), path, errno);
    // readlink writes no terminating zero, so the returned length is what ends the target.
    return QFile::decodeName(buffer.left(length));
}

// Compares lists as canonical bytes, which makes their order count: both sides must already be
// sorted by UTF-8 path.
QByteArray entriesJson(const QList<StagedUpdateProvenanceEntry>& entries)
{
    Json list = Json::array();
    for (const auto& entry : entries)
        list.push_back(entry.toJson());
    return canonicalJsonBytes(sortJsonValue(list));
}

QByteArray entryJson(const StagedUpdateProvenanceEntry& entry)
{
    return canonicalJsonBytes(sortJsonValue(entry.toJson()));
}

} // namespace

namespace staging {

// The lstat comes first because realpath would follow a link given as the directory and hide that
// it was one. Links in the parent folders are resolved, which lets callers compare the results as
// plain strings.
QString canonicalRealDirectory(const QString& directory, const QString& label)
{
    struct stat info {};
    if (!lstatOf(directory, info) || !S_ISDIR(info.st_mode))
        throw varnel::FileSystemError(QStringLiteral("%1 must be a real directory.").arg(label), directory);
    char resolved[PATH_MAX];
    if (!::realpath(files::nativePath(directory).constData(), resolved))
        throw varnel::FileSystemError::fromErrno(QStringLiteral("%1 must be a real directory.").arg(label), directory, errno);
    return QDir::cleanPath(QFile::decodeName(resolved));
}

void validateOwnedStageName(const QString& stageRoot, const QString& nonce)
{
    // Testing the nonce as well keeps a folder with the right prefix and an arbitrary suffix from
    // passing merely because the same suffix was handed in.
    if (!isNonce(nonce) || QFileInfo(stageRoot).fileName() != ownedStagePrefix + nonce)
        throwFormatError(QStringLiteral("Stage root is not bound to its marker nonce."));
}

QString createNonce()
{
    QByteArray bytes(16, '\0');
    // Four 32-bit values fill the 16 bytes from the system's random generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 4);
    // Sets the version and variant bits of a random UUID, which isNonce insists on. A byte 6 of
    // 0xF3 becomes 0x43, so the third group starts with 4; a byte 8 of 0xFF becomes 0xBF, so the
    // fourth starts with b.
    bytes[6] = char((quint8(bytes[6]) & 0x0F) | 0x40);
    bytes[8] = char((quint8(bytes[8]) & 0x3F) | 0x80);
    const QString hex = QString::fromLatin1(bytes.toHex());
    const QString nonce = hex.left(8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4) + u'-' + hex.mid(20);
    if (!isNonce(nonce))
        throwFormatError(QStringLiteral("Invalid owned staging nonce: ") + nonce);
    return nonce;
}

} // namespace staging

// Lists the names first, then inspects them one by one, suspending while each file is hashed. The
// stage must stay unchanged meanwhile, since the result is not a snapshot of a single moment.
QCoro::Task<QList<StagedUpdateProvenanceEntry>> stageInventory(QString stageRoot)
{
    const QString root = staging::canonicalRealDirectory(stageRoot, QStringLiteral("stage root"));
    QList<Listed> listed;
    listRecursively(root, root, listed);
    QList<StagedUpdateProvenanceEntry> entries;
    for (const Listed& item : listed) {
        staging::validateRelativePath(item.relative, QStringLiteral("inventory path"));
        // The marker holds this inventory, so it cannot list itself; including it would make a
        // sealed stage differ from its own record. Only the one directly in the root is skipped,
        // and a file of that name deeper down is recorded.
        if (item.relative == stageProvenanceMarkerName)
            continue;
        struct stat info {};
        if (!lstatOf(item.absolute, info))
            throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot inspect staged entry"), item.absolute, errno);
        StagedUpdateProvenanceEntry entry;
        entry.path = item.relative;
        if (S_ISREG(info.st_mode)) {
            entry.kind = QStringLiteral("file");
            // Only files record a length. Folders and links keep 0, which
            // StagedUpdateProvenanceEntry::fromJson demands of them.
            entry.length = qint64(info.st_size);
            // Hashing a large staged app must not freeze the window: one file at a time, off the loop.
            const QString path = item.absolute;
            // A named function: GCC 12 destroys a non-trivial temporary of a co_await operand twice.
            QString digest;
            // digest is captured by reference: it lives in the coroutine's frame, which stays
            // alive across the await that follows.
            const std::function<void()> hashing = [&digest, path] { digest = fileSha256(path); };
            co_await runOffLoop(hashing);
            entry.sha256 = digest;
        } else if (S_ISDIR(info.st_mode)) {
            entry.kind = QStringLiteral("directory");
        } else if (S_ISLNK(info.st_mode)) {
            QString target = linkTarget(item.absolute);
            target.replace(u'\\', u'/');
            // Refuses absolute targets and those with "." or ".." segments, so "lib/a.so" passes
            // while "../lib/a.so" is an error even where it would stay inside the stage.
            staging::validateRelativePath(target, QStringLiteral("symlink target"));
            const QString resolved = QDir::cleanPath(QFileInfo(item.absolute).absolutePath() + u'/' + target);
            // The added slash keeps a sibling from counting as inside: "/tmp/s2/x" starts with
            // "/tmp/s" but not with "/tmp/s/".
            if (resolved != root && !resolved.startsWith(root + u'/'))
                throwFormatError(QStringLiteral("Symlink target escapes stage: ") + item.relative);
            entry.kind = QStringLiteral("symlink");
            entry.target = target;
        } else {
            // Sockets, pipes and devices end up here: they have no content to record, so a stage
            // holding one cannot be sealed or verified.
            throw varnel::FileSystemError(QStringLiteral("Unsupported staged filesystem entry."), item.absolute);
        }
        entries.append(entry);
    }
    // The walk's order is not byte order. It yields "a", "a/b", "a.txt", but "." (0x2E) sorts
    // before "/" (0x2F), so the marker needs "a", "a.txt", "a/b". StagedUpdateProvenance::fromJson
    // refuses the unsorted form.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return staging::compareUtf8(a.path, b.path) < 0;
    });
    co_return entries;
}

// Seals a stage, and must be its last step: an entry added or changed afterwards makes
// verification fail. The returned digest is the value to pass to verifyStagedUpdateProvenance
// later.
QCoro::Task<StagedUpdateProvenanceState> writeStagedUpdateProvenance(QString artifactSha256, QString descriptorSha256,
                                                                     QString nonce, QString packageId, QString stageRoot)
{
    const QString root = staging::canonicalRealDirectory(stageRoot, QStringLiteral("stage root"));
    staging::validateOwnedStageName(root, nonce);
    if (packageId.trimmed().isEmpty() || !staging::isSha256(descriptorSha256) || !staging::isSha256(artifactSha256))
        throwFormatError(QStringLiteral("Stage provenance metadata is invalid."));
    const QString marker = markerPathOf(root);
    struct stat existing {};
    // Stops before the costly hashing. NewOnly below repeats the test at creation, for a marker
    // that appears while the inventory is awaited.
    if (lstatOf(marker, existing))
        throw varnel::FileSystemError(QStringLiteral("Stage provenance marker already exists."), marker);
    StagedUpdateProvenance provenance;
    provenance.nonce = nonce;
    provenance.packageId = packageId;
    provenance.descriptorSha256 = descriptorSha256;
    provenance.artifactSha256 = artifactSha256;
    provenance.entries = co_await stageInventory(root);
    const QByteArray bytes = provenance.canonicalJson();
    QFile file(marker);
    // The order matters: flush hands QFile's buffer to the system, and only then can fsync push
    // those bytes to the disk.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || ::fsync(file.handle()) != 0)
        throw varnel::FileSystemError(QStringLiteral("Cannot write the stage provenance marker"), marker);
    co_return StagedUpdateProvenanceState{provenance, sha256Hex(bytes)};
}

// Checks the marker's form and its tie to the folder name, not the stage's content; that is left
// to verifyStagedUpdateProvenance.
QCoro::Task<StagedUpdateProvenanceState> readStagedUpdateProvenance(QString stageRoot)
{
    const QString root = staging::canonicalRealDirectory(stageRoot, QStringLiteral("stage root"));
    const QString marker = markerPathOf(root);
    struct stat info {};
    if (!lstatOf(marker, info) || !S_ISREG(info.st_mode))
        throwFormatError(QStringLiteral("Stage provenance marker is missing or not a file."));
    QFile file(marker);
    if (!file.open(QIODevice::ReadOnly))
        throw varnel::FileSystemError(QStringLiteral("Cannot open file"), marker);
    const QByteArray bytes = file.readAll();
    const StagedUpdateProvenance provenance = StagedUpdateProvenance::fromJson(varnel::parseJson(bytes, QStringLiteral("stage provenance")));
    // Encoding the parsed values again must give the same bytes. This catches what parsing lets
    // through, such as extra keys, added spaces or a null "sha256", so one provenance has one
    // digest.
    if (provenance.canonicalJson() != bytes)
        throwFormatError(QStringLiteral("Stage provenance marker is not canonical."));
    staging::validateOwnedStageName(root, provenance.nonce);
    co_return StagedUpdateProvenanceState{provenance, sha256Hex(bytes)};
}

// Returns the recorded provenance once the marker has the expected digest and the disk agrees with
// it. The digest is compared first, since the recorded entries mean nothing if the marker itself
// was replaced.
QCoro::Task<StagedUpdateProvenance> verifyStagedUpdateProvenance(bool allowMissingEntries, QString expectedDigest, QString stageRoot)
{
    if (!staging::isSha256(expectedDigest))
        throwFormatError(QStringLiteral("Expected provenance SHA-256 is invalid."));
    StagedUpdateProvenanceState state;
    state = co_await readStagedUpdateProvenance(stageRoot);
    if (state.digest != expectedDigest)
        throwFormatError(QStringLiteral("Stage provenance marker digest changed."));
    QList<StagedUpdateProvenanceEntry> current;
    current = co_await stageInventory(stageRoot);
    const QList<StagedUpdateProvenanceEntry>& recorded = state.provenance.entries;
    if (!allowMissingEntries) {
        if (entriesJson(current) != entriesJson(recorded))
            throwFormatError(QStringLiteral("Staged update inventory changed."));
    } else {
        // Entries may have gone, but none may be new or different. With "a" and "b" recorded, a
        // stage holding only "a" passes, while one holding "a" and "c" throws.
        QHash<QString, QByteArray> byPath;
        for (const auto& entry : recorded)
            byPath.insert(entry.path, entryJson(entry));
        for (const auto& entry : current) {
            if (!byPath.contains(entry.path) || byPath.value(entry.path) != entryJson(entry))
                throwFormatError(QStringLiteral("Staged update inventory changed."));
        }
    }
    co_return state.provenance;
}

QCoro::Task<QString> createOwnedStagingDirectory(QString stagingParent)
{
    const QString parent = staging::canonicalRealDirectory(stagingParent, QStringLiteral("staging parent"));
    if (QFileInfo(parent).dir().absolutePath() == parent || parent == u"/")
        throw varnel::FileSystemError(QStringLiteral("Filesystem roots cannot be staging parents."), stagingParent);
    const QString child = parent + u'/' + ownedStagePrefix + staging::createNonce();
    if (QFileInfo(child).absolutePath() != parent || child == parent)
        throw varnel::FileSystemError(QStringLiteral("Owned staging child escapes its canonical parent."), child);
    struct stat existing {};
    // lstat also finds a dangling link at that name. mkdir below would fail on an existing entry
    // too, so this mainly gives the clearer message.
    if (lstatOf(child, existing))
        throw varnel::FileSystemError(QStringLiteral("Owned staging child already exists."), child);
    // Exclusive, and private to this user: what is about to be installed is not other users' to change.
    if (::mkdir(files::nativePath(child).constData(), 0700) != 0 || ::chmod(files::nativePath(child).constData(), 0700) != 0)
        throw varnel::FileSystemError(QStringLiteral("Unable to exclusively create owned staging child."), child);
    co_return child;
}

namespace {

// The first checks of every deletion: the stage root, resolved, is a direct child of the resolved
// parent and is named after the given valid nonce.
QString checkedStageToDelete(const QString& nonce, const QString& stagingParent, const QString& stageRoot)
{
    if (!staging::isNonce(nonce))
        throwFormatError(QStringLiteral("Owned staging cleanup nonce is invalid."));
    const QString parent = staging::canonicalRealDirectory(stagingParent, QStringLiteral("staging parent"));
    const QString root = staging::canonicalRealDirectory(stageRoot, QStringLiteral("stage root"));
    // Both paths are resolved by now, so equal strings mean a direct child; a stage nested deeper
    // is refused.
    if (QFileInfo(root).absolutePath() != parent || root == parent)
        throwFormatError(QStringLiteral("Owned staging cleanup path escapes parent."));
    staging::validateOwnedStageName(root, nonce);
    return root;
}

} // namespace

// Everything that can refuse comes before removeTree, so a failed check leaves the stage whole.
QCoro::Task<void> deleteOwnedStagingDirectory(QString nonce, QString stagingParent, QString stageRoot, bool allowMissingEntries)
{
    const QString root = checkedStageToDelete(nonce, stagingParent, stageRoot);
    StagedUpdateProvenanceState state;
    state = co_await readStagedUpdateProvenance(root);
    if (state.provenance.nonce != nonce)
        throwFormatError(QStringLiteral("Owned staging cleanup nonce does not match."));
    // Passing the digest just read makes verification, which reads the marker again, fail if the
    // file changed in between.
    co_await verifyStagedUpdateProvenance(allowMissingEntries, state.digest, root);
    files::removeTree(root);
}

bool hasStageProvenanceMarker(const QString& stageRoot)
{
    struct stat info {};
    // Only ENOENT counts as absence. With another error, such as EACCES, the marker is taken to be
    // there, and the unsealed deletion refuses.
    return lstatOf(markerPathOf(stageRoot), info) || errno != ENOENT;
}

QCoro::Task<void> deleteUnsealedOwnedStagingDirectory(QString nonce, QString stagingParent, QString stageRoot)
{
    const QString root = checkedStageToDelete(nonce, stagingParent, stageRoot);
    // A sealed stage must go through deleteOwnedStagingDirectory, or its inventory would be
    // bypassed.
    if (hasStageProvenanceMarker(root))
        throwFormatError(QStringLiteral("Stage provenance marker is present."));
    deleteOwnPrivateTree(root);
    // The body awaits nothing, so this statement is what makes it a coroutine that yields a Task.
    co_return;
}

void deleteOwnPrivateTree(const QString& root)
{
    struct stat info {};
    if (!lstatOf(root, info))
        throw varnel::FileSystemError::fromErrno(QStringLiteral("stage root must be a real directory."), root, errno);
    // A folder named like ours in the shared temporary folder may be another user's, or made by hand.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 07777) != 0700)
        throwFormatError(QStringLiteral("Stage root is not this user's own private directory."));
    QList<Listed> items;
    listRecursively(root, root, items);
    // A full pass over the owners before the removal, so that one foreign entry leaves the whole
    // tree in place.
    for (const Listed& item : items) {
        if (!lstatOf(item.absolute, info))
            throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot read the status"), item.absolute, errno);
        if (info.st_uid != ::geteuid())
            throwFormatError(QStringLiteral("Staged entry belongs to another user."));
    }
    files::removeTree(root);
}

} // namespace varnel::desktop_updater
