/*
 * Composes the text of each failure class and recovers it from caught exceptions. what() takes its
 * bytes from the virtual text(), so the two agree for every subclass. errorText and
 * currentExceptionText accept foreign exceptions as well and fall back to what they can offer.
 */
#include "base/failures.h"

#include <cstring>

namespace varnel {

const char* VarnelError::what() const noexcept
{
    // Kept in the object because the returned pointer needs an owner; the next what() call
    // replaces these bytes.
    whatCache_ = text().toUtf8();
    return whatCache_.constData();
}

InvalidArgumentError::InvalidArgumentError(QString name, QString value, QString message)
    : name_(std::move(name)), value_(std::move(value)), message_(std::move(message)) {}

QString InvalidArgumentError::text() const
{
    // Name "port", message "too big" and value "70000" give: Invalid argument (port): too big:
    // "70000". An empty value still shows its quotes.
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

FileSystemError::FileSystemError(QString message, QString path, std::optional<OsError> osError)
    : message_(std::move(message)), path_(std::move(path)), osError_(std::move(osError)) {}

FileSystemError FileSystemError::fromErrno(const QString& message, const QString& path, int errnoValue)
{
    // strerror answers in the locale's encoding, which need not be UTF-8.
    return FileSystemError(message, path, OsError{errnoValue, QString::fromLocal8Bit(std::strerror(errnoValue))});
}

QString FileSystemError::text() const
{
    QString out = QStringLiteral("FileSystemException: ") + message_;
    if (!path_.isEmpty())
        out += QStringLiteral(", path = '%1'").arg(path_);
    if (osError_)
        out += QStringLiteral(" (OS Error: %1, errno = %2)").arg(osError_->message).arg(osError_->code);
    return out;
}

QString errorText(const std::exception& error)
{
    // Own failures skip the UTF-8 round trip through what().
    if (auto* own = dynamic_cast<const VarnelError*>(&error))
        return own->text();
    return QString::fromUtf8(error.what());
}

QString currentExceptionText(std::exception_ptr error)
{
    try {
        // Rethrowing is the way to look inside an exception_ptr; `error` must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        // Reached by thrown objects that do not derive from std::exception, which carry no text to
        // ask for.
        return QStringLiteral("unknown error");
    }
}

} // namespace varnel
