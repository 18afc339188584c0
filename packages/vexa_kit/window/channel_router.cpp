/*
 * Finds a handler by channel name and awaits it, passing its value or exception on to whoever
 * awaits invoke.
 */
#include "vexa_kit/window/channel_router.h"

namespace varnel::vexa_kit {

ChannelMissingHandler::ChannelMissingHandler(const QString& channel)
    : std::runtime_error(QStringLiteral("No handler for the channel %1").arg(channel).toStdString())
{
}

ChannelPlatformError::ChannelPlatformError(const QString& code, const QString& message)
    : std::runtime_error(message.toStdString()), code(code)
{
}

void ChannelRouter::setHandler(const QString& channel, Handler handler)
{
    if (handler)
        handlers_.insert(channel, std::move(handler));
    else
        handlers_.remove(channel);
}

// Parameters are taken by value so that they live in the coroutine's frame across the await.
QCoro::Task<QVariant> ChannelRouter::invoke(QString channel, QString method, QVariant arguments)
{
    // A copy: the handler may replace itself while it runs.
    const Handler handler = handlers_.value(channel);
    // An unknown channel yields an empty function; the exception surfaces when the task is
    // awaited.
    if (!handler)
        throw ChannelMissingHandler(channel);
    QVariant result;
    result = co_await handler(method, arguments);
    co_return result;
}

} // namespace varnel::vexa_kit
