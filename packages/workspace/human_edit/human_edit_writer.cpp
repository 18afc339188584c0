/*
 * Carries out a person's edits in the workspace: reading and saving documents, importing files,
 * renaming, moving and creating folders. Each changing method queues its "Now" twin on the
 * workspace's mutation lane through inLane, while a read runs directly. The twins resolve the path
 * against the root, check what is on disk and then change it; refusals and file system errors from
 * the disk steps come back as result values. A save also announces its hash before it touches the
 * file, and keeps a note naming its staging file until the replacement has ended.
 */
#include "workspace/human_edit/human_edit_writer.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "core/domain/content_hash.h"
#include "workspace/gate/atomic_replace.h"
#include "workspace/gate/workspace_mutation_lane.h"
#include "workspace/human_edit/strict_utf8.h"
#include "workspace/journal/human_write_note.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace varnel::workspace {

namespace posix = varnel::posix;
using core::DocumentImageRead;
using core::DocumentRead;
using core::DocumentReadFailed;
using core::DocumentReadRefusal;
using core::DocumentReadResult;
using core::HumanFileMutationApplied;
using core::HumanFileMutationRejected;
using core::HumanFileMutationResult;
using core::HumanWriteApplied;
using core::HumanWriteFailed;
using core::HumanWriteRefusal;
using core::HumanWriteResult;

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

HumanFileMutationRejected rejected(const char* message) { return {text(message)}; }

// The operating system's message when it gave one, else the failure's own.
QString messageOf(const varnel::FileSystemError& error)
{
    if (error.osError() && !error.osError()->message.isEmpty())
        return error.osError()->message;
    return error.message();
}

bool isSingleSegment(const QString& name)
{
    // The name is joined to a folder later, so a slash or `..` would put the entry somewhere other
    // than the folder asked for. `a/b`, `.`, `..` and an empty name fail; `.env` and `a..b` pass.
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") && !name.contains(QLatin1Char('/'));
}

bool isFileOrFolder(const posix::FileStatus& status)
{
    // Links, pipes and devices are neither, so they cannot be the source of a rename or move.
    return status.type == posix::EntryType::file || status.type == posix::EntryType::directory;
}

// The resolved path, or the rejection carrying the refusal's message (its kind is not reported).
std::variant<ResolvedHumanPath, HumanFileMutationRejected> resolveForMutation(const HumanPathResolver& resolver,
                                                                            const QString& path)
{
    auto resolution = resolver.resolve(path);
    if (const auto* refused = std::get_if<HumanPathRefusal>(&resolution))
        return HumanFileMutationRejected{refused->message};
    return std::get<ResolvedHumanPath>(std::move(resolution));
}

// The status is kept with the path because renameNow later compares its type, device and inode
// with whatever stands at the new name.
struct ExistingEntry {
    ResolvedHumanPath path;
    posix::FileStatus status;
};

// The source of a rename or move: a regular file or a folder (links not followed), else `missing`.
std::variant<ExistingEntry, HumanFileMutationRejected> existingEntry(const HumanPathResolver& resolver,
                                                                      const QString& path, const char* missing)
{
    auto resolution = resolveForMutation(resolver, path);
    if (auto* refused = std::get_if<HumanFileMutationRejected>(&resolution))
        return *refused;
    ExistingEntry entry{std::get<ResolvedHumanPath>(std::move(resolution)), {}};
    try {
        entry.status = posix::statNoFollow(entry.path.target);
    } catch (const varnel::FileSystemError& error) {
        return HumanFileMutationRejected{messageOf(error)};
    }
    if (!isFileOrFolder(entry.status))
        return rejected(missing);
    return entry;
}

// The folder that receives a new entry must be a real folder, not a link to one; the workspace root
// itself counts even when it was opened through a link, since every path is already confined to it.
bool isReceivingFolder(const QString& folder, const QString& root)
{
    const auto type = folder == root ? posix::statFollow(folder).type : posix::statNoFollow(folder).type;
    return type == posix::EntryType::directory;
}

QString parentFolderOf(const QString& absolutePath)
{
    // `/w/docs/a.txt` gives `/w/docs`. A slash at position 0 must not be cut away, so `/a` gives
    // `/` and not an empty path.
    const qsizetype slash = absolutePath.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : absolutePath.left(slash);
}

QString folderPartOf(const QString& relative)
{
    // `docs/a.txt` gives `docs`; a top-level `a.txt` has no folder part and gives an empty string.
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relative.left(slash);
}

