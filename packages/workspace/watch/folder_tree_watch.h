#pragma once
// Watches every file below a folder. Two ways: `NativeFolderTreeWatch` keeps one system folder watch
// per folder of the tree, following folders as they appear and go; `PollingFolderTreeWatch`
// compares a status snapshot of the whole tree at a fixed interval, for trees the system cannot
// follow (a folder reached through a link reports nothing of its target). Both name files by their
// path under the watched folder as given, and report what they cannot watch as errors.

#include "base/clock.h"
#include "base/enum_text.h"
#include "workspace/watch/directory_watch_source.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace varnel::workspace {

VARNEL_ENUM(TreeChangeKind, added, modified, removed)

struct TreeChange {
    // Absolute path under the watched folder.
    QString path;
    TreeChangeKind kind = TreeChangeKind::modified;
    bool operator==(const TreeChange&) const = default;
};

inline size_t qHash(const TreeChange& change, size_t seed = 0)
{
    return qHashMulti(seed, change.path, int(change.kind));
}

class FolderTreeWatch {
public:
    using ChangeListener = std::function<void(const TreeChange&)>;
    using ErrorListener = std::function<void(const QString& message)>;
    virtual ~FolderTreeWatch() = default;
    const QString& path() const { return path_; }
    // Begins watching; changes and errors go to the listeners until `close`.
    virtual void start(ChangeListener onChange, ErrorListener onError) = 0;
    // After this completes nothing more is reported.
    virtual QCoro::Task<void> close() = 0;

protected:
    explicit FolderTreeWatch(const QString& path);
    QString path_;
};

class NativeFolderTreeWatch final : public FolderTreeWatch {
public:
    NativeFolderTreeWatch(const QString& path, std::shared_ptr<DirectoryWatchSource> source);
    ~NativeFolderTreeWatch() override;
    void start(ChangeListener onChange, ErrorListener onError) override;
    QCoro::Task<void> close() override;
    int watchedFolderCount() const { return int(watches_.size()); }

private:
    // Watches `folder` and every folder below it; with `reportFiles` its files are reported as
    // added, since they may have been written before the watch was open.
    void watchTree(const QString& folder, bool reportFiles);
    void watchOne(const QString& folder);
    void dropTree(const QString& folder);
    void onEvent(const RawFileEvent& event);
    bool isUnder(const QString& path) const;

    std::shared_ptr<DirectoryWatchSource> source_;
    QHash<QString, std::shared_ptr<DirectoryWatch>> watches_;
    ChangeListener onChange_;
    ErrorListener onError_;
    bool closed_ = false;
};

class PollingFolderTreeWatch final : public FolderTreeWatch {
public:
    static constexpr std::chrono::seconds kInterval{1};

    PollingFolderTreeWatch(const QString& path, varnel::TimerSource& timers = varnel::RealTimerSource::instance(),
                           std::chrono::milliseconds interval = kInterval);
    ~PollingFolderTreeWatch() override;
    void start(ChangeListener onChange, ErrorListener onError) override;
    QCoro::Task<void> close() override;
    // Compares the tree with the last snapshot now (the timer calls this).
    void pollOnce();

    struct Status {
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const Status&) const = default;
    };

private:
    QHash<QString, Status> snapshot() const;

    varnel::TimerSource& timers_;
    std::chrono::milliseconds interval_;
    QHash<QString, Status> last_;
    ChangeListener onChange_;
    ErrorListener onError_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool started_ = false;
};

} // namespace varnel::workspace
