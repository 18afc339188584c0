#pragma once
// A child could not be started at all (no such executable, not executable, no such working
// directory). Callers that probe for optional tools catch this one.

#include "base/failures.h"

#include <QList>

namespace varnel::core {

class ProcessStartError : public VarnelError {
public:
    ProcessStartError(QString executable, QList<QString> arguments, QString message, int errorCode = 0);
    const QString& executable() const { return executable_; }
    const QList<QString>& arguments() const { return arguments_; }
    const QString& message() const { return message_; }
    // The OS error number when one is known, else 0.
    int errorCode() const { return errorCode_; }
    // "ProcessException: <message>\n  Command: <executable> <arguments…>"
    QString text() const override;

private:
    QString executable_;
    QList<QString> arguments_;
    QString message_;
    int errorCode_;
};

} // namespace varnel::core
