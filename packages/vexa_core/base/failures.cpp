/*
 * Builds each failure's text on demand from its stored parts; the shared what() calls the
 * subclass's text() and hands it out as UTF-8.
 */
#include "vexa_core/base/failures.h"

namespace varnel::vexa_core {

const char* VarnelError::what() const noexcept
{
    // The member keeps the bytes alive after the return; the pointer holds until a later what()
    // refills the cache or the failure is destroyed.
    whatCache_ = text().toUtf8();
    return whatCache_.constData();
}

InvalidArgumentError::InvalidArgumentError(QString name, QString value, QString message)
    : name_(std::move(name)), value_(std::move(value)), message_(std::move(message)) {}

QString InvalidArgumentError::text() const
{
    // An empty name drops the parentheses, giving "Invalid argument: message: \"value\"".
    QString out = QStringLiteral("Invalid argument");
    if (!name_.isEmpty())
        out += QStringLiteral(" (%1)").arg(name_);
    out += QStringLiteral(": ") + message_;
    out += QStringLiteral(": \"%1\"").arg(value_);
    return out;
}

StateError::StateError(QString message) : message_(std::move(message)) {}

QString StateError::text() const { return QStringLiteral("Bad state: ") + message_; }

FormatError::FormatError(QString message) : message_(std::move(message)) {}

FormatError FormatError::at(const QString& where, const QString& reason)
{
    return FormatError(where.isEmpty() ? reason : where + QStringLiteral(" — ") + reason);
}

QString FormatError::text() const { return QStringLiteral("FormatException: ") + message_; }

} // namespace varnel::vexa_core
