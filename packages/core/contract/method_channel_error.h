#pragma once
// The three ways a call over an in-process method channel can fail: the handler answered with an
// error (an upper-case code and an English message), the handler does not implement the method, or
// nothing handles the channel at all. Callers that must tell these apart catch them by type.

#include "base/failures.h"

namespace varnel::core {

// Text: "Channel error CODE: message".
class MethodChannelError : public VarnelError {
public:
    MethodChannelError(QString code, QString message);
    const QString& code() const { return code_; }
    const QString& message() const { return message_; }
    QString text() const override;

private:
    QString code_, message_;
};

// The channel's handler does not know the method. Text: "Method <method> is not implemented on channel <channel>".
class MethodNotImplementedError : public VarnelError {
public:
    MethodNotImplementedError(QString channel, QString method);
    const QString& channel() const { return channel_; }
    const QString& method() const { return method_; }
    QString text() const override;

private:
    QString channel_, method_;
};

// No handler is registered for the channel. Text: "No handler on channel <channel> for method <method>".
class MissingChannelHandlerError : public VarnelError {
public:
    MissingChannelHandlerError(QString channel, QString method);
    const QString& channel() const { return channel_; }
    const QString& method() const { return method_; }
    QString text() const override;

private:
    QString channel_, method_;
};

} // namespace varnel::core
