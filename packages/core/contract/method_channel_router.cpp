/*
 * Keeps one handler per channel name and forwards each call to it, awaiting the handler's task; an
 * exception from the handler passes through to whoever awaits invoke.
 */
#include "core/contract/method_channel_router.h"

namespace varnel::core {

void MethodChannelRouter::setHandler(const QString& channel, MethodChannelHandler handler)
{
    if (handler)
        handlers_.insert(channel, std::move(handler));
    else
        handlers_.remove(channel);
}

QCoro::Task<Json> MethodChannelRouter::invoke(QString channel, QString method, Json arguments)
{
    const auto it = handlers_.constFind(channel);
    // This is a coroutine, so the caller meets the exception when awaiting the task, not at the
    // call itself.
    if (it == handlers_.constEnd())
        throw MissingChannelHandlerError(channel, method);
    // A copy: the handler may replace itself while the call runs.
    const MethodChannelHandler handler = *it;
    QCoro::Task<Json> call = handler(method, arguments);
    Json answer;
    answer = co_await std::move(call);
    co_return answer;
}

} // namespace varnel::core
