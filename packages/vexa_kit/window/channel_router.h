#pragma once
// The in-process stand-in for the method channels between the host program and the kit: a handler
// per channel name answers (method, arguments) with a value or a failure. A call on a channel
// nobody handles fails with ChannelMissingHandler, as a channel without a native side would.

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

namespace varnel::vexa_kit {

class ChannelMissingHandler : public std::runtime_error {
public:
    explicit ChannelMissingHandler(const QString& channel);
};

// A failure the handler reports on purpose (the platform's own error), with its code.
class ChannelPlatformError : public std::runtime_error {
public:
    ChannelPlatformError(const QString& code, const QString& message);
    QString code;
};

class ChannelRouter {
public:
    using Handler = std::function<QCoro::Task<QVariant>(QString method, QVariant arguments)>;

    // Replaces the channel's handler; an empty one removes it.
    void setHandler(const QString& channel, Handler handler);
    QCoro::Task<QVariant> invoke(QString channel, QString method, QVariant arguments = {});

private:
    QHash<QString, Handler> handlers_;
};

} // namespace varnel::vexa_kit
