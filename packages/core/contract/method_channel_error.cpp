/*
 * Builds the three channel failures and composes each text only when text() is called, so code,
 * channel and method stay available as separate values.
 */
#include "core/contract/method_channel_error.h"

namespace varnel::core {

MethodChannelError::MethodChannelError(QString code, QString message) : code_(std::move(code)), message_(std::move(message)) {}

QString MethodChannelError::text() const
{
    // Both places are filled in one pass, so a message that itself contains %1 is kept literally.
    return QStringLiteral("Channel error %1: %2").arg(code_, message_);
}

MethodNotImplementedError::MethodNotImplementedError(QString channel, QString method)
    : channel_(std::move(channel)), method_(std::move(method))
{
}

QString MethodNotImplementedError::text() const
{
    // Method first, channel second: the reverse of the constructor's parameter order.
    return QStringLiteral("Method %1 is not implemented on channel %2").arg(method_, channel_);
}

MissingChannelHandlerError::MissingChannelHandlerError(QString channel, QString method)
    : channel_(std::move(channel)), method_(std::move(method))
{
}

QString MissingChannelHandlerError::text() const
{
    return QStringLiteral("No handler on channel %1 for method %2").arg(channel_, method_);
}

} // namespace varnel::core
