#pragma once
// Who a gated change belongs to: the agent task (which names history folders and snapshot ids), the
// attempt, and the session that owns the change (edit leases are released by it).

#include <QHash>
#include <QString>
#include <optional>

namespace varnel::core {

class FileEditContext {
public:
    // Throws InvalidArgumentError("taskId") for an empty task id.
    explicit FileEditContext(QString taskId, qint64 attempt = 0, std::optional<QString> sessionId = std::nullopt);

    const QString& taskId() const { return taskId_; }
    qint64 attempt() const { return attempt_; }
    const std::optional<QString>& sessionId() const { return sessionId_; }

    bool operator==(const FileEditContext&) const = default;
    // "FileEditContext(task=<taskId>, attempt=<attempt>[, session=<sessionId>])"
    QString toString() const;

private:
    QString taskId_;
    qint64 attempt_;
    std::optional<QString> sessionId_;
};

size_t qHash(const FileEditContext& context, size_t seed = 0);
void PrintTo(const FileEditContext& context, std::ostream* out);

} // namespace varnel::core
