#include "workspace/watch/workspace_folder_watch.h"

#include "base/async.h"
#include "base/failures.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace varnel::workspace {

namespace {

QCoro::Task<void> settleThenReport(QPointer<WorkspaceFolderWatch> self, varnel::TimerSource* timers, std::chrono::milliseconds settle,
                                   std::function<quint64()> eventCount, std::function<void()> report)
{
    // Sleeps again while events keep coming, so a burst ends in one report.
    quint64 seen = 0;
    do {
        seen = eventCount();
        co_await timers->sleep(settle);
        if (!self)
            co_return;
    } while (eventCount() != seen);
    report();
}

} // namespace

WorkspaceFolderWatch::WorkspaceFolderWatch(const QString& rootDirectory, std::shared_ptr<DirectoryWatchSource> source,
                                           varnel::TimerSource& timers, std::chrono::milliseconds settle)
    : root_(QDir::cleanPath(QDir(rootDirectory).absolutePath())), source_(std::move(source)), timers_(timers), settle_(settle)
{
}

WorkspaceFolderWatch::~WorkspaceFolderWatch() = default;

void WorkspaceFolderWatch::watch(const QString& folder)
{
    // The repository's own store changes with every git command the program itself runs; watching
    // it would rebuild the tree after each status read, which reads the status again.
    if (disposed_ || watches_.contains(folder) || folder == QLatin1String(".git") || folder.startsWith(QLatin1String(".git/")))
        return;
    const QString absolute = folder.isEmpty() ? root_ : root_ + QLatin1Char('/') + folder;
    if (!QFileInfo(absolute).isDir())
        return;
    try {
        std::unique_ptr<DirectoryWatch> opened =
            source_->open(absolute, [this, folder](const RawFileEvent& event) { onEvent(folder, event); });
        watches_.insert(folder, std::shared_ptr<DirectoryWatch>(std::move(opened)));
    } catch (const varnel::VarnelError&) {
        // Out of watches, or the folder went away meanwhile: the explorer still lists it, just
        // without following it.
    }
}

QSet<QString> WorkspaceFolderWatch::watchedFolders() const
{
    return QSet<QString>(watches_.keyBegin(), watches_.keyEnd());
}

void WorkspaceFolderWatch::dispose()
{
    disposed_ = true;
    // Dropping a watch closes it at once: no event of it is delivered afterwards.
    watches_.clear();
    pending_.clear();
}

void WorkspaceFolderWatch::onEvent(const QString& folder, const RawFileEvent& event)
{
    if (disposed_)
        return;
    const bool aboutRules = QFileInfo(event.path).fileName() == QLatin1String(".gitignore")
        || (event.newPath && QFileInfo(*event.newPath).fileName() == QLatin1String(".gitignore"));
    // A file's new contents change no listing; the ignore rules' do.
    if (event.kind == RawFileEventKind::modified && !aboutRules)
        return;
    ignoreRulesChanged_ = ignoreRulesChanged_ || aboutRules;
    if (event.kind == RawFileEventKind::rescan) {
        pending_.insert(folder);
    } else {
        noteFolderOf(event.path);
        if (event.newPath)
            noteFolderOf(*event.newPath);
    }
    // The watched folder itself went away: a folder made again under its name is watched anew.
    if ((event.kind == RawFileEventKind::deleted || event.kind == RawFileEventKind::moved) && keyOf(event.path) == folder) {
        pending_.insert(folder);
        watches_.remove(folder);
    }
    ++eventCount_;
    settleLater();
}

void WorkspaceFolderWatch::noteFolderOf(const QString& absolutePath)
{
    const QString key = keyOf(QFileInfo(absolutePath).path());
    if (!key.isNull())
        pending_.insert(key);
}

QString WorkspaceFolderWatch::keyOf(const QString& absolutePath) const
{
    const QString clean = QDir::cleanPath(absolutePath);
    if (clean == root_)
        return QStringLiteral("");
    if (clean.startsWith(root_ + QLatin1Char('/')))
        return clean.mid(root_.size() + 1);
    return QString();
}

void WorkspaceFolderWatch::settleLater()
{
    if (settling_)
        return;
    settling_ = true;
    QPointer<WorkspaceFolderWatch> self(this);
    detach(settleThenReport(
               self, &timers_, settle_, [this] { return eventCount_; },
               [this] {
                   settling_ = false;
                   if (disposed_ || pending_.isEmpty())
                       return;
                   const QSet<QString> folders = std::exchange(pending_, {});
                   const bool rules = std::exchange(ignoreRulesChanged_, false);
                   emit entriesChanged(folders, rules);
               }),
           QStringLiteral("settling the folder watch"));
}

} // namespace varnel::workspace
