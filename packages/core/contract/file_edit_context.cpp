/*
 * Rejects an empty task id at construction, and gives the context a text form and a hash that
 * agrees with the defaulted equality.
 */
#include "core/contract/file_edit_context.h"

#include "base/failures.h"

#include <ostream>

namespace varnel::core {

FileEditContext::FileEditContext(QString taskId, qint64 attempt, std::optional<QString> sessionId)
    : taskId_(std::move(taskId)), attempt_(attempt), sessionId_(std::move(sessionId))
{
    // Tests the member, because the parameter has already been moved from.
    if (taskId_.isEmpty())
        throw InvalidArgumentError(QStringLiteral("taskId"), taskId_, QStringLiteral("비어 있을 수 없다"));
}

QString FileEditContext::toString() const
{
    QString out = QStringLiteral("FileEditContext(task=%1, attempt=%2").arg(taskId_, QString::number(attempt_));
    // Tests presence, not content: an empty session id still prints ", session=".
    if (sessionId_)
        out += QStringLiteral(", session=") + *sessionId_;
    return out + QLatin1Char(')');
}

size_t qHash(const FileEditContext& context, size_t seed)
{
    // Hashing has_value separates no session from an empty session id.
    return qHashMulti(seed, context.taskId(), context.attempt(), context.sessionId().has_value(),
                      context.sessionId().value_or(QString()));
}

void PrintTo(const FileEditContext& context, std::ostream* out) { *out << context.toString().toStdString(); }

} // namespace varnel::core
