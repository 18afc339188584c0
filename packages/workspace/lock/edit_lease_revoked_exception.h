#pragma once
// Raised to a queued lease request that will never be granted, because its session ended or the
// program restarted.

#include "base/failures.h"

#include <QList>
#include <QString>

namespace varnel::workspace {

class EditLeaseRevokedException : public varnel::VarnelError {
public:
    EditLeaseRevokedException(QList<QString> paths, QString task, QString reason)
        : paths_(std::move(paths)), task_(std::move(task)), reason_(std::move(reason)) {}

    // The lease keys the request waited for.
    const QList<QString>& paths() const { return paths_; }
    const QString& task() const { return task_; }
    const QString& reason() const { return reason_; }
    // "EditLeaseRevokedException(<paths joined by ", ">, task=<task>): <reason>"
    QString text() const override
    {
        return QStringLiteral("EditLeaseRevokedException(") + paths_.join(QStringLiteral(", ")) + QStringLiteral(", task=")
            + task_ + QStringLiteral("): ") + reason_;
    }

private:
    QList<QString> paths_;
    QString task_;
    QString reason_;
};

} // namespace varnel::workspace
