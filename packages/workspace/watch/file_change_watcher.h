#pragma once
// Tells the editors when an open document changes on disk by any hand but the program's own saves.
// Only open documents are watched: one folder watch per folder (shared by its documents) and,
// because folder events can be missed or merged, a status comparison every 2 seconds, and at once
// for a folder whose events the system lost. A save the
// human-edit writer announced with `expectHashAfterWrite` is swallowed once when the file holds
// exactly that content.

#include "base/clock.h"
#include "workspace/human_edit/expected_write_sink.h"
#include "workspace/watch/directory_watch_source.h"
#include "workspace/watch/file_change.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace varnel::workspace {

class FileChangeWatcher : public QObject, public ExpectedWriteSink {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kPollInterval{2};

    // The system's folder watches, polled every 2 seconds.
    explicit FileChangeWatcher(const QString& rootDirectory, varnel::TimerSource& timers = varnel::RealTimerSource::instance());
    // Another source of folder watches; without `pollInterval` nothing is polled.
    FileChangeWatcher(const QString& rootDirectory, std::shared_ptr<DirectoryWatchSource> source,
                      std::optional<std::chrono::milliseconds> pollInterval,
                      varnel::TimerSource& timers = varnel::RealTimerSource::instance());
    ~FileChangeWatcher() override;

    const QString& root() const { return root_; }
    // Path keys ("/" separators, workspace-relative).
    QCoro::Task<void> watchDocument(QString path);
    QCoro::Task<void> unwatchDocument(QString path);
    QSet<QString> watchedDocuments() const { return watched_; }
    // Records that an own write is about to leave `hash` (bare lower-case hex SHA-256) at `path`;
    // answers the hash.
    QString expectHashAfterWrite(const QString& path, const QString& hash) override;
    // Afterwards nothing is published, watched or polled.
    QCoro::Task<void> dispose();
    bool isDisposed() const { return disposed_; }

    // A file's status as far as change detection cares.
    struct Status {
        int type = 0; // 0: nothing there
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool exists() const { return type != 0; }
        bool operator==(const Status&) const = default;
    };

signals:
    // Broadcast; nothing is buffered for late listeners.
    void changes(const varnel::workspace::FileChange& change);

private:
    void retainFolder(const QString& folder);
    QCoro::Task<void> releaseFolder(QString folder);
    void onDirectoryEvent(const RawFileEvent& event);
    // The system lost events of the folder: compares every watched document in it with what is known.
    void rescanFolder(const QString& directory);
    void publish(const QString& key, RawFileEventKind kind, const std::optional<QString>& newPath);
    bool isOwnWrite(const QString& key);
    void startPolling();
    void stopPolling();
    void pollOnce();
    static QCoro::Task<void> pollLoop(QPointer<FileChangeWatcher> self, quint64 generation);
    QString absolute(const QString& key) const;

    QString root_;
    std::shared_ptr<DirectoryWatchSource> source_;
    std::optional<std::chrono::milliseconds> pollInterval_;
    varnel::TimerSource& timers_;
    QSet<QString> watched_;
    QHash<QString, Status> lastStatus_;
    QHash<QString, std::shared_ptr<DirectoryWatch>> folderWatches_;
    QHash<QString, int> watchCounts_;
    QHash<QString, QString> expectedHashes_;
    bool pollTimerRunning_ = false;
    quint64 pollGeneration_ = 0;
    bool polling_ = false;
    bool disposed_ = false;
};

} // namespace varnel::workspace
