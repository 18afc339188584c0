/*
 * Unpacks a ZIP in stages, so that a bad archive is refused before the destination's contents
 * change. extractNow() runs the raw metadata check, lists the entries through libzip and validates
 * that list, then streams each file into a temporary folder while collecting modes in a
 * PermissionPlan. The modes are applied once everything is written, and the tree is then moved
 * into place by rename. Both path checks and target paths go through normalizeArchivePath(), so a
 * name means the same thing at each stage. The coroutines only move the blocking work off the
 * event loop.
 */
#include "desktop_updater/archive/safe_zip_extractor.h"

#include "desktop_updater/work/file_tree.h"

#include "base/failures.h"
#include "desktop_updater/archive/zip_preflight.h"
#include "desktop_updater/feed/update_errors.h"
#include "desktop_updater/staging/staging_directory_cleanup.h"
#include "desktop_updater/work/off_loop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <zip.h>

namespace varnel::desktop_updater {

namespace {

// Must stay in lower case: validateDecodedArchive() compares them with the lowered entry name.
const QStringList reservedNames{QStringLiteral(".desktop_updater_artifact.zip"), QStringLiteral(".desktop_updater_release_manifest.json"),
                                QStringLiteral(".desktop_updater_stage_provenance.json")};

struct DecodedEntry {
    zip_uint64_t index = 0;
    QString name;
    // Unix mode with its file-type bits. It stays 0 for entries from other systems, and the
    // permission plan records nothing for 0.
    int mode = 0;
    qint64 size = 0;
    bool isFile = true;
    bool isLink = false;
};

// The archive through libzip, closed whatever happens.
class ZipReader {
public:
    explicit ZipReader(const QString& file)
    {
        int error = 0;
        archive_ = zip_open(files::nativePath(file).constData(), ZIP_RDONLY, &error);
        if (!archive_) {
            // The message belongs to the error object, so it is copied into a QString before
            // zip_error_fini() releases it.
            zip_error_t detail;
            zip_error_init_with_code(&detail, error);
            const QString text = QString::fromUtf8(zip_error_strerror(&detail));
            zip_error_fini(&detail);
            throw varnel::FileSystemError(QStringLiteral("Cannot open ZIP archive: ") + text, file);
        }
    }
    // Discarding closes the archive without writing anything back. The constructor throws when
    // opening fails, so archive_ is not null here.
    ~ZipReader() { zip_discard(archive_); }
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    QList<DecodedEntry> entries() const
    {
        QList<DecodedEntry> out;
        const zip_int64_t count = zip_get_num_entries(archive_, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (zip_stat_index(archive_, zip_uint64_t(i), 0, &stat) != 0)
                throw varnel::FormatError(QStringLiteral("Cannot read ZIP entry: ") + QString::fromUtf8(zip_strerror(archive_)));
            DecodedEntry entry;
            entry.index = zip_uint64_t(i);
            entry.name = QString::fromUtf8(stat.name);
            // An entry without a known size counts as 0 bytes, so any content it yields later
            // fails the size comparison in extractNow().
            entry.size = (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : 0;
            entry.isFile = !entry.name.endsWith(u'/');
            zip_uint8_t system = 0;
            zip_uint32_t attributes = 0;
            if (zip_file_get_external_attributes(archive_, zip_uint64_t(i), 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
                // The upper 16 bits hold the Unix mode: 0x81A40000 gives 0x81A4, octal 0100644, a
                // regular file with bits 0644. The mask 0170000 picks out the type, where 0120000
                // is a link and 0040000 a folder.
                entry.mode = int(attributes >> 16);
                entry.isLink = (entry.mode & 0170000) == 0120000;
                // A folder can be marked by its mode alone, without the trailing slash tested
                // above.
                if ((entry.mode & 0170000) == 0040000)
                    entry.isFile = false;
            }
            out.append(entry);
        }
        return out;
    }

    // Streams one entry's content to `onBlock`.
    void read(const DecodedEntry& entry, const std::function<void(const char*, qint64)>& onBlock) const
    {
        zip_file_t* file = zip_fopen_index(archive_, entry.index, 0);
        if (!file)
            throw varnel::FormatError(QStringLiteral("Cannot read ZIP entry %1: %2").arg(entry.name, QString::fromUtf8(zip_strerror(archive_))));
        // Closes the entry on every way out, including an exception thrown by onBlock.
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closing(file, zip_fclose);
        char buffer[64 * 1024];
        while (true) {
            const zip_int64_t read = zip_fread(file, buffer, sizeof buffer);
            if (read < 0)
                throw varnel::FormatError(QStringLiteral("Cannot read ZIP entry %1: %2").arg(entry.name, QString::fromUtf8(zip_file_strerror(file))));
            if (read == 0)
                return;
            onBlock(buffer, read);
        }
    }

private:
    zip_t* archive_ = nullptr;
};

// One entry's file output, refusing any write that would pass its limit.
class LimitedOutputStream {
public:
    LimitedOutputStream(const QString& path, qint64 limit) : output_(path), limit_(limit)
    {
        if (!output_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw varnel::FileSystemError(output_.errorString(), path);
    }
    void writeBytes(const char* data, qint64 length)
    {
        check(length);
        if (output_.write(data, length) != length)
            throw varnel::FileSystemError(output_.errorString(), output_.fileName());
        written_ += length;
    }
    qint64 written() const { return written_; }
    void closeSync() { output_.close(); }

private:
    // Runs before the write, so the file on disk never grows past the limit. With a limit of 100
    // and 90 bytes written, a block of 11 is refused whole.
    void check(qint64 n) const
    {
        if (n < 0 || written_ + n > limit_)
            throwFormatError(QStringLiteral("Decoded ZIP entry exceeds the %1-byte limit.").arg(limit_));
    }
    QFile output_;
    qint64 limit_;
    qint64 written_ = 0;
};

QString joinNormalised(const QString& root, const QString& relative)
{
    return QDir::cleanPath(root + u'/' + relative);
}

// Repeats the limits on the entries as libzip reports them, since those are what gets extracted.
// Nothing has been written yet when it throws.
void validateDecodedArchive(const QList<DecodedEntry>& entries, const QString& destination, qint64 maxEntryBytes, qint64 maxTotalBytes)
{
    if (entries.size() > SafeZipExtractor::maxEntries)
        throwFormatError(QStringLiteral("ZIP contains %1 entries; limit is %2.").arg(entries.size()).arg(SafeZipExtractor::maxEntries));
    const QString root = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
    qint64 total = 0;
    for (const DecodedEntry& entry : entries) {
        if (entry.size < 0 || entry.size > maxEntryBytes)
            throwFormatError(QStringLiteral("ZIP entry is too large: ") + entry.name);
        // Each size is capped before it is added and the sum is tested after each addition, so
        // with the default limits the sum cannot go beyond 12 GiB, far from overflow.
        total += entry.size;
        if (total > maxTotalBytes)
            throwFormatError(QStringLiteral("ZIP cumulative uncompressed size is too large."));
        const QString relative = normalizeArchivePath(entry.name);
        // A name such as "./" normalises to nothing: it means the root itself and needs no work.
        if (relative.isEmpty())
            continue;
        // Only the top level is protected, in any letter case: the same name inside a subfolder is
        // allowed.
        if (!relative.contains(u'/') && reservedNames.contains(relative.toLower()))
            throwFormatError(QStringLiteral("ZIP entry uses a reserved updater control-plane file: ") + entry.name);
        if (entry.isLink)
            throwFormatError(QStringLiteral("ZIP entry is a symbolic link: ") + entry.name);
        const QString joined = joinNormalised(root, relative);
        // The slash after the root matters: with root /opt/app, the path /opt/app2/x shares the
        // prefix but lies outside.
        if (joined != root && !joined.startsWith(root + u'/'))
            throwFormatError(QStringLiteral("ZIP entry escapes staging root: ") + entry.name);
    }
}

void makePath(const QString& path)
{
    // mkpath() also succeeds when the folder already exists, so callers need not test first.
    if (!QDir().mkpath(path))
        throw varnel::FileSystemError(QStringLiteral("Creation failed"), path);
}

} // namespace

namespace archive {

void PermissionPlan::recordFile(const QString& path, int mode)
{
    // Keeps the nine permission bits only; set-user-ID, set-group-ID and sticky bits are dropped.
    const int bits = mode & 0777;
    if (bits == 0)
        return;
    for (auto& [value, paths] : fileModes) {
        if (value == bits) {
            paths.append(path);
            return;
        }
    }
    fileModes.append({bits, {path}});
}

void PermissionPlan::recordDirectory(const QString& path, int mode)
{
    const int bits = mode & 0777;
    // A folder mode with no execute bit, such as 0644, would make the folder impossible to enter,
    // so it is ignored and the folder keeps the mode it was created with.
    if (bits != 0 && (bits & 0111) != 0)
        directoryModes.append({path, bits});
}

namespace {

void applyBits(int bits, const QString& path)
{
    // Archive modes never make the installed program writable by other local users.
    const int safe = bits & 0755;
    // Modes reduced to nothing, such as 0022, leave the file's mode alone. Otherwise 0777 becomes
    // 0755 and 0666 becomes 0644.
    if (safe == 0)
        return;
    if (::chmod(files::nativePath(path).constData(), mode_t(safe)) != 0)
        throw varnel::FileSystemError(QStringLiteral("Unable to apply zip entry permissions: chmod %1 %2")
                                          .arg(QStringLiteral("%1").arg(bits, 3, 8, QLatin1Char('0')), QString::fromLocal8Bit(std::strerror(errno))),
                                      path);
}

} // namespace

void applyUnixPermissions(const PermissionPlan& plan, const QString& platform)
{
    if (platform == u"windows")
        return;
    for (const auto& [bits, paths] : plan.fileModes) {
        for (const QString& path : paths)
            applyBits(bits, path);
    }
    QList<std::pair<QString, int>> directories = plan.directoryModes;
    // A folder's path is longer than that of any folder containing it, so children are handled
    // before parents. A parent that loses its owner execute bit would otherwise block the chmod of
    // what lies below it; files go first for the same reason.
    std::stable_sort(directories.begin(), directories.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [path, bits] : directories)
        applyBits(bits, path);
}

void mergeDirectory(const QString& source, const QString& destination)
{
    const QStringList names = QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString from = source + u'/' + name;
        const QString target = destination + u'/' + name;
        struct stat entity {}, existing {};
        // lstat() does not follow links, so a link reaches the refusal below instead of being
        // taken for its target.
        if (::lstat(files::nativePath(from).constData(), &entity) != 0)
            throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot inspect extracted entry"), from, errno);
        const bool targetExists = ::lstat(files::nativePath(target).constData(), &existing) == 0;
        if (S_ISDIR(entity.st_mode)) {
            if (targetExists && S_ISDIR(existing.st_mode)) {
                // Only the contents move, so an existing destination folder keeps its own mode,
                // and entries in it that the source lacks stay.
                mergeDirectory(from, target);
                continue;
            }
            // rename() cannot put a folder over a non-folder, nor a file over a folder, so
            // whatever is in the way is removed first.
            if (targetExists)
                files::removeTreeQuietly(target);
        } else if (S_ISREG(entity.st_mode)) {
            if (targetExists)
                files::removeTreeQuietly(target);
        } else {
            throwFormatError(QStringLiteral("Unsupported extracted ZIP entity: ") + from);
        }
        if (::rename(files::nativePath(from).constData(), files::nativePath(target).constData()) != 0)
            throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot move extracted entry"), from, errno);
    }
}

} // namespace archive

QCoro::Task<void> SafeZipExtractor::preflight(QString file, bool rejectSymlinks) const
{
    co_await preflightZipArchive(file, maxEntryBytes_, maxTotalBytes_, rejectSymlinks);
}

// The arguments are taken by value because the coroutine outlives the call. The lambda also
// captures this, so the extractor must live until the task has finished.
QCoro::Task<void> SafeZipExtractor::extract(QString file, QString destination, QString platform) const
{
    // A named function: GCC 12 destroys a non-trivial temporary of a co_await operand twice.
    const std::function<void()> extracting = [this, file, destination, platform] { extractNow(file, destination, platform); };
    co_await runOffLoop(extracting);
}

void SafeZipExtractor::extractNow(const QString& file, const QString& destination, QString platform) const
{
    if (platform.isEmpty())
        platform = QStringLiteral("macos");
    // Refused before the archive is opened or any folder is made.
    if (platform == u"macos")
        throw UnsupportedOperationError(QStringLiteral("macOS app zips must be extracted with /usr/bin/ditto."));
    // The raw structure is checked first, so an archive whose local and central headers disagree
    // is rejected before libzip interprets it.
    preflightZipArchiveNow(file, maxEntryBytes_, maxTotalBytes_, true);
    ZipReader reader(file);
    const QList<DecodedEntry> entries = reader.entries();
    validateDecodedArchive(entries, destination, maxEntryBytes_, maxTotalBytes_);

    const QString parent = QFileInfo(destination).absolutePath();
    makePath(parent);
    // Made beside the destination so that the final renames normally stay within one file system,
    // which rename() requires. The object's destructor removes the folder, also when an exception
    // passes through.
    QTemporaryDir temporary(parent + u'/' + extractionWorkFolderPrefix + QStringLiteral("XXXXXX"));
    if (!temporary.isValid())
        throw varnel::FileSystemError(QStringLiteral("Cannot create the extraction folder"), parent);
    const QString tempRoot = QDir::cleanPath(temporary.path());
    archive::PermissionPlan plan;
    qint64 written = 0;
    for (const DecodedEntry& entry : entries) {
        const QString relative = normalizeArchivePath(entry.name);
        if (relative.isEmpty())
            continue;
        const QString target = joinNormalised(tempRoot, relative);
        if (!entry.isFile) {
            makePath(target);
            // The mode is only noted here. A read-only folder mode such as 0555 applied now would
            // stop later entries from being created inside it.
            plan.recordDirectory(target, entry.mode);
            continue;
        }
        // An archive need not list a folder before the files in it, or at all.
        makePath(QFileInfo(target).absolutePath());
        // Whichever allowance is smaller applies: with a total of 100, an entry limit of 50 and 70
        // bytes already written, this file may take 30.
        LimitedOutputStream output(target, std::min(maxTotalBytes_ - written, maxEntryBytes_));
        reader.read(entry, [&](const char* data, qint64 length) {
            output.writeBytes(data, length);
            // Past the declared size already: the decoded entry cannot match its metadata.
            if (output.written() > entry.size)
                throwFormatError(QStringLiteral("ZIP entry decoded size differs from metadata: ") + entry.name);
        });
        output.closeSync();
        // Catches content shorter than declared; the test inside the callback only catches content
        // that is too long.
        if (output.written() != entry.size)
            throwFormatError(QStringLiteral("ZIP entry decoded size differs from metadata: ") + entry.name);
        plan.recordFile(target, entry.mode);
        written += output.written();
    }
    // Modes are set before the merge because rename() keeps them, so files arrive in the
    // destination with their final bits.
    archive::applyUnixPermissions(plan, platform);
    makePath(destination);
    archive::mergeDirectory(tempRoot, destination);
}

} // namespace varnel::desktop_updater
