#pragma once
// The failures of a debug-service request that callers tell apart: an error answer, a sentinel in
// place of the object asked for, and no answer in time.

#include "base/failures.h"

#include <QString>

namespace varnel::preview_inspector {

// The message every pending request fails with when the connection goes.
inline constexpr char16_t kConnectionDisposed[] = u"Service connection disposed";

// Text: "RPCError(<code>): <message>".
class VmServiceRpcError : public VarnelError {
public:
    VmServiceRpcError(int code, QString message) : code_(code), message_(std::move(message)) {}
    int code() const { return code_; }
    const QString& message() const { return message_; }
    QString text() const override;

private:
    int code_;
    QString message_;
};

// The service answered with a Sentinel (an expired or collected object). Text: "Sentinel(<kind>)".
class VmServiceSentinel : public VarnelError {
public:
    VmServiceSentinel(QString kind, QString valueAsString) : kind_(std::move(kind)), valueAsString_(std::move(valueAsString)) {}
    const QString& kind() const { return kind_; }
    const QString& valueAsString() const { return valueAsString_; }
    QString text() const override;

private:
    QString kind_, valueAsString_;
};

// Text: "TimeoutException: <what> after <ms> ms".
class VmServiceTimeout : public VarnelError {
public:
    VmServiceTimeout(QString what, qint64 milliseconds) : what_(std::move(what)), milliseconds_(milliseconds) {}
    QString text() const override;

private:
    QString what_;
    qint64 milliseconds_;
};

} // namespace varnel::preview_inspector
