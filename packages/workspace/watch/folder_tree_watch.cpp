/*
 * Reports added, modified and removed files below a folder, either from system folder watches or
 * by comparing snapshots. Both ways list the tree with `walkTree`, which treats links as plain
 * entries. The native watch opens one handle per folder and grows or shrinks that set in `onEvent`
 * as folders appear, move or vanish. The polling watch keeps the last snapshot and, on each tick,
 * reports the differences from a new one. Listeners are called synchronously and may close the
 * watch, so the closed or alive flag is tested again between reports.
 */
#include "workspace/watch/folder_tree_watch.h"

#include "base/async.h"
#include "base/failures.h"

#include <QDir>
#include <dirent.h>
#include <sys/stat.h>

namespace varnel::workspace {

namespace {

QString cleanAbsolute(const QString& path)
{
    // The watched path and event paths are cleaned alike, so they can be compared as plain text
    // prefixes.
    return QDir::cleanPath(QDir(path).absolutePath());
}

// Calls `visit(path, isFolder)` for every entry below `root`, without following links; readdir's
// entry types spare a status call per file, which matters on trees of many thousand folders.
template <typename Visit>
void walkTree(const QString& root, Visit&& visit)
{
    QList<QByteArray> stack{QFile::encodeName(root)};
    while (!stack.isEmpty()) {
        const QByteArray folder = stack.takeLast();
        DIR* dir = ::opendir(folder.constData());
        // A folder that vanished or cannot be read is passed over and the walk goes on with the
        // rest.
        if (!dir)
            continue;
        while (const dirent* entry = ::readdir(dir)) {
            const char* name = entry->d_name;
            // Skips just "." and "..", which would make the walk endless; hidden names such as
            // ".git" are visited.
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            QByteArray child = folder + '/' + name;
            bool isFolder = entry->d_type == DT_DIR;
            // Some file systems give no entry type. `lstat` then decides without following links,
            // so a link to a folder still counts as a file.
            if (entry->d_type == DT_UNKNOWN) {
                struct stat info {};
                isFolder = ::lstat(child.constData(), &info) == 0 && S_ISDIR(info.st_mode);
            }
            // A folder is only listed when it is taken off the stack later, after `visit` has seen
            // it. `watchTree` relies on this to open each watch before the listing.
            if (isFolder)
                stack.append(child);
            visit(child, isFolder);
        }
        ::closedir(dir);
    }
}

} // namespace

FolderTreeWatch::FolderTreeWatch(const QString& path) : path_(cleanAbsolute(path)) {}

NativeFolderTreeWatch::NativeFolderTreeWatch(const QString& path, std::shared_ptr<DirectoryWatchSource> source)
    : FolderTreeWatch(path), source_(std::move(source))
{
}

NativeFolderTreeWatch::~NativeFolderTreeWatch() = default;

void NativeFolderTreeWatch::start(ChangeListener onChange, ErrorListener onError)
{
    onChange_ = std::move(onChange);
    onError_ = std::move(onError);
    watchTree(path_, false);
}

QCoro::Task<void> NativeFolderTreeWatch::close()
{
    closed_ = true;
    // Taking the handles out first leaves the table untouched by anything that runs during the
    // waits.
    auto watches = std::exchange(watches_, {});
    for (const auto& watch : std::as_const(watches))
        co_await watch->close();
}

void NativeFolderTreeWatch::watchOne(const QString& folder)
{
    // An error listener may close the watch in the middle of a tree walk; this check keeps the
    // rest of the walk from opening new handles.
    if (closed_ || watches_.contains(folder))
        return;
    try {
        // A folder that cannot be watched is reported and left out, while the other folders are
        // still tried.
        watches_.insert(folder, std::shared_ptr<DirectoryWatch>(source_->open(folder, [this](const RawFileEvent& event) { onEvent(event); })));
    } catch (const varnel::VarnelError& error) {
        if (onError_)
            onError_(error.text());
    }
}

void NativeFolderTreeWatch::watchTree(const QString& folder, bool reportFiles)
{
    // The folder is watched before it is listed, so a file made while listing is either listed or
    // reported by the watch (perhaps both: a repeated `added` is harmless).
    watchOne(folder);
    // Files are gathered first and reported after the walk, so the folders below have had their
    // watches opened before a listener hears of a file.
    QList<QString> files;
    walkTree(folder, [&](const QByteArray& path, bool isFolder) {
        if (isFolder)
            watchOne(QFile::decodeName(path));
        else if (reportFiles)
            files.append(QFile::decodeName(path));
    });
    for (const QString& file : std::as_const(files)) {
        if (closed_)
            return;
        onChange_({file, TreeChangeKind::added});
    }
}

void NativeFolderTreeWatch::dropTree(const QString& folder)
{
    // The slash limits the match to real descendants: dropping "/t/a" also drops "/t/a/b" but
    // leaves "/t/ab".
    const QString prefix = folder + QLatin1Char('/');
    for (auto it = watches_.begin(); it != watches_.end();) {
        // Erasing releases this table's hold on the handle. No removals are reported for files
        // that were below the folder.
        if (it.key() == folder || it.key().startsWith(prefix))
            it = watches_.erase(it);
        else
            ++it;
    }
}

bool NativeFolderTreeWatch::isUnder(const QString& path) const
{
    return path == path_ || path.startsWith(path_ + QLatin1Char('/'));
}

void NativeFolderTreeWatch::onEvent(const RawFileEvent& event)
{
    if (closed_)
        return;
    const QString path = QDir::cleanPath(event.path);
    switch (event.kind) {
    case RawFileEventKind::created:
        if (event.isDirectory)
            watchTree(path, true);
        else
            onChange_({path, TreeChangeKind::added});
        return;
    case RawFileEventKind::modified:
        if (!event.isDirectory)
            onChange_({path, TreeChangeKind::modified});
        return;
    case RawFileEventKind::deleted:
        // Deletion events from the inotify source do not say whether the path was a folder, so the
        // table of watches decides.
        if (watches_.contains(path))
            dropTree(path);
        else
            onChange_({path, TreeChangeKind::removed});
        return;
    case RawFileEventKind::moved:
        // A move is handled as a removal at the old path and an addition at the new one. Moving
        // folder "/t/a" to "/t/b" drops the watches under "a", watches "b" and reports its files
        // as added.
        if (watches_.contains(path))
            dropTree(path);
        else if (!event.isDirectory)
            onChange_({path, TreeChangeKind::removed});
        // A destination outside the watched tree, or an unknown one, leaves just the removal.
        if (event.newPath && isUnder(QDir::cleanPath(*event.newPath))) {
            const QString to = QDir::cleanPath(*event.newPath);
            if (event.isDirectory)
                watchTree(to, true);
            else
                onChange_({to, TreeChangeKind::added});
        }
        return;
    case RawFileEventKind::rescan:
        // Events of the folder were lost: what it holds now is reported as added.
        watchTree(path, true);
        return;
    }
}

PollingFolderTreeWatch::PollingFolderTreeWatch(const QString& path, varnel::TimerSource& timers, std::chrono::milliseconds interval)
    : FolderTreeWatch(path), timers_(timers), interval_(interval)
{
}

PollingFolderTreeWatch::~PollingFolderTreeWatch()
{
    *alive_ = false;
}

void PollingFolderTreeWatch::start(ChangeListener onChange, ErrorListener onError)
{
    // Starting works once, and not after `close`; a second start would run a second loop.
    if (started_ || !*alive_)
        return;
    started_ = true;
    onChange_ = std::move(onChange);
    onError_ = std::move(onError);
    // This is the baseline, so files already present at the start are not reported.
    last_ = snapshot();
    // The lambda captures nothing because captures would die with the closure when `start`
    // returns, while parameters live in the coroutine's frame. The shared `alive` flag can thus be
    // read after the object itself is gone.
    auto loop = [](PollingFolderTreeWatch* self, std::shared_ptr<bool> alive, varnel::TimerSource* timers,
                   std::chrono::milliseconds interval) -> QCoro::Task<void> {
        while (*alive) {
            co_await timers->sleep(interval);
            if (!*alive)
                co_return;
            self->pollOnce();
        }
    };
    detach(loop(this, alive_, &timers_, interval_), QStringLiteral("polling a folder tree"));
}

QCoro::Task<void> PollingFolderTreeWatch::close()
{
    *alive_ = false;
    co_return;
}

void PollingFolderTreeWatch::pollOnce()
{
    if (!*alive_)
        return;
    // This error repeats on each poll while the folder is missing. The snapshot is then empty, so
    // the files known before are reported once as removed.
    if (!QFileInfo(path_).isDir() && onError_)
        onError_(QStringLiteral("watched folder is missing: ") + path_);
    QHash<QString, Status> now = snapshot();
    const auto alive = alive_;
    // A listener that closes the watch ends both loops, and `last_` then stays as it was.
    for (auto it = now.cbegin(); it != now.cend() && *alive; ++it) {
        const auto before = last_.constFind(it.key());
        if (before == last_.cend())
            onChange_({it.key(), TreeChangeKind::added});
        else if (!(*before == it.value()))
            onChange_({it.key(), TreeChangeKind::modified});
    }
    for (auto it = last_.cbegin(); it != last_.cend() && *alive; ++it) {
        if (!now.contains(it.key()))
            onChange_({it.key(), TreeChangeKind::removed});
    }
    if (*alive)
        last_ = std::move(now);
}

QHash<QString, PollingFolderTreeWatch::Status> PollingFolderTreeWatch::snapshot() const
{
    QHash<QString, Status> out;
    // Links below the polled folder are listed as entries, not followed.
    walkTree(path_, [&](const QByteArray& path, bool isFolder) {
        // Only files are recorded, so creating or deleting an empty folder causes no change.
        if (isFolder)
            return;
        struct stat info {};
        // A file that vanished after being listed is left out, and so counts as removed if the
        // last snapshot had it.
        if (::lstat(path.constData(), &info) != 0)
            return;
        out.insert(QFile::decodeName(path), Status{qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                                                   qint64(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec});
    });
    return out;
}

} // namespace varnel::workspace
