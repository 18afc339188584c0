/*
 * Keeps one directory watch open for each covered folder below a root and passes the file events
 * on to a listener. The constructor watches the root and starts a walk that opens watches folder
 * by folder, pausing for the event loop. Events then keep the set current: new folders are queued
 * for the walk, deleted or moved ones are dropped. The walk and the event callbacks work on a
 * shared State, which can outlive the KnowledgeSourceWatch until a suspended walk ends.
 */
#include "renewal_app/knowledge/documents/knowledge_source_watch.h"

#include "base/async.h"
#include "base/failures.h"
#include "knowledge_graph/corpus/thread_task.h"
#include "renewal_app/knowledge/documents/knowledge_source_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <dirent.h>
#include <sys/stat.h>

namespace varnel::renewal_app {

namespace {

constexpr qint64 kWalkSliceNs = 4'000'000;

// The folders directly in `folder` that the watch covers: no links, no ignored names.
QList<QString> watchedChildren(const QString& folder)
{
    QList<QString> children;
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return children;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        // Some file systems do not report the type in the listing. lstat() then decides, and as it
        // does not follow links, a link to a folder stays out.
        if (entry->d_type == DT_UNKNOWN) {
            struct ::stat status {};
            isFolder = ::lstat((path + '/' + name).constData(), &status) == 0 && S_ISDIR(status.st_mode);
        }
        const QString decoded = QFile::decodeName(name);
        if (isFolder && !isIgnoredSourceEntry(decoded))
            children.append(folder + u'/' + decoded);
    }
    ::closedir(dir);
    return children;
}

} // namespace

struct KnowledgeSourceWatch::State : std::enable_shared_from_this<State> {
    QString root;
    std::shared_ptr<workspace::DirectoryWatchSource> source;
    Listener listener;
    QHash<QString, std::shared_ptr<workspace::DirectoryWatch>> watches;
    // Folders whose subfolders are still to be taken in.
    QList<QString> pending;
    // At most one walk runs at a time; folders queued meanwhile are picked up by it.
    bool walking = false;
    bool closed = false;

    void open(const QString& folder)
    {
        // The state owns the watches and they own this callback, so a strong pointer here would
        // form a cycle and keep the state alive for good.
        std::weak_ptr<State> weak = weak_from_this();
        watches.insert(folder, std::shared_ptr<workspace::DirectoryWatch>(source->open(folder, [weak](const workspace::RawFileEvent& event) {
            if (const std::shared_ptr<State> self = weak.lock())
                self->onEvent(event);
        })));
    }

    void takeIn(const QString& folder)
    {
        pending.append(folder);
        if (!walking) {
            // Set before walk() is called, because a short walk can finish inside that call and
            // reset the flag; set afterwards, it would stay true and no later walk would start.
            walking = true;
            detach(walk(shared_from_this()), QStringLiteral("watching a project's folders"));
        }
    }

    static QCoro::Task<void> walk(std::shared_ptr<State> self)
    {
        QElapsedTimer slice;
        slice.start();
        while (!self->pending.isEmpty() && !self->closed) {
            const QString folder = self->pending.takeLast();
            if (!self->watches.contains(folder)) {
                try {
                    self->open(folder);
                } catch (const FileSystemError&) {
                    // A folder that cannot be watched, perhaps gone by now, is skipped with
                    // everything below it, and the walk goes on.
                    continue;
                }
            }
            // Listed after its watch is open, so a folder made meanwhile is listed or reported. A
            // folder watched already reports its own new folders, so the walk does not go below it.
            for (const QString& child : watchedChildren(folder))
                if (!self->watches.contains(child))
                    self->pending.append(child);
            if (slice.nsecsElapsed() > kWalkSliceNs) {
                co_await knowledge_graph::yieldToEventLoop();
                slice.restart();
            }
        }
        self->walking = false;
    }

    // Only a watched folder has watches below it: a file's deletion costs one look-up.
    void drop(const QString& folder)
    {
        if (!watches.contains(folder))
            return;
        // The slash keeps siblings apart: dropping "/p/lib" also drops "/p/lib/src" but leaves
        // "/p/library".
        const QString prefix = folder + u'/';
        for (auto it = watches.begin(); it != watches.end();) {
            if (it.key() == folder || it.key().startsWith(prefix))
                it = watches.erase(it);
            else
                ++it;
        }
    }

    bool covers(const QString& path) const
    {
        if (!path.startsWith(root + u'/'))
            return false;
        // Only the part below the root is tested, so a root that itself lies in a folder named
        // "build" is still covered, while "build" at any depth below it is not.
        for (const QStringView segment : QStringView(path).sliced(root.size() + 1).split(u'/'))
            if (isIgnoredSourceEntry(segment))
                return false;
        return true;
    }

    void onEvent(const workspace::RawFileEvent& event)
    {
        if (closed)
            return;
        const std::shared_ptr<State> keep = shared_from_this();
        switch (event.kind) {
        case workspace::RawFileEventKind::created:
            if (event.isDirectory && covers(event.path))
                takeIn(event.path);
            break;
        case workspace::RawFileEventKind::deleted:
            drop(event.path);
            break;
        case workspace::RawFileEventKind::moved:
            // Watches are keyed by path, so a renamed folder loses its old ones and is walked anew
            // under its new name. A move out of the root or into an ignored folder only drops
            // them.
            drop(event.path);
            if (event.isDirectory && event.newPath && covers(*event.newPath))
                takeIn(*event.newPath);
            break;
        case workspace::RawFileEventKind::rescan:
            // Events were lost, folders made meanwhile among them.
            takeIn(event.path);
            break;
        case workspace::RawFileEventKind::modified:
            break;
        }
        // The listener hears of events of every kind, after the watches have been adjusted.
        if (listener)
            listener(event);
    }
};

KnowledgeSourceWatch::KnowledgeSourceWatch(QString root, std::shared_ptr<workspace::DirectoryWatchSource> source, Listener listener)
    : state_(std::make_shared<State>())
{
    // Absolute and cleaned, because covers() and drop() compare paths as plain text.
    state_->root = QDir::cleanPath(QDir(root).absolutePath());
    state_->source = std::move(source);
    state_->listener = std::move(listener);
    // Opened here and not left to the walk, which swallows a FileSystemError: a root that cannot
    // be watched makes the constructor throw. The walk then finds it watched and only lists its
    // subfolders.
    state_->open(state_->root);
    state_->takeIn(state_->root);
}

KnowledgeSourceWatch::~KnowledgeSourceWatch()
{
    // A suspended walk still holds the state; this flag ends it at its next check, before it opens
    // another watch.
    state_->closed = true;
    state_->listener = nullptr;
    state_->watches.clear();
    state_->pending.clear();
}

int KnowledgeSourceWatch::watchedFolderCount() const
{
    // Includes the root, and can still grow while a walk is under way.
    return int(state_->watches.size());
}

} // namespace varnel::renewal_app