// False when something took the target's name after it was checked; it is left as it is.
bool renamedWithoutReplacing(const QString& from, const QString& to)
{
    try {
        posix::renameNoReplace(from, to);
        return true;
    } catch (const varnel::FileSystemError& error) {
        // Only EEXIST means that the name is taken. Any other error, such as a rename across
        // volumes, goes on to the caller's catch and is reported with its own message.
        if (error.osError() && error.osError()->code == EEXIST)
            return false;
        throw;
    }
}

// Without a slash lastIndexOf gives -1, so the cut starts at 0 and `a.txt` comes back whole, just
// as `docs/a.txt` gives `a.txt`.
QString lastSegmentOf(const QString& relative) { return relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1); }

// Atomic replace renames over the path it is given, so a save through a symbolic link writes the
// link's target; replacing the link itself would leave the target stale.
QString writeDestinationOf(const ResolvedHumanPath& path)
{
    // The first stat sees the link itself, the second what it leads to. A link to a folder does
    // not qualify, and its own path is returned.
    if (posix::statNoFollow(path.target).type == posix::EntryType::link
        && posix::statFollow(path.target).type == posix::EntryType::file)
        return path.realPath;
    return path.target;
}

// Replaces the destination through a staging sibling that a note names first, so that a save
// killed half-way leaves nothing the gate's start-up recovery cannot tell for its own.
void replaceNoted(const VarnelLayout& layout, const QString& destination, const QString& relative, const QByteArray& bytes)
{
    // One id ties the note, the staging name and the later removal of the note together, so the
    // same value must go to all three.
    const QString id = newStagingId();
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    // For `docs/a.txt` the staging name is made from `a.txt`, and the note gets `docs/` plus that
    // name. For a top-level file the slash position is -1, so the folder part is empty.
    const QString stagingName = temporarySiblingName(relative.mid(slash + 1), id);
    // Stays false when writing the note throws, so the removals below run only for a note that was
    // reported as written.
    bool noted = false;
    try {
        noted = writeHumanWriteNote(layout, id, relative.left(slash + 1) + stagingName);
    } catch (const varnel::FileSystemError&) {
        // The save itself still goes on; only its clean-up after a kill would be missed.
    }
    try {
        replaceFileAtomicallyNow(destination, bytes, stagingName);
    } catch (...) {
        // The note goes on failure as well as on success, since the save has ended either way. The
        // exception then travels on to writeNow, which answers a FileSystemError as an ioFailure.
        if (noted)
            removeHumanWriteNote(layout, id);
        throw;
    }
    if (noted)
        removeHumanWriteNote(layout, id);
}

} // namespace

bool isEditorImagePath(const QString& path)
{
    static const QStringList extensions{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                        QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp"),
                                        QStringLiteral("wbmp")};
    // Goes by the name alone, whatever the content: the part after the last dot is lower-cased
    // first, so `photo.PNG` matches.
    return extensions.contains(path.mid(path.lastIndexOf(QLatin1Char('.')) + 1).toLower());
}

// The hook may be empty; announce then does nothing and saves work as usual.
HumanEditWriter::HumanEditWriter(const QString& root, ExpectedWritesHook expectedWrites)
    : resolver_(root), expectedWrites_(std::move(expectedWrites))
{
}

template <class T>
QCoro::Task<T> HumanEditWriter::inLane(std::function<T()> body)
{
    // The lane keeps the action (and so the body) alive until it has run, and takes its root before it
    // first suspends, so a temporary lane object is enough. The body uses the writer: it runs only
    // while the writer lives.
    return WorkspaceMutationLane(resolver_.root()).run<T>([alive = lifetime_.guard(), body = std::move(body)]() -> QCoro::Task<T> {
        // Checked when the action runs, not when it is queued, because the writer may have been
        // destroyed in between. It has to come before the body, which uses the captured `this`.
        alive.check();
        co_return body();
    });
}

// Does not take the lane, so a read does not wait for queued changes. Nothing is awaited on the
// way, so the whole read happens on the calling thread in one go.
QCoro::Task<DocumentReadResult> HumanEditWriter::read(QString path) { co_return readNow(path); }

// Not a coroutine itself: its parameters end when the task is returned, while the body may run
// later. The lambda therefore captures them by value, as do those of the four methods below.
QCoro::Task<HumanWriteResult> HumanEditWriter::write(QString path, QByteArray bytes, std::optional<QString> expectedDiskHash)
{
    return inLane<HumanWriteResult>([this, path, bytes, expectedDiskHash] { return writeNow(path, bytes, expectedDiskHash); });
}

QCoro::Task<HumanFileMutationResult> HumanEditWriter::importBytes(QString directory, QString name, QByteArray bytes)
{
    return inLane<HumanFileMutationResult>([this, directory, name, bytes] { return importNow(directory, name, bytes); });
}

