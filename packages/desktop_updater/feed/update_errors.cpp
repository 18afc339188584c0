/*
 * Builds the texts of the update engine's own errors from the parts they were given and forwards
 * format refusals to the runtime's error type.
 */
#include "desktop_updater/feed/update_errors.h"

namespace varnel::desktop_updater {

UnsupportedOperationError::UnsupportedOperationError(QString message) : message_(std::move(message)) {}

QString UnsupportedOperationError::text() const
{
    return QStringLiteral("Unsupported operation: ") + message_;
}

JsonTypeError::JsonTypeError(QString key, QString expected, QString found)
    : key_(std::move(key)), expected_(std::move(expected)), found_(std::move(found))
{
}

QString JsonTypeError::text() const
{
    // One call fills all three places in a single pass, so a key that itself contains "%2" is kept
    // literally.
    return QStringLiteral("TypeError: %1 must be %2, found %3").arg(key_, expected_, found_);
}

void throwFormatError(const QString& message)
{
    throw varnel::FormatError(message);
}

} // namespace varnel::desktop_updater
