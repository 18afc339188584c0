#pragma once
// The program and App live in one process, yet keep the named method channels between them so that
// each side is written, and tested, against the messages alone. A channel has at most one handler; a
// call carries a method name and arguments of the standard kinds (objects with text keys, text,
// integers, booleans, null) and gives the handler's answer or one of the failures of
// method_channel_error.h.

#include "base/json.h"
#include "core/contract/method_channel_error.h"

#include <QCoroTask>
#include <QHash>
#include <functional>

namespace varnel::core {

// Throws MethodChannelError for an error answer and MethodNotImplementedError for an unknown method.
using MethodChannelHandler = std::function<QCoro::Task<Json>(QString method, Json arguments)>;

class MethodChannelRouter {
public:
    // Replaces the channel's handler; an empty one removes it.
    void setHandler(const QString& channel, MethodChannelHandler handler);
    bool hasHandler(const QString& channel) const { return handlers_.contains(channel); }

    // MissingChannelHandlerError when nothing handles the channel; otherwise the handler's answer or failure.
    QCoro::Task<Json> invoke(QString channel, QString method, Json arguments = nullptr);

private:
    QHash<QString, MethodChannelHandler> handlers_;
};

} // namespace varnel::core