QCoro::Task<HumanFileMutationResult> HumanEditWriter::renameEntry(QString path, QString newName)
{
    return inLane<HumanFileMutationResult>([this, path, newName] { return renameNow(path, newName); });
}

QCoro::Task<HumanFileMutationResult> HumanEditWriter::move(QString path, QString targetDirectory)
{
    return inLane<HumanFileMutationResult>([this, path, targetDirectory] { return moveNow(path, targetDirectory); });
}

QCoro::Task<HumanFileMutationResult> HumanEditWriter::createDirectory(QString parent, QString name)
{
    return inLane<HumanFileMutationResult>([this, parent, name] { return createDirectoryNow(parent, name); });
}

DocumentReadResult HumanEditWriter::readNow(const QString& path) const
{
    const auto resolution = resolver_.resolve(path);
    if (const auto* refused = std::get_if<HumanPathRefusal>(&resolution)) {
        // An I/O failure keeps its meaning; every other refusal of the path becomes notAllowed,
        // with the resolver's message telling the cases apart.
        const auto refusal = refused->kind == HumanWriteRefusal::ioFailure ? DocumentReadRefusal::ioFailure
                                                                           : DocumentReadRefusal::notAllowed;
        return DocumentReadFailed{refusal, refused->message};
    }
    const auto& resolved = std::get<ResolvedHumanPath>(resolution);
    try {
        // Follows links, so a link to a file is read like the file it leads to.
        const posix::FileStatus status = posix::statFollow(resolved.target);
        // Folders are caught here, before the test for regular files, so that they are answered as
        // notFound and not as ioFailure.
        if (!status.exists() || status.type == posix::EntryType::directory)
            return DocumentReadFailed{DocumentReadRefusal::notFound, resolved.relative + text(" 가 없습니다")};
        // A named pipe or a device would block the event loop on its first read.
        if (status.type != posix::EntryType::file)
            return DocumentReadFailed{DocumentReadRefusal::ioFailure, text("일반 파일이 아니어서 읽을 수 없습니다")};
        // Has to come before the text decoding, which is not meant for image bytes. The size limit
        // applies to images only, and one of exactly the limit still passes.
        if (isEditorImagePath(resolved.relative)) {
            if (status.size > kMaxEditorImageBytes)
                return DocumentReadFailed{DocumentReadRefusal::ioFailure, text("32 MB보다 큰 이미지는 미리볼 수 없습니다")};
            // Answers the path alone: no bytes are read here and no hash is given.
            return DocumentImageRead{resolved.target};
        }
        const QByteArray bytes = posix::readRegularFile(resolved.target);
        auto decoded = decodeStrictUtf8(bytes);
        if (const auto* malformed = std::get_if<Utf8DecodeError>(&decoded))
            return DocumentReadFailed{DocumentReadRefusal::notText, text("텍스트로 읽을 수 없습니다: ") + malformed->message};
        // The hash is taken from the raw bytes, not from the decoded text. writeNow hashes the
        // file on disk the same way, so this value can come back as its expectedDiskHash.
        return DocumentRead{std::get<QString>(std::move(decoded)), core::contentHashOf(bytes)};
    } catch (const varnel::FileSystemError& error) {
        return DocumentReadFailed{DocumentReadRefusal::ioFailure, messageOf(error)};
    }
}

