/*
 * Serves folder watches from a single inotify descriptor, opened on first use and read when Qt's
 * event loop reports it readable. Each kernel watch number maps to a folder and its subscriptions,
 * and `open` returns a handle that ends one subscription. `readEvents` drains the queue, joins the
 * two halves of renames and passes each result to `deliver`. Listeners run synchronously and may
 * open or close watches, so code that continues after a delivery works on copies or looks the
 * folder up again.
 */
#include "workspace/watch/inotify_watch_source.h"

#include "base/failures.h"

#include <QFile>
#include <QHash>
#include <QSocketNotifier>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace varnel::workspace {

namespace {

// `IN_ONLYDIR` makes adding a watch fail for a path that is not a directory.
constexpr uint32_t kMask = IN_CREATE | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO
    | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

struct Subscription {
    quint64 id = 0;
    DirectoryWatchSource::Listener listener;
};

// The kernel gives one number per directory and descriptor, so several subscribers to a directory
// share this entry.
struct Folder {
    QString path;
    QList<Subscription> subscriptions;
};

// The first half of a rename, kept until an event with the same cookie names the destination.
struct PendingMove {
    int wd = 0;
    QString path;
    bool isDirectory = false;
};

} // namespace

struct InotifyWatchSource::Inotify {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    QHash<int, Folder> folders;
    quint64 nextId = 0;

    ~Inotify()
    {
        // The notifier goes first because it still refers to the descriptor that is closed next.
        notifier.reset();
        if (fd >= 0)
            ::close(fd);
    }

    void ensureOpen()
    {
        if (fd >= 0)
            return;
        // Non-blocking mode is what lets the read loop in `readEvents` end once the queue is
        // empty.
        fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // On failure `fd` stays negative, so the next `open` tries again.
        if (fd < 0)
            throw varnel::FileSystemError::fromErrno(QStringLiteral("Failed to initialize file system watcher"), QString(), errno);
        notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [this] { readEvents(); });
    }

    void deliver(int wd, const RawFileEvent& event)
    {
        const auto folder = folders.constFind(wd);
        if (folder == folders.constEnd())
            return;
        // A listener may close watches while it runs: deliver to a copy, skipping closed ones.
        const QList<Subscription> subscriptions = folder->subscriptions;
        for (const Subscription& subscription : subscriptions)
            if (isOpen(wd, subscription.id))
                subscription.listener(event);
    }

    bool isOpen(int wd, quint64 id) const
    {
        const auto folder = folders.constFind(wd);
        if (folder == folders.constEnd())
            return false;
        for (const Subscription& subscription : folder->subscriptions)
            if (subscription.id == id)
                return true;
        return false;
    }

    void readEvents()
    {
        // Everything queued is read before anything is delivered, so both halves of a rename can
        // be found in the same batch.
        QByteArray batch;
        char buffer[64 * 1024];
        while (true) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) {
                // An interrupted read is repeated; an empty queue or another error ends the loop.
                if (n < 0 && errno == EINTR)
                    continue;
                break;
            }
            batch.append(buffer, n);
        }
        QHash<uint32_t, PendingMove> moves;
        QList<uint32_t> moveOrder;
        qsizetype at = 0;
        while (at + qsizetype(sizeof(inotify_event)) <= batch.size()) {
            const auto* event = reinterpret_cast<const inotify_event*>(batch.constData() + at);
            // Records vary in length: a 16-byte header plus `len` bytes for the padded name, so a
            // `len` of 16 moves on by 32. An event without a name has a `len` of 0.
            at += sizeof(inotify_event) + event->len;
            // An overflow belongs to no single folder, so it has to be handled before the lookup
            // by watch number.
            if (event->mask & IN_Q_OVERFLOW) {
                rescanAll();
                continue;
            }
            if (event->mask & IN_IGNORED) {
                // The kernel dropped the watch (its folder is gone); its number may be handed out again.
                folders.remove(event->wd);
                continue;
            }
            const auto folder = folders.constFind(event->wd);
            if (folder == folders.constEnd())
                continue;
            // Without a name the event concerns the watched folder itself, so the path is the
            // folder's own and it counts as a directory.
            const QString name = event->len ? QFile::decodeName(event->name) : QString();
            const QString path = name.isEmpty() ? folder->path : folder->path + u'/' + name;
            const bool isDirectory = name.isEmpty() || (event->mask & IN_ISDIR);
            if (event->mask & IN_MOVED_FROM) {
                moves.insert(event->cookie, {event->wd, path, isDirectory});
                moveOrder.append(event->cookie);
            } else if (event->mask & IN_MOVED_TO) {
                const auto from = moves.constFind(event->cookie);
                if (from != moves.constEnd()) {
                    // Copied because removing the entry invalidates `from`. The removal also keeps
                    // the finished move out of the leftover pass at the end.
                    const PendingMove source = *from;
                    moves.remove(event->cookie);
                    // The move goes to subscribers of the source folder only; those of the
                    // destination folder get no event for it.
                    deliver(source.wd, {source.path, RawFileEventKind::moved, path, source.isDirectory});
                } else {
                    // With no first half in this batch, the entry is treated as newly arrived from
                    // outside the watched folders.
                    deliver(event->wd, {path, RawFileEventKind::created, std::nullopt, isDirectory});
                }
            } else if (event->mask & IN_CREATE) {
                deliver(event->wd, {path, RawFileEventKind::created, std::nullopt, isDirectory});
            } else if (event->mask & (IN_DELETE | IN_DELETE_SELF)) {
                // The directory flag is false even for a deleted folder, so listeners must tell
                // from their own records what the path was.
                deliver(event->wd, {path, RawFileEventKind::deleted, std::nullopt, false});
            } else if (event->mask & IN_MOVE_SELF) {
                // The kernel does not say where a watched folder itself went, so no new path is
                // given.
                deliver(event->wd, {path, RawFileEventKind::moved, std::nullopt, true});
            } else {
                // Writes, attribute changes and closing after a write all end here, so one save
                // may be delivered as modified several times.
                deliver(event->wd, {path, RawFileEventKind::modified, std::nullopt, isDirectory});
            }
        }
        // Both halves of a move are queued together; a half left over went out of the watched folders.
        for (const uint32_t cookie : moveOrder) {
            // `moves` now holds only unmatched halves; `moveOrder` is needed because a hash keeps
            // no order.
            const auto from = moves.constFind(cookie);
            if (from != moves.constEnd())
                deliver(from->wd, {from->path, RawFileEventKind::moved, std::nullopt, from->isDirectory});
        }
    }

    // Events were lost: every folder's subscribers must look at their folder again.
    void rescanAll()
    {
        // `keys()` is a copy, and each number is looked up again because a listener may have
        // closed that folder during an earlier delivery.
        for (const int wd : folders.keys()) {
            const auto folder = folders.constFind(wd);
            if (folder != folders.constEnd())
                deliver(wd, {folder->path, RawFileEventKind::rescan, std::nullopt, true});
        }
    }

    void close(int wd, quint64 id)
    {
        const auto folder = folders.find(wd);
        if (folder == folders.end())
            return;
        // Ids are not reused, so a handle left from a dropped watch cannot end another's
        // subscription if the kernel hands out its number again.
        folder->subscriptions.removeIf([id](const Subscription& s) { return s.id == id; });
        // The kernel watch lasts until its last subscription ends: with ids 1 and 2 on a folder,
        // closing 1 keeps it and closing 2 removes it.
        if (folder->subscriptions.isEmpty()) {
            folders.erase(folder);
            ::inotify_rm_watch(fd, wd);
        }
    }
};

