#pragma once
// Tells the explorer when the entries of workspace folders change on disk by any hand: files and
// folders created, deleted or moved in a watched folder (not their contents). Folders are watched
// one at a time as the explorer lists them; a burst of events is reported once, after the folders
// have been quiet for the settle time, so that a save's temporary file or a checkout of many files
// rebuilds the tree once.

#include "base/clock.h"
#include "workspace/watch/directory_watch_source.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <chrono>
#include <memory>

namespace varnel::workspace {

class WorkspaceFolderWatch : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSettle{150};

    WorkspaceFolderWatch(const QString& rootDirectory, std::shared_ptr<DirectoryWatchSource> source,
                         varnel::TimerSource& timers = varnel::RealTimerSource::instance(), std::chrono::milliseconds settle = kSettle);
    ~WorkspaceFolderWatch() override;

    // Folder keys as the explorer names them: "" for the root, "a/b" below it. A folder that is
    // missing or cannot be watched is left out; a later call tries again. The root's ".git" and
    // everything in it is never watched.
    void watch(const QString& folder);
    QSet<QString> watchedFolders() const;
    // Afterwards nothing is watched or reported.
    void dispose();

signals:
    // The folders whose entries changed (a folder that went away is among them, as is its parent),
    // and whether a `.gitignore` was touched, which can change what every folder hides.
    void entriesChanged(const QSet<QString>& folders, bool ignoreRulesChanged);

private:
    void onEvent(const QString& folder, const RawFileEvent& event);
    void noteFolderOf(const QString& absolutePath);
    QString keyOf(const QString& absolutePath) const;
    void settleLater();

    QString root_;
    std::shared_ptr<DirectoryWatchSource> source_;
    varnel::TimerSource& timers_;
    std::chrono::milliseconds settle_;
    QHash<QString, std::shared_ptr<DirectoryWatch>> watches_;
    QSet<QString> pending_;
    bool ignoreRulesChanged_ = false;
    quint64 eventCount_ = 0;
    bool settling_ = false;
    bool disposed_ = false;
};

} // namespace varnel::workspace