HumanWriteResult HumanEditWriter::writeNow(const QString& path, const QByteArray& bytes,
                                           const std::optional<QString>& expectedDiskHash) const
{
    const auto resolution = resolver_.resolve(path);
    if (const auto* refused = std::get_if<HumanPathRefusal>(&resolution))
        return HumanWriteFailed{refused->kind, refused->message};
    const auto& resolved = std::get<ResolvedHumanPath>(resolution);
    // A link may lead into the metadata folder even when its own path does not.
    if (auto refused = HumanPathResolver::varnelRefusal(resolved.realRelative().split(QLatin1Char('/'))))
        return HumanWriteFailed{refused->kind, refused->message};

    // One hash serves three uses: the comparison with the disk, the announcement and the answer to
    // the caller.
    const QString hash = core::contentHashOf(bytes);
    try {
        // Settled once, so that the comparison below and the replacement act on the same file,
        // also when the path is a link.
        const QString destination = writeDestinationOf(resolved);
        // Say the editor loaded hash A and now saves content with hash B. A disk still at A is
        // written, a disk already at B is answered as applied, and a disk at C is refused. Without
        // an expected hash nothing is compared and the save replaces what is there.
        if (expectedDiskHash) {
            // A caller that expects certain content is refused when the file is gone; the save
            // does not quietly create it anew.
            if (posix::statFollow(destination).type != posix::EntryType::file)
                return HumanWriteFailed{HumanWriteRefusal::changedOnDisk,
                                        text("파일이 없어지거나 종류가 바뀌었어요. 현재 파일을 확인해 주세요.")};
            const QString diskHash = core::contentHashOf(posix::readRegularFile(destination));
            // Tested before the expected hash, so repeating a save that already reached the disk
            // succeeds. Nothing is written in this case, so there is no change event to announce.
            if (diskHash == hash)
                return HumanWriteApplied{hash};
            if (diskHash != *expectedDiskHash)
                return HumanWriteFailed{HumanWriteRefusal::changedOnDisk,
                                        text("그동안 파일이 바뀌었어요. 편집 내용을 보존한 채 현재 파일을 다시 확인해 주세요.")};
        }
        // Must come before the replacement: the change event can arrive as soon as the file is in
        // place, and the hash has to be known by then.
        announce(resolved, hash);
        // The relative path must name the same file as the destination, since the note's staging
        // path is built from it. Saving through a link `a.txt` to `docs/b.txt` passes
        // `docs/b.txt`, which puts the noted staging file in `docs`.
        replaceNoted(VarnelLayout(resolved.realRoot), destination,
                     destination == resolved.target ? resolved.relative : resolved.realRelative(), bytes);
        return HumanWriteApplied{hash};
    } catch (const varnel::FileSystemError& error) {
        return HumanWriteFailed{HumanWriteRefusal::ioFailure, messageOf(error)};
    }
}

void HumanEditWriter::announce(const ResolvedHumanPath& path, const QString& hash) const
{
    if (!expectedWrites_)
        return;
    // The watcher keys documents by their normalised relative path, not by the caller's spelling;
    // a document open under a link's real path is told as well.
    expectedWrites_(path.relative, hash);
    // Where both paths are equal, as for a plain file reached without links, the hash is announced
    // once only.
    if (const QString real = path.realRelative(); real != path.relative)
        expectedWrites_(real, hash);
}

HumanFileMutationResult HumanEditWriter::importNow(const QString& directory, const QString& name,
                                                   const QByteArray& bytes) const
{
    if (!isSingleSegment(name))
        return rejected("올바른 파일 이름이 아닙니다");
    // The joined path is resolved as a whole, so the resolver's rules cover the new name as well
    // as the folder.
    const auto resolution = resolveForMutation(resolver_, joinWorkspacePath(directory, name));
    if (const auto* refused = std::get_if<HumanFileMutationRejected>(&resolution))
        return *refused;
    const auto& target = std::get<ResolvedHumanPath>(resolution);
    // Tells whose file stands at the target when an error arrives. If the exclusive creation
    // failed, it may be someone else's and must stay; if the writing failed, it is this import's
    // own unfinished file and is removed.
    bool created = false;
    try {
        if (!isReceivingFolder(parentFolderOf(target.target), resolver_.root()))
            return rejected("대상 폴더를 찾을 수 없습니다");
        // Claims the name before any bytes are written, so an import never replaces an existing
        // file.
        posix::createExclusive(target.target, 0666);
        created = true;
        posix::writeFileSynced(target.target, bytes);
        return HumanFileMutationApplied{target.relative};
    } catch (const varnel::FileSystemError& error) {
        if (created) {
            // A failed removal is swallowed so that the caller hears the error that stopped the
            // import, not the one from cleaning up.
            try {
                posix::removeFile(target.target);
            } catch (const varnel::FileSystemError&) {
            }
        }
        return HumanFileMutationRejected{messageOf(error)};
    }
}

