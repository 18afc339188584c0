#pragma once
// The paths of a workspace's .varnel metadata tree. Computes paths only: it never creates, checks or
// deletes anything. The root is kept exactly as given (not resolved through links).

#include "core/domain/content_hash.h"
#include "workspace/layout/path_key.h"

#include <QString>

namespace varnel::workspace {

class VarnelLayout {
public:
    explicit VarnelLayout(QString root) : root_(std::move(root)) {}

    const QString& root() const { return root_; }
    QString varnelDir() const { return root_ + QStringLiteral("/.varnel"); }
    QString historyDir() const { return varnelDir() + QStringLiteral("/history"); }
    QString objectsDir() const { return historyDir() + QStringLiteral("/objects"); }
    QString objectFile(const core::ContentHash& hash) const;
    QString filesDir() const { return historyDir() + QStringLiteral("/files"); }
    QString pathChainDir(const PathKey& key) const { return filesDir() + QLatin1Char('/') + key.hex(); }
    QString pathChainFile(const PathKey& key) const { return pathChainDir(key) + QStringLiteral("/versions.jsonl"); }
    QString tasksDir() const { return historyDir() + QStringLiteral("/tasks"); }
    // Raise InvalidArgumentError named "taskId" for an unsafe id.
    QString taskChainDir(const QString& taskId) const;
    QString taskChainFile(const QString& taskId) const;
    QString journalDir() const { return historyDir() + QStringLiteral("/journal"); }
    QString writeJournalDir() const { return journalDir() + QStringLiteral("/writes"); }
    QString humanWriteNotesDir() const { return journalDir() + QStringLiteral("/human-writes"); }
    // Raises InvalidArgumentError named "opId" for an unsafe id.
    QString writeJournalFile(const QString& opId) const;
    QString editLocksFile() const { return varnelDir() + QStringLiteral("/locks/edit_locks.json"); }

    bool operator==(const VarnelLayout&) const = default;

private:
    QString root_;
};

} // namespace varnel::workspace