namespace {

class InotifyWatch final : public DirectoryWatch {
public:
    InotifyWatch(std::weak_ptr<InotifyWatchSource::Inotify> inotify, int wd, quint64 id)
        : inotify_(std::move(inotify)), wd_(wd), id_(id)
    {
    }
    ~InotifyWatch() override { closeNow(); }

    QCoro::Task<void> close() override
    {
        closeNow();
        co_return;
    }

private:
    void closeNow()
    {
        // The weak pointer lets a handle outlive the source, in which case there is nothing left
        // to close. Resetting it makes a second call, such as the destructor's after `close`, do
        // nothing.
        if (auto inotify = inotify_.lock())
            inotify->close(wd_, id_);
        inotify_.reset();
    }

    std::weak_ptr<InotifyWatchSource::Inotify> inotify_;
    int wd_;
    quint64 id_;
};

} // namespace

InotifyWatchSource::InotifyWatchSource() : inotify_(std::make_shared<Inotify>()) {}

InotifyWatchSource::~InotifyWatchSource() = default;

std::unique_ptr<DirectoryWatch> InotifyWatchSource::open(const QString& directory, Listener listener)
{
    inotify_->ensureOpen();
    const int wd = ::inotify_add_watch(inotify_->fd, QFile::encodeName(directory).constData(), kMask);
    if (wd < 0)
        throw varnel::FileSystemError::fromErrno(QStringLiteral("Failed to watch path"), directory, errno);
    // Creates the entry for a new number or finds the existing one when the directory is already
    // watched.
    Folder& folder = inotify_->folders[wd];
    folder.path = directory;
    const quint64 id = ++inotify_->nextId;
    folder.subscriptions.append({id, std::move(listener)});
    return std::make_unique<InotifyWatch>(inotify_, wd, id);
}

} // namespace varnel::workspace
