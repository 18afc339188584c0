/*
 * Builds the texts of two failures, which the inherited what() also hands out as UTF-8.
 */
#include "base/failure_kinds.h"

namespace varnel {

TimeoutError::TimeoutError(QString message) : message_(std::move(message)) {}

QString TimeoutError::text() const { return QStringLiteral("TimeoutException: ") + message_; }

// The base receives an empty value, so value() does not reveal the refused argument either.
UnquotedArgumentError::UnquotedArgumentError(QString name, QString message)
    : InvalidArgumentError(std::move(name), QString(), std::move(message))
{
}

QString UnquotedArgumentError::text() const
{
    QString out = QStringLiteral("Invalid argument");
    if (!name().isEmpty())
        out += QStringLiteral(" (%1)").arg(name());
    return out + QStringLiteral(": ") + message();
}

} // namespace varnel