HumanFileMutationResult HumanEditWriter::renameNow(const QString& path, const QString& newName) const
{
    if (!isSingleSegment(newName))
        return rejected("올바른 이름이 아닙니다");
    const auto found = existingEntry(resolver_, path, "이름을 바꿀 파일이나 폴더가 없습니다");
    if (const auto* refused = std::get_if<HumanFileMutationRejected>(&found))
        return *refused;
    const auto& source = std::get<ExistingEntry>(found);
    // The new name is joined to the source's own folder, so renaming `docs/a.txt` to `b.txt` gives
    // `docs/b.txt`; a rename cannot change the folder.
    const auto resolution = resolveForMutation(resolver_, joinWorkspacePath(folderPartOf(source.path.relative), newName));
    if (const auto* refused = std::get_if<HumanFileMutationRejected>(&resolution))
        return *refused;
    const auto& target = std::get<ResolvedHumanPath>(resolution);
    if (target.relative == source.path.relative)
        return rejected("이름이 바뀌지 않았습니다");
    try {
        // On a volume that ignores case, a change of case only finds the source itself there.
        const posix::FileStatus there = posix::statNoFollow(target.target);
        // Inode numbers are unique only within one volume, so the device has to match too. A free
        // name never counts as the same object, because the source is known to be a file or a
        // folder.
        const bool sameObject = there.type == source.status.type && there.device == source.status.device
            && there.inode == source.status.inode;
        if (there.exists() && !sameObject)
            return rejected("같은 이름의 파일이나 폴더가 이미 있습니다");
        // A rename that refuses to replace could take the source itself for an occupant of the new
        // name, so a mere change of case uses the plain rename.
        if (sameObject)
            posix::renamePath(source.path.target, target.target);
        else if (!renamedWithoutReplacing(source.path.target, target.target))
            return rejected("같은 이름의 파일이나 폴더가 이미 있습니다");
        return HumanFileMutationApplied{target.relative};
    } catch (const varnel::FileSystemError& error) {
        return HumanFileMutationRejected{messageOf(error)};
    }
}

HumanFileMutationResult HumanEditWriter::moveNow(const QString& path, const QString& targetDirectory) const
{
    const auto found = existingEntry(resolver_, path, "이동할 파일이나 폴더가 없습니다");
    if (const auto* refused = std::get_if<HumanFileMutationRejected>(&found))
        return *refused;
    const auto& source = std::get<ExistingEntry>(found);
    // The entry keeps its last segment: moving `docs/a.txt` into `old` gives `old/a.txt`.
    const auto resolution
        = resolveForMutation(resolver_, joinWorkspacePath(targetDirectory, lastSegmentOf(source.path.relative)));
    if (const auto* refused = std::get_if<HumanFileMutationRejected>(&resolution))
        return *refused;
    const auto& target = std::get<ResolvedHumanPath>(resolution);
    if (target.relative == source.path.relative)
        return rejected("이미 이 폴더에 있습니다");
    // The added slash keeps similar names apart. Moving `src` into `src/lib` gives `src/lib/src`,
    // which starts with `src/` and is refused; moving it into `src2` gives `src2/src` and is
    // allowed.
    if (source.status.type == posix::EntryType::directory && target.relative.startsWith(source.path.relative + QLatin1Char('/')))
        return rejected("폴더를 자기 하위로 옮길 수 없습니다");
    try {
        // A move does not create its target folder, so a missing one is a refusal.
        if (!isReceivingFolder(parentFolderOf(target.target), resolver_.root()))
            return rejected("대상 폴더를 찾을 수 없습니다");
        // The stat finds an entry that is already there, and then no rename is tried. The rename
        // itself refuses one that appears after the stat; both cases get the same answer.
        if (posix::statNoFollow(target.target).exists() || !renamedWithoutReplacing(source.path.target, target.target))
            return rejected("같은 이름의 파일이나 폴더가 이미 있습니다");
        return HumanFileMutationApplied{target.relative};
    } catch (const varnel::FileSystemError& error) {
        return HumanFileMutationRejected{messageOf(error)};
    }
}

HumanFileMutationResult HumanEditWriter::createDirectoryNow(const QString& parent, const QString& name) const
{
    if (!isSingleSegment(name))
        return rejected("올바른 폴더 이름이 아닙니다");
    const auto resolution = resolveForMutation(resolver_, joinWorkspacePath(parent, name));
    if (const auto* refused = std::get_if<HumanFileMutationRejected>(&resolution))
        return *refused;
    const auto& target = std::get<ResolvedHumanPath>(resolution);
    try {
        if (!isReceivingFolder(parentFolderOf(target.target), resolver_.root()))
            return rejected("대상 폴더를 찾을 수 없습니다");
        if (posix::statNoFollow(target.target).exists())
            return rejected("같은 이름의 파일이나 폴더가 이미 있습니다");
        // mkdir makes one level only, which is why the parent was checked above. If the name was
        // taken since the check, it fails with EEXIST and the catch below answers with the
        // system's message. The umask narrows the mode 0777.
        if (::mkdir(QFile::encodeName(target.target).constData(), 0777) != 0)
            throw varnel::FileSystemError::fromErrno(QStringLiteral("Creation failed"), target.target, errno);
        return HumanFileMutationApplied{target.relative};
    } catch (const varnel::FileSystemError& error) {
        return HumanFileMutationRejected{messageOf(error)};
    }
}

} // namespace varnel::workspace
