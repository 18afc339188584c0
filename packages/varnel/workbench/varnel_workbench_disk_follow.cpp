// The explorer following the disk: files and folders that other programs (a terminal, a build, git)
// create, delete or move show in the tree and in the file index for finding by name, without the
// refresh action or a restart.

#include "varnel/workbench/varnel_workbench_state.h"

#include "base/async.h"
#include "workspace/watch/inotify_watch_source.h"

namespace varnel::app {

void VarnelWorkbenchState::followTreeOnDisk(const QString& root)
{
    if (folderWatch_)
        folderWatch_->dispose();
    folderWatch_ = std::make_unique<workspace::WorkspaceFolderWatch>(root, std::make_shared<workspace::InotifyWatchSource>(), timers_);
    connect(folderWatch_.get(), &workspace::WorkspaceFolderWatch::entriesChanged, this,
            [this](const QSet<QString>& folders, bool ignoreRulesChanged) {
                detach(onDiskEntriesChanged(folders, ignoreRulesChanged), QStringLiteral("following the disk in the explorer"));
            });
}

void VarnelWorkbenchState::watchIndexFolders(const QStringList& files)
{
    if (!folderWatch_)
        return;
    // Every folder on the way to an indexed file, so a file made anywhere the index reaches is found.
    for (const QString& file : files) {
        for (qsizetype slash = file.indexOf(QLatin1Char('/')); slash >= 0; slash = file.indexOf(QLatin1Char('/'), slash + 1))
            folderWatch_->watch(file.left(slash));
    }
    folderWatch_->watch(QString());
}

QCoro::Task<void> VarnelWorkbenchState::onDiskEntriesChanged(QSet<QString> folders, bool ignoreRulesChanged)
{
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 refresh = diskRefreshGeneration_.next();
    // 1. What git hides in those folders is asked again; a changed .gitignore can change any folder.
    if (const std::shared_ptr<workspace::IgnoreMatcher> ignore = ignoreMatcher_) {
        if (ignoreRulesChanged) {
            QCoro::Task<void> forgetting = ignore->invalidate();
            co_await std::move(forgetting);
        } else {
            QSet<QString> keys;
            for (const QString& folder : folders)
                keys.insert(folder.isEmpty() ? QStringLiteral(".") : folder);
            ignore->forgetFolders(keys);
        }
    }
    if (!(guard.alive() && mounted_) || !diskRefreshGeneration_.isCurrent(refresh))
        co_return;
    // 2. The file index is read again while a name is being found; the old one stays on screen
    // until the new one is there. An index nobody looks at is dropped and read on the next find.
    // Nothing is told the view unless what it shows changed.
    bool shownChanged = false;
    if (findsNames()) {
        shownChanged = !fileIndexLoading_;
        fileIndexLoading_ = true;
        detach(loadFileIndex(fileIndexGeneration_.next()), QStringLiteral("the file index after a change on disk"));
    } else if (fileIndex_ || fileIndexLoading_) {
        invalidateFileIndex();
        shownChanged = true;
    }
    // 3. The tree, when a folder it shows changed. A file action rebuilds it itself when it ends.
    const std::shared_ptr<ui::VarnelTreeOutline> shown = outline_;
    bool visible = false;
    if (shown) {
        const QSet<QString> expanded = shown->expandedPaths();
        for (const QString& folder : folders)
            visible = visible || folder.isEmpty() || expanded.contains(folder);
    }
    if (!visible || fileActionBusy_) {
        if (shownChanged)
            emit changed();
        co_return;
    }
    // A folder the person opens or closes meanwhile makes this listing stale: it is dropped.
    const int revision = shown->revision();
    const QSet<QString> expandedNow = shown->expandedPaths();
    QStringList open(expandedNow.begin(), expandedNow.end());
    open.sort();
    std::shared_ptr<ui::VarnelTreeOutline> next;
    try {
        QCoro::Task<std::shared_ptr<ui::VarnelTreeOutline>> rootLevel = loadTreeRoot();
        next = co_await std::move(rootLevel);
        for (const QString& path : open) {
            if (next->indexOf(path) < 0)
                continue;
            QCoro::Task<QList<ui::VarnelTreeNode>> listing = loadTreeChildren(path);
            const QList<ui::VarnelTreeNode> children = co_await std::move(listing);
            next->expand(path, children);
        }
    } catch (const std::exception&) {
        // The next change or the refresh action tries again; the tree shown stays.
        next.reset();
    }
    if (!(guard.alive() && mounted_))
        co_return;
    const bool stale = !diskRefreshGeneration_.isCurrent(refresh) || outline_ != shown || shown->revision() != revision || fileActionBusy_;
    // An unchanged listing (a save's temporary file come and gone) keeps the tree the view holds.
    if (!stale && next && next->rows() != shown->rows()) {
        outline_ = next;
        shownChanged = true;
    }
    if (shownChanged)
        emit changed();
}

} // namespace varnel::app
