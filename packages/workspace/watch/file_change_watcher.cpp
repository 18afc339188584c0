/*
 * Turns raw folder events and timed status checks into `changes` signals for open documents.
 * Watching a document records its status when polling is on, then takes a share in its folder's
 * watch. Events, rescans and polls meet in `publish`, which drops a change whose content matches
 * an announced own write. The event and poll paths share `lastStatus_`, so what one has reported
 * the other does not repeat. Signals are emitted in the middle of these passes and listeners may
 * watch or unwatch documents, so loops run over copies and look entries up again.
 */
#include "workspace/watch/file_change_watcher.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "core/domain/content_hash.h"
#include "workspace/layout/path_key.h"
#include "workspace/watch/inotify_watch_source.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <sys/stat.h>

namespace varnel::workspace {

namespace {

// Files the workbench reads itself; their changes never reach the editors.
bool isNeverPublished(const QString& key)
{
    return key == QLatin1String(".gitignore") || key == QLatin1String("pubspec.yaml")
        || key == QLatin1String(".varnel/editor/run_configurations.json");
}

FileChangeWatcher::Status statusOf(const QString& path)
{
    struct stat st {};
    // `stat` follows links, so a linked document is judged by its target. Any failure, not just a
    // missing file, gives type 0, which counts as nothing there.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // The format bits of an existing entry are never 0, which `exists()` relies on. Times are
    // joined into one number: 5 s and 20 ns become 5000000020.
    return {int(st.st_mode & S_IFMT), qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
            qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
}

QString folderKeyOf(const QString& key)
{
    // "lib/a.txt" gives "lib"; a key without a slash, such as "a.txt", gives ".", which `absolute`
    // maps back to the root.
    const qsizetype slash = key.lastIndexOf(u'/');
    return slash < 0 ? QStringLiteral(".") : key.left(slash);
}

} // namespace

FileChangeWatcher::FileChangeWatcher(const QString& rootDirectory, varnel::TimerSource& timers)
    : FileChangeWatcher(rootDirectory, std::make_shared<InotifyWatchSource>(), kPollInterval, timers)
{
}

FileChangeWatcher::FileChangeWatcher(const QString& rootDirectory, std::shared_ptr<DirectoryWatchSource> source,
                                     std::optional<std::chrono::milliseconds> pollInterval, varnel::TimerSource& timers)
    : root_(QDir::cleanPath(QDir(rootDirectory).absolutePath())), source_(std::move(source)), pollInterval_(pollInterval),
      timers_(timers)
{
}

FileChangeWatcher::~FileChangeWatcher()
{
    disposed_ = true;
    stopPolling();
}

QString FileChangeWatcher::absolute(const QString& key) const
{
    return key == QLatin1String(".") ? root_ : root_ + u'/' + key;
}

QCoro::Task<void> FileChangeWatcher::watchDocument(QString path)
{
    // A second call for the same document must not reach `retainFolder`, since `unwatchDocument`
    // gives back just one share.
    if (disposed_ || watched_.contains(path))
        co_return;
    watched_.insert(path);
    if (pollInterval_) {
        // The baseline is taken before the folder watch opens, so a change made in between still
        // differs from it and is found by the next poll.
        lastStatus_.insert(path, statusOf(absolute(path)));
        startPolling();
    }
    retainFolder(folderKeyOf(path));
}

void FileChangeWatcher::retainFolder(const QString& folder)
{
    // The share is counted even if no watch can be opened below, so that `releaseFolder` stays
    // balanced. While the folder has no watch, a later document in it tries again.
    watchCounts_[folder] += 1;
    if (folderWatches_.contains(folder))
        return;
    const QString directory = absolute(folder);
    if (varnel::posix::statFollow(directory).type != varnel::posix::EntryType::directory)
        return;
    // The listener can be called after this object is gone; the guarded pointer is then null and
    // the event is dropped.
    QPointer<FileChangeWatcher> self(this);
    folderWatches_.insert(folder, source_->open(directory, [self](const RawFileEvent& event) {
        if (self)
            self->onDirectoryEvent(event);
    }));
}

QCoro::Task<void> FileChangeWatcher::unwatchDocument(QString path)
{
    if (!watched_.remove(path))
        co_return;
    expectedHashes_.remove(path);
    lastStatus_.remove(path);
    if (watched_.isEmpty())
        stopPolling();
    co_await releaseFolder(folderKeyOf(path));
}

QCoro::Task<void> FileChangeWatcher::releaseFolder(QString folder)
{
    // With two documents in a folder the count is 2: the first release lowers it to 1 and keeps
    // the watch, the second removes the entry and closes the watch.
    if (watchCounts_.value(folder) > 1) {
        watchCounts_[folder] -= 1;
        co_return;
    }
    watchCounts_.remove(folder);
    // The watch leaves the table before the wait, so a document watched meanwhile opens a fresh
    // one instead of relying on one that is closing.
    if (const std::shared_ptr<DirectoryWatch> watch = folderWatches_.take(folder))
        co_await watch->close();
}

QString FileChangeWatcher::expectHashAfterWrite(const QString& path, const QString& hash)
{
    // One hash is held per path; a newer announcement replaces one not yet matched.
    expectedHashes_.insert(path, hash);
    return hash;
}

void FileChangeWatcher::onDirectoryEvent(const RawFileEvent& event)
{
    // This must come before the directory check, because the inotify source marks its rescan
    // events as directory events.
    if (!disposed_ && event.kind == RawFileEventKind::rescan)
        return rescanFolder(QDir::cleanPath(event.path));
    if (disposed_ || event.isDirectory)
        return;
    const QString path = QDir::cleanPath(event.path);
    // The slash in the prefix keeps out the root itself and siblings: with root "/w/app",
    // "/w/app2/x" does not pass.
    if (!path.startsWith(root_ + u'/'))
        return;
    const QString key = relativePathKeyFrom(path, root_);
    if (isNeverPublished(key) || !watched_.contains(key))
        return;
    if (lastStatus_.contains(key)) {
        const Status now = statusOf(absolute(key));
        const Status before = lastStatus_.value(key);
        // Storing the new status here keeps the next poll from reporting the same change again.
        lastStatus_.insert(key, now);
        const bool contentEvent = event.kind == RawFileEventKind::created || event.kind == RawFileEventKind::modified;
        // One save can raise several events. The first one stores the new status, and later ones
        // that find it unchanged stop here. Deletions and moves go on regardless.
        if (contentEvent && now == before)
            return;
    }
    std::optional<QString> destination;
    if (event.newPath) {
        const QString target = QDir::cleanPath(*event.newPath);
        destination = target.startsWith(root_ + u'/') ? relativePathKeyFrom(target, root_) : target;
    }
    publish(key, event.kind, destination);
}

void FileChangeWatcher::rescanFolder(const QString& directory)
{
    if (directory != root_ && !directory.startsWith(root_ + u'/'))
        return;
    const QString folder = directory == root_ ? QStringLiteral(".") : relativePathKeyFrom(directory, root_);
    // Listeners run inside `publish` and may change `watched_`, so the loop walks a copy and the
    // condition below skips keys dropped meanwhile.
    for (const QString& key : QList<QString>(watched_.begin(), watched_.end())) {
        if (folderKeyOf(key) != folder || isNeverPublished(key) || !watched_.contains(key))
            continue;
        // Without a status to compare with, any lost event may have been a change.
        const Status now = statusOf(absolute(key));
        const auto before = lastStatus_.constFind(key);
        if (before != lastStatus_.constEnd()) {
            if (*before == now)
                continue;
            lastStatus_.insert(key, now);
        }
        publish(key, now.exists() ? RawFileEventKind::modified : RawFileEventKind::deleted, std::nullopt);
    }
}

void FileChangeWatcher::publish(const QString& key, RawFileEventKind kind, const std::optional<QString>& newPath)
{
    std::optional<FileChange> change;
    switch (kind) {
    case RawFileEventKind::deleted:
        expectedHashes_.remove(key);
        change = FileChange{key, FileChangeKind::deleted, std::nullopt};
        break;
    case RawFileEventKind::moved:
        expectedHashes_.remove(key);
        // A move whose destination is unknown is published as a deletion, since nothing can be
        // followed.
        change = newPath ? FileChange{key, FileChangeKind::moved, newPath} : FileChange{key, FileChangeKind::deleted, std::nullopt};
        break;
    case RawFileEventKind::rescan:
    case RawFileEventKind::created:
    case RawFileEventKind::modified:
        // A created file counts as modified, which covers a save that replaces the document.
        // `rescan` does not get this far, because `rescanFolder` turns it into modified or
        // deleted.
        if (!isOwnWrite(key))
            change = FileChange{key, FileChangeKind::modified, std::nullopt};
        break;
    }
    if (change && !disposed_ && watched_.contains(key))
        emit changes(*change);
}

bool FileChangeWatcher::isOwnWrite(const QString& key)
{
    const auto expected = expectedHashes_.constFind(key);
    if (expected == expectedHashes_.constEnd())
        return false;
    try {
        const QString file = absolute(key);
        if (!varnel::posix::statFollow(file).exists())
            return false;
        // A mismatch or a failed read publishes the change but keeps the expectation, so a later
        // event can still match it. Only a match uses it up.
        if (core::contentHashOf(varnel::posix::readFile(file)) != *expected)
            return false;
    } catch (const varnel::FileSystemError&) {
        return false;
    }
    expectedHashes_.remove(key);
    return true;
}

void FileChangeWatcher::startPolling()
{
    if (pollTimerRunning_ || !pollInterval_)
        return;
    pollTimerRunning_ = true;
    // The number ties a loop to one start. Started as 1, stopped (2) and started again (3), the
    // first loop wakes, sees 3 instead of 1 and ends, so two loops never keep polling side by
    // side.
    pollLoop(QPointer<FileChangeWatcher>(this), ++pollGeneration_);
}

void FileChangeWatcher::stopPolling()
{
    if (!pollTimerRunning_)
        return;
    pollTimerRunning_ = false;
    ++pollGeneration_;
}

QCoro::Task<void> FileChangeWatcher::pollLoop(QPointer<FileChangeWatcher> self, quint64 generation)
{
    while (true) {
        co_await self->timers_.sleep(*self->pollInterval_);
        // The watcher may have been destroyed during the sleep, so `self` has to be tested before
        // its members.
        if (!self || self->disposed_ || self->pollGeneration_ != generation)
            co_return;
        try {
            self->pollOnce();
        } catch (const std::exception& error) {
            qWarning().noquote() << "file change poll failed:" << varnel::errorText(error);
        }
    }
}

void FileChangeWatcher::pollOnce()
{
    if (disposed_ || polling_)
        return;
    polling_ = true;
    // Clears the flag on every way out, an exception included; otherwise one failed poll would
    // block all later ones.
    struct Finish {
        bool& flag;
        ~Finish() { flag = false; }
    } finish{polling_};
    const QList<std::pair<QString, Status>> snapshot = [this] {
        QList<std::pair<QString, Status>> pairs;
        for (auto it = lastStatus_.cbegin(); it != lastStatus_.cend(); ++it)
            pairs.append({it.key(), it.value()});
        return pairs;
    }();
    for (const auto& [key, before] : snapshot) {
        if (disposed_)
            return;
        const Status now = statusOf(absolute(key));
        const auto held = lastStatus_.constFind(key);
        // The entry was removed or refreshed while an earlier key was being published; whoever
        // refreshed it has dealt with that change.
        if (held == lastStatus_.constEnd() || !(*held == before))
            continue;
        if (now == before)
            continue;
        lastStatus_.insert(key, now);
        publish(key, now.exists() ? RawFileEventKind::modified : RawFileEventKind::deleted, std::nullopt);
    }
}

QCoro::Task<void> FileChangeWatcher::dispose()
{
    // Set before the first wait, so events that arrive while the watches close are ignored.
    disposed_ = true;
    stopPolling();
    lastStatus_.clear();
    // The handles move to a local list first, so the table is already empty during the waits.
    const QList<std::shared_ptr<DirectoryWatch>> watches = folderWatches_.values();
    folderWatches_.clear();
    for (const auto& watch : watches)
        co_await watch->close();
    watchCounts_.clear();
    watched_.clear();
    expectedHashes_.clear();
}

} // namespace varnel::workspace
