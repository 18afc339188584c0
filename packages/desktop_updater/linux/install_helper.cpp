/*
 * Carries one prepared install transaction from its record to a finished or cancelled state. The
 * helper takes the transaction's lock, reads the record, waits for the application, verifies the
 * stage and copies it beside the install tree, then exchanges the two folders with one rename.
 * Until that rename a refusal travels as InstallCancelled to a single handler, which removes the
 * copy and records the reason. After it there is no way back: the old tree is deleted, the new
 * program started and the transaction completed. The lock is held until the last record is
 * written.
 */
#include "desktop_updater/linux/install_helper.h"

#include "base/clock.h"
#include "base/failures.h"
#include "base/posix_file.h"
#include "desktop_updater/feed/update_errors.h"
#include "desktop_updater/staging/owned_staging_directory.h"
#include "desktop_updater/work/file_tree.h"

#include <QCoroTask>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace varnel::desktop_updater {

namespace {

using State = NativeInstallTransactionState;
using Code = NativeInstallTransactionResultCode;

const QString stagedArtifactName = QStringLiteral(".desktop_updater_artifact.zip");

// A refusal before the swap: the install tree is untouched and the reason goes into the record.
class InstallCancelled : public std::runtime_error {
public:
    explicit InstallCancelled(const QString& reason) : std::runtime_error(reason.toStdString()), reason(reason) {}
    QString reason;
};

// Waits for the process to end; false when it is still running after the wait.
bool waitForApplicationEnd(qint64 pid, std::chrono::milliseconds wait)
{
    // The descriptor stays bound to this one process, so a PID given to another process during the
    // wait cannot prolong it.
    const int fd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (fd < 0 && errno == ENOSYS) {
        // Kernels before 5.3: look for the process now and then instead.
        const auto until = std::chrono::steady_clock::now() + wait;
        // Signal 0 delivers nothing and only tests for existence. Only ESRCH ends the loop: a
        // process we may not signal (EPERM) still counts as running. With a wait of 60000 ms and
        // pauses of 50 ms that is at most about 1200 looks.
        while (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) {
            if (std::chrono::steady_clock::now() >= until)
                return false;
            ::usleep(50000);
        }
        return true;
    }
    // ESRCH means the application had already ended, which is success; on other errors its end
    // cannot be confirmed, so the install is cancelled.
    if (fd < 0)
        return errno == ESRCH;
    pollfd watched{fd, POLLIN, 0};
    // A pidfd turns readable when its process ends; poll gives 0 when the time runs out first.
    const int ready = ::poll(&watched, 1, int(wait.count()));
    ::close(fd);
    return ready > 0;
}

// Copies one verified file, hashing what is written, and refuses any difference from its entry.
void copyVerifiedFile(const QString& from, const QString& to, const StagedUpdateProvenanceEntry& entry)
{
    // O_NOFOLLOW makes the open fail if a link now stands where the verified file was.
    const int in = ::open(files::nativePath(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        throw InstallCancelled(QStringLiteral("Staged file %1 cannot be read.").arg(entry.path));
    struct stat info {};
    ::fstat(in, &info);
    // Only the owner's execute bit carries over: a staged 0700 becomes 0755 and 0600 becomes 0644,
    // less what the umask removes. O_EXCL below refuses a target that already exists.
    const mode_t mode = (info.st_mode & S_IXUSR) ? 0755 : 0644;
    const int out = ::open(files::nativePath(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (out < 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        if (out >= 0)
            ::close(out);
        throw InstallCancelled(QStringLiteral("Staged file %1 cannot be copied.").arg(entry.path));
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 length = 0;
    char buffer[65536];
    bool written = true;
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got <= 0) {
            written = got == 0;
            break;
        }
        hash.addData(QByteArrayView(buffer, got));
        length += got;
        // A short write counts as a failure, since the hash already covers the whole block.
        if (::write(out, buffer, size_t(got)) != got) {
            written = false;
            break;
        }
    }
    written = written && ::fsync(out) == 0;
    ::close(in);
    ::close(out);
    // The hash is taken from the same bytes that were written, so it speaks for the copy and not
    // for an earlier look at the stage. The digest is compared as lowercase hex, and an entry
    // without one is refused.
    if (!written || length != entry.length || QString::fromLatin1(hash.result().toHex()) != entry.sha256.value_or(QString()))
        throw InstallCancelled(QStringLiteral("Staged file %1 changed after it was verified.").arg(entry.path));
}

void copyVerifiedStage(const QString& stage, const StagedUpdateProvenance& provenance, const QString& copy)
{
    // A folder left at this path makes mkdir fail, which cancels the install; the handler in
    // runInstallHelper then removes it.
    if (::mkdir(files::nativePath(copy).constData(), 0755) != 0)
        throw InstallCancelled(QStringLiteral("The copy beside the install tree cannot be created."));
    // Entries must list a folder before its contents, because neither mkdir nor open creates
    // missing parents.
    for (const StagedUpdateProvenanceEntry& entry : provenance.entries) {
        if (entry.path == stagedArtifactName || entry.path == stageProvenanceMarkerName)
            continue;
        const QString from = QDir(stage).filePath(entry.path);
        const QString to = QDir(copy).filePath(entry.path);
        if (entry.kind == QStringLiteral("directory")) {
            if (::mkdir(files::nativePath(to).constData(), 0755) != 0)
                throw InstallCancelled(QStringLiteral("Folder %1 cannot be created in the copy.").arg(entry.path));
        } else if (entry.kind == QStringLiteral("symlink")) {
            char target[4096];
            const ssize_t size = ::readlink(files::nativePath(from).constData(), target, sizeof target);
            if (size < 0 || QString::fromUtf8(target, size) != entry.target.value_or(QString())
                || ::symlink(target, files::nativePath(to).constData()) != 0)
                throw InstallCancelled(QStringLiteral("Link %1 changed after it was verified.").arg(entry.path));
        } else {
            copyVerifiedFile(from, to, entry);
        }
    }
}

// Checks the stage again, as the application saw it, and gives its verified provenance.
StagedUpdateProvenance verifyStageAgain(const InstallTransactionRecord& record)
{
    // waitFor never returns from a task that fails, so the failure comes back as a value.
    struct Verified {
        StagedUpdateProvenance provenance;
        std::exception_ptr failure;
    };
    // The texts are taken by value so that they live in the coroutine's own frame across the
    // co_await.
    const auto verifying = [](QString stage, QString digest) -> QCoro::Task<Verified> {
        Verified out;
        try {
            out.provenance = co_await verifyStagedUpdateProvenance(false, digest, stage);
        } catch (...) {
            out.failure = std::current_exception();
        }
        co_return out;
    };
    const Verified verified = QCoro::waitFor(verifying(record.stagingPath, record.stageProvenanceSha256));
    if (verified.failure)
        throw InstallCancelled(QStringLiteral("The stage did not verify: %1").arg(currentExceptionText(verified.failure)));
    const StagedUpdateProvenance& provenance = verified.provenance;
    // A stage can be intact and still not be the one this transaction was prepared for, so its
    // identity is compared with the record.
    if (provenance.packageId != record.expectedPackageId || provenance.artifactSha256 != record.expectedArtifactSha256)
        throw InstallCancelled(QStringLiteral("The stage belongs to another release."));
    // A manifest that cannot be read or parsed stays null and is refused by the object test below.
    Json manifest;
    try {
        manifest = parseJson(posix::readRegularFile(QDir(record.stagingPath).filePath(releaseManifestName)));
    } catch (const std::exception&) {
    }
    if (!manifest.is_object() || !manifest.contains("packageId") || manifest["packageId"] != toStd(record.expectedPackageId))
        throw InstallCancelled(QStringLiteral("The stage's release manifest names another package."));
    struct stat program {};
    const QByteArray programPath = files::nativePath(QDir(record.stagingPath).filePath(record.programPath));
    // lstat does not follow links, so a link in the program's place is refused. The owner's
    // execute bit is required because copyVerifiedFile derives the copy's mode from it.
    if (::lstat(programPath.constData(), &program) != 0 || !S_ISREG(program.st_mode) || !(program.st_mode & S_IXUSR))
        throw InstallCancelled(QStringLiteral("The stage holds no program at %1.").arg(record.programPath));
    return provenance;
}

} // namespace

int runInstallHelper(const InstallHelperOptions& options)
{
    varnel::Clock& clock = options.clock ? *options.clock : varnel::SystemClock::instance();
    const InstallTransactionStore& store = options.store;
    // O_CLOEXEC keeps the lock out of the new release started below; an inherited descriptor would
    // hold it for as long as that program runs.
    const int lock = ::open(files::nativePath(store.lockPath(options.transactionId)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0)
        return 2;
    std::optional<InstallTransactionRecord> found;
    try {
        found = store.read(options.transactionId);
    } catch (const std::exception&) {
    }
    // Only a prepared transaction is taken up. An absent or unreadable record, or one already past
    // that state, is left as it is and answered with 2.
    if (!found || found->state != State::prepared) {
        ::close(lock);
        return 2;
    }
    InstallTransactionRecord record = *found;
    const auto reached = [&](const char* step) {
        if (options.afterStep)
            options.afterStep(step);
    };
    reached("locked");
    // Changes the record in memory and stores it before returning, so the next step starts only
    // once the state is written.
    const auto settle = [&](State state, Code code, std::optional<QString> detail) {
        record.state = state;
        record.resultCode = code;
        record.detail = std::move(detail);
        record.updatedAt = clock.now();
        store.write(record);
    };

    try {
        if (!waitForApplicationEnd(record.applicationPid, options.applicationWait))
            throw InstallCancelled(QStringLiteral("The application did not end in time."));
        const StagedUpdateProvenance provenance = verifyStageAgain(record);
        copyVerifiedStage(record.stagingPath, provenance, record.copyPath());
        // Written before the swap: a helper killed around the rename then leaves commitAccepted,
        // not a record that still looks untouched.
        settle(State::commitAccepted, Code::accepted, std::nullopt);
        reached("committing");
        // RENAME_EXCHANGE needs both folders to exist on one file system, which is why the copy is
        // made beside the install root. Afterwards each path names the other's tree.
        if (::renameat2(AT_FDCWD, files::nativePath(record.copyPath()).constData(), AT_FDCWD, files::nativePath(record.installRoot).constData(),
                        RENAME_EXCHANGE) != 0)
            throw InstallCancelled(QStringLiteral("The file system refused to swap the install tree in one step: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    } catch (const InstallCancelled& cancelled) {
        // Up to here the copy's path holds the new release, whole or in part, and the install root
        // still holds the old one.
        files::removeTreeQuietly(record.copyPath());
        settle(State::cancelled, Code::succeeded, cancelled.reason);
        ::close(lock);
        return 1;
    }

    // The new release is in place; the previous one now lies where the copy was. It goes before the
    // transaction is settled, so a helper killed at any point leaves nothing a recovery would miss.
    reached("swapped");
    files::removeTreeQuietly(record.copyPath());
    // The install root now names the new tree, so the same relative program path starts the new
    // release.
    const bool started = QProcess::startDetached(QDir(record.installRoot).filePath(record.programPath), {}, record.installRoot);
    // A failed start does not undo the install: the state is still completed and the exit status
    // 0, with relaunchFailure and the detail telling the difference.
    settle(State::completed, started ? Code::succeeded : Code::relaunchFailure,
           started ? std::nullopt : std::optional<QString>(QStringLiteral("The new release could not be started.")));
    reached("completed");
    ::close(lock);
    return 0;
}

} // namespace varnel::desktop_updater
